#pragma once

#include "run/ParameterList.h"

#include <QStringList>
#include <vector>

class ScratchTarget;

// The five tables ticked, as "Converter" with every box ticked runs them.
vorlanda::ParameterList AllTables();

// Every row of the tables a run writes, each led by its table's name, in key order; the time of
// a moment a row was written is left out, as no two runs share it.
std::vector<QStringList> EveryConvertedRow(const ScratchTarget& target);
