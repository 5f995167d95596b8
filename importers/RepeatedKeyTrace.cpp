#include "importers/RepeatedKeyTrace.h"

#include "db/Error.h"
#include "db/SourceConnection.h"
#include "db/SourceQuery.h"
#include "ui/Interruption.h"
#include "writers/ConversionTally.h"

#include <QStringList>

namespace vorlanda {

RepeatedKeyTrace::RepeatedKeyTrace(const SourceQuery& run, QStringView legacyTable,
                                   QStringView keyColumn, const KeyOf& targetKeyOf) noexcept
    : run_(run), legacyTable_(legacyTable), keyColumn_(keyColumn), targetKeyOf_(targetKeyOf) {}

QString RepeatedKeyTrace::Line(const QString& key, int row, const QString& failing) {
    if (state_ == State::Unread)
        ReadTable();
    if (state_ == State::Unreadable)
        return {};
    QStringList earlier;
    if (const auto found = rowsByKey_.constFind(key); found != rowsByKey_.constEnd()) {
        for (const LegacyRow& legacy : found.value()) {
            if (legacy.number >= row)
                break;
            earlier.append(legacy.key);
        }
    }
    if (earlier.isEmpty())
        return QStringLiteral("Código %1 repetido: já existe no destino").arg(key);
    return QStringLiteral("Código %1 repetido: %2 %3 %4 e %5")
        .arg(key, legacyTable_, keyColumn_, earlier.join(QStringLiteral(", ")), failing);
}

void RepeatedKeyTrace::ReadTable() {
    // The rows are only looked at again: what the run did with them is not counted twice.
    const TallyScope untallied(nullptr);
    // Until the whole table has been read: a table that fails once is not read again for each
    // later repeat.
    state_ = State::Unreadable;
    const SourceConnection* runs = run_.SQLConnection();
    if (!runs)
        return;
    try {
        // The run's rows stream from its connection until the last one is read, and the
        // connection serves no other query meanwhile.
        SourceConnection own(runs->Parameters());
        SourceQuery legacy;
        legacy.SetSQLConnection(&own);
        legacy.SetSQL(run_.SQL());
        legacy.Open();
        const QString keyColumn = keyColumn_.toString();
        QHash<QString, std::vector<LegacyRow>> rowsByKey;
        for (int number = 1; !legacy.Eof(); ++number, legacy.Next()) {
            // The operator's cancel cuts the run's connection short, not this one.
            if (InterruptionRequested())
                return;
            QString key;
            try {
                key = targetKeyOf_(legacy);
            } catch (const Error&) {
                continue; // a row whose key cannot be made was never written either
            }
            rowsByKey[key].push_back({number, legacy.FieldByName(keyColumn).AsString()});
        }
        rowsByKey.removeIf([](const auto& entry) { return entry.value().size() < 2; });
        rowsByKey_ = std::move(rowsByKey);
        state_ = State::Read;
    } catch (const Error&) {
        // Without the legacy table the key is named as the engine named it, and nothing is
        // claimed about where it came from.
    }
}

} // namespace vorlanda
