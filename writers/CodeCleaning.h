#pragma once

#include <QString>

namespace vorlanda {

// A code (postal code, tax number, phone, CFOP, NCM) is cleaned before it is cut: a mask
// counts for nothing, so only digits beyond the column's width are lost, never a digit pushed
// out by a dot or a blank.

// `code`, the cleaned form of `legacy`, cut to `width` characters. A code that does not fit is
// noted as changed ("codigo cortado") against the column the running setter fills, apart from
// the expected cuts of long texts.
QString CutCode(const QString& legacy, const QString& code, qsizetype width);

// The NCM of a legacy text, in the one form the fiscal classification import stores and a
// product's lookup searches: its digits, whatever blanks or dots surround them.
QString NcmDigits(const QString& legacy);

// An NCM that is not eight digits once cleaned is converted all the same, and a check shows it
// to the operator against the legacy `column` ("NCM fora do padrão").
void NoteUnusualNcm(const QString& column, const QString& legacy);

} // namespace vorlanda
