/*
 * Wraps an Error together with the legacy column values that caused it. ValuesText shows each
 * value as "coluna X: 'v'", joined by ", ".
 */
#include "importers/LegacyValueError.h"

#include <QStringList>

namespace vorlanda {

LegacyValueError::LegacyValueError(const Error& cause, std::vector<LegacyValue> values)
    : Error(cause), values_(std::move(values)) {}

QString LegacyValueError::ValuesText() const {
    QStringList texts;
    for (const LegacyValue& value : values_)
        texts.append(QStringLiteral("coluna %1: '%2'").arg(value.column, value.value));
    return texts.join(QStringLiteral(", "));
}

} // namespace vorlanda
