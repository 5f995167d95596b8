#include "cli/ConvertRun.h"

#include "cli/CommandLine.h"
#include "cli/TargetCredentials.h"
#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "run/ConversionSession.h"
#include "run/ParameterList.h"
#include "run/RunBackup.h"
#include "run/RunParameters.h"
#include "run/RunReport.h"
#include "run/RunTables.h"
#include "ui/UserInterface.h"

#include <QDir>

namespace vorlanda {

namespace {

enum ExitStatus { kSuccess = 0, kFailure = 1, kCompletedWithWarnings = 3 };

QString ServerFolder(const ConvertOptions& options) {
    return options.backupFolder.isEmpty() ? QDir::currentPath() : options.backupFolder;
}

// The list of what would fail goes where errors go, the summary where information goes.
int Check(const ConvertOptions& options, ConversionSession& session,
          const ParameterList& parameters, Gauge& barra, Label& lblInfo, UserInterface& ui) {
    QString reportFile;
    if (options.report)
        reportFile = options.reportFile.isEmpty() ? session.FreeCheckReport(ServerFolder(options))
                                                  : options.reportFile;
    const RunOutcome check = session.Check(parameters, reportFile, barra, lblInfo, ui);
    ui.ShowOutcome(check.clean ? MessageKind::Information : MessageKind::Error,
                   CheckListing(check.report), check.details);
    return check.clean ? kSuccess : kFailure;
}

// The selected tables in run order.
std::vector<const RunTable*> SelectedTables(const QStringList& keys) {
    std::vector<const RunTable*> tables;
    for (const RunTable& table : RunTables())
        if (keys.contains(QString::fromUtf16(table.key)))
            tables.push_back(&table);
    return tables;
}

// A run whose target cannot be opened still leaves its account, every table untouched, and is
// told as a run's failure is, in the operator's words first.
int RefusedStart(const ConvertOptions& options, const Error& error, UserInterface& ui) {
    RunReport report = NewRunReport(SelectedTables(options.tables), options.target, options.source);
    report.check = options.check;
    report.end = report.start;
    report.error = ExplainedMessage(error);
    QString details;
    if (options.report) {
        QString file = options.reportFile;
        if (file.isEmpty())
            file = options.check
                       ? FreeCheckReportFile(options.target, ServerFolder(options), report.start)
                       : FreeRunFiles(options.target, ServerFolder(options), report.start).report;
        details = ReportSummary(report);
        if (!details.isEmpty())
            details += u'\n';
        try {
            WriteReport(report, file);
            details += QStringLiteral("Relatório: ") + file;
        } catch (const Error& unwritten) {
            details += ExplainedMessage(unwritten);
        }
    }
    ui.ShowOutcome(MessageKind::Error,
                   options.check ? CheckListing(report)
                                 : QStringLiteral("Ocorreu um erro durante a conversão! Motivo: ") +
                                       report.error,
                   details);
    return kFailure;
}

int Convert(const ConvertOptions& options, ConversionSession& session, Gauge& barra, Label& lblInfo,
            UserInterface& ui) {
    // A file dialog never answers with an empty path; a command line can.
    if (options.target.isEmpty()) {
        ui.ShowWarning(QStringLiteral("O caminho do banco de dados está vazio!"));
        return kFailure;
    }
    try {
        session.OpenTarget(TargetLoginFor(options));
    } catch (const Error& error) {
        return RefusedStart(options, error, ui);
    }
    if (!session.TargetAnswers()) {
        ui.ShowWarning(QStringLiteral("Não foi possível se conectar ao Banco de Dados! Verifique "
                                      "sua conexão ou se o arquivo selecionado é válido! "));
        return kFailure;
    }

    session.Source().SetParameters(options.source);
    const ParameterList parameters = RunParameters(options.tables);
    if (options.check)
        return Check(options, session, parameters, barra, lblInfo, ui);
    // The backup and the report of one run share their name up to the extension.
    const RunFiles files = session.FreeFiles(ServerFolder(options));
    const RunOutcome run = session.Convert(
        parameters, options.backup ? files.backup : QString(),
        options.report ? (options.reportFile.isEmpty() ? files.report : options.reportFile)
                       : QString(),
        barra, lblInfo, ui);
    if (!run.clean)
        return kFailure;
    return run.warnings == 0 ? kSuccess : kCompletedWithWarnings;
}

} // namespace

int RunConversion(const ConvertOptions& options, ConversionSession& session, Gauge& barra,
                  Label& lblInfo, UserInterface& ui) {
    // The window leaves what escapes its handlers (a target that cannot be opened, a
    // transaction that cannot be started) to its general error display: the error's own text.
    try {
        return Convert(options, session, barra, lblInfo, ui);
    } catch (const Error& error) {
        ui.ShowError(error.Message());
    } catch (const std::exception& error) {
        ui.ShowError(QString::fromLocal8Bit(error.what()));
    }
    return kFailure;
}

} // namespace vorlanda
