#pragma once

#include "db/SourceConnection.h"

#include <optional>

class QSettings;

namespace vorlanda {

// The source as the operator last applied it in "Origem...", kept with the window's other
// settings under "origem/"; none before the first time, and then the fixed parameters stand.
std::optional<SourceParameters> LoadSource(const QSettings& settings);
// The password is written only when the operator asked for it, and removed otherwise.
void SaveSource(QSettings& settings, const SourceParameters& parameters, bool rememberPassword);
bool SourcePasswordRemembered(const QSettings& settings);

} // namespace vorlanda
