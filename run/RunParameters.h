#pragma once

#include <QStringList>

namespace vorlanda {

class ParameterList;

// Adds the run's seven bare keys: one for each table of RunTables, in run order, then the
// target's and the source's paths.
void AddRunParameterKeys(ParameterList& parameters);

// A run's parameter list as the window builds it: the seven bare keys, then "S" for each of
// `tables` (selection keys) in run order.
ParameterList RunParameters(const QStringList& tables);

} // namespace vorlanda
