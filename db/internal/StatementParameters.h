#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vorlanda {

// A statement with its named parameters (":NAME") turned into positional markers ("?").
// Text between apostrophes or double quotes and comments are left alone, so a colon
// inside a literal is never a parameter.
struct PositionalStatement {
    QString sql;
    QStringList names; // the parameter name of each marker, in order; names may repeat
};

PositionalStatement ToPositional(const QString& sql);

// Where the positional markers ("?") of a statement are, literals and comments left alone.
std::vector<qsizetype> MarkerPositions(const QString& sql);

// How many times `word` (upper-case) stands as a word of its own in a statement, in any case,
// literals and comments left alone.
std::size_t WordCount(const QString& sql, QLatin1StringView word);

} // namespace vorlanda
