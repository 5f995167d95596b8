#include "importers/ImportLoop.h"

#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "db/SourceQuery.h"
#include "db/TargetDatabase.h"
#include "db/WriteBatch.h"
#include "importers/LegacyValueError.h"
#include "importers/RepeatedKeyTrace.h"
#include "importers/RowCheck.h"
#include "ui/Interruption.h"
#include "ui/UserInterface.h"
#include "writers/ConversionTally.h"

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

// The value of a key of one text column as the engine names it in a key violation:
// ("COLUMN" = 'value'), the value's quotes doubled. None for a key of several columns or of
// numbers.
std::optional<QString> OneTextKeyValue(QStringView named) {
    constexpr QStringView head = u"(\"";
    constexpr QStringView middle = u"\" = '";
    constexpr QStringView tail = u"')";
    if (!named.startsWith(head) || !named.endsWith(tail))
        return std::nullopt;
    const qsizetype column = named.indexOf(u'"', head.size());
    if (column <= head.size() || !named.sliced(column).startsWith(middle) ||
        column + middle.size() + tail.size() > named.size())
        return std::nullopt;
    const QStringView quoted = named.sliced(column + middle.size()).chopped(tail.size());
    QString value;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == u'\'') {
            if (i + 1 == quoted.size() || quoted[i + 1] != u'\'')
                return std::nullopt;
            ++i;
        }
        value += quoted[i];
    }
    return value;
}

// The key value the engine names in a primary or unique key violation of one text column.
std::optional<QString> RepeatedKey(const Error& error) {
    if (error.Code() != kUniqueKeyViolation)
        return std::nullopt;
    return OneTextKeyValue(error.Arguments(kProblematicKeyValue).value(0));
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

namespace {

// The walk over the rows, and the stretches whose row statements go to the target together.
class RowWalk {
public:
    RowWalk(SourceQuery& qryBusca, TargetDatabase& target, Gauge& Barra, Label& lblInfo,
            UserInterface& ui, const QString& caption, QStringView legacyTable,
            QStringView keyColumn, const std::function<void()>& convertRow,
            const std::function<QString(const SourceQuery&)>& targetKeyOf,
            const std::function<void()>& resetWriters)
        : qryBusca_(qryBusca), batch_(target.Batch()), Barra_(Barra), lblInfo_(lblInfo), ui_(ui),
          caption_(caption), legacyTable_(legacyTable), keyColumn_(keyColumn),
          convertRow_(convertRow), targetKeyOf_(targetKeyOf), resetWriters_(resetWriters),
          trace_(qryBusca, legacyTable, keyColumn, targetKeyOf) {}

    void Walk() {
        Barra_.SetMaxValue(qryBusca_.RecordCount());
        try {
            for (;;) {
                while (!qryBusca_.Eof())
                    ConvertRow();
                if (EndStretch())
                    break;
            }
        } catch (...) {
            LeaveStretch();
            throw;
        }
        lblInfo_.SetCaption(QString());
        Barra_.SetProgress(0);
        Barra_.SetMaxValue(0);
    }

private:
    void ConvertRow() {
        // Rows converted again after a stretch was taken back go one statement at a time.
        if (batch_.Size() > 1 && row_ > aloneUntil_ && !batch_.IsOpen())
            StartStretch();
        ShowRow();
        ui_.ProcessPendingEvents();
        NoteRowRead();
        RowCheck* const check = CurrentRowCheck();
        if (check)
            check->RowStarts(qryBusca_.FieldByName(keyColumn_.toString()).AsString(),
                             !batch_.IsOpen());
        try {
            convertRow_();
            if (batch_.RowEnds())
                StretchFromCommittingRow();
            const bool full = std::size_t(row_ - stretchStart_ + 1) >= batch_.StretchRows();
            if (batch_.IsOpen() && full && !EndStretch())
                return;
        } catch (const Error& error) {
            if (TakeBack(error))
                return;
            RowFailed(error, check);
        }
        ++row_;
        qryBusca_.Next();
        Barra_.SetProgress(Barra_.Progress() + 1);
    }

    void ShowRow() {
        if (Barra_.MaxValue() != shownMaximum_) {
            shownMaximum_ = Barra_.MaxValue();
            ofTotal_ = QStringLiteral(" de ") + QString::number(shownMaximum_);
        }
        lblInfo_.SetCaption(RowCaption(caption_, row_, ofTotal_));
    }

    // The walk ends by an error of its own (the legacy rows lost): the rows converted before it
    // are written, as they would have been one at a time, and a check goes on with the next
    // table. Should that fail too, they go, and the walk's own error is the one told. A cancel
    // asks the server nothing more: the rollback that follows takes everything back.
    void LeaveStretch() noexcept {
        if (!batch_.IsOpen())
            return;
        if (InterruptionRequested()) {
            batch_.Abandon();
            TallyDropCheckpoint();
            return;
        }
        try {
            batch_.Close();
        } catch (...) {
            try {
                batch_.TakeBack();
            } catch (...) {
                // Its connection is gone: the transaction goes with it.
            }
        }
        TallyDropCheckpoint();
    }

    void StartStretch() {
        batch_.Open();
        StretchStartsHere(false);
    }

    // The row committed what the stretch had sent; the stretch goes on from it. Taken back, the
    // stretch goes back to this row converted, with what it counted: converting it again would
    // find what its commit kept, and count the row twice.
    void StretchFromCommittingRow() {
        TallyDropCheckpoint();
        StretchStartsHere(true);
    }

    // Where a stretch taken back returns to: the account, the legacy row and the row number.
    void StretchStartsHere(bool carriesRow) {
        TallyCheckpoint();
        qryBusca_.Bookmark();
        stretchStart_ = row_;
        carriesRow_ = carriesRow;
    }

    // After a stretch that starts with a committing row was taken back, the row's statements
    // made after its commit run one at a time, and fail as they would have.
    void RunCarriedRow() {
        ShowRow();
        try {
            batch_.RunCarried();
        } catch (const Error& error) {
            RowFailed(error, CurrentRowCheck());
        }
        ++row_;
        qryBusca_.Next();
        Barra_.SetProgress(Barra_.Progress() + 1);
    }

    // Sends what the stretch holds; false when it was taken back and its rows are to be
    // converted again.
    bool EndStretch() {
        if (!batch_.IsOpen())
            return true;
        try {
            batch_.Close();
        } catch (const Error& error) {
            if (TakeBack(error))
                return false;
            throw;
        }
        TallyDropCheckpoint();
        return true;
    }

    // A failure inside a stretch may belong to a row before the one converting: the stretch is
    // taken back, tally, writers, rows and gauge included, and its rows converted again one
    // statement at a time, up to the row in progress. A cancel or a lost connection ends the
    // walk as it is; in a stretch a commit kept before its row ended, the failure is that row's
    // own.
    bool TakeBack(const Error& error) {
        if (!batch_.IsOpen())
            return false;
        if (!batch_.CanTakeBack() || InterruptionRequested() || ConnectionLost(error)) {
            if (!batch_.CanTakeBack())
                batch_.Close();
            TallyDropCheckpoint();
            return false;
        }
        batch_.TakeBack();
        TallyBackToCheckpoint();
        TallyDropCheckpoint();
        if (resetWriters_)
            resetWriters_();
        qryBusca_.Rewind();
        Barra_.SetProgress(Barra_.Progress() - (row_ - stretchStart_));
        aloneUntil_ = row_;
        row_ = stretchStart_;
        if (carriesRow_)
            RunCarriedRow();
        return true;
    }

    void RowFailed(const Error& error, RowCheck* check) {
        const QString message = RowFailure(error, legacyTable_, keyColumn_, qryBusca_);
        const QString failing = qryBusca_.FieldByName(keyColumn_.toString()).AsString();
        QString collision;
        if (const std::optional<QString> key = RepeatedKey(error); key && targetKeyOf_)
            collision = trace_.Line(*key, row_, failing);
        const QString whole = collision.isEmpty() ? message : message + u'\n' + collision;
        if (!check)
            throw error.Retold(whole);
        check->RowFailed(error, failing, whole, collision);
        // A write that fails never reaches the reset a successful one ends with, and a value
        // the next row sets only on a condition would otherwise be this row's.
        if (resetWriters_)
            resetWriters_();
    }

    SourceQuery& qryBusca_;
    WriteBatch& batch_;
    Gauge& Barra_;
    Label& lblInfo_;
    UserInterface& ui_;
    const QString& caption_;
    QStringView legacyTable_;
    QStringView keyColumn_;
    const std::function<void()>& convertRow_;
    const std::function<QString(const SourceQuery&)>& targetKeyOf_;
    const std::function<void()>& resetWriters_;
    RepeatedKeyTrace trace_;
    int row_ = 1;
    int stretchStart_ = 1;
    int aloneUntil_ = 0;
    bool carriesRow_ = false; // the stretch starts with a row that committed
    int shownMaximum_ = -1;
    QString ofTotal_;
};

} // namespace

void ConvertEachRow(SourceQuery& qryBusca, TargetDatabase& target, Gauge& Barra, Label& lblInfo,
                    UserInterface& ui, const QString& caption, QStringView legacyTable,
                    QStringView keyColumn, const std::function<void()>& convertRow,
                    const std::function<QString(const SourceQuery&)>& targetKeyOf,
                    const std::function<void()>& resetWriters) {
    RowWalk(qryBusca, target, Barra, lblInfo, ui, caption, legacyTable, keyColumn, convertRow,
            targetKeyOf, resetWriters)
        .Walk();
}

} // namespace vorlanda
