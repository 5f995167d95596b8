#pragma once

#include "db/TargetLogin.h"

namespace vorlanda {

struct ConvertOptions;

// The target the runner opens and who it opens it as, the user and the password each on its
// own: what the options say, else the Firebird client's own variables ISC_USER and ISC_PASSWORD,
// else the window's fixed SYSDBA and password.
TargetLogin TargetLoginFor(const ConvertOptions& options);

} // namespace vorlanda
