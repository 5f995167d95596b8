#include "db/WriteBatch.h"

#include "db/TargetDatabase.h"
#include "db/TargetTransaction.h"
#include "db/internal/BlockStatement.h"
#include "db/internal/FirebirdApi.h"
#include "db/internal/InsertWidening.h"
#include "db/internal/PreparedStatement.h"
#include "db/internal/StatementCache.h"

#include <QRegularExpression>

namespace vorlanda {

namespace {

// What Firebird 3 takes in one EXECUTE BLOCK: it refuses a 257th statement on one table ("Too
// many Contexts of Relation"); blocks of 20,000 parameters and a text of 1 MB were tried through
// a server and taken. A block is kept inside those.
constexpr std::size_t maxBlockStatements = 250;
constexpr std::size_t maxBlockParameters = 20000;
constexpr qsizetype maxBlockText = 1'000'000;
// Blocks are kept apart from the connection's statements, and few: each holds the layout of
// hundreds of parameters, and rows of varied shapes seldom make the same block twice.
constexpr std::size_t keptBlocks = 8;

// The table an INSERT or UPDATE writes, upper-cased as the server folds an unquoted name.
QString WrittenTable(const QString& statement) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE)\s+"?([A-Za-z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return head.match(statement).captured(1).toUpper();
}

} // namespace

WriteBatch::WriteBatch(TargetDatabase& database)
    : database_(database), blocks_(std::make_unique<StatementCache>(keptBlocks)),
      widening_(std::make_unique<InsertWidening>(database)) {}

WriteBatch::~WriteBatch() = default;

void WriteBatch::SetSize(std::size_t statements) noexcept {
    size_ = std::max<std::size_t>(statements, 1);
}

void WriteBatch::Open() {
    if (open_ || !waiting_.empty())
        throw Error(QStringLiteral("Um lote de gravações já está aberto"));
    open_ = true;
}

void WriteBatch::Close() {
    Send(false);
    End();
}

void WriteBatch::TakeBack() {
    waiting_.clear();
    TargetTransaction* transaction = database_.DefaultTransaction();
    const bool undo = marked_ && sent_;
    End();
    if (!transaction)
        return;
    if (undo)
        transaction->UndoToMark();
    else
        transaction->WritesDropped();
}

void WriteBatch::End() noexcept {
    open_ = false;
    sent_ = false;
    marked_ = false;
    committed_ = false;
    waiting_.clear();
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
    if (waiting_.size() >= maxBlockStatements)
        Send(true);
}

void WriteBatch::BeforeStatement(bool writes) {
    if (!open_)
        return;
    if (!waiting_.empty()) {
        Send(true);
    } else if (writes && !committed_) {
        Mark();
        sent_ = true;
    }
}

void WriteBatch::BeforeSearch(const QString& table) {
    // A statement whose table could not be read off its text counts as writing anywhere.
    if (waitingByTable_.value(table.toUpper()) > 0 || waitingByTable_.value(QString()) > 0)
        Send(true);
}

void WriteBatch::BeforeCommit() {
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
    parts_.clear();
    tables_.clear();
}

void WriteBatch::Mark() {
    if (marked_ || committed_)
        return;
    if (TargetTransaction* transaction = database_.DefaultTransaction())
        transaction->Mark();
    marked_ = true;
}

void WriteBatch::Send(bool more) {
    if (waiting_.empty())
        return;
    // What one call sends is undone by the server if it fails; anything the stretch sends after
    // needs the savepoint to be taken back.
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    std::size_t from = 0;
    while (from < waiting_.size()) {
        std::size_t to = from;
        std::size_t parameters = 0;
        qsizetype text = 0;
        while (to < waiting_.size() && to - from < maxBlockStatements) {
            const BlockPart* part = PartOf(waiting_[to]);
            if (!part)
                break;
            parameters += part->types.size();
            text += waiting_[to].statement->text.size() + 40 * part->types.size();
            if (to > from && (parameters > maxBlockParameters || text > maxBlockText))
                break;
            ++to;
        }
        if (to == from)
            ++to; // a statement that runs alone
        calls.emplace_back(from, to);
        from = to;
    }
    if (more || sent_ || calls.size() > 1)
        Mark();
    std::vector<Held> sending;
    sending.swap(waiting_);
    waitingByTable_.clear();
    try {
        for (const auto& [first, last] : calls) {
            sent_ = true;
            if (last - first == 1)
                RunAlone(sending[first]);
            else if (committed_)
                RunBlockOrEachAlone(sending, first, last);
            else
                RunBlock(sending, first, last);
        }
    } catch (const Error& error) {
        throw WaitingWritesFailed(error);
    }
}

const BlockPart* WriteBatch::PartOf(const Held& held) {
    const PreparedStatement& statement = held.widened ? *held.widened->statement : *held.statement;
    auto found = parts_.find(statement.text);
    if (found == parts_.end()) {
        std::optional<BlockPart> part = BlockPartOf(statement, database_.Dialect());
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

void WriteBatch::RunBlock(std::vector<Held>& sending, std::size_t from, std::size_t to) {
    std::vector<const BlockPart*> parts;
    blockValues_.clear();
    static const TargetValue null;
    for (std::size_t i = from; i < to; ++i) {
        const Held& held = sending[i];
        parts.push_back(PartOf(held));
        if (!held.widened) {
            for (const TargetValue& value : held.values)
                blockValues_.push_back(&value);
            continue;
        }
        for (const std::size_t marker : held.widened->markers)
            blockValues_.push_back(marker == WidenedInsert::addedNull ? &null
                                                                      : &held.values[marker]);
    }
    const QString text = BlockText(parts);
    Execute(*database_.Prepare(text, *blocks_), blockValues_);
}

void WriteBatch::RunBlockOrEachAlone(std::vector<Held>& sending, std::size_t from, std::size_t to) {
    try {
        RunBlock(sending, from, to);
    } catch (const Error&) {
        // The block left nothing behind. Run one at a time, its statements fail where and as
        // the first of them to fail does alone.
        for (std::size_t i = from; i < to; ++i)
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
        throw Error(error.Message(), error.Codes(), error.SystemError(), statement.text);
    }
}

} // namespace vorlanda
