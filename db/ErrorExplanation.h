#pragma once

#include <QString>

namespace vorlanda {

class Error;

// The engines and drivers speak English; the operator reads Portuguese. The explanation of an
// error the operator can act on (a file another program holds, a server that stopped
// answering, a full disk, a refused password, a file that is no database, a repeated key, a
// character the target cannot hold), or empty when there is none to give.
QString ErrorExplanation(const Error& error);

// The error's message, after its explanation on a line of its own when it has one.
QString ExplainedMessage(const Error& error);

// Whether the connection to a database server is gone: nothing the run was doing when it
// failed is the cause then.
bool ConnectionLost(const Error& error);

} // namespace vorlanda
