#pragma once

#include <QLatin1StringView>
#include <QString>

namespace vorlanda {

class SourceQuery;

// A number typed into a legacy text column. NULL or blank is 0; blanks, tabs and other control
// characters around it are ignored. "." or "," is the decimal separator; when both occur, the
// last one is, and the others must group the whole part by threes ("1.234,56" and "1,234.56"
// are 1234.56). Anything else raises Error naming the value as read, so a guess never reaches
// the target.
double LegacyNumber(const QString& text);

// The number in `column` of the current row, read by LegacyNumber whatever the legacy column's
// type: a value that is no number fails naming the column and the value as read, and one a
// person would hardly type so (the exponent form a legacy DOUBLE column reads as, or a figure
// of ten digits or more) is shown to the operator.
double LegacyNumberIn(const SourceQuery& row, QLatin1StringView column);

} // namespace vorlanda
