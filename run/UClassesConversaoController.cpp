#include "run/UClassesConversaoController.h"

#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "db/SourceQuery.h"
#include "db/TargetBackup.h"
#include "db/TargetQuery.h"
#include "db/TargetTransaction.h"
#include "importers/RowCheck.h"
#include "importers/UClassPreencheClassificacaoFiscal.h"
#include "importers/UClassPreencheConverteClientes.h"
#include "importers/UClassPreencheConverteFornecedores.h"
#include "importers/UClassPreencheConverteGruposProdutos.h"
#include "importers/UClassPreencheConverteProdutos.h"
#include "run/ParameterList.h"
#include "run/RunBackup.h"
#include "run/RunTables.h"
#include "run/RunWarnings.h"
#include "run/TargetAccount.h"
#include "ui/Interruption.h"
#include "ui/UserInterface.h"
#include "writers/ConversionTally.h"
#include "writers/classConversao.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>

namespace vorlanda {

const std::vector<TClassesConversaoController::KeyedStep>& TClassesConversaoController::Steps() {
    // The tables in run order, whatever the order of the boxes on the window; each table
    // joins as its importer is built.
    const auto& tables = RunTables();
    static const std::vector<KeyedStep> steps{
        {tables[0], &TClassesConversaoController::PConverteClientes,
         &TClassPreencheDadosClientes::LegacySelect},
        {tables[1], &TClassesConversaoController::PConverteFornecedores,
         &TClassPreencheDadosFornecedores::LegacySelect},
        {tables[2], &TClassesConversaoController::PConverteGruposProdutos,
         &TClassPreencheDadosGruposProdutos::LegacySelect},
        {tables[3], &TClassesConversaoController::PConverteClassificacaoFiscal,
         &TClassPreencheDadosClassificacaoFiscal::LegacySelect},
        {tables[4], &TClassesConversaoController::PConverteProdutos,
         &TClassPreencheDadosProdutos::LegacySelect},
    };
    return steps;
}

std::vector<const TClassesConversaoController::KeyedStep*>
TClassesConversaoController::Ticked(const ParameterList& MParams) {
    std::vector<const KeyedStep*> ticked;
    for (const KeyedStep& step : Steps())
        if (MParams.Value(QString::fromUtf16(step.table.key)) == u"S")
            ticked.push_back(&step);
    return ticked;
}

std::vector<const RunTable*>
TClassesConversaoController::TablesOf(const std::vector<const KeyedStep*>& ticked) {
    std::vector<const RunTable*> tables;
    for (const KeyedStep* step : ticked)
        tables.push_back(&step->table);
    return tables;
}

void TClassesConversaoController::ProbeSource(const std::vector<const KeyedStep*>& ticked,
                                              SourceConnection& BDOrigem) {
    for (const KeyedStep* step : ticked) {
        SourceQuery probe;
        probe.SetSQLConnection(&BDOrigem);
        probe.SetSQL(step->legacySelect() + QStringLiteral(" LIMIT 0"));
        probe.Open();
    }
}

QString TClassesConversaoController::BackupLine() const {
    if (backupMade_.isEmpty())
        return {};
    // Backups pile up unseen run after run; each final message tells how many there are now.
    return QStringLiteral("\nCópia de segurança: ") + backupMade_ + u'\n' +
           BackupsBeside(backupMade_).line;
}

void TClassesConversaoController::MakeBackup(const std::vector<const KeyedStep*>& ticked,
                                             TargetDatabase& BDDestino, Label& lblInfo) {
    if (backupFile_.isEmpty())
        return;
    if (RowsToEmpty(TablesOf(ticked), BDDestino).empty())
        return;
    lblInfo.SetCaption(QStringLiteral("Fazendo cópia de segurança em %1...").arg(backupFile_));
    try {
        BackUpTarget(BDDestino, backupFile_);
    } catch (const Error& error) {
        throw Error(QStringLiteral("A cópia de segurança não foi feita e nada foi apagado: ") +
                    ExplainedMessage(error));
    }
    backupMade_ = backupFile_;
    report_.backup = backupMade_;
    SaveReport();
}

void TClassesConversaoController::StartReport(const std::vector<const KeyedStep*>& ticked,
                                              const SourceConnection& BDOrigem,
                                              const TargetDatabase& BDDestino) {
    report_ = NewRunReport(TablesOf(ticked), BDDestino.DatabaseName(), BDOrigem.Parameters());
    reportSaved_ = false;
    reportOutcome_.clear();
}

namespace {

// Takes back what the transaction holds and was not kept. A rollback that fails means the
// connection is gone, and the server takes it back on its own.
void TakeBack(TargetTransaction& transaction) noexcept {
    try {
        if (transaction.Pending())
            transaction.Rollback();
    } catch (...) {
        transaction.Forget();
    }
}

// The label a check's importers write to: their progress texts say what a check does
// ("Verificando Clientes - Registro 3 de 250"), since it converts nothing it keeps.
class CheckingLabel final : public Label {
public:
    explicit CheckingLabel(Label& shown) noexcept : shown_(shown) {}
    QString Caption() const override { return shown_.Caption(); }
    void SetCaption(const QString& text) override {
        static const QString converting = QStringLiteral("Convertendo ");
        shown_.SetCaption(text.startsWith(converting)
                              ? QStringLiteral("Verificando ") + text.mid(converting.size())
                              : text);
    }

private:
    Label& shown_;
};

} // namespace

void TClassesConversaoController::RunStep(std::size_t index, const KeyedStep& step,
                                          SourceConnection& BDOrigem, TargetDatabase& BDDestino,
                                          Gauge& Barra, Label& lblInfo, UserInterface& ui) {
    TableReport& table = report_.tables[index];
    // Until the table's rows are kept in the target, whatever ends it; a run ended by force
    // leaves it so in its report.
    table.status = TableReport::Status::Failed;
    SaveReport();
    QElapsedTimer clock;
    clock.start();
    const auto timed = qScopeGuard(
        [&table, &clock] { table.seconds = static_cast<double>(clock.elapsed()) / 1000; });
    const TallyScope tallied(&table.tally);
    (this->*step.step)(BDOrigem, BDDestino, Barra, lblInfo, ui);
}

QString TClassesConversaoController::TableStates() const {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QString states;
    for (const TableReport& table : report_.tables) {
        if (table.status == TableReport::Status::NotRun) {
            states += QStringLiteral("\n%1: não tocada").arg(table.name);
            continue;
        }
        QString rows = table.uncounted.isEmpty()
                           ? QString()
                           : QStringLiteral(", registros em %1 não contados: %2")
                                 .arg(table.targetTable, table.uncounted);
        for (const auto& [name, count] : table.written)
            if (name == table.targetTable)
                rows = QStringLiteral(", %1 registros em %2").arg(brasil.toString(count), name);
        states += QStringLiteral("\n%1: %2%3")
                      .arg(table.name,
                           table.status == TableReport::Status::Ok ? QStringLiteral("convertida")
                                                                   : QStringLiteral("interrompida"),
                           rows);
    }
    return states;
}

void TClassesConversaoController::SaveReport() {
    if (reportFile_.isEmpty())
        return;
    try {
        // Only a file this run made is ever written over.
        if (reportSaved_)
            RewriteReport(report_, reportFile_);
        else
            WriteReport(report_, reportFile_);
        reportSaved_ = true;
        reportOutcome_ = QStringLiteral("Relatório: ") + reportFile_;
    } catch (const Error& error) {
        reportOutcome_ = ExplainedMessage(error);
    }
}

void TClassesConversaoController::FinishReport(const RunWarnings& warnings) {
    report_.end = QDateTime::currentDateTime();
    report_.backup = backupMade_;
    if (warnings.Count() > 0)
        report_.warnings = warnings.Summary();
    SaveReport();
}

QString TClassesConversaoController::OutcomeDetails() const {
    if (reportFile_.isEmpty())
        return {};
    const QString summary = ReportSummary(report_);
    return summary.isEmpty() ? reportOutcome_ : summary + u'\n' + reportOutcome_;
}

bool TClassesConversaoController::FVerificaConversao(const ParameterList& MParams,
                                                     SourceConnection& BDOrigem,
                                                     TargetDatabase& BDDestino,
                                                     TargetTransaction& Transacao, Gauge& Barra,
                                                     Label& lblInfo) {
    // What a lookup warns of is counted, not shown: the check lists it at its end.
    RunWarnings warnings(ui_, RunWarnings::Showing::Never);
    CheckingLabel checking(lblInfo);
    const TConversao conversao(BDDestino, warnings);
    const std::vector<const KeyedStep*> ticked = Ticked(MParams);
    Barra.SetProgress(0);
    backupMade_.clear();
    // The transaction "Abrir" left going is ended as a run ends it; the check's own starts with
    // its first statement.
    conversao.PConfirmaTransacao(Transacao);
    StartReport(ticked, BDOrigem, BDDestino);
    report_.check = true;
    // What a check ended by force leaves behind says so.
    report_.error = QStringLiteral("A verificação não chegou ao fim (em andamento, ou o programa "
                                   "foi encerrado antes)");
    SaveReport();
    Transacao.SetRehearsal(true);
    // Whatever ends the check, an exception nobody expected included, what it wrote is taken
    // back before the transaction stops rehearsing: left going, the next commit would keep it.
    const auto rehearsed = qScopeGuard([&Transacao] {
        TakeBack(Transacao);
        Transacao.SetRehearsal(false);
    });
    try {
        const RowCheck check(Transacao);
        ProbeSource(ticked, BDOrigem);
        for (std::size_t i = 0; i < ticked.size(); ++i) {
            EndIfInterrupted();
            warnings.Shown().TableStarted(static_cast<int>(i) + 1, static_cast<int>(ticked.size()),
                                          QString::fromUtf16(ticked[i]->table.name));
            TableReport& table = report_.tables[i];
            try {
                RunStep(i, *ticked[i], BDOrigem, BDDestino, Barra, checking, warnings);
            } catch (const Interruption&) {
                throw;
            } catch (const Error& error) {
                // A step that fails outside its rows (the emptying, the legacy read) would end
                // the run there; the next tables are still checked.
                table.tally.NoteProblem({QString(), {}, ProblemReason(error), error.Message()});
            }
            CountWritten(table, ticked[i]->table, BDDestino);
            table.status = table.tally.Problems().empty() ? TableReport::Status::Ok
                                                          : TableReport::Status::WouldFail;
        }
        EndIfInterrupted();
        report_.error.clear();
    } catch (const Interruption& stop) {
        report_.error = stop.Message();
        report_.cancelled = true;
    } catch (const Error& error) {
        report_.error = ExplainedMessage(error);
    }
    // Whatever the check wrote is taken back, the commits it passed included.
    conversao.PCancelaTransacao(Transacao);
    FinishReport(warnings);
    Barra.SetProgress(0);
    Barra.SetMaxValue(0);
    warningCount_ = warnings.Count();
    return report_.error.isEmpty() && ProblemCount(report_) == 0;
}

bool TClassesConversaoController::FEfetuaConversao(const ParameterList& MParams,
                                                   SourceConnection& BDOrigem,
                                                   TargetDatabase& BDDestino,
                                                   TargetTransaction& Transacao, Gauge& Barra,
                                                   Label& lblInfo) {
    bool result = false;
    RunWarnings warnings(ui_);
    const TConversao conversao(BDDestino, warnings);
    const std::vector<const KeyedStep*> ticked = Ticked(MParams);
    Barra.SetProgress(0);
    conversao.PIniciaTransacao(Transacao);
    // An exception nobody expected must not leave the uncommitted rows of the table in progress
    // to the next commit, which would keep them as if the table had been converted.
    const auto unfinished = qScopeGuard([&Transacao] { TakeBack(Transacao); });
    backupMade_.clear();
    StartReport(ticked, BDOrigem, BDDestino);
    // The report is written as the run goes, so that a run ended by force (a second signal, a
    // machine that stops) still leaves its account, which says so until the run ends.
    report_.error = QStringLiteral("A conversão não chegou ao fim (em andamento, ou o programa "
                                   "foi encerrado antes)");
    SaveReport();
    try {
        ProbeSource(ticked, BDOrigem);
        MakeBackup(ticked, BDDestino, lblInfo);
        for (std::size_t i = 0; i < ticked.size(); ++i) {
            // An interruption asked for between tables leaves the next one untouched.
            EndIfInterrupted();
            warnings.Shown().TableStarted(static_cast<int>(i) + 1, static_cast<int>(ticked.size()),
                                          QString::fromUtf16(ticked[i]->table.name));
            RunStep(i, *ticked[i], BDOrigem, BDDestino, Barra, lblInfo, warnings);
            // A table whose rows are all written is kept before anything else may end the run,
            // as the next table's emptying would keep it; only then is it converted.
            conversao.PConfirmaTransacao(Transacao);
            CountWritten(report_.tables[i], ticked[i]->table, BDDestino);
            report_.tables[i].status = TableReport::Status::Ok;
            SaveReport();
        }
        // A cancel that came once every table was kept had nothing left to cancel: the run
        // ends as the success it is, and says so.
        const QString lateCancel =
            InterruptionRequested()
                ? QStringLiteral("\nO cancelamento chegou quando todas as tabelas já estavam "
                                 "convertidas.")
                : QString();
        conversao.PConfirmaTransacao(Transacao);
        report_.error.clear();
        FinishReport(warnings);
        const QString details = OutcomeDetails();
        // Warnings let the run carry on, but what they were about (a product without its
        // manufacturer) is missing from the target: such a run is never called a plain success.
        if (warnings.Count() == 0)
            warnings.Shown().ShowOutcome(MessageKind::Information,
                                         QStringLiteral("Conversão concluída com sucesso!") +
                                             lateCancel + BackupLine(),
                                         details);
        else
            warnings.Shown().ShowOutcome(MessageKind::Warning,
                                         QStringLiteral("Conversão concluída com avisos!\n") +
                                             warnings.Summary() + lateCancel + BackupLine(),
                                         details);
        result = true;
        Barra.SetProgress(0);
    } catch (const Error& error) {
        TakeBack(Transacao);
        // The tables converted were counted when they were kept; the one that failed holds
        // what its last commit point left.
        for (std::size_t i = 0; i < ticked.size(); ++i) {
            if (report_.tables[i].status != TableReport::Status::Failed)
                continue;
            CountWritten(report_.tables[i], ticked[i]->table, BDDestino);
            CountCreated(report_.tables[i], BDDestino);
        }
        // Counting the rows started a transaction of its own; the run leaves none behind.
        TakeBack(Transacao);
        const bool cancelled = dynamic_cast<const Interruption*>(&error) != nullptr;
        const QString motivo = cancelled ? error.Message() : ExplainedMessage(error);
        report_.error = motivo;
        report_.cancelled = cancelled;
        FinishReport(warnings);
        const QString details = OutcomeDetails();
        // The tables' states are told once: in the details' summary when there is one.
        const QString states = details.isEmpty() ? TableStates() : QString();
        if (cancelled)
            warnings.Shown().ShowOutcome(MessageKind::Cancellation, motivo + states + BackupLine(),
                                         details);
        else
            warnings.Shown().ShowOutcome(
                MessageKind::Error,
                QStringLiteral("Ocorreu um erro durante a conversão! Motivo: ") + motivo + states +
                    BackupLine(),
                details);
        Barra.SetProgress(0);
        Barra.SetMaxValue(0);
    }
    warningCount_ = warnings.Count();
    return result;
}

void TClassesConversaoController::PConverteClientes(SourceConnection& BDOrigem,
                                                    TargetDatabase& BDOrvalis, Gauge& Barra,
                                                    Label& lblInfo, UserInterface& ui) {
    TClassPreencheDadosClientes importer;
    importer.PreencheConverteClientes(BDOrigem, BDOrvalis, Barra, lblInfo, ui);
}

void TClassesConversaoController::PConverteFornecedores(SourceConnection& BDOrigem,
                                                        TargetDatabase& BDOrvalis, Gauge& Barra,
                                                        Label& lblInfo, UserInterface& ui) {
    TClassPreencheDadosFornecedores importer;
    importer.PreencheConverteFornecedores(BDOrigem, BDOrvalis, Barra, lblInfo, ui);
}

void TClassesConversaoController::PConverteGruposProdutos(SourceConnection& BDOrigem,
                                                          TargetDatabase& BDOrvalis, Gauge& Barra,
                                                          Label& lblInfo, UserInterface& ui) {
    TClassPreencheDadosGruposProdutos importer;
    importer.PreencheConverteGruposProdutos(BDOrigem, BDOrvalis, Barra, lblInfo, ui);
}

void TClassesConversaoController::PConverteClassificacaoFiscal(SourceConnection& BDOrigem,
                                                               TargetDatabase& BDOrvalis,
                                                               Gauge& Barra, Label& lblInfo,
                                                               UserInterface& ui) {
    TClassPreencheDadosClassificacaoFiscal importer;
    importer.PreencheConverteClassificacaoFiscal(BDOrigem, BDOrvalis, Barra, lblInfo, ui);
}

void TClassesConversaoController::PConverteProdutos(SourceConnection& BDOrigem,
                                                    TargetDatabase& BDOrvalis, Gauge& Barra,
                                                    Label& lblInfo, UserInterface& ui) {
    TClassPreencheDadosProdutos importer;
    importer.PreencheConverteProdutos(BDOrigem, BDOrvalis, Barra, lblInfo, ui);
}

} // namespace vorlanda
