/*
 * Tests for TConverteProdutoDetalhe, a writer that holds one ProdutoDetalhe record set through its
 * setters. It renders the record as INSERT or UPDATE text (MontaSqlInsere, MontaSqlAtualiza) and
 * as bound statements, and writes it with ExecutaSql or AtualizaProdutoDetalhe. Most tests build
 * the writer on a ScratchTarget database and a RecordingUserInterface, set fields, then compare
 * the generated text or the rows read back through DetailRows. Together they fix the reset rules:
 * a successful write leaves the code empty, LimpaVariavel clears everything but the two entry
 * rates, and a failed write keeps the record as it was.
 */
#include "support/BoundInsert.h"
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/FormatSettings.h"
#include "writers/ProdutoDetalhe.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// The fixed start of every INSERT the writer builds, blanks and the double blank before Values
// included. It names twenty columns in the order their values follow, so each expected text below
// is this prefix plus the values and a closing ") ".
const QString insertColumns = QStringLiteral(
    " Insert Into ProdutoDetalhe ( CODPROD , CONTROLERECEITUARIO , CODIGOATIVIDADE , "
    "CODIGOLISTASERVICO , ESPELHOMERCSERV , IMPORTADOPORTOSEGURO , CODPROMOCAO , ALIQPIS , "
    "PIS_CST , PISENT_CST , PIS_ST , ALIQCOFINS , ALIQPISENT , ALIQCOFINSENT , COFINS_CST , "
    "COFINSENT_CST , COFINS_ST , CODCSOSN , PRECOMAXVENDA , PONTOBONUS )  Values (");

// Reads the twenty columns back ordered by code, so rows compare in a fixed order whatever order
// they were written in.
std::vector<QStringList> DetailRows(const ScratchTarget& target) {
    return target.Rows(QStringLiteral(
        "SELECT CODPROD, CONTROLERECEITUARIO, CODIGOATIVIDADE, CODIGOLISTASERVICO, "
        "ESPELHOMERCSERV, IMPORTADOPORTOSEGURO, CODPROMOCAO, ALIQPIS, PIS_CST, PISENT_CST, "
        "PIS_ST, ALIQCOFINS, ALIQPISENT, ALIQCOFINSENT, COFINS_CST, COFINSENT_CST, COFINS_ST, "
        "CODCSOSN, PRECOMAXVENDA, PONTOBONUS FROM PRODUTODETALHE ORDER BY CODPROD"));
}

// Every field assigned, each with a value of its own.
void AssignEverything(TConverteProdutoDetalhe& d) {
    d.SetCODPROD(QStringLiteral("000042"));
    d.SetCONTROLERECEITUARIO(QStringLiteral("S"));
    // The apostrophe shows the quoting: the INSERT text doubles it ('ATV''1') while the table
    // keeps it single.
    d.SetCODIGOATIVIDADE(QStringLiteral("ATV'1"));
    d.SetCODIGOLISTASERVICO(QStringLiteral("14.01"));
    d.SetESPELHOMERCSERV(QStringLiteral("M"));
    d.SetIMPORTADOPORTOSEGURO(QStringLiteral("N"));
    // A negative promotion code, to show the sign passes into the text unchanged.
    d.SetCODPROMOCAO(-3);
    d.SetALIQPIS(1.65);
    d.SetPIS_CST(QStringLiteral("01"));
    d.SetPISENT_CST(QStringLiteral("50"));
    d.SetPIS_ST(4);
    d.SetALIQCOFINS(7.6);
    d.SetALIQPISENT(0.65);
    // A whole number given to a rate; the text renders it as 3, with no decimals.
    d.SetALIQCOFINSENT(3);
    d.SetCOFINS_CST(QStringLiteral("02"));
    d.SetCOFINSENT_CST(QStringLiteral("51"));
    d.SetCOFINS_ST(5);
    d.SetCODCSOSN(QStringLiteral("0102"));
    // Small enough that the text renders it in exponent form, 5E-5, while the table reads it back
    // as 5e-05.
    d.SetPRECOMAXVENDA(0.00005);
    // The largest 32-bit int, which the text renders in full.
    d.SetPONTOBONUS(2147483647);
}

} // namespace

// Construction rewrites the process-wide short date format to dd/mm/yyyy, whatever it held before.
// With that format, 5 March 2014 formats as 05/03/2014, with day and month zero-padded.
TEST(TConverteProdutoDetalhe, CreationFixesTheShortDateFormatForTheProcess) {
    ScratchTarget target;
    // A different format is set first, so the check shows the constructor itself changed it.
    ProcessFormatSettings().SetShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    RecordingUserInterface ui;
    const TConverteProdutoDetalhe detalhe(target.Database(), ui);
    EXPECT_EQ(ProcessFormatSettings().ShortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ShortDateText(QDate(2014, 3, 5)), QStringLiteral("05/03/2014"));
}

// Every text setter of this writer keeps its value exactly as given, with no trimming, cutting or
// escaping at storage time.
TEST(TConverteProdutoDetalhe, TextSettersStoreTheirValueUnchanged) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    using Setter = void (TConverteProdutoDetalhe::*)(const QString&);
    using Getter = const QString& (TConverteProdutoDetalhe::*)() const;
    struct Case {
        const char* name;
        Setter set;
        Getter get;
    };
    using D = TConverteProdutoDetalhe;
    // Pairs each text setter with its getter through member pointers, so one loop checks all
    // eleven. The name feeds SCOPED_TRACE, so a failure says which field broke.
    const Case cases[] = {
        {"CODPROD", &D::SetCODPROD, &D::CodProd},
        {"CONTROLERECEITUARIO", &D::SetCONTROLERECEITUARIO, &D::ControleReceituario},
        {"CODIGOATIVIDADE", &D::SetCODIGOATIVIDADE, &D::CodigoAtividade},
        {"CODIGOLISTASERVICO", &D::SetCODIGOLISTASERVICO, &D::CodigoListaServico},
        {"ESPELHOMERCSERV", &D::SetESPELHOMERCSERV, &D::EspelhoMercServ},
        {"IMPORTADOPORTOSEGURO", &D::SetIMPORTADOPORTOSEGURO, &D::ImportadoPortoSeguro},
        {"PIS_CST", &D::SetPIS_CST, &D::Pis_CST},
        {"PISENT_CST", &D::SetPISENT_CST, &D::PisEnt_CST},
        {"COFINS_CST", &D::SetCOFINS_CST, &D::Cofins_CST},
        {"COFINSENT_CST", &D::SetCOFINSENT_CST, &D::CofinsEnt_CST},
        {"CODCSOSN", &D::SetCODCSOSN, &D::CodCSOSN},
    };
    // Leading and trailing blanks, an apostrophe, double quotes, a tab and a non-ASCII letter:
    // anything a trimming, cutting or escaping setter would alter.
    const QString awkward = QStringLiteral(" 0102 d'água, \"x\" \t");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (detalhe.*c.set)(awkward);
        EXPECT_EQ((detalhe.*c.get)(), awkward);
    }
}

// With only the code and CSOSN set, every other text renders as '' and every number as 0, the
// values a new writer starts with.
TEST(TConverteProdutoDetalhe, ARowWithOnlyCodeAndCsosnCarriesTheResetValues) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    detalhe.SetCODPROD(QStringLiteral("000042"));
    detalhe.SetCODCSOSN(QStringLiteral("0102"));
    // CSOSN is the eighteenth value, between COFINS_ST and PRECOMAXVENDA, as in insertColumns.
    EXPECT_EQ(detalhe.MontaSqlInsere(),
              insertColumns + u"'000042', '', '', '', '', '', 0, 0, '', '', 0, 0, 0, 0, '', '', "
                              u"0, '0102', 0, 0) "_qs);
}

// After a fully assigned record, LimpaVariavel returns every column to '' or 0 except ALIQPISENT
// and ALIQCOFINSENT. Those keep 0.65 and 3, so the next INSERT text carries them too.
TEST(TConverteProdutoDetalhe, TheResetKeepsTheEntryRatesForEveryFollowingRow) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    AssignEverything(detalhe);
    // The full text shows the rendering rules: the apostrophe doubled, 3 without decimals, 0.00005
    // as 5E-5 and the int maximum in full.
    EXPECT_EQ(detalhe.MontaSqlInsere(),
              insertColumns +
                  u"'000042', 'S', 'ATV''1', '14.01', 'M', 'N', -3, 1.65, '01', "
                  u"'50', 4, 7.6, 0.65, 3, '02', '51', 5, '0102', 5E-5, 2147483647) "_qs);

    // The code resets to an empty text here, with no zero padding.
    detalhe.LimpaVariavel();

    EXPECT_EQ(detalhe.MontaSqlInsere(),
              insertColumns + u"'', '', '', '', '', '', 0, 0, '', '', 0, 0, 0.65, 3, '', '', 0, "
                              u"'', 0, 0) "_qs);
}

// The TargetDatabase is never connected, since only the statements are built.
// ExpectBoundAsTheTextReads checks that each bound statement, with its parameters, says the same
// as the text built from the same record.
TEST(TConverteProdutoDetalhe, BoundInsertAndUpdateAreWhatTheirTextsReadAs) {
    TargetDatabase unconnected;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(unconnected, ui);
    // Checked three times: on a new record, on a full record and on values chosen to stress the
    // text form.
    const auto expectBoundAsRead = [&detalhe] {
        ExpectBoundAsTheTextReads(detalhe.BoundInsert(), detalhe.MontaSqlInsere());
        ExpectBoundAsTheTextReads(detalhe.BoundAtualiza(), detalhe.MontaSqlAtualiza());
    };
    expectBoundAsRead();
    AssignEverything(detalhe);
    expectBoundAsRead();
    // A quote, a statement end and a comment marker. In the text the quote is doubled; in the
    // bound form the whole string is one parameter value.
    detalhe.SetCODIGOATIVIDADE(QStringLiteral("'; --"));
    // One third has no short decimal form and 1e300 needs an exponent. The int minimum is written
    // as -2147483647 - 1 because 2147483648 alone does not fit in an int literal.
    detalhe.SetALIQPIS(1.0 / 3.0);
    detalhe.SetPRECOMAXVENDA(1e300);
    detalhe.SetCODPROMOCAO(-2147483647 - 1);
    expectBoundAsRead();
}

// CODPROD appears only in the WHERE clause, with its apostrophe doubled. The other nineteen
// columns are all assigned, each qualified by the table name, in the INSERT's order.
TEST(TConverteProdutoDetalhe, TheUpdateAssignsEveryColumnButTheCodeItSelects) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    AssignEverything(detalhe);
    detalhe.SetCODPROD(QStringLiteral("D'1"));
    EXPECT_EQ(
        detalhe.MontaSqlAtualiza(),
        QStringLiteral(
            " Update ProdutoDetalhe SET ProdutoDetalhe.CONTROLERECEITUARIO = 'S', "
            "ProdutoDetalhe.CODIGOATIVIDADE = 'ATV''1', "
            "ProdutoDetalhe.CODIGOLISTASERVICO = '14.01', "
            "ProdutoDetalhe.ESPELHOMERCSERV = 'M', ProdutoDetalhe.IMPORTADOPORTOSEGURO = 'N', "
            "ProdutoDetalhe.CODPROMOCAO = -3, ProdutoDetalhe.ALIQPIS = 1.65, "
            "ProdutoDetalhe.PIS_CST = '01', ProdutoDetalhe.PISENT_CST = '50', "
            "ProdutoDetalhe.PIS_ST = 4, ProdutoDetalhe.ALIQCOFINS = 7.6, "
            "ProdutoDetalhe.ALIQPISENT = 0.65, ProdutoDetalhe.ALIQCOFINSENT = 3, "
            "ProdutoDetalhe.COFINS_CST = '02', ProdutoDetalhe.COFINSENT_CST = '51', "
            "ProdutoDetalhe.COFINS_ST = 5, ProdutoDetalhe.CODCSOSN = '0102', "
            "ProdutoDetalhe.PRECOMAXVENDA = 5E-5, ProdutoDetalhe.PONTOBONUS = 2147483647 "
            "Where ProdutoDetalhe.CODPROD = 'D''1'"));
}

TEST(TConverteProdutoDetalhe, InsertsAndUpdatesRowsAndResetsAfterEach) {
    ScratchTarget target;
    // A row left by earlier use, which LimpaTabela has to remove.
    target.Execute({QStringLiteral("INSERT INTO PRODUTODETALHE (CODPROD) VALUES ('999999')")});
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    detalhe.LimpaTabela();
    EXPECT_FALSE(target.Transaction().InTransaction()); // the clearing is a commit point
    EXPECT_TRUE(DetailRows(target).empty());

    // An insert with only the code and CSOSN. ExecutaSql returns true and empties both afterwards,
    // so the next row starts clean.
    detalhe.SetCODPROD(QStringLiteral("000001"));
    detalhe.SetCODCSOSN(QStringLiteral("0'5"));
    EXPECT_TRUE(detalhe.ExecutaSql());
    EXPECT_EQ(detalhe.CodProd(), QString());
    EXPECT_EQ(detalhe.CodCSOSN(), QString());
    // Only the code is set, so row 000002 goes in with every other column at its reset value.
    detalhe.SetCODPROD(QStringLiteral("000002"));
    EXPECT_TRUE(detalhe.ExecutaSql());

    // The update rewrites row 000002 with the full record, and afterwards the code reads back
    // empty again.
    AssignEverything(detalhe);
    detalhe.SetCODPROD(QStringLiteral("000002"));
    EXPECT_TRUE(detalhe.AtualizaProdutoDetalhe());
    EXPECT_EQ(detalhe.CodProd(), QString());
    detalhe.SetCODPROD(QStringLiteral("000077"));
    EXPECT_TRUE(detalhe.AtualizaProdutoDetalhe()); // no such row: nothing changes
    // The writes stay in an open transaction until this commit, and the read-back follows it.
    target.Transaction().Commit();

    // Row 000001 keeps its CSOSN apostrophe single. Row 000002 holds the updated values, with the
    // maximum price read back as 5e-05.
    EXPECT_EQ(
        DetailRows(target),
        (std::vector<QStringList>{
            {u"000001"_qs, "",      "",      "",      "", "", u"0"_qs, u"0"_qs,   "",      "",
             u"0"_qs,      u"0"_qs, u"0"_qs, u"0"_qs, "", "", u"0"_qs, u"0'5"_qs, u"0"_qs, u"0"_qs},
            {u"000002"_qs, u"S"_qs,   u"ATV'1"_qs, u"14.01"_qs, u"M"_qs,
             u"N"_qs,      u"-3"_qs,  u"1.65"_qs,  u"01"_qs,    u"50"_qs,
             u"4"_qs,      u"7.6"_qs, u"0.65"_qs,  u"3"_qs,     u"02"_qs,
             u"51"_qs,     u"5"_qs,   u"0102"_qs,  u"5e-05"_qs, u"2147483647"_qs},
        }));
}

// A second insert for the same code breaks the table's primary key, and the reported error names
// PK_PRODUTODETALHE.
TEST(TConverteProdutoDetalhe, ASecondRowForAProductFailsAndKeepsTheRecord) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteProdutoDetalhe detalhe(target.Database(), ui);
    detalhe.SetCODPROD(QStringLiteral("000003"));
    // The result of the first insert is not checked; it only has to create the row.
    detalhe.ExecutaSql();
    detalhe.SetCODPROD(QStringLiteral("000003"));
    detalhe.SetCODCSOSN(QStringLiteral("0500"));
    ExpectErrorContaining([&] { detalhe.ExecutaSql(); }, QStringLiteral("PK_PRODUTODETALHE"));
    // After the failure the code and CSOSN still hold their values: a failed write does not reset
    // the record.
    EXPECT_EQ(detalhe.CodProd(), QStringLiteral("000003"));
    EXPECT_EQ(detalhe.CodCSOSN(), QStringLiteral("0500"));
}
