#include "writers/ConversionTally.h"

namespace vorlanda {

namespace {

// A run converts on one thread; another thread's run (a test's) notes into its own tally.
thread_local ConversionTally* installed = nullptr;
thread_local FilledColumn* filledColumn = nullptr;

} // namespace

void ConversionTally::Journal(Undo undo) {
    if (checkpoint_)
        journal_.push_back(std::move(undo));
}

int ConversionTally::CreatedCount() const {
    int rows = 0;
    for (const auto& [table, created] : created_)
        rows += created.count;
    return rows;
}

int ConversionTally::CutCount() const {
    int values = 0;
    for (const auto& [column, cut] : cuts_)
        values += cut.count;
    return values;
}

int ConversionTally::ChangeCount() const {
    int values = 0;
    for (const auto& [column, reasons] : changes_)
        for (const auto& [reason, change] : reasons)
            values += change.count;
    return values;
}

void ConversionTally::NoteSkipped(const QString& reason) {
    ++skipped_[reason];
    Journal({Undo::Kind::Skipped, reason, {}, {}});
}

void ConversionTally::NoteCreated(const QString& table, const QString& keyColumn,
                                  const QString& key, const QString& value) {
    Created& created = created_[table];
    ++created.count;
    created.values.append(value);
    created.keyColumn = keyColumn;
    created.keys.append(key);
    Journal({Undo::Kind::Created, table, {}, {}});
    if (rowOpen_)
        rowCreated_.push_back(table);
}

void ConversionTally::NoteCut(const QString& column, const QString& value, const QString& kept) {
    Cut& cut = cuts_[column];
    if (cut.count++ == 0) {
        cut.example = value;
        cut.kept = kept;
    }
    Journal({Undo::Kind::Cut, column, {}, {}});
    if (rowOpen_)
        rowCuts_.push_back(column);
}

void ConversionTally::NoteChange(const QString& column, const QString& reason, const QString& value,
                                 const QString& kept) {
    Change& change = changes_[column][reason];
    if (change.count++ == 0) {
        change.example = value;
        change.kept = kept;
    }
    ++change.values[value];
    Journal({Undo::Kind::Change, column, reason, value});
    if (rowOpen_) {
        ++rowChanges_;
        changedRows_.push_back({rowKey_, column, reason, value, kept});
    }
}

void ConversionTally::NoteNotice(const QString& column, const QString& reason,
                                 const QString& value) {
    if (!rowOpen_)
        return;
    notices_.push_back({rowKey_, column, reason, value});
    ++rowNotices_;
}

void ConversionTally::RowStarts(const QString& key) {
    rowOpen_ = true;
    rowKey_ = key;
    rowNotices_ = 0;
    rowCreated_.clear();
    rowCuts_.clear();
    rowChanges_ = 0;
}

void ConversionTally::TakeBackCreated(const QString& table) {
    const auto created = created_.find(table);
    created->second.values.removeLast();
    created->second.keys.removeLast();
    if (--created->second.count == 0)
        created_.erase(created);
}

// A column's example is its first cut, so a column whose count drops to nothing goes.
void ConversionTally::TakeBackCut(const QString& column) {
    const auto cut = cuts_.find(column);
    if (--cut->second.count == 0)
        cuts_.erase(cut);
}

void ConversionTally::TakeBackChange(const QString& column, const QString& reason,
                                     const QString& value) {
    const auto reasons = changes_.find(column);
    const auto change = reasons->second.find(reason);
    if (--change->second.values[value] == 0)
        change->second.values.erase(value);
    if (--change->second.count == 0)
        reasons->second.erase(change);
    if (reasons->second.empty())
        changes_.erase(reasons);
}

void ConversionTally::RowTakenBack() {
    for (const QString& table : rowCreated_)
        TakeBackCreated(table);
    for (const QString& column : rowCuts_)
        TakeBackCut(column);
    for (std::size_t i = changedRows_.size() - rowChanges_; i < changedRows_.size(); ++i) {
        const RowChange& taken = changedRows_[i];
        TakeBackChange(taken.column, taken.reason, taken.value);
    }
    changedRows_.resize(changedRows_.size() - rowChanges_);
    rowChanges_ = 0;
    notices_.resize(notices_.size() - rowNotices_);
    rowNotices_ = 0;
    rowCreated_.clear();
    rowCuts_.clear();
}

void ConversionTally::Checkpoint() {
    checkpoint_ = Point{read_, problems_.size(), changedRows_.size(), notices_.size()};
    journal_.clear();
}

void ConversionTally::BackToCheckpoint() {
    for (auto undo = journal_.rbegin(); undo != journal_.rend(); ++undo) {
        switch (undo->kind) {
        case Undo::Kind::Skipped:
            if (--skipped_[undo->what] == 0)
                skipped_.erase(undo->what);
            break;
        case Undo::Kind::Created:
            TakeBackCreated(undo->what);
            break;
        case Undo::Kind::Cut:
            TakeBackCut(undo->what);
            break;
        case Undo::Kind::Change:
            TakeBackChange(undo->what, undo->reason, undo->value);
            break;
        }
    }
    journal_.clear();
    read_ = checkpoint_->read;
    problems_.resize(checkpoint_->problems);
    changedRows_.resize(checkpoint_->changedRows);
    notices_.resize(checkpoint_->notices);
    rowOpen_ = false;
    rowNotices_ = 0;
    rowCreated_.clear();
    rowCuts_.clear();
    rowChanges_ = 0;
}

void ConversionTally::DropCheckpoint() noexcept {
    checkpoint_.reset();
    journal_.clear();
}

void ConversionTally::KeepCreated(const QString& table, const QSet<QString>& heldKeys) {
    const auto found = created_.find(table);
    if (found == created_.end())
        return;
    Created& created = found->second;
    Created kept;
    kept.keyColumn = created.keyColumn;
    for (qsizetype i = 0; i < created.keys.size(); ++i) {
        if (!heldKeys.contains(created.keys[i]))
            continue;
        ++kept.count;
        kept.keys.append(created.keys[i]);
        kept.values.append(created.values[i]);
    }
    if (kept.count == 0)
        created_.erase(found);
    else
        created = std::move(kept);
}

TallyScope::TallyScope(ConversionTally* tally) noexcept : previous_(installed) {
    installed = tally;
}

TallyScope::~TallyScope() {
    installed = previous_;
}

FilledColumn::FilledColumn(const char16_t* column) noexcept
    : column_(column), previous_(filledColumn) {
    filledColumn = this;
}

FilledColumn::~FilledColumn() {
    filledColumn = previous_;
}

void NoteRowRead() noexcept {
    if (installed)
        installed->NoteRead();
}

void NoteRowSkipped(const QString& reason) {
    if (installed)
        installed->NoteSkipped(reason);
}

void NoteRowCreated(const QString& table, const QString& keyColumn, const QString& key,
                    const QString& value) {
    if (installed)
        installed->NoteCreated(table, keyColumn, key, value);
}

void NoteRowProblem(RowProblem problem) {
    if (installed)
        installed->NoteProblem(std::move(problem));
}

void NoteRowNotice(const QString& column, const QString& reason, const QString& value) {
    if (installed)
        installed->NoteNotice(column, reason, value);
}

void NoteRowStarts(const QString& key) {
    if (installed)
        installed->RowStarts(key);
}

void NoteRowTakenBack() {
    if (installed)
        installed->RowTakenBack();
}

void TallyCheckpoint() {
    if (installed)
        installed->Checkpoint();
}

void TallyBackToCheckpoint() {
    if (installed)
        installed->BackToCheckpoint();
}

void TallyDropCheckpoint() noexcept {
    if (installed)
        installed->DropCheckpoint();
}

void NoteValueChanged(const QString& reason, const QString& value, const QString& kept) {
    if (!installed || !filledColumn)
        return;
    filledColumn->cut_ = true;
    installed->NoteChange(QString::fromUtf16(filledColumn->column_), reason, value, kept);
}

void NoteColumnChanged(const QString& column, const QString& reason, const QString& value,
                       const QString& kept) {
    if (installed)
        installed->NoteChange(column, reason, value, kept);
}

void NoteValueCut(const QString& value, const QString& kept) {
    if (!installed || !filledColumn || filledColumn->cut_)
        return;
    filledColumn->cut_ = true;
    installed->NoteCut(QString::fromUtf16(filledColumn->column_), value, kept);
}

} // namespace vorlanda
