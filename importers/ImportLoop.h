#pragma once

#include <QString>
#include <functional>

namespace vorlanda {

class Gauge;
class Label;
class SourceQuery;
class TargetDatabase;
class UserInterface;

// Walks the rows of an open legacy query the way every import shows its progress: the gauge
// runs from 0 to the row count, one step per row; before each row the label names it
// ("<caption>N de M") and `ui` processes what waits (the window may repaint, a cancel ends the
// walk); after the last row the label is cleared and the gauge reset. An error of convertRow
// leaves at once, label and gauge as they are, its message followed by a line naming the legacy
// row ("TBESTOQUE CODIGO 2626") and the values a LegacyValueError names.
//
// `targetKeyOf`, when given, tells the target key a legacy row gets. A row whose key the target
// already holds then gets a third line naming the key and the legacy rows read before it that
// gave the same one ("Código 005 repetido: TBGRUPO CONTROLE 1005 e 2005"), found in a second
// read of the legacy table through a connection of its own, once per table; a key no earlier
// row gave was in the target before ("... já existe no destino"). Where that read fails, the
// line is left out.
//
// `resetWriters`, when given, resets the writers that reset themselves after a successful write,
// and only those: a check calls it after a row that failed, so the next row starts from the
// record a run would give it; it also resets them when rows are converted again.
//
// Where the target's batch gathers statements (through a server), the rows go in stretches
// whose statements are sent together; the outcome, the messages and the tally are those of
// rows written one at a time.
void ConvertEachRow(SourceQuery& qryBusca, TargetDatabase& target, Gauge& Barra, Label& lblInfo,
                    UserInterface& ui, const QString& caption, QStringView legacyTable,
                    QStringView keyColumn, const std::function<void()>& convertRow,
                    const std::function<QString(const SourceQuery&)>& targetKeyOf = {},
                    const std::function<void()>& resetWriters = {});

} // namespace vorlanda
