#pragma once

#include <QString>
#include <QStringView>

namespace vorlanda {

class SourceQuery;

// What the target (WIN1252) can hold of a legacy text, and how it was changed to get there.
struct FittedText {
    QString text;
    bool repaired = false; // UTF-8 that had been stored byte for byte as latin1, decoded
    bool replaced = false; // characters replaced by their plain letter, a blank, or removed
};

// Whether the text is a note of several lines, whose tabs and line breaks are its own, or a
// value of one line (a name, a code), where they are typing accidents.
enum class Lines { One, Several };

// Double-encoded text ("JOSÃ‰", UTF-8 bytes once stored as latin1) is decoded when the whole
// value is valid UTF-8 with a character of more than one byte, and its result fits WIN1252;
// well-formed latin1 text is never touched. Then a character WIN1252 lacks becomes its letter
// without the accent when that letter fits ("ā" gives "a"), or is removed (an emoji, Chinese
// text, a C1 control); a tab or a line break becomes a blank (a note of several lines keeps
// them) and another control character is removed.
FittedText FitToWin1252(const QString& text, Lines lines = Lines::One);

// The text of a legacy column of the current row, fitted; each change is noted against
// "TABLE.COLUMN" with the value as read, so that no change goes uncounted.
QString LegacyText(const SourceQuery& row, QStringView table, QLatin1StringView column,
                   Lines lines = Lines::One);

} // namespace vorlanda
