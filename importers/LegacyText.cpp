/*
 * Fits legacy text to WIN1252 in two passes. First, DecodedTwice maps each character back to the
 * byte the legacy server stored. If those bytes include one at 0x80 or above, decode as strict
 * UTF-8, and give text that fits WIN1252, the decoded text replaces the value. Second,
 * FittedCharacters walks the result one character at a time and keeps, blanks, swaps for
 * PlainLetter's unaccented letter, or drops each character. FitToWin1252 records which pass
 * changed something in `repaired` and `replaced`, and LegacyText notes each kind of change against
 * the column.
 */
#include "importers/LegacyText.h"

#include "db/SourceQuery.h"
#include "writers/ConversionTally.h"
#include "writers/TextRules.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <string_view>

namespace vorlanda {

namespace {

// The byte the legacy server's latin1 stored for a character: WIN1252's, and for the five
// bytes WIN1252 leaves free, the control character of the same number it reads them as.
int StoredByte(char16_t u) {
    // Below 0x80 and from 0xA0 to 0xFF, a character is its own byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    static constexpr std::u16string_view fromByte80 =
        u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D"
        u"\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A"
        u"\u0153\u009D\u017E\u0178";
    static_assert(fromByte80.size() == 32);
    const std::size_t at = fromByte80.find(u);
    // The table position plus 0x80 is the byte. Any other character has no stored byte and gives
    // -1.
    return at == std::u16string_view::npos ? -1 : static_cast<int>(0x80 + at);
}

std::optional<QString> DecodedTwice(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool multiByte = false;
    for (const QChar c : text) {
        const int byte = StoredByte(c.unicode());
        // A character no byte stands for means the value was never bytes read as latin1, so it is
        // not repaired.
        if (byte < 0)
            return std::nullopt;
        multiByte = multiByte || byte >= 0x80;
        bytes.append(static_cast<char>(byte));
    }
    // Bytes all below 0x80 decode to the same text; without this check, plain text would count as
    // repaired.
    if (!multiByte)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    // "Ã©" gives bytes C3 A9, which decode to "é". Well-formed latin1 such as "É" followed by a
    // blank is invalid UTF-8, so it stays as read.
    if (utf8.hasError() || !FitsWin1252(decoded))
        return std::nullopt;
    return decoded;
}

// The character's letter without its accent, when WIN1252 holds that letter.
std::optional<QChar> PlainLetter(char32_t code) {
    // Decomposition splits an accented letter into its base letter followed by combining marks.
    // Only a base letter WIN1252 holds is kept; otherwise the character is dropped.
    const QString decomposed = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_D);
    if (decomposed.isEmpty() || !decomposed.front().isLetter() ||
        !FitsWin1252(QStringView(decomposed).first(1)))
        return std::nullopt;
    return decomposed.front();
}

QString FittedCharacters(const QString& text, Lines lines, bool& replaced) {
    QString fitted;
    fitted.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A tab, line feed or carriage return is kept in a note of several lines, and becomes a
        // blank in a one-line value.
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            if (lines == Lines::Several) {
                fitted.append(c);
                continue;
            }
            fitted.append(u' ');
            replaced = true;
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            replaced = true;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (const std::optional<QChar> letter =
                    PlainLetter(QChar::surrogateToUcs4(c, text[i + 1])))
                fitted.append(*letter);
            ++i;
            replaced = true;
        } else if (FitsWin1252(QStringView(&c, 1))) {
            fitted.append(c);
        } else {
            // "ā" decomposes to "a" plus a macron and gives "a". An emoji has no letter and is
            // dropped.
            if (const std::optional<QChar> letter = PlainLetter(u))
                fitted.append(*letter);
            replaced = true;
        }
    }
    return fitted;
}

} // namespace

FittedText FitToWin1252(const QString& text, Lines lines) {
    // Nearly every legacy value is printable ASCII, and stays as it is.
    if (std::all_of(text.begin(), text.end(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return {text};
    FittedText fitted{text};
    if (std::optional<QString> decoded = DecodedTwice(text)) {
        fitted.text = std::move(*decoded);
        fitted.repaired = true;
    }
    // The character pass runs on the repaired text, so one value can be both repaired and
    // replaced.
    fitted.text = FittedCharacters(fitted.text, lines, fitted.replaced);
    return fitted;
}

QString LegacyText(const SourceQuery& row, QStringView table, QLatin1StringView column,
                   Lines lines) {
    const QString read = row.FieldByName(column).AsString();
    const FittedText fitted = FitToWin1252(read, lines);
    if (fitted.repaired || fitted.replaced) {
        // The name is built only when something changed, which nearly every value skips.
        const QString name = table.toString() + u'.' + column;
        if (fitted.repaired)
            NoteColumnChanged(name, QStringLiteral("texto reparado"), read, fitted.text);
        if (fitted.replaced)
            NoteColumnChanged(name, QStringLiteral("caractere substituido"), read, fitted.text);
    }
    return fitted.text;
}

} // namespace vorlanda
