#include "db/internal/BlockPlan.h"

#include "db/internal/BlockStatement.h"

#include <algorithm>

namespace vorlanda {

namespace {

// What Firebird 3 takes in one EXECUTE BLOCK: it refuses a 257th table context, an INSERT taking
// one and an UPDATE two ("Too many Contexts of Relation/Procedure/Views. Maximum allowed is
// 256"); blocks of 20,000 parameters and a text of 1 MB were tried through a server and taken.
// A block is kept inside those.
constexpr std::size_t maxContexts = 250;
constexpr std::size_t maxParameters = 20000;
constexpr qsizetype maxText = 1'000'000;
// Units of tables converted before are seldom needed again.
constexpr std::size_t keptUnits = 8;

bool Holds(const std::vector<const BlockPart*>& parts, const BlockPart* part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// Adds to `unit` what `row` has and it lacks, each beside the statement the row makes next to
// it, so that rows in either's order take a copy each.
void Merge(std::vector<const BlockPart*>& unit, const std::vector<const BlockPart*>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (Holds(unit, row[i]))
            continue;
        auto at = unit.end();
        if (i > 0) {
            at = std::find(unit.begin(), unit.end(), row[i - 1]) + 1;
        } else {
            for (std::size_t next = 1; next < row.size(); ++next) {
                if (const auto found = std::find(unit.begin(), unit.end(), row[next]);
                    found != unit.end()) {
                    at = found;
                    break;
                }
            }
        }
        unit.insert(at, row[i]);
    }
}

// The smallest of full, full/4, full/16 ... 1 that holds `needed`.
std::size_t LadderCopies(std::size_t needed, std::size_t full) {
    std::size_t copies = full;
    while (copies > 1 && (copies + 3) / 4 >= needed)
        copies = (copies + 3) / 4;
    return copies;
}

} // namespace

const QString& BlockUnit::Text(std::size_t copies) const {
    auto text = texts_.find(copies);
    if (text == texts_.end())
        text = texts_.insert(copies, GuardedBlockText(parts, copies));
    return text.value();
}

void BlockPlanner::SetCopies(std::size_t copies) noexcept {
    copies_ = std::max<std::size_t>(copies, 1);
    units_.clear();
}

std::shared_ptr<const BlockUnit> BlockPlanner::MadeUnit(std::vector<const BlockPart*> parts) const {
    std::size_t parameters = 0;
    std::size_t contexts = 0;
    qsizetype text = 0;
    for (const BlockPart* part : parts) {
        parameters += part->types.size() + 1;
        contexts += part->contexts;
        text += 20;
        for (const QString& piece : part->pieces)
            text += piece.size();
        text += 40 * qsizetype(part->types.size() + 1);
    }
    const std::size_t maxCopies = std::max<std::size_t>(
        1, std::min({copies_, maxContexts / std::max<std::size_t>(contexts, 1),
                     maxParameters / parameters,
                     std::size_t(maxText / std::max<qsizetype>(text, 1))}));
    auto unit = std::make_shared<BlockUnit>();
    unit->parts = std::move(parts);
    unit->maxCopies = maxCopies;
    return unit;
}

std::shared_ptr<const BlockUnit> BlockPlanner::UnitFor(const std::vector<const BlockPart*>& run,
                                                       const std::vector<std::size_t>& rowStarts) {
    // A statement of the run stands for every statement of its table: an INSERT widened to
    // more columns replaces the narrower one the rows made before.
    const auto written = [&run](const BlockPart* part) {
        return std::any_of(run.begin(), run.end(),
                           [part](const BlockPart* made) { return made->table == part->table; });
    };
    const auto current = [&](const BlockPart* part) { return Holds(run, part) || !written(part); };
    const auto fits = [&](const BlockUnit& unit) {
        return std::all_of(run.begin(), run.end(),
                           [&unit](const BlockPart* part) { return Holds(unit.parts, part); }) &&
               std::all_of(unit.parts.begin(), unit.parts.end(), current);
    };
    for (auto known = units_.begin(); known != units_.end(); ++known) {
        if (fits(**known)) {
            std::shared_ptr<const BlockUnit> unit = *known;
            units_.erase(known);
            units_.push_front(unit);
            return unit;
        }
    }
    // A unit of rows that write the same tables grows into the new one, keeping their order;
    // rows of other tables start their own.
    std::vector<const BlockPart*> parts;
    for (const auto& known : units_) {
        if (std::any_of(known->parts.begin(), known->parts.end(), written)) {
            std::copy_if(known->parts.begin(), known->parts.end(), std::back_inserter(parts),
                         current);
            break;
        }
    }
    for (std::size_t row = 0; row < rowStarts.size(); ++row) {
        const std::size_t end = row + 1 < rowStarts.size() ? rowStarts[row + 1] : run.size();
        Merge(parts,
              std::vector<const BlockPart*>(run.begin() + rowStarts[row], run.begin() + end));
    }
    units_.push_front(MadeUnit(std::move(parts)));
    if (units_.size() > keptUnits)
        units_.pop_back();
    return units_.front();
}

std::vector<BlockChunk> BlockPlanner::Plan(const std::vector<const BlockPart*>& run,
                                           const std::vector<std::size_t>& rowStarts) {
    std::vector<BlockChunk> chunks;
    if (run.empty())
        return chunks;
    const std::shared_ptr<const BlockUnit> unit = UnitFor(run, rowStarts);
    const std::size_t size = unit->parts.size();
    const std::size_t capacity = unit->maxCopies * size;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const std::size_t place =
            std::find(unit->parts.begin(), unit->parts.end(), run[i]) - unit->parts.begin();
        std::size_t next = slot / size * size + place;
        if (next < slot)
            next += size;
        if (chunks.empty() || next >= capacity) {
            chunks.push_back(BlockChunk{i, i, unit, 0, {}});
            next = place;
        }
        BlockChunk& chunk = chunks.back();
        chunk.places.push_back(next);
        chunk.to = i + 1;
        slot = next + 1;
    }
    for (BlockChunk& chunk : chunks)
        chunk.copies = LadderCopies(chunk.places.back() / size + 1, unit->maxCopies);
    return chunks;
}

} // namespace vorlanda
