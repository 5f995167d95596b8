/*
 * Reads numbers typed as text in legacy columns. LegacyNumber trims the text. When both "." and
 * "," occur, it takes the later one as the decimal separator and has UngroupedWhole strip the
 * other from the whole part. ParseDecimal reads the result, and any Error or bad grouping ends in
 * ThrowNotADecimal with the untrimmed text. LegacyNumberIn reads the current row's column and runs
 * LegacyNumber inside NamingLegacyValues, so a failure carries the column and the value. It then
 * notes a value that is unusual in form or size.
 */
#include "importers/LegacyNumber.h"

#include "db/Error.h"
#include "db/NumberText.h"
#include "db/SourceQuery.h"
#include "importers/LegacyValueError.h"
#include "writers/ConversionTally.h"
#include "writers/TextRules.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vorlanda {

namespace {

bool AllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The whole part without its thousands separators, or nothing when they do not group it by
// threes: one to three digits first, then exactly three after every separator.
std::optional<QString> UngroupedWhole(QStringView whole, QChar separator) {
    // A leading sign is kept and left out of the grouping: "-1.234" keeps "-" and checks "1" and
    // "234".
    const qsizetype sign = whole.startsWith(u'-') || whole.startsWith(u'+') ? 1 : 0;
    QString digits = whole.left(sign).toString();
    const QList<QStringView> groups = whole.mid(sign).split(separator);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        // An empty group fails this test, so "1..234" and ".234" are refused.
        const bool fits = i == 0 ? size >= 1 && size <= 3 : size == 3;
        if (!fits || !AllDigits(groups[i]))
            return std::nullopt;
        digits += groups[i];
    }
    return digits;
}

void NoteUnusualNumber(const QString& column, const QString& value, double read) {
    // The exponent check comes first, so "1e10" gets only that notice, and each value gets at most
    // one.
    if (value.contains(u'e', Qt::CaseInsensitive))
        NoteRowNotice(column, QStringLiteral("número em notação exponencial"), value);
    else if (std::abs(read) >= 1e9)
        NoteRowNotice(column, QStringLiteral("número acima de 1.000.000.000"), value);
}

} // namespace

double LegacyNumber(const QString& text) {
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return 0.0;
    const qsizetype lastPoint = trimmed.lastIndexOf(u'.');
    const qsizetype lastComma = trimmed.lastIndexOf(u',');
    try {
        // With one kind of separator or none, the text goes to ParseDecimal unchanged, and no
        // grouping is checked.
        if (lastPoint < 0 || lastComma < 0)
            return ParseDecimal(trimmed);
        // For "1.234,56", lastPoint is 1 and lastComma is 5, so decimal is 5 and "." is the
        // thousands separator. "1.234" becomes "1234", and ParseDecimal reads "1234.56".
        const qsizetype decimal = std::max(lastPoint, lastComma);
        const QChar thousands = decimal == lastPoint ? u',' : u'.';
        const std::optional<QString> whole =
            UngroupedWhole(QStringView(trimmed).left(decimal), thousands);
        if (whole)
            return ParseDecimal(*whole + u'.' + trimmed.mid(decimal + 1));
    } catch (const Error&) {
        // Named below as it was read, blanks included.
    }
    // Reached when the grouping fails ("1,23.4": group "23" has two digits) and when ParseDecimal
    // raised Error.
    ThrowNotADecimal(text);
}

double LegacyNumberIn(const SourceQuery& row, QLatin1StringView column) {
    const QString value = row.FieldByName(column).AsString();
    const QString name = QString(column);
    const double read = NamingLegacyValues([&] { return LegacyNumber(value); },
                                           [&] {
                                               return std::vector<LegacyValue>{{name, value}};
                                           });
    NoteUnusualNumber(name, value, read);
    return read;
}

} // namespace vorlanda
