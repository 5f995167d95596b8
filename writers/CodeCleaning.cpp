/*
 * Helpers that cut a cleaned code to a column's width, noting each cut made, and that reduce an
 * NCM to its digits, flagging any NCM that does not come out as eight digits.
 */
#include "writers/CodeCleaning.h"

#include "writers/ConversionTally.h"
#include "writers/TextRules.h"
#include "writers/ValueHelpers.h"

namespace vorlanda {

QString CutCode(const QString& legacy, const QString& code, qsizetype width) {
    if (code.size() <= width)
        return code;
    const QString kept = Copy(code, 1, width);
    NoteValueChanged(QStringLiteral("codigo cortado"), legacy, kept);
    return kept;
}

QString NcmDigits(const QString& legacy) {
    return FSoNumero(legacy);
}

void NoteUnusualNcm(const QString& column, const QString& legacy) {
    if (NcmDigits(legacy).size() != 8)
        NoteRowNotice(column, QStringLiteral("NCM fora do padrão"), legacy);
}

} // namespace vorlanda
