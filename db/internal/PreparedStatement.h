#pragma once

// Internal to db/: a statement the server has prepared, with what it told about it.

#include "db/internal/FirebirdApi.h"
#include "db/internal/InputMessages.h"

#include <QStringList>

namespace vorlanda {

struct StatementFreer {
    void operator()(Firebird::IStatement* statement) const noexcept;
};

struct PreparedStatement {
    QString text; // as prepared, with a "?" for each value
    std::unique_ptr<Firebird::IStatement, StatementFreer> handle;
    fb::Handle<Firebird::IMessageMetadata> input;
    fb::Handle<Firebird::IMessageMetadata> output;
    unsigned type = 0;
    QStringList columns; // the output aliases, in order
    std::unique_ptr<InputMessages> messages;
};

// Runs `statement` once in `transaction` with `values` bound to its markers, in order. A value
// the message cannot carry raises Error, the server's refusal Firebird::FbException.
void ExecuteStatement(PreparedStatement& statement, Firebird::ITransaction* transaction,
                      const std::vector<const TargetValue*>& values);

// Prepares `text` (one statement, no terminator) in the given dialect; raises the server's
// message as Error.
std::shared_ptr<PreparedStatement> PrepareStatement(Firebird::IAttachment* attachment,
                                                    Firebird::ITransaction* transaction,
                                                    const QString& text, unsigned dialect);

} // namespace vorlanda
