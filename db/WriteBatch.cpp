#include "db/WriteBatch.h"

#include "db/TargetDatabase.h"
#include "db/TargetTransaction.h"
#include "db/internal/BlockPlan.h"
#include "db/internal/BlockStatement.h"
#include "db/internal/FirebirdApi.h"
#include "db/internal/InsertWidening.h"
#include "db/internal/PreparedStatement.h"
#include "db/internal/StatementCache.h"

#include <QRegularExpression>

namespace vorlanda {

namespace {

// Blocks are kept apart from the connection's statements, and few: each holds the layout of
// hundreds of parameters, and rows of varied shapes seldom make the same block twice.
constexpr std::size_t keptBlocks = 8;
// What a stretch holds before it sends, whatever its rows: a bound on memory.
constexpr std::size_t maxWaiting = 1000;

// The table an INSERT or UPDATE writes, upper-cased as the server folds an unquoted name.
QString WrittenTable(const QString& statement) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE)\s+"?([A-Za-z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(statement).captured(1).toUpper();
}

// Whether every copy of the block holds a statement of the chunk.
bool Full(const BlockChunk& chunk) {
    return chunk.places.back() / chunk.unit->parts.size() + 1 >= chunk.unit->maxCopies;
}

} // namespace

struct WriteBatch::Call {
    std::size_t from;
    std::size_t to;
    std::optional<BlockChunk> chunk; // none for a statement that runs alone
};

WriteBatch::WriteBatch(TargetDatabase& database)
    : database_(database), blocks_(std::make_unique<StatementCache>(keptBlocks)),
      widening_(std::make_unique<InsertWidening>(database)),
      planner_(std::make_unique<BlockPlanner>()) {}

WriteBatch::~WriteBatch() {
    SettleQuietly();
}

void WriteBatch::SetSize(std::size_t rows) noexcept {
    size_ = std::max<std::size_t>(rows, 1);
    planner_->SetCopies(size_);
}

void WriteBatch::Open() {
    if (open_ || !waiting_.empty())
        throw Error(QStringLiteral("Um lote de gravações já está aberto"));
    carried_.clear();
    open_ = true;
}

void WriteBatch::Close() {
    Send(false);
    End();
}

void WriteBatch::TakeBack() {
    SettleQuietly();
    waiting_.clear();
    TargetTransaction* transaction = database_.DefaultTransaction();
    const bool undo = marked_ && sent_;
    std::vector<Held> carried = std::move(carried_);
    End();
    carried_ = std::move(carried);
    if (!transaction)
        return;
    if (undo)
        transaction->UndoToMark();
    else
        transaction->WritesDropped();
}

void WriteBatch::End() noexcept {
    SettleQuietly();
    open_ = false;
    sent_ = false;
    marked_ = false;
    committed_ = false;
    waiting_.clear();
    carried_.clear();
    rowStarts_.clear();
    rowsWaiting_ = 0;
    waitingByTable_.clear();
}

bool WriteBatch::Holds(const PreparedStatement& statement) const {
    return open_ && size_ > 1 &&
           (statement.type == isc_info_sql_stmt_insert ||
            statement.type == isc_info_sql_stmt_update) &&
           statement.columns.isEmpty();
}

void WriteBatch::Add(std::shared_ptr<PreparedStatement> statement,
                     const std::vector<const TargetValue*>& values) {
    // Asked before the statement joins the others: finding the table's columns sends what waits
    // should any of it write there.
    std::shared_ptr<const WidenedStatement> widened = widening_->For(*statement);
    Held& waiting = waiting_.emplace_back();
    waiting.widened = std::move(widened);
    auto table = tables_.find(statement->text);
    if (table == tables_.end())
        table = tables_.insert(statement->text, WrittenTable(statement->text));
    waiting.table = table.value();
    ++waitingByTable_[waiting.table];
    waiting.statement = std::move(statement);
    waiting.values.reserve(values.size());
    for (const TargetValue* value : values)
        waiting.values.push_back(*value);
    if (waiting_.size() >= maxWaiting)
        Send(true, true);
}

bool WriteBatch::RowEnds() {
    const bool carried = open_ && committed_;
    if (carried)
        CarryCommittingRow();
    if (waiting_.empty() || (!rowStarts_.empty() && rowStarts_.back() == waiting_.size()))
        return carried;
    rowStarts_.push_back(waiting_.size());
    if (++rowsWaiting_ >= size_ && open_ && !committed_)
        Send(true, true);
    return carried;
}

void WriteBatch::CarryCommittingRow() {
    carried_ = waiting_;
    committed_ = false;
    sent_ = false;
    marked_ = false;
}

void WriteBatch::RunCarried() {
    std::vector<Held> carried = std::move(carried_);
    carried_.clear();
    Wrote();
    for (Held& held : carried)
        RunAlone(held);
}

void WriteBatch::BeforeStatement(bool writes) {
    Settle();
    if (open_ && !waiting_.empty()) {
        Send(true);
    } else if (open_ && writes && !committed_) {
        Mark();
        sent_ = true;
    }
    if (writes)
        Wrote();
}

void WriteBatch::BeforeSearch(const QString& table) {
    // A statement whose table could not be read off its text counts as writing anywhere.
    const QString written = table.toUpper();
    if (flyingByTable_.value(written) > 0 || flyingByTable_.value(QString()) > 0)
        Settle();
    if (waitingByTable_.value(written) > 0 || waitingByTable_.value(QString()) > 0)
        Send(true);
}

void WriteBatch::BeforeCommit() {
    Settle();
    // Once committed, nothing can be taken back: a single call before the commit needs no
    // savepoint, as one that fails leaves nothing.
    if (open_ && !waiting_.empty())
        Send(false);
}

void WriteBatch::Committed() noexcept {
    if (open_)
        committed_ = true;
}

void WriteBatch::RolledBack() noexcept {
    End();
}

void WriteBatch::Reset() noexcept {
    End();
    blocks_->Clear();
    widening_->Clear();
    planner_->Clear();
    parts_.clear();
    tables_.clear();
}

void WriteBatch::Settle() {
    if (!inFlight_.valid())
        return;
    flyingByTable_.clear();
    try {
        inFlight_.get();
    } catch (const Error& error) {
        flying_.clear();
        throw WaitingWritesFailed(error);
    }
    flying_.clear();
}

void WriteBatch::SettleQuietly() noexcept {
    try {
        Settle();
    } catch (...) {
        // What it sent is taken back with the stretch or the transaction.
    }
}

void WriteBatch::Mark() {
    if (marked_ || committed_)
        return;
    if (TargetTransaction* transaction = database_.DefaultTransaction())
        transaction->Mark();
    marked_ = true;
}

void WriteBatch::Wrote() noexcept {
    if (TargetTransaction* transaction = database_.DefaultTransaction())
        transaction->Wrote();
}

void WriteBatch::Send(bool more, bool onlyFull) {
    Settle();
    if (waiting_.empty())
        return;
    std::vector<Call> calls = Calls();
    // A block left short would cost a request of its own: its statements wait for the next
    // rows instead, when nothing needs them on the server yet.
    if (onlyFull && calls.size() > 1 && calls.back().chunk && !Full(*calls.back().chunk))
        calls.pop_back();
    const std::size_t sent = calls.back().to;
    // What one call sends is undone by the server if it fails; anything the stretch sends after
    // needs the savepoint to be taken back.
    if (more || sent_ || calls.size() > 1)
        Mark();
    Wrote();
    std::vector<Held> sending = TakeWaiting(sent);
    sent_ = true;
    if (more && !committed_) {
        // The next rows are converted meanwhile: the stretch is taken back whole should these
        // fail, which the next request to the server tells.
        flying_ = std::move(sending);
        for (const Held& held : flying_)
            ++flyingByTable_[held.table];
        inFlight_ = std::async(std::launch::async,
                               [this, calls = std::move(calls)] { RunCalls(flying_, calls); });
        return;
    }
    try {
        RunCalls(sending, calls);
    } catch (const Error& error) {
        throw WaitingWritesFailed(error);
    }
}

std::vector<WriteBatch::Held> WriteBatch::TakeWaiting(std::size_t count) {
    std::vector<Held> taken(std::make_move_iterator(waiting_.begin()),
                            std::make_move_iterator(waiting_.begin() + count));
    waiting_.erase(waiting_.begin(), waiting_.begin() + count);
    for (const Held& held : taken) {
        if (--waitingByTable_[held.table] == 0)
            waitingByTable_.remove(held.table);
    }
    // Rows that end among the statements left keep their places, counted from the first left.
    std::vector<std::size_t> rowStarts;
    for (const std::size_t start : rowStarts_) {
        if (start > count)
            rowStarts.push_back(start - count);
    }
    rowStarts_ = std::move(rowStarts);
    rowsWaiting_ = rowStarts_.size();
    return taken;
}

void WriteBatch::RunCalls(std::vector<Held>& sending, const std::vector<Call>& calls) {
    for (const Call& call : calls) {
        if (!call.chunk)
            RunAlone(sending[call.from]);
        else if (committed_)
            RunBlockOrEachAlone(sending, call);
        else
            RunBlock(sending, call);
    }
}

std::vector<WriteBatch::Call> WriteBatch::Calls() {
    std::vector<Call> calls;
    std::size_t from = 0;
    while (from < waiting_.size()) {
        if (!PartOf(waiting_[from])) {
            calls.push_back(Call{from, from + 1, std::nullopt});
            ++from;
            continue;
        }
        std::vector<const BlockPart*> run;
        std::vector<std::size_t> rowStarts{0};
        auto boundary = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), from);
        std::size_t to = from;
        for (; to < waiting_.size(); ++to) {
            const BlockPart* part = PartOf(waiting_[to]);
            if (!part)
                break;
            if (boundary != rowStarts_.end() && *boundary == to) {
                if (to > from)
                    rowStarts.push_back(to - from);
                ++boundary;
            }
            run.push_back(part);
        }
        for (BlockChunk& chunk : planner_->Plan(run, rowStarts)) {
            const std::size_t first = from + chunk.from;
            const std::size_t last = from + chunk.to;
            calls.push_back(Call{first, last, std::move(chunk)});
        }
        from = to;
    }
    return calls;
}

const BlockPart* WriteBatch::PartOf(const Held& held) {
    const PreparedStatement& statement = held.widened ? *held.widened->statement : *held.statement;
    auto found = parts_.find(statement.text);
    if (found == parts_.end()) {
        std::optional<BlockPart> part = BlockPartOf(statement, database_.Dialect());
        if (part)
            part->table = held.table;
        found = parts_.insert(statement.text,
                              part ? std::make_shared<const BlockPart>(std::move(*part)) : nullptr);
    }
    return found.value().get();
}

void WriteBatch::RunAlone(Held& waiting) {
    std::vector<const TargetValue*> values;
    values.reserve(waiting.values.size());
    for (const TargetValue& value : waiting.values)
        values.push_back(&value);
    Execute(*waiting.statement, values);
}

void WriteBatch::RunBlock(std::vector<Held>& sending, const Call& call) {
    static const TargetValue null;
    static const TargetValue run = qint64(1);
    const BlockChunk& chunk = *call.chunk;
    const std::vector<const BlockPart*>& unit = chunk.unit->parts;
    blockValues_.clear();
    std::size_t next = 0; // the statement of the call to fill a slot
    for (std::size_t slot = 0; slot < chunk.copies * unit.size(); ++slot) {
        const BlockPart& part = *unit[slot % unit.size()];
        if (next == chunk.places.size() || chunk.places[next] != slot) {
            blockValues_.insert(blockValues_.end(), part.types.size() + 1, &null);
            continue;
        }
        const Held& held = sending[call.from + next++];
        blockValues_.push_back(&run);
        if (!held.widened) {
            for (const TargetValue& value : held.values)
                blockValues_.push_back(&value);
            continue;
        }
        for (const std::size_t marker : held.widened->markers)
            blockValues_.push_back(marker == WidenedInsert::addedNull ? &null
                                                                      : &held.values[marker]);
    }
    const QString& text = chunk.unit->Text(chunk.copies);
    Execute(*database_.Prepare(text, *blocks_), blockValues_);
}

void WriteBatch::RunBlockOrEachAlone(std::vector<Held>& sending, const Call& call) {
    try {
        RunBlock(sending, call);
    } catch (const Error&) {
        // The block left nothing behind. Run one at a time, its statements fail where and as
        // the first of them to fail does alone.
        for (std::size_t i = call.from; i < call.to; ++i)
            RunAlone(sending[i]);
    }
}

void WriteBatch::Execute(PreparedStatement& statement,
                         const std::vector<const TargetValue*>& values) {
    TargetTransaction* transaction = database_.DefaultTransaction();
    if (!transaction)
        throw Error(QStringLiteral("O banco de dados não tem transação padrão"), 0, statement.text);
    try {
        ExecuteStatement(statement, transaction->Current(), values);
    } catch (const Firebird::FbException& failure) {
        fb::Raise(failure, statement.text);
    } catch (const Error& error) {
        throw error.InStatement(statement.text);
    }
}

} // namespace vorlanda
