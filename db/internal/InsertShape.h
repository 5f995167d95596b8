#pragma once

// Internal to db/: INSERTs of one table written with more or fewer of its columns, made alike.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vorlanda {

// An "INSERT INTO table (columns) VALUES (values)" taken apart: the table and column names
// upper-cased without their qualifiers, each value's text as written.
struct InsertParts {
    QString table;
    QStringList columns;
    QStringList values;
};

// Nothing for any other statement, or one whose names are quoted.
std::optional<InsertParts> SplitInsert(const QString& statement);

// The same INSERT with every column of `omittable` it does not name given a "?" to bind NULL
// to, and all its columns in the order of `tableColumns`; `markers` gets, for each "?" of the
// new text, the place of the same value among the old text's "?", or `addedNull`. A column that
// takes NULL when an INSERT leaves it out (it has no default, is not computed, is no identity) gets
// the very same row either way. Nothing when a column it names is not in `tableColumns`.
struct WidenedInsert {
    QString text;
    std::vector<std::size_t> markers;
    static constexpr std::size_t addedNull = static_cast<std::size_t>(-1);
};
std::optional<WidenedInsert> WidenInsert(const InsertParts& insert, const QStringList& tableColumns,
                                         const QSet<QString>& omittable);

} // namespace vorlanda
