#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace vorlanda {

class SourceQuery;

// Names the legacy rows that gave a key the target already holds. The first repeated key of a
// table reads that legacy table once more, through a connection of its own with the run's
// parameters, and keeps which rows give each key for the later repeats of the same table: the
// run's own query streams on untouched, and tracing costs one read of the table however many
// keys repeat. A table where no key repeats costs nothing.
class RepeatedKeyTrace {
public:
    using KeyOf = std::function<QString(const SourceQuery&)>;

    // `run` is the open query the rows are walked with: its text and connection are borrowed,
    // never its rows. `targetKeyOf` tells the target key a legacy row gets.
    RepeatedKeyTrace(const SourceQuery& run, QStringView legacyTable, QStringView keyColumn,
                     const KeyOf& targetKeyOf) noexcept;

    // The line for the row-th legacy row (counted from 1), whose legacy key is `failing` and
    // whose target key `key` the target already holds: "Código 005 repetido: TBGRUPO CONTROLE
    // 1005 e 2005", or "Código 005 repetido: já existe no destino" when no earlier row gave it.
    // Empty when the legacy table could not be read: the key is then left as the engine named it.
    QString Line(const QString& key, int row, const QString& failing);

private:
    struct LegacyRow {
        int number;
        QString key;
    };

    void ReadTable();

    const SourceQuery& run_;
    QStringView legacyTable_;
    QStringView keyColumn_;
    const KeyOf& targetKeyOf_;
    enum class State { Unread, Read, Unreadable } state_ = State::Unread;
    // Only keys more than one legacy row gives: no other has an earlier row.
    QHash<QString, std::vector<LegacyRow>> rowsByKey_;
};

} // namespace vorlanda
