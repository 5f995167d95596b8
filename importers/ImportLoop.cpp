#include "importers/ImportLoop.h"

#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "db/SourceQuery.h"
#include "importers/LegacyValueError.h"
#include "importers/RepeatedKeyTrace.h"
#include "importers/RowCheck.h"
#include "ui/UserInterface.h"
#include "writers/ConversionTally.h"

#include <QRegularExpression>
#include <charconv>
#include <optional>

namespace vorlanda {

namespace {

// "<caption><row><ofTotal>", made in one piece: a caption is made for every row.
QString RowCaption(const QString& caption, int row, const QString& ofTotal) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, row).ptr;
    QString text;
    text.reserve(caption.size() + (end - digits) + ofTotal.size());
    text.append(caption).append(QLatin1StringView(digits, end - digits)).append(ofTotal);
    return text;
}

// "<table> <key column> <key>", and what a LegacyValueError names.
QString RowOf(QStringView legacyTable, QStringView keyColumn, SourceQuery& qryBusca,
              const Error& error) {
    QString row =
        QStringLiteral("%1 %2 %3")
            .arg(legacyTable, keyColumn, qryBusca.FieldByName(keyColumn.toString()).AsString());
    if (const auto* values = dynamic_cast<const LegacyValueError*>(&error))
        row += QStringLiteral(", ") + values->ValuesText();
    return row;
}

// The key value the engine names in a primary or unique key violation of one column.
std::optional<QString> RepeatedKey(const Error& error) {
    if (error.Code() != kUniqueKeyViolation)
        return std::nullopt;
    static const QRegularExpression problematic(
        QStringLiteral(R"(Problematic key value is \("[^"]+" = '((?:[^']|'')*)'\))"));
    const QRegularExpressionMatch match = problematic.match(error.Message());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
}

// The message a row's failure ends the run with: the error's own, the legacy row and the values
// that caused it. When the connection is gone, the row only happened to be in progress.
QString RowFailure(const Error& error, QStringView legacyTable, QStringView keyColumn,
                   SourceQuery& qryBusca) {
    if (ConnectionLost(error))
        return error.Message();
    return error.Message() + u'\n' + RowOf(legacyTable, keyColumn, qryBusca, error);
}

} // namespace

void ConvertEachRow(SourceQuery& qryBusca, Gauge& Barra, Label& lblInfo, const QString& caption,
                    QStringView legacyTable, QStringView keyColumn,
                    const std::function<void()>& convertRow,
                    const std::function<QString(const SourceQuery&)>& targetKeyOf,
                    const std::function<void()>& resetWriters) {
    RepeatedKeyTrace trace(qryBusca, legacyTable, keyColumn, targetKeyOf);
    Barra.SetMaxValue(qryBusca.RecordCount());
    int vContaRegistro = 1;
    int shownMaximum = -1;
    QString ofTotal;
    while (!qryBusca.Eof()) {
        if (Barra.MaxValue() != shownMaximum) {
            shownMaximum = Barra.MaxValue();
            ofTotal = QStringLiteral(" de ") + QString::number(shownMaximum);
        }
        lblInfo.SetCaption(RowCaption(caption, vContaRegistro, ofTotal));
        CurrentUserInterface().ProcessPendingEvents();
        NoteRowRead();
        RowCheck* const check = CurrentRowCheck();
        if (check)
            check->RowStarts(qryBusca.FieldByName(keyColumn.toString()).AsString());
        try {
            convertRow();
        } catch (const Error& error) {
            const QString message = RowFailure(error, legacyTable, keyColumn, qryBusca);
            const QString failing = qryBusca.FieldByName(keyColumn.toString()).AsString();
            QString collision;
            if (const std::optional<QString> key = RepeatedKey(error); key && targetKeyOf)
                collision = trace.Line(*key, vContaRegistro, failing);
            const QString whole = collision.isEmpty() ? message : message + u'\n' + collision;
            if (!check)
                throw Error(whole, error.Codes(), error.SystemError(), error.Sql());
            check->RowFailed(error, failing, whole, collision);
            // A write that fails never reaches the reset a successful one ends with, and a value
            // the next row sets only on a condition would otherwise be this row's.
            if (resetWriters)
                resetWriters();
        }
        ++vContaRegistro;
        qryBusca.Next();
        Barra.SetProgress(Barra.Progress() + 1);
    }
    lblInfo.SetCaption(QString());
    Barra.SetProgress(0);
    Barra.SetMaxValue(0);
}

} // namespace vorlanda
