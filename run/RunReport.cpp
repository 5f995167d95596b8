/*
 * Turns a RunReport into its JSON file and into text for the operator. NewRunReport seeds one
 * TableReport per ticked table in run order, and the run then fills in tallies, counts and
 * statuses. ReportJson serialises everything through TableJson and the small *Json helpers, adding
 * the row-level lists only for a check. WriteReport and RewriteReport hand that JSON to
 * NewPrivateFile and turn any failure into an Error. CheckListing and ReportSummary read the same
 * report to build Portuguese text: the first for a check's outcome, the second one line per table.
 */
#include "run/RunReport.h"

#include "db/Error.h"
#include "db/NewPrivateFile.h"
#include "run/RunTables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <map>

namespace vorlanda {

namespace {

// With the machine's offset from UTC, so that the times read the same anywhere.
QJsonValue TimeJson(const QDateTime& at) {
    // A run that has not ended leaves `end` invalid, which is written as null.
    if (!at.isValid())
        return QJsonValue::Null;
    // Converting to its own offset makes the ISO string carry that offset explicitly, instead of a
    // bare local time.
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonValue TextOrNull(const QString& text) {
    // Empty and null strings both become JSON null, so a reader cannot tell them apart.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QString StatusText(TableReport::Status status) {
    switch (status) {
    case TableReport::Status::Ok:
        return QStringLiteral("ok");
    case TableReport::Status::Failed:
        return QStringLiteral("failed");
    case TableReport::Status::WouldFail:
        return QStringLiteral("would fail");
    case TableReport::Status::NotRun:
        break;
    }
    // NotRun breaks out of the switch to this shared return, as would any value outside the enum.
    return QStringLiteral("not run");
}

// The password is never written down.
QJsonObject SourceJson(const SourceParameters& source) {
    QJsonObject json{{QStringLiteral("host"), source.hostName},
                     {QStringLiteral("database"), source.database},
                     {QStringLiteral("user"), source.userName}};
    // A zero port and an empty socket are left out of the object rather than written as 0 or "".
    if (source.port != 0)
        json.insert(QStringLiteral("port"), static_cast<int>(source.port));
    if (!source.socket.isEmpty())
        json.insert(QStringLiteral("socket"), source.socket);
    return json;
}

QJsonObject ProblemJson(const RowProblem& problem) {
    QJsonArray values;
    for (const LegacyValue& value : problem.values)
        values.append(QJsonObject{{QStringLiteral("column"), value.column},
                                  {QStringLiteral("value"), value.value}});
    return {{QStringLiteral("key"), TextOrNull(problem.key)},
            {QStringLiteral("values"), values},
            {QStringLiteral("reason"), problem.reason},
            {QStringLiteral("message"), problem.message}};
}

// "TBGRUPO CONTROLE 2005, coluna GRUPO: 'x': reason"; a step that is no row names its table. A
// reason that starts by naming the one value ("'abc' não é um valor numérico válido") follows
// its column at once, the value named once.
QString ProblemLine(const TableReport& table, const RowProblem& problem) {
    QString line = table.legacyTable;
    // Only a null key drops the key column; a step that is no row has a null key. ProblemJson,
    // unlike this, also writes an empty key as null.
    if (!problem.key.isNull())
        line += u' ' + table.legacyKey + u' ' + problem.key;
    for (const LegacyValue& value : problem.values) {
        const QString quoted = u'\'' + value.value + u'\'';
        line += QStringLiteral(", coluna ") + value.column;
        // Traced: table TBGRUPO, key column CONTROLE, key 2005, one value GRUPO='abc', reason
        // "'abc' não é um valor numérico válido" gives "TBGRUPO CONTROLE 2005, coluna GRUPO: 'abc'
        // não é ...". With two values, or a reason not starting with the quoted value, each column
        // gets ": 'value'" before the reason.
        if (problem.values.size() != 1 || !problem.reason.startsWith(quoted))
            line += QStringLiteral(": ") + quoted;
    }
    return line + QStringLiteral(": ") + problem.reason;
}

// Per column and reason: the count, the first example, what it kept and every value changed.
QJsonObject ChangedJson(const ConversionTally& tally) {
    QJsonObject changed;
    // QJsonObject keeps its keys sorted, so columns, reasons and values appear by name in the
    // JSON, whatever order the tally holds them in.
    for (const auto& [column, reasons] : tally.Changes()) {
        QJsonObject byReason;
        for (const auto& [reason, change] : reasons) {
            QJsonObject values;
            for (const auto& [value, rows] : change.values)
                values.insert(value, rows);
            byReason.insert(reason, QJsonObject{{QStringLiteral("count"), change.count},
                                                {QStringLiteral("example"), change.example},
                                                {QStringLiteral("kept"), change.kept},
                                                {QStringLiteral("values"), values}});
        }
        changed.insert(column, byReason);
    }
    return changed;
}

QJsonArray ChangedRowsJson(const ConversionTally& tally) {
    QJsonArray rows;
    for (const RowChange& change : tally.ChangedRows())
        rows.append(QJsonObject{{QStringLiteral("key"), change.key},
                                {QStringLiteral("column"), change.column},
                                {QStringLiteral("reason"), change.reason},
                                {QStringLiteral("value"), change.value},
                                {QStringLiteral("kept"), change.kept}});
    return rows;
}

QJsonArray NoticesJson(const ConversionTally& tally) {
    QJsonArray notices;
    for (const RowNotice& notice : tally.Notices())
        notices.append(QJsonObject{{QStringLiteral("key"), notice.key},
                                   {QStringLiteral("column"), notice.column},
                                   {QStringLiteral("reason"), notice.reason},
                                   {QStringLiteral("value"), notice.value}});
    return notices;
}

QJsonObject TableJson(const TableReport& table, bool check) {
    QJsonObject written;
    // As a JSON object, `written` shows tables sorted by name rather than in emptying order, and a
    // repeated table name keeps only its last count.
    for (const auto& [name, rows] : table.written)
        written.insert(name, rows);
    QJsonObject skipped;
    for (const auto& [reason, rows] : table.tally.Skipped())
        skipped.insert(reason, rows);
    QJsonObject created;
    for (const auto& [name, rows] : table.tally.CreatedRows())
        created.insert(
            name, QJsonObject{{QStringLiteral("count"), rows.count},
                              {QStringLiteral("values"), QJsonArray::fromStringList(rows.values)}});
    QJsonObject cut;
    for (const auto& [column, values] : table.tally.Cuts())
        cut.insert(column, QJsonObject{{QStringLiteral("count"), values.count},
                                       {QStringLiteral("example"), values.example},
                                       {QStringLiteral("kept"), values.kept}});
    // `seconds` is rounded to three decimals: 1.23456 × 1000 = 1234.56, which rounds to 1235 and
    // divides back to 1.235.
    QJsonObject json{
        {QStringLiteral("legacy_table"), table.legacyTable},
        {QStringLiteral("target_table"), table.targetTable},
        {QStringLiteral("read"), table.tally.Read()},
        {QStringLiteral("written"), written},
        {QStringLiteral("skipped"), skipped},
        {QStringLiteral("created"), created},
        {QStringLiteral("cut"), cut},
        {QStringLiteral("changed"), ChangedJson(table.tally)},
        {QStringLiteral("seconds"), std::round(table.seconds * 1000) / 1000},
        {QStringLiteral("status"), StatusText(table.status)},
    };
    // `uncounted` appears only when something could not be counted, so its absence means the
    // counts were all taken.
    if (!table.uncounted.isEmpty())
        json.insert(QStringLiteral("uncounted"), table.uncounted);
    // The row-level lists (problems, changed rows, notices) are written only for a check. A run's
    // report carries just the per-column totals.
    if (check) {
        QJsonArray problems;
        for (const RowProblem& problem : table.tally.Problems())
            problems.append(ProblemJson(problem));
        json.insert(QStringLiteral("problems"), problems);
        json.insert(QStringLiteral("changed_rows"), ChangedRowsJson(table.tally));
        json.insert(QStringLiteral("notices"), NoticesJson(table.tally));
    }
    return json;
}

// "3 em CADFABR, 50 em CLASFISC".
template <typename Counts, typename CountOf>
QString CountsIn(const Counts& counts, const QLocale& brasil, CountOf countOf) {
    QStringList parts;
    // `countOf` pulls the integer out of each value, so the same code serves `written`'s plain
    // ints and CreatedRows' Created records. Parts keep the container's order.
    for (const auto& [name, value] : counts)
        parts.append(QStringLiteral("%1 em %2").arg(brasil.toString(countOf(value)), name));
    return parts.join(QStringLiteral(", "));
}

QString TableSummary(const TableReport& table, bool check, const QLocale& brasil) {
    // A table the run never reached gets only its name and "não tocada", without the tally's
    // figures.
    if (table.status == TableReport::Status::NotRun)
        return table.name + QStringLiteral(": não tocada");
    // A check reports the rows the run would read, write and create, and says so: it kept none.
    QStringList parts{QStringLiteral("%1 lidos").arg(brasil.toString(table.tally.Read()))};
    if (!table.written.empty())
        parts.append((check ? QStringLiteral("seriam gravados ") : QStringLiteral("gravados ")) +
                     CountsIn(table.written, brasil, [](int rows) { return rows; }));
    // Ignored rows are summed over their reasons. Reasons A: 3 and B: 2 give "5 ignorados (A: 3,
    // B: 2)".
    if (const auto& skipped = table.tally.Skipped(); !skipped.empty()) {
        int rows = 0;
        QStringList reasons;
        for (const auto& [reason, count] : skipped) {
            rows += count;
            reasons.append(QStringLiteral("%1: %2").arg(reason, brasil.toString(count)));
        }
        parts.append(QStringLiteral("%1 ignorados (%2)")
                         .arg(brasil.toString(rows), reasons.join(QStringLiteral(", "))));
    }
    if (const auto& created = table.tally.CreatedRows(); !created.empty())
        parts.append(
            (check ? QStringLiteral("seriam criados ") : QStringLiteral("criados ")) +
            CountsIn(created, brasil, [](const ConversionTally::Created& c) { return c.count; }));
    // Cuts are shown as one total from CutCount, not per column.
    if (!table.tally.Cuts().empty())
        parts.append(
            QStringLiteral("%1 valores cortados").arg(brasil.toString(table.tally.CutCount())));
    if (const auto& changes = table.tally.Changes(); !changes.empty()) {
        // Reasons are merged across columns and sorted by std::map. Two columns each changing 4
        // values for one reason add up to a single entry of 8. The headline total comes separately
        // from ChangeCount.
        std::map<QString, int> byReason;
        for (const auto& [column, reasons] : changes)
            for (const auto& [reason, change] : reasons)
                byReason[reason] += change.count;
        const int values = table.tally.ChangeCount();
        QStringList reasons;
        for (const auto& [reason, count] : byReason)
            reasons.append(QStringLiteral("%1: %2").arg(reason, brasil.toString(count)));
        parts.append(QStringLiteral("%1 valores mudados (%2)")
                         .arg(brasil.toString(values), reasons.join(QStringLiteral(", "))));
    }
    if (!table.uncounted.isEmpty())
        parts.append(QStringLiteral("o que ficou no destino não pôde ser contado: ") +
                     table.uncounted);
    // A run's line says what became of the table, as the target holds it now.
    QString name = table.name;
    // A check's Ok adds no suffix, since nothing was converted. Failed and WouldFail are marked in
    // either mode, and NotRun has already returned above.
    if (table.status == TableReport::Status::Ok && !check)
        name += QStringLiteral(" (convertida)");
    else if (table.status == TableReport::Status::Failed)
        name += QStringLiteral(" (interrompida)");
    else if (table.status == TableReport::Status::WouldFail)
        name += QStringLiteral(" (falharia)");
    return name + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

void WriteReportFile(const RunReport& report, const QString& file,
                     NewPrivateFile::Replacing replacing) {
    NewPrivateFile out(file, replacing);
    // Open, Write and Commit run in order and stop at the first that fails. That step's
    // ErrorString and SystemError go into the thrown Error. ReportJson is only evaluated once Open
    // has succeeded.
    if (!out.Open() || !out.Write(ReportJson(report)) || !out.Commit())
        throw Error(QStringLiteral("Não foi possível gravar o relatório em '%1': %2")
                        .arg(file, out.ErrorString()),
                    ErrorStatus{{}, {}, out.SystemError()});
}

} // namespace

RunReport NewRunReport(const std::vector<const RunTable*>& tables, const QString& target,
                       const SourceParameters& source) {
    RunReport report;
    // Only `start` is set here. `end` stays invalid, and each table keeps status NotRun and an
    // empty tally until the run fills them in.
    report.start = QDateTime::currentDateTime();
    report.target = target;
    report.source = source;
    // Report tables follow the order of `tables`, which CheckListing and ReportSummary then keep
    // in their output.
    for (const RunTable* table : tables) {
        TableReport ticked;
        ticked.name = QString::fromUtf16(table->name);
        ticked.legacyTable = QString::fromUtf16(table->legacyTable);
        ticked.legacyKey = QString::fromUtf16(table->legacyKey);
        ticked.targetTable = QString::fromUtf16(table->targetTable);
        report.tables.push_back(std::move(ticked));
    }
    return report;
}

QByteArray ReportJson(const RunReport& report) {
    QJsonArray tables;
    for (const TableReport& table : report.tables)
        tables.append(TableJson(table, report.check));
    QJsonObject json{
        {QStringLiteral("start"), TimeJson(report.start)},
        {QStringLiteral("end"), TimeJson(report.end)},
        {QStringLiteral("target"), report.target},
        {QStringLiteral("source"), SourceJson(report.source)},
        {QStringLiteral("backup"), TextOrNull(report.backup)},
        {QStringLiteral("error"), TextOrNull(report.error)},
        {QStringLiteral("warnings"), TextOrNull(report.warnings)},
        {QStringLiteral("tables"), tables},
    };
    // `check` and `cancelled` are written only when true, so their absence means false.
    if (report.check)
        json.insert(QStringLiteral("check"), true);
    if (report.cancelled)
        json.insert(QStringLiteral("cancelled"), true);
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

void WriteReport(const RunReport& report, const QString& file) {
    WriteReportFile(report, file, NewPrivateFile::Replacing::Nothing);
}

void RewriteReport(const RunReport& report, const QString& file) {
    WriteReportFile(report, file, NewPrivateFile::Replacing::OwnFile);
}

int ProblemCount(const RunReport& report) {
    int problems = 0;
    // Each RowProblem counts once, whether it names a row or a step.
    for (const TableReport& table : report.tables)
        problems += static_cast<int>(table.tally.Problems().size());
    return problems;
}

namespace {

// "TBCLIENTES CONTROLE 7, TBCLIENTES.NOME: 'Jo?o' fica 'Joo' (caractere substituido)", a line
// per value a run would change, after a heading; empty when it would change none.
QString ChangedRowLines(const RunReport& report) {
    QStringList lines;
    for (const TableReport& table : report.tables)
        for (const RowChange& change : table.tally.ChangedRows())
            lines.append(QStringLiteral("%1 %2 %3, %4: '%5' fica '%6' (%7)")
                             .arg(table.legacyTable, table.legacyKey, change.key, change.column,
                                  change.value, change.kept, change.reason));
    // An empty result lets CheckListing append this text without testing it. Otherwise the text
    // opens with a newline, so the heading starts on a line of its own after whatever precedes it.
    if (lines.isEmpty())
        return {};
    return QStringLiteral("\nValores que a conversão mudaria:\n") + lines.join(u'\n');
}

// "TBESTOQUE CODIGO 42, coluna CODNCM: '2106 90' (NCM fora do padrão)", a line per value the
// run would convert as it is but the operator should look at, after a heading.
QString NoticeLines(const RunReport& report) {
    QStringList lines;
    for (const TableReport& table : report.tables)
        for (const RowNotice& notice : table.tally.Notices())
            lines.append(QStringLiteral("%1 %2 %3, coluna %4: '%5' (%6)")
                             .arg(table.legacyTable, table.legacyKey, notice.key, notice.column,
                                  notice.value, notice.reason));
    // Same shape as ChangedRowLines: nothing when there are no notices, otherwise a newline, a
    // heading and one line per notice.
    if (lines.isEmpty())
        return {};
    return QStringLiteral("\nValores a conferir:\n") + lines.join(u'\n');
}

} // namespace

QString CheckListing(const RunReport& report) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // A check that did not finish reports only its error; problems found before it are not listed.
    if (!report.error.isEmpty())
        return QStringLiteral("A verificação não terminou: ") + report.error;
    // What would not stop the run comes after what would: its warnings, what it would change,
    // and what it would convert as it is but deserves a look.
    const QString notes = (report.warnings.isEmpty() ? QString() : u'\n' + report.warnings) +
                          ChangedRowLines(report) + NoticeLines(report);
    const int problems = ProblemCount(report);
    if (problems == 0)
        return QStringLiteral("Verificação concluída: nenhum registro impede a conversão.") + notes;
    // Only tables with at least one problem are counted in `tables`.
    int tables = 0;
    QStringList lines;
    for (const TableReport& table : report.tables) {
        if (!table.tally.Problems().empty())
            ++tables;
        for (const RowProblem& problem : table.tally.Problems())
            lines.append(ProblemLine(table, problem));
    }
    // One problem implies one table, so the singular needs no counts. Otherwise 3 problems in 2
    // tables give "3 problemas em 2 tabelas impediriam", and 2 in one table give "2 problemas em 1
    // tabela impediriam".
    const QString found =
        problems == 1
            ? QStringLiteral("1 problema em 1 tabela impediria")
            : QStringLiteral("%1 problemas em %2 impediriam")
                  .arg(brasil.toString(problems),
                       tables == 1 ? QStringLiteral("1 tabela")
                                   : brasil.toString(tables) + QStringLiteral(" tabelas"));
    return QStringLiteral("Verificação concluída: %1 a conversão:\n").arg(found) +
           lines.join(u'\n') + notes;
}

QString ReportSummary(const RunReport& report) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QStringList lines;
    // One line per report table, joined by newlines; a report with no tables gives an empty
    // string.
    for (const TableReport& table : report.tables)
        lines.append(TableSummary(table, report.check, brasil));
    return lines.join(u'\n');
}

} // namespace vorlanda
