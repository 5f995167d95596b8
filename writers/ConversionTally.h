#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <map>
#include <optional>
#include <vector>

namespace vorlanda {

// A legacy column and its value as read.
struct LegacyValue {
    QString column;
    QString value;
};

// A value a check's row would have changed, with the row's legacy key.
struct RowChange {
    QString key;
    QString column;
    QString reason;
    QString value;
    QString kept;
};

// A legacy value a check found a run would convert as it is, but that the operator should look
// at (an NCM that is not eight digits, a price in exponent form).
struct RowNotice {
    QString key;
    QString column;
    QString reason;
    QString value;
};

// A legacy row a conversion would fail on, or a step of it that would fail (no key then).
struct RowProblem {
    QString key;                     // the value of the legacy row's key column
    std::vector<LegacyValue> values; // what caused it, where one value or a few did
    QString reason;                  // in Portuguese, for the operator
    QString message;                 // the message the conversion would end with
};

// What one table's conversion did besides writing its rows: the legacy rows it read, the rows
// it passed over and why, the reference rows it created and the values it cut to fit their
// columns. The importers and writers note into the tally installed for the table that runs;
// with none installed (outside a run) nothing is noted.
class ConversionTally {
public:
    struct Cut {
        int count = 0;
        QString example; // the first value cut, as the writer had it before cutting
        QString kept;    // what the column got of it
    };
    struct Change {
        int count = 0;
        QString example; // the first value changed, as the conversion had it before
        QString kept;    // what the column got of it
        // Every value changed, as the conversion had it before, with how many rows had it: the
        // city spellings merged, the codes cut.
        std::map<QString, int> values;
    };
    struct Created {
        int count = 0;
        QStringList values; // in the order they were created
        QString keyColumn;  // the column, or expression, that tells the table's rows apart
        QStringList keys;   // of each row created, in the same order
    };

    int Read() const noexcept { return read_; }
    // Rows passed over, per reason.
    const std::map<QString, int>& Skipped() const noexcept { return skipped_; }
    // Rows created, per reference table.
    const std::map<QString, Created>& CreatedRows() const noexcept { return created_; }
    // Values cut, per "TABLE.COLUMN".
    const std::map<QString, Cut>& Cuts() const noexcept { return cuts_; }
    // Values the conversion changed to make them fit or agree (a code cut, a character the
    // target lacks replaced...), per "TABLE.COLUMN" and then per reason.
    const std::map<QString, std::map<QString, Change>>& Changes() const noexcept {
        return changes_;
    }
    // How many rows were created, values cut and values changed, over every table and column.
    int CreatedCount() const;
    int CutCount() const;
    int ChangeCount() const;
    // What a check found the conversion would fail on, in the order of the legacy rows.
    const std::vector<RowProblem>& Problems() const noexcept { return problems_; }
    // Every value a check found the conversion would change, in the order of the legacy rows.
    const std::vector<RowChange>& ChangedRows() const noexcept { return changedRows_; }
    // What a check found worth a look, in the order of the legacy rows.
    const std::vector<RowNotice>& Notices() const noexcept { return notices_; }

    void NoteRead() noexcept { ++read_; }
    void NoteSkipped(const QString& reason);
    void NoteCreated(const QString& table, const QString& keyColumn, const QString& key,
                     const QString& value);
    void NoteCut(const QString& column, const QString& value, const QString& kept);
    void NoteChange(const QString& column, const QString& reason, const QString& value,
                    const QString& kept);
    void NoteProblem(RowProblem problem) { problems_.push_back(std::move(problem)); }
    // Noted only while a check rehearses a row.
    void NoteNotice(const QString& column, const QString& reason, const QString& value);
    // A check starts the row of legacy key `key`, which may be taken back; until the next one
    // starts, what is created, cut or changed is remembered as the row's.
    void RowStarts(const QString& key);
    // The row was taken back: what it created or cut no longer counts.
    void RowTakenBack();
    // Of the rows created in `table`, keeps only those whose key the target holds: what a
    // rollback left of them.
    void KeepCreated(const QString& table, const QSet<QString>& heldKeys);

    // Remembers the tally as it is, in place of the point remembered before, so that what is
    // noted from now on can be taken back: rows converted ahead of their writes may have to be
    // converted again.
    void Checkpoint();
    // Takes back everything noted since Checkpoint() and closes the open row; the point stays.
    void BackToCheckpoint();
    // Forgets the point and stops remembering what would take notes back.
    void DropCheckpoint() noexcept;

private:
    // What takes one note back.
    struct Undo {
        enum class Kind : char { Skipped, Created, Cut, Change } kind;
        QString what;   // the reason, table or column
        QString reason; // of a change
        QString value;  // of a change
    };
    struct Point {
        int read = 0;
        std::size_t problems = 0;
        std::size_t changedRows = 0;
        std::size_t notices = 0;
    };
    void Journal(Undo undo);
    void TakeBackCreated(const QString& table);
    void TakeBackCut(const QString& column);
    void TakeBackChange(const QString& column, const QString& reason, const QString& value);

    int read_ = 0;
    std::map<QString, int> skipped_;
    std::map<QString, Created> created_;
    std::map<QString, Cut> cuts_;
    std::map<QString, std::map<QString, Change>> changes_;
    std::vector<RowProblem> problems_;
    std::vector<RowChange> changedRows_;
    std::vector<RowNotice> notices_;
    std::size_t rowNotices_ = 0; // how many of notices_ are the open row's
    QString rowKey_;
    bool rowOpen_ = false;
    std::vector<QString> rowCreated_; // the tables, once per row created
    std::vector<QString> rowCuts_;    // the columns, once per value cut
    std::size_t rowChanges_ = 0;      // how many of changedRows_ are the open row's
    std::optional<Point> checkpoint_;
    std::vector<Undo> journal_; // since the checkpoint, in the order noted
};

// Installs a tally for this thread for its own lifetime and puts the previous one back after;
// a null tally stops the noting, for work that only looks at rows again.
class TallyScope {
public:
    explicit TallyScope(ConversionTally* tally) noexcept;
    ~TallyScope();
    TallyScope(const TallyScope&) = delete;
    TallyScope& operator=(const TallyScope&) = delete;

private:
    ConversionTally* previous_;
};

// Names the target column ("PRODUTO.DESCRICAO") that the value a setter works out goes into,
// for the setter's lifetime: the first cut made meanwhile is noted against that column, so a
// value cut in several steps counts once.
class FilledColumn {
public:
    explicit FilledColumn(const char16_t* column) noexcept;
    ~FilledColumn();
    FilledColumn(const FilledColumn&) = delete;
    FilledColumn& operator=(const FilledColumn&) = delete;

private:
    friend void NoteValueCut(const QString& value, const QString& kept);
    friend void NoteValueChanged(const QString& reason, const QString& value, const QString& kept);

    const char16_t* column_;
    FilledColumn* previous_;
    bool cut_ = false;
};

// Notes into the installed tally, if any.
void NoteRowRead() noexcept;
void NoteRowSkipped(const QString& reason);
// A row created in a reference table: `key` is its value of `keyColumn`, the column or
// expression that tells the table's rows apart; `value` is what the operator reads of it.
void NoteRowCreated(const QString& table, const QString& keyColumn, const QString& key,
                    const QString& value);
void NoteRowProblem(RowProblem problem);
// A legacy value of `column` a check should show the operator, for `reason`.
void NoteRowNotice(const QString& column, const QString& reason, const QString& value);
void NoteRowStarts(const QString& key);
void NoteRowTakenBack();
// The installed tally's Checkpoint(), BackToCheckpoint() and DropCheckpoint().
void TallyCheckpoint();
void TallyBackToCheckpoint();
void TallyDropCheckpoint() noexcept;
// A value cut to `kept` while a setter names its column.
void NoteValueCut(const QString& value, const QString& kept);
// A value changed to `kept` for `reason` while a setter names its column. A value changed so
// is not noted as cut again by the same setter.
void NoteValueChanged(const QString& reason, const QString& value, const QString& kept);
// The same for a column named here, where no setter fills it.
void NoteColumnChanged(const QString& column, const QString& reason, const QString& value,
                       const QString& kept);

} // namespace vorlanda
