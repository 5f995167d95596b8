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
};

// Nothing when a marker's type cannot be declared exactly in the dialect (a blob, a 64-bit
// number in dialect 1, a character set not known here): such a statement runs alone.
std::optional<BlockPart> BlockPartOf(const PreparedStatement& statement, unsigned dialect);

// The EXECUTE BLOCK that runs the parts in order, its parameters those of the parts, in order.
QString BlockText(const std::vector<const BlockPart*>& parts);

} // namespace vorlanda
