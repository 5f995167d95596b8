/*
 * Normalises city names into keys and indexes CIDADES rows in two ways: by state joined with key
 * for an exact match, and by key alone to the states that hold it. This lets Only answer when a
 * spelling names a single city across all states.
 */
#include "writers/CityIndex.h"

#include "writers/TextRules.h"
#include "writers/ValueHelpers.h"

namespace vorlanda {

namespace {

// The state comes first, and no state holds a line break, so no two pairs read alike.
QString StateAndKey(const QString& estado, const QString& key) {
    // For example, state "SP" and key "SANTOS" give "SP\nSANTOS".
    return estado + u'\n' + key;
}

} // namespace

QString CityText(const QString& cidade) {
    return UpperCase(SingleBlanks(Trim(cidade)));
}

QString CityKey(const QString& cidade) {
    return FRetiraAcento(CityText(cidade));
}

void CityIndex::Clear() noexcept {
    cities_.clear();
    statesOf_.clear();
}

void CityIndex::Add(const StoredCity& city) {
    const QString key = CityKey(city.cidade);
    const QString stateAndKey = StateAndKey(city.estado, key);
    // Checked before statesOf_ grows, so each state appears once per key and Only's size test
    // counts distinct states.
    if (cities_.contains(stateAndKey))
        return;
    cities_.insert(stateAndKey, city);
    statesOf_[key].append(city.estado);
}

const StoredCity* CityIndex::Find(const QString& estado, const QString& key) const {
    const auto found = cities_.constFind(StateAndKey(estado, key));
    return found == cities_.constEnd() ? nullptr : &found.value();
}

const StoredCity* CityIndex::Only(const QString& key) const {
    const auto states = statesOf_.constFind(key);
    if (states == statesOf_.constEnd() || states->size() != 1)
        return nullptr;
    return Find(states->front(), key);
}

} // namespace vorlanda
