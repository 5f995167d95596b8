/*
 * Drives TConverteClassificacaoFiscal against a scratch target database: how its setters clean,
 * cut and pad the fiscal-classification fields, how PLimpaDados and LimpaTabela empty the record
 * and the CLASFISC table, and what GravaClassificacaoFiscal writes. The writer keeps one record in
 * memory that each setter rewrites and that outlives a write. The tests set fields, write, and
 * read rows back through kAllColumns.
 */
#include "db/TargetQuery.h"
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/ClassificacaoFiscal.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Lists the six columns in the order Record returns them, so a row read back compares directly
// with a record. ORDER BY CODCLASFIS fixes the row order, which puts '0007' before '0008'.
const QString kAllColumns = QStringLiteral(
    "SELECT CODCLASFIS, CODIGONCM, CODNBM, PISCONFRETIDO, CODNATRECEITA, ALIQIPI FROM CLASFISC "
    "ORDER BY CODCLASFIS");

// Returns the six fields in the column order of kAllColumns. The rate goes through
// QString::number, so an untouched rate of 0 shows as "0" rather than as empty text.
QStringList Record(const TConverteClassificacaoFiscal& writer) {
    return {writer.CodClasFis(),    writer.CodigoNCM(),     writer.CodNBM(),
            writer.PisConfRetido(), writer.CodNatReceita(), QString::number(writer.AliqIpi())};
}

} // namespace

// Besides the rules traced below, SetCodigoNCM strips non-digits and cuts to eight without
// padding, so "3004909900" gives "30049099" and "(30)04-99" gives "300499". SetPisConfRetido keeps
// the first character as it is, so " N" leaves one space. SetCodNatReceita cuts to three without
// padding.
TEST(TConverteClassificacaoFiscal, SettersCutBeforeTheyPadAndCleanCodesBeforeTheyCut) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteClassificacaoFiscal writer(target.Database(), ui);
    using Setter = void (TConverteClassificacaoFiscal::*)(const QString&);
    using Getter = const QString& (TConverteClassificacaoFiscal::*)() const noexcept;
    struct Case {
        const char* setter;
        Setter set;
        Getter get;
        const char16_t* in;
        const char16_t* out;
    };
    using W = TConverteClassificacaoFiscal;
    // SetCodClasFis cuts to four and then left-pads with zeros: "12345" gives "1234", "7" gives
    // "0007", and a space counts as a character (" 7" gives "00 7"). SetCodNBM drops every
    // non-digit before its cut to twenty. "1234567890 1234567890 1" therefore yields 21 digits cut
    // to 20, where cutting first would keep only 19.
    const Case cases[] = {
        {"SetCodClasFis", &W::SetCodClasFis, &W::CodClasFis, u"7", u"0007"},
        {"SetCodClasFis", &W::SetCodClasFis, &W::CodClasFis, u"12345", u"1234"},
        {"SetCodClasFis", &W::SetCodClasFis, &W::CodClasFis, u"", u"0000"},
        {"SetCodClasFis", &W::SetCodClasFis, &W::CodClasFis, u" 7", u"00 7"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"3004.90.99", u"30049099"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"3004.90.99.00", u"3004909900"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"1234.56.78.90.12.34.56.78",
         u"123456789012345678"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"1234567890 1234567890 1",
         u"12345678901234567890"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u" 3004.90 ", u"300490"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"  3004  ", u"3004"},
        {"SetCodNBM", &W::SetCodNBM, &W::CodNBM, u"D'Ávila \"N\"", u""},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u"3004.90.99", u"30049099"},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u" 21069030", u"21069030"},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u"30049099", u"30049099"},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u"3004909900", u"30049099"},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u"(30)04-99", u"300499"},
        {"SetCodigoNCM", &W::SetCodigoNCM, &W::CodigoNCM, u"", u""},
        {"SetPisConfRetido", &W::SetPisConfRetido, &W::PisConfRetido, u"Sim", u"S"},
        {"SetPisConfRetido", &W::SetPisConfRetido, &W::PisConfRetido, u" N", u" "},
        {"SetCodNatReceita", &W::SetCodNatReceita, &W::CodNatReceita, u"1234", u"123"},
        {"SetCodNatReceita", &W::SetCodNatReceita, &W::CodNatReceita, u"9", u"9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " " + QString::fromUtf16(c.in).toStdString());
        (writer.*c.set)(QString::fromUtf16(c.in));
        EXPECT_EQ((writer.*c.get)(), QString::fromUtf16(c.out));
    }
}

TEST(TConverteClassificacaoFiscal, StartsEmptyAndPLimpaDadosEmptiesItAgain) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteClassificacaoFiscal writer(target.Database(), ui);
    // A fresh writer holds empty text and a zero rate, and Record shows the rate as "0".
    const QStringList empty{QString(), QString(), QString(), QString(), QString(), u"0"_qs};
    EXPECT_EQ(Record(writer), empty);

    writer.SetCodClasFis(u"12"_qs);
    writer.SetCodigoNCM(u"30049099"_qs);
    writer.SetCodNBM(u"30049099"_qs);
    writer.SetPisConfRetido(u"S"_qs);
    writer.SetCodNatReceita(u"101"_qs);
    writer.SetAliqIpi(15);
    writer.PLimpaDados();
    EXPECT_EQ(Record(writer), empty);
}

TEST(TConverteClassificacaoFiscal, ClearsWithACommitThenWritesUnsetTextsAsEmptyAndTheRateAsZero) {
    ScratchTarget target;
    target.Execute({QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0099', "
                                   "'99999999')")});
    // The row already in CLASFISC shows that LimpaTabela empties the table. The uncommitted
    // GRUPROD insert, made through a separate TargetQuery, shows that the clearing commits earlier
    // work rather than discarding it.
    TargetQuery earlier(target.Database());
    earlier.SetSQL(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('001', 'A')"));
    earlier.ExecSQL();

    RecordingUserInterface ui;
    TConverteClassificacaoFiscal writer(target.Database(), ui);
    writer.LimpaTabela();
    // The clearing commits the transaction in progress, with what was written before it.
    EXPECT_FALSE(target.Transaction().InTransaction());
    EXPECT_TRUE(target.Rows(kAllColumns).empty());
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODGRUPO FROM GRUPROD")),
              (std::vector<QStringList>{{u"001"_qs}}));

    writer.SetCodClasFis(u"7"_qs);
    writer.SetCodNBM(u"3004.90.99"_qs);
    writer.SetCodigoNCM(writer.CodNBM());
    writer.GravaClassificacaoFiscal(target.Database());
    // The record outlives the write, so a field not set again is written again.
    writer.SetCodClasFis(u"8"_qs);
    // Both quote kinds are dropped along with any other non-digit, leaving "300490".
    writer.SetCodNBM(u"30\"04'90"_qs);
    writer.SetPisConfRetido(u"S"_qs);
    writer.SetCodNatReceita(u"101"_qs);
    writer.SetAliqIpi(-5);
    writer.GravaClassificacaoFiscal(target.Database());
    target.Transaction().Commit();

    EXPECT_EQ(target.Rows(kAllColumns),
              (std::vector<QStringList>{
                  {u"0007"_qs, u"30049099"_qs, u"30049099"_qs, u""_qs, u""_qs, u"0"_qs},
                  {u"0008"_qs, u"30049099"_qs, u"300490"_qs, u"S"_qs, u"101"_qs, u"-5"_qs},
              }));
}

TEST(TConverteClassificacaoFiscal, ADuplicateCodeRaisesTheServersMessageAndKeepsTheRecord) {
    ScratchTarget target;
    target.Execute({QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS) VALUES ('1005')")});
    RecordingUserInterface ui;
    TConverteClassificacaoFiscal writer(target.Database(), ui);
    // The cut to four turns "10050" into "1005", the code already stored, so the insert breaks the
    // key.
    writer.SetCodClasFis(u"10050"_qs);
    writer.SetCodNBM(u"3004.90.99"_qs);
    writer.SetCodigoNCM(writer.CodNBM());
    ExpectErrorContaining([&] { writer.GravaClassificacaoFiscal(target.Database()); },
                          QStringLiteral("PRIMARY or UNIQUE KEY"));
    // The failed write leaves the in-memory record as it was, with the code already cut.
    EXPECT_EQ(Record(writer), (QStringList{u"1005"_qs, u"30049099"_qs, u"30049099"_qs, QString(),
                                           QString(), u"0"_qs}));
}
