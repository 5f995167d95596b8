#pragma once

#include <QString>

namespace vorlanda {

class TargetDatabase;

// Writes a backup of the target that the standard tools restore (gbak -c) to `file` on this
// machine. The engine's backup service makes it and streams it here, so the same call serves a
// file the embedded engine opens and a "host:path" on a server. The file is readable and
// writable by its owner only, since it holds the clients' data, and never replaces another:
// when `file` exists, before or by the time the backup is done, Error says so and that file stays
// as it was. A service that refuses or fails raises Error with the engine's message; a file that
// cannot be written raises Error naming it. An incomplete file never stays behind.
void BackUpTarget(const TargetDatabase& database, const QString& file);

// Puts back the target from a backup BackUpTarget wrote to `file` on this machine, in place of
// the database that is there: the engine's restore service reads the backup streamed from here,
// so the same call serves a file and a "host:path". `database` names the target and who opens
// it; nobody may be connected to it, `database` included, or the service refuses with the
// engine's message and the target stays as it was. A file that cannot be read raises Error
// naming it.
void RestoreTarget(const TargetDatabase& database, const QString& file);

} // namespace vorlanda
