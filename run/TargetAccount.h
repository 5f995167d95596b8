#pragma once

namespace vorlanda {

struct RunTable;
struct TableReport;
class TargetDatabase;

// Counts the rows each table the conversion of `table` fills holds now into `report`. A table
// that cannot be counted is left out and the report says why its account is incomplete.
void CountWritten(TableReport& report, const RunTable& table, TargetDatabase& database);

// After a rollback: keeps in `report` only the reference rows its conversion created that the
// target still holds. When they cannot be read, the report says why its account is incomplete.
void CountCreated(TableReport& report, TargetDatabase& database);

} // namespace vorlanda
