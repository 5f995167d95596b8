/*
 * Builds the parameter list a run reads: every RunTables key and the two database paths are added
 * bare, then each key named in `tables` is set to "S". Names in `tables` that match no key are
 * ignored.
 */
#include "run/RunParameters.h"

#include "run/ParameterList.h"
#include "run/RunTables.h"

namespace vorlanda {

void AddRunParameterKeys(ParameterList& parameters) {
    for (const RunTable& table : RunTables())
        parameters.Add(QString::fromUtf16(table.key));
    parameters.Add(QStringLiteral("CAMINHO BD DESTINO"));
    parameters.Add(QStringLiteral("CAMINHO BD ORIGEM"));
}

ParameterList RunParameters(const QStringList& tables) {
    ParameterList parameters;
    AddRunParameterKeys(parameters);
    for (const RunTable& table : RunTables()) {
        const QString key = QString::fromUtf16(table.key);
        if (tables.contains(key))
            parameters.SetValue(key, QStringLiteral("S"));
    }
    return parameters;
}

} // namespace vorlanda
