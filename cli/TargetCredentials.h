#pragma once

#include <QString>

namespace vorlanda {

struct ConvertOptions;

struct TargetCredentials {
    QString userName;
    QString password;
};

// Who the runner opens the target as, the user and the password each on its own: what the
// options say, else the Firebird client's own variables ISC_USER and ISC_PASSWORD, else the
// window's fixed SYSDBA and password.
TargetCredentials TargetCredentialsFor(const ConvertOptions& options);

} // namespace vorlanda
