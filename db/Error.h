#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace vorlanda {

// What the target's engine or the source's driver reported, part by part: each of its codes
// with the values the code names (a constraint and its table, a key, two lengths), in the order
// given, and the SQLSTATE.
struct ErrorStatus {
    struct Part {
        long code = 0;
        QStringList arguments; // numbers in decimal
    };
    std::vector<Part> parts;
    QString sqlState;
    int systemError = 0; // the system's error number behind it (errno; 0 when none)
};

// The one error type of the system: every failure of the database layers and every failed
// value conversion. The message is the server's or driver's own text, for the operator; what
// callers tell errors apart by is kept beside it: the engine's codes with their values, or the
// source driver's error number, and the statement.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long code = 0, QString sql = {});
    Error(const QString& message, ErrorStatus status, QString sql = {});

    // The same failure told in other words, or of another statement.
    Error Retold(const QString& message) const;
    Error InStatement(QString sql) const;

    QString Message() const { return QString::fromUtf8(what()); }
    // The first code: the engine's main one, or the source driver's error number.
    long Code() const noexcept;
    // Every code, in the order given.
    std::vector<long> Codes() const;
    bool Has(long code) const noexcept;
    // The values the first part with `code` names; none when no part has it.
    QStringList Arguments(long code) const;
    const QString& SqlState() const noexcept { return status_.sqlState; }
    int SystemError() const noexcept { return status_.systemError; }
    const QString& Sql() const noexcept { return sql_; }

private:
    // The first part with `code`; none when no part has it.
    const ErrorStatus::Part* PartWith(long code) const noexcept;

    ErrorStatus status_;
    QString sql_;
};

// The operator's request to stop a run, or a failure it caused on purpose (a read of the source
// it cut short), in the request's words: the run ends as a failure would, and says it was
// stopped.
class Interruption : public Error {
public:
    using Error::Error;
};

// The engine's codes of the errors the system tells apart (its isc_ codes).
inline constexpr long kUniqueKeyViolation = 335544665;    // a primary or unique key repeated
inline constexpr long kProblematicKeyValue = 335545072;   // ("COLUMN" = 'value') of that key
inline constexpr long kArithmeticError = 335544321;       // a string or number too large
inline constexpr long kTruncationLimits = 335545033;      // a text's allowed and given lengths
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
