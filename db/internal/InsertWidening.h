#pragma once

// Internal to db/: the one shape the INSERTs of a table take in a batch.

#include "db/internal/InsertShape.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vorlanda {

class TargetDatabase;
struct PreparedStatement;

// An INSERT written with more of its table's columns, each added one bound NULL.
struct WidenedStatement {
    std::shared_ptr<PreparedStatement> statement;
    // For each "?" of the widened statement, the place of its value among the first
    // statement's, or WidenedInsert::addedNull.
    std::vector<std::size_t> markers;
};

// A writer leaves out of its INSERT the columns it has no value for, so rows of one table come
// in several shapes, and a block of rows in mixed shapes is seldom the same block twice: the
// server compiles each. Written with every column any of them names, a column left out
// written NULL, they come in one shape -- where that gives the very same row: a column the
// INSERT leaves out takes NULL exactly when it has no default, is not computed and is no
// identity, which the database's own description of the table tells.
class InsertWidening {
public:
    explicit InsertWidening(TargetDatabase& database) : database_(database) {}

    // The widened form of `statement`, or nothing when it is no INSERT to widen (or already
    // the widest).
    std::shared_ptr<const WidenedStatement> For(const PreparedStatement& statement);
    void Clear() noexcept;

private:
    struct Table {
        QStringList columns; // in the table's order
        QSet<QString> omittable;
        QSet<QString> named; // by the INSERTs seen so far
        int generation = 0;  // grows with `named`
    };
    struct Widening {
        std::optional<InsertParts> insert; // nothing for any other statement
        int generation;                    // of its table's columns when last widened
        std::shared_ptr<const WidenedStatement> widened;
    };

    Table& TableNamed(const QString& name);

    TargetDatabase& database_;
    QHash<QString, Table> tables_;
    QHash<QString, Widening> widenings_; // by the statement's text
};

} // namespace vorlanda
