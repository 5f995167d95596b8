#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace vorlanda {

// The one error type of the system: every failure of the database layers and every failed
// value conversion. The message is the server's or driver's own text; the codes and the
// statement are kept for diagnostics and for telling errors apart.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long code = 0, QString sql = {});
    // With every code the engine gave, in its order, and the system's error number it named
    // (errno; 0 when it named none).
    Error(const QString& message, std::vector<long> codes, int systemError, QString sql = {});

    QString Message() const { return QString::fromUtf8(what()); }
    // The first code: the engine's main one, or the source driver's error number.
    long Code() const noexcept { return codes_.empty() ? 0 : codes_.front(); }
    const std::vector<long>& Codes() const noexcept { return codes_; }
    bool Has(long code) const noexcept;
    int SystemError() const noexcept { return systemError_; }
    const QString& Sql() const noexcept { return sql_; }

private:
    std::vector<long> codes_;
    int systemError_ = 0;
    QString sql_;
};

// The engine's codes of the errors the system tells apart (its isc_ codes).
inline constexpr long kUniqueKeyViolation = 335544665;    // a primary or unique key repeated
inline constexpr long kArithmeticError = 335544321;       // a string or number too large
inline constexpr long kValidationError = 335544347;       // NOT NULL or CHECK refused a value
inline constexpr long kTransliterationFailed = 335544565; // a character the target cannot hold
inline constexpr long kBadDatabaseFormat = 335544323;     // a file that is no database
inline constexpr long kInputOutputError = 335544344;      // the engine could not use a file
// The file is held by another engine: another process's, or a server's.
inline constexpr long kInstanceConflict = 335544984;
inline constexpr long kAlreadyOpened = 335545107;
inline constexpr long kLoginRefused = 335544472; // user name or password refused
inline constexpr long kNoPrivilege = 335544352;  // no permission for an operation
// The connection to the target's server is gone.
inline constexpr long kNetworkError = 335544721;  // the server cannot be reached
inline constexpr long kNetReadError = 335544726;  // reading from the connection failed
inline constexpr long kNetWriteError = 335544727; // writing to the connection failed
inline constexpr long kConnectionLost = 335544741;
inline constexpr long kConnectionShutdown = 335544856;
inline constexpr long kDatabaseShutdown = 335544528;

} // namespace vorlanda
