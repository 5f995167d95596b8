#pragma once

// Internal to db/: row statements sent to the server together, as one EXECUTE BLOCK.

#include <QString>
#include <optional>
#include <vector>

namespace vorlanda {

struct PreparedStatement;

// One statement as a block holds it: its text around its markers, and the type each marker is
// declared with, the very type the server described for it, so that a value reaches the column
// through the same conversions as when the statement runs alone.
struct BlockPart {
    std::vector<QString> pieces; // one more than the markers
    std::vector<QString> types;
    QString table; // the one it writes, upper-cased
    // The tables the server opens for it, each counted against the block's limit: an UPDATE
    // reads its table and writes it, and every FROM or JOIN opens one more.
    std::size_t contexts = 1;
};

// Nothing when a marker's type cannot be declared exactly in the dialect (a blob, a 64-bit
// number in dialect 1, a character set not known here): such a statement runs alone.
std::optional<BlockPart> BlockPartOf(const PreparedStatement& statement, unsigned dialect);

// The EXECUTE BLOCK that holds `copies` times the parts of `unit`, in order, each statement
// behind a guard: its parameters are, slot after slot, a SMALLINT that runs the slot's statement
// when it is 1, then the statement's own. The same block carries any statements whose parts
// follow one another through those slots, so one prepared block serves many stretches.
QString GuardedBlockText(const std::vector<const BlockPart*>& unit, std::size_t copies);

} // namespace vorlanda
