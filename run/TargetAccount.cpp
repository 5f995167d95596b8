#include "run/TargetAccount.h"

#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "db/TargetQuery.h"
#include "run/RunBackup.h"
#include "run/RunReport.h"
#include "run/RunTables.h"

namespace vorlanda {

namespace {

// On the one line of the table's account: what the operator can act on, or the engine's first.
void NoteUncounted(TableReport& report, const Error& error) {
    if (!report.uncounted.isEmpty())
        return;
    const QString explanation = ErrorExplanation(error);
    report.uncounted = explanation.isEmpty() ? error.Message().section(u'\n', 0, 0) : explanation;
}

QSet<QString> KeysIn(TargetDatabase& database, const QString& table, const QString& keyColumn) {
    TargetQuery keys(database);
    keys.SetSQL(QStringLiteral("SELECT %1 AS CHAVE FROM %2").arg(keyColumn, table));
    keys.Open();
    QSet<QString> held;
    for (; !keys.Eof(); keys.Next())
        held.insert(keys.FieldByName(QStringLiteral("CHAVE")).AsString());
    return held;
}

} // namespace

void CountWritten(TableReport& report, const RunTable& table, TargetDatabase& database) {
    report.written.clear();
    for (const QString& name : QString::fromUtf16(table.emptiedTables).split(u',')) {
        try {
            report.written.emplace_back(name, RowsIn(database, name));
        } catch (const Error& error) {
            // The other tables still get their count.
            NoteUncounted(report, error);
        }
    }
}

void CountCreated(TableReport& report, TargetDatabase& database) {
    // Copied: keeping rows changes the tally's own map.
    const auto created = report.tally.CreatedRows();
    for (const auto& [table, rows] : created) {
        try {
            report.tally.KeepCreated(table, KeysIn(database, table, rows.keyColumn));
        } catch (const Error& error) {
            NoteUncounted(report, error);
        }
    }
}

} // namespace vorlanda
