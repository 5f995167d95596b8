#include "importers/LegacyText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vorlanda;

TEST(FitToWin1252, RepairsDoubleEncodedTextAndReplacesWhatWin1252Lacks) {
    struct Case {
        const char16_t* in;
        Lines lines;
        const char16_t* out;
        bool repaired;
        bool replaced;
    };
    const Case cases[] = {
        {u"Ana Maria", Lines::One, u"Ana Maria", false, false},
        // Well-formed latin1 text is never taken for UTF-8.
        {u"São José à Ñ", Lines::One, u"São José à Ñ", false, false},
        {u"Ã", Lines::One, u"Ã", false, false},
        // UTF-8 once stored byte for byte as latin1: "JOSÉ", "SãO PAULO", "AçúCAR".
        {u"JOS\u00C3\u2030", Lines::One, u"JOS\u00C9", true, false},
        {u"S\u00C3\u00A3O PAULO", Lines::One, u"S\u00E3O PAULO", true, false},
        {u"A\u00C3\u00A7\u00C3\u00BACAR", Lines::One, u"A\u00E7\u00FACAR", true, false},
        // Decoded, a character WIN1252 lacks: no repair, and the bytes stay as they were.
        {u"\u00C4\u0081", Lines::One, u"\u00C4", false, true},
        // WIN1252 has the plain letter, or nothing of the character.
        {u"\u0101\u0148\u0151", Lines::One, u"ano", false, true},
        {u"Caf\u00E9 \U0001F600\u6F22", Lines::One, u"Caf\u00E9 ", false, true},
        {u"Jo\u0081o", Lines::One, u"Joo", false, true},
        {u"Rua 7\tfundos\r\nloja", Lines::One, u"Rua 7 fundos  loja", false, true},
        {u"a\u0007b\u007Fc", Lines::One, u"abc", false, true},
        // A note keeps its lines.
        {u"Entrega\r\nligar antes\t!", Lines::Several, u"Entrega\r\nligar antes\t!", false, false},
        {u"Entrega\u0081\nok", Lines::Several, u"Entrega\nok", false, true},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        const FittedText fitted = FitToWin1252(in, c.lines);
        EXPECT_EQ(fitted.text, QString::fromUtf16(c.out));
        EXPECT_EQ(fitted.repaired, c.repaired);
        EXPECT_EQ(fitted.replaced, c.replaced);
    }
}
