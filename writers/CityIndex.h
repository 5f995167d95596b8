#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vorlanda {

// The name as a new city stores it: trimmed, every run of blanks made one blank, upper-cased
// with its accents.
QString CityText(const QString& cidade);

// What every spelling of one city has in common: its stored text without accents. No two
// municipalities of one state differ only in accents, case or blanks.
QString CityKey(const QString& cidade);

// A row of CIDADES.
struct StoredCity {
    QString code;
    QString cidade;
    QString estado;
};

// The cities of CIDADES by state and key, read once and kept current by the lookup that creates
// them, so that a spelling is matched without a search per row.
class CityIndex {
public:
    void Clear() noexcept;
    // A second city of the same key and state is left out: the first one read keeps the key.
    void Add(const StoredCity& city);
    const StoredCity* Find(const QString& estado, const QString& key) const;
    // The city of that key when exactly one exists, whatever its state.
    const StoredCity* Only(const QString& key) const;

private:
    QHash<QString, StoredCity> cities_;    // by state and key
    QHash<QString, QStringList> statesOf_; // the states of each key
};

} // namespace vorlanda
