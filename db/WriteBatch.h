#pragma once

#include "db/Error.h"
#include "db/TargetValue.h"

#include <QHash>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace vorlanda {

class TargetDatabase;
struct BlockPart;
class BlockPlanner;
class InsertWidening;
struct PreparedStatement;
class StatementCache;
struct WidenedStatement;

// A failure of row statements that waited in a batch: it belongs to a row converted earlier, not
// to whatever statement sent them, so code that turns its own failures into warnings lets it
// through.
class WaitingWritesFailed : public Error {
public:
    explicit WaitingWritesFailed(const Error& error) : Error(error) {}
};

// The row statements of a stretch of rows, sent to the server together. Through a server every
// statement costs a request and its answer on the network; while a stretch is open, the INSERTs
// and UPDATEs that return nothing wait instead and go together, in EXECUTE BLOCKs of many
// statements, in the order they were made. Any other statement, a commit included, sends what
// waits first, so it finds the target as if each had run at once. Inside a stretch a block goes
// in the background while the next rows are converted, so the network's delay and the server's
// work overlap the conversion; the next request to the server waits for it first.
//
// A block that fails leaves nothing behind, but the statement that failed is not told apart,
// and the rows converted after it were converted as if it had not failed. So a stretch is
// taken back as a whole -- what waits is dropped, what was sent is undone to a savepoint taken
// before the stretch first sent anything -- and its rows are converted again one statement at a
// time, to fail where and as each would have failed alone. A commit inside a stretch keeps what
// the stretch sent: once the row that committed ends, its statements made after the commit
// start the stretch anew, and are kept, to be run again one at a time should it be taken back
// (the row itself is not converted again: the commit keeps what converting it created).
class WriteBatch {
public:
    explicit WriteBatch(TargetDatabase& database);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // How many rows go to the server together; 1 runs each statement at once and opens no
    // stretch.
    std::size_t Size() const noexcept { return size_; }
    void SetSize(std::size_t rows) noexcept;
    // How many rows a stretch spans: while it is open, the rows of one block go to the server
    // in the background as the next are converted, and the failure of any of them takes the
    // stretch back.
    std::size_t StretchRows() const noexcept { return size_ * blocksPerStretch; }

    // Starts a stretch; nothing may wait.
    void Open();
    bool IsOpen() const noexcept { return open_; }
    std::size_t Waiting() const noexcept { return waiting_.size(); }
    // The statements made since are another row's: rows tell blocks the order of their
    // statements. Once a block's rows are made, they go. True when the row committed and the
    // stretch goes on from its statements made after the commit.
    bool RowEnds();
    // After a stretch that started so was taken back: runs those statements of the committing
    // row one at a time, as they ran before rows went in blocks.
    void RunCarried();
    // Sends what waits and ends the stretch; a failure leaves it open, to be taken back.
    void Close();
    // Whether the stretch can still be taken back: no commit ended it.
    bool CanTakeBack() const noexcept { return open_ && !committed_; }
    // Drops what waits and ends the stretch, asking the server nothing: for a transaction about
    // to be rolled back.
    void Abandon() noexcept { End(); }
    // Drops what waits, undoes what the stretch sent and ends it. The transaction counts a
    // rollback, for whoever remembers what was written.
    void TakeBack();

    // For the queries and the transaction of this layer.
    // Whether `statement` waits in the stretch instead of running.
    bool Holds(const PreparedStatement& statement) const;
    void Add(std::shared_ptr<PreparedStatement> statement,
             const std::vector<const TargetValue*>& values);
    // Another statement is about to run, one that `writes` or only reads: what waits goes
    // first, and a write is covered by the savepoint.
    void BeforeStatement(bool writes);
    // A search of `table` alone is about to run: what waits goes first only when it writes
    // there, as nothing else can change what the search finds.
    void BeforeSearch(const QString& table);
    void BeforeCommit();
    void Committed() noexcept;
    void RolledBack() noexcept;
    // The connection's statements are let go: so is everything kept of them.
    void Reset() noexcept;

private:
    struct Held {
        std::shared_ptr<PreparedStatement> statement; // as made, to run alone
        std::vector<TargetValue> values;
        std::shared_ptr<const WidenedStatement> widened; // how it goes in a block, if not as made
        QString table;                                   // the one it writes, upper-cased
    };

    // One request to the server: a statement alone, or a block.
    struct Call;

    static constexpr std::size_t blocksPerStretch = 16;

    // Sends what waits; `more` when the stretch goes on writing after it, while which it goes
    // in the background. `onlyFull` keeps a last block that would go short for the next rows.
    void Send(bool more, bool onlyFull = false);
    // The first `count` statements waiting, no longer counted as waiting.
    std::vector<Held> TakeWaiting(std::size_t count);
    void RunCalls(std::vector<Held>& sending, const std::vector<Call>& calls);
    // Waits for what went in the background; its failure is thrown. Nothing else may use the
    // connection meanwhile: the server runs one request of it at a time.
    void Settle();
    // The same, for a stretch given up: its failure no longer matters.
    void SettleQuietly() noexcept;
    std::vector<Call> Calls();
    void Mark();
    // Tells the transaction a write goes to the server in it.
    void Wrote() noexcept;
    void RunAlone(Held& held);
    void RunBlock(std::vector<Held>& sending, const Call& call);
    // After a commit the stretch cannot be taken back, but holds only the statements of the row
    // that committed, none converted after them.
    void RunBlockOrEachAlone(std::vector<Held>& sending, const Call& call);
    void Execute(PreparedStatement& statement, const std::vector<const TargetValue*>& values);
    const BlockPart* PartOf(const Held& held);
    void End() noexcept;
    // The commit kept everything sent before it: the stretch is one that has sent nothing yet,
    // the committing row's statements still waiting its first.
    void CarryCommittingRow();

    TargetDatabase& database_;
    std::size_t size_ = 1;
    bool open_ = false;
    bool sent_ = false;      // something of this stretch reached the server
    bool marked_ = false;    // a savepoint was taken before it did
    bool committed_ = false; // a commit kept what the stretch sent
    std::vector<Held> waiting_;
    std::vector<Held> carried_; // the statements of the row that committed, starting the stretch
    std::vector<std::size_t> rowStarts_; // where in waiting_ rows after the first begin
    std::size_t rowsWaiting_ = 0;
    std::future<void> inFlight_;        // what went in the background
    std::vector<Held> flying_;          // its statements, alive until it ends
    QHash<QString, int> flyingByTable_; // how many of them write each table
    // How each statement text goes into a block; none for a statement that runs alone.
    std::unique_ptr<StatementCache> blocks_; // the blocks prepared, by text
    std::unique_ptr<InsertWidening> widening_;
    std::unique_ptr<BlockPlanner> planner_;
    QHash<QString, std::shared_ptr<const BlockPart>> parts_;
    QHash<QString, QString> tables_;     // the table each statement text writes
    QHash<QString, int> waitingByTable_; // how many waiting statements write each table
    std::vector<const TargetValue*> blockValues_;
};

} // namespace vorlanda
