#pragma once

#include "db/FixedLogin.h"

#include <QString>

namespace vorlanda {

class TargetDatabase;
class TargetTransaction;

// Which target to open and as whom: what a connection is given (a file the embedded engine
// opens, or "host[/port]:path" through a server), the user and the password.
struct TargetLogin {
    QString databaseName;
    QString userName = kFixedTargetUser;
    QString password = kFixedTargetPassword;
};

// Connects `database` as `login` says, with `transaction` as the transaction its statements run
// in. A connection open before is dropped first, its transaction rolled back. Raises the
// server's error, and then nothing is connected.
void OpenTarget(TargetDatabase& database, TargetTransaction& transaction, const TargetLogin& login);

} // namespace vorlanda
