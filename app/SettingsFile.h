#pragma once

#include <QString>

namespace vorlanda {

// Readies the file where the window keeps its settings, before anything reads or writes them:
// names the organisation, so that they live in "<user config>/FarmaciaVorlanda/<application
// name>.conf"; moves there, once, the file an earlier version left under "Unknown Organization";
// and leaves the file readable and writable by its owner only, in a folder only its owner
// enters, since it may hold the source's password. Qt keeps the mode of an existing file when
// it saves it, so the password is never in a file others can read. Returns the file's path.
QString PrepareSettingsFile();

} // namespace vorlanda
