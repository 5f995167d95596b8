/*
 * Tests the COMPPROD stock writer TConverteCompProd: how it pads the product code, the INSERT text
 * MontaSql builds from the writer's ten values, that BoundInsert matches that text, which values
 * LimpaVariavel resets, and real writes into a scratch database. Each test builds a writer on a
 * database and a RecordingUserInterface, fills it through setters, then reads MontaSql or writes
 * with ExecutaSql. Tests that read rows back commit the target's transaction first, because
 * ExecutaSql leaves it open.
 */
#include "support/BoundInsert.h"
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/CompProd.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// The fixed head of every statement MontaSql returns, leading blank included. Tests append only
// the Values part, whose order must match these ten columns.
const QString insertColumns = QStringLiteral(
    " Insert Into compprod ( compprod.codprod, compprod.codempresa, compprod.codgrade, "
    "compprod.estoque, compprod.estoqueDisponivel, compprod.estminimo, compprod.estmaximo, "
    "compprod.precomedio, compprod.precocusto, compprod.preconf) ");

// Reads every COMPPROD column in the insert's column order, sorted by product code so that rows
// compare in a fixed order no matter how they were written.
std::vector<QStringList> StockRows(const ScratchTarget& target) {
    return target.Rows(QStringLiteral(
        "SELECT CODPROD, CODEMPRESA, CODGRADE, ESTOQUE, ESTOQUEDISPONIVEL, ESTMINIMO, ESTMAXIMO, "
        "PRECOMEDIO, PRECOCUSTO, PRECONF FROM COMPPROD ORDER BY CODPROD"));
}

} // namespace

// A new writer pads its codes with zeros to six, two and four places, and starts every number at
// 0.
TEST(TConverteCompProd, AFreshRecordIsProductZeroOfCompanyZeroAndGradeZero) {
    ScratchTarget target;
    RecordingUserInterface ui;
    const TConverteCompProd estoque(target.Database(), ui);
    EXPECT_EQ(estoque.MontaSql(),
              insertColumns + u"Values ( '000000', '00', '0000', 0, 0, 0, 0, 0, 0, 0) "_qs);
}

// Only the product code is exercised here; the other setters' cleaning shows up in the statement
// tests below.
TEST(TConverteCompProd, TheProductCodeIsPaddedToSixAndNeverCut) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteCompProd estoque(target.Database(), ui);
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // Left padding with zeros up to six places, with nothing trimmed or cut: "42" becomes
    // "000042", seven digits stay seven, empty input becomes six zeros, and the blank in " 7"
    // counts as a place, giving "0000 7".
    const Case cases[] = {{u"42", u"000042"},
                          {u"1234567", u"1234567"},
                          {u"", u"000000"},
                          {u" 7", u"0000 7"},
                          {u"123456", u"123456"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.in).toStdString());
        estoque.SetCodProd(QString::fromUtf16(c.in));
        EXPECT_EQ(estoque.CodProd(), QString::fromUtf16(c.out));
    }
}

// Shows quoting and number formatting in one statement: the apostrophe in "0'1" is doubled to
// '0''1', and that three-character company code is kept whole. 3e15 reads 3E15, 0.000001 reads
// 1E-6, and 1/3 is written to 15 significant digits.
TEST(TConverteCompProd, EveryValueTakesItsPlaceInTheStatement) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteCompProd estoque(target.Database(), ui);
    estoque.SetCodProd(QStringLiteral("42"));
    estoque.SetCodEmpresa(QStringLiteral("0'1"));
    estoque.SetCodGrade(QStringLiteral("0002"));
    estoque.SetEstoque(3);
    estoque.setEstoqueDisp(-2.5);
    estoque.SetEstMinimo(0.0001);
    estoque.SetEstMaximo(3e15);
    estoque.setPrecoMedio(1.0 / 3);
    estoque.SetPrecoCusto(1234.5);
    estoque.setPrecoNf(0.000001);
    EXPECT_EQ(estoque.MontaSql(), insertColumns + u"Values ( '000042', '0''1', '0002', 3, -2.5, "
                                                  u"0.0001, 3E15, 0.333333333333333, 1234.5, "
                                                  u"1E-6) "_qs);
}

// An unconnected database is enough here, since only the statement text and its bound form are
// compared. The same writer is checked fresh, then with quote characters in the codes and with
// large, small, negative and repeating values.
TEST(TConverteCompProd, BoundInsertIsWhatItsTextReadsAs) {
    TargetDatabase unconnected;
    RecordingUserInterface ui;
    TConverteCompProd estoque(unconnected, ui);
    ExpectBoundAsTheTextReads(estoque.BoundInsert(), estoque.MontaSql());
    estoque.SetCodProd(QStringLiteral("O'1"));
    estoque.SetCodEmpresa(QStringLiteral("\"x\""));
    for (const double value : {12.5, -0.1, 1.0 / 3.0, 3e15, 5e-5, 1e300}) {
        SCOPED_TRACE(value);
        estoque.SetEstoque(value);
        estoque.SetPrecoCusto(-value);
        estoque.setPrecoMedio(value / 7);
        ExpectBoundAsTheTextReads(estoque.BoundInsert(), estoque.MontaSql());
    }
}

// Every value is set before the reset so that the expected statement shows which ones survive.
TEST(TConverteCompProd, TheResetLeavesLimitsAverageAvailableAndInvoicePriceAlone) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteCompProd estoque(target.Database(), ui);
    estoque.SetCodProd(QStringLiteral("9"));
    estoque.SetCodEmpresa(QStringLiteral("01"));
    estoque.SetCodGrade(QStringLiteral("0001"));
    estoque.SetEstoque(5);
    estoque.SetPrecoCusto(6);
    estoque.SetEstMinimo(1);
    estoque.SetEstMaximo(2);
    estoque.setPrecoMedio(3);
    estoque.setEstoqueDisp(4);
    estoque.setPrecoNf(7);

    estoque.LimpaVariavel();

    // Codes, stock and cost go back to their defaults. Available stock 4, limits 1 and 2, average
    // price 3 and invoice price 7 stay as set and carry into the next record.
    EXPECT_EQ(estoque.MontaSql(),
              insertColumns + u"Values ( '000000', '00', '0000', 0, 4, 1, 2, 3, 0, 7) "_qs);
}

// The seeded 999999 row shows that LimpaTabela empties the table before any writes.
TEST(TConverteCompProd, WritesRowsThatKeepWhatTheNextRowDoesNotReplace) {
    ScratchTarget target;
    target.Execute({QStringLiteral(
        "INSERT INTO COMPPROD (CODPROD, CODEMPRESA, CODGRADE) VALUES ('999999', '00', '0000')")});
    RecordingUserInterface ui;
    TConverteCompProd estoque(target.Database(), ui);
    estoque.LimpaTabela();
    EXPECT_FALSE(target.Transaction().InTransaction()); // the clearing is a commit point
    EXPECT_TRUE(StockRows(target).empty());

    // Only the code and cost change for the second row. The limits 2 and 20 and the average 11.25
    // from the first row are written again, because ExecutaSql does not reset the record.
    estoque.SetCodProd(QStringLiteral("1"));
    estoque.SetPrecoCusto(12.5);
    estoque.setPrecoMedio(11.25);
    estoque.SetEstMinimo(2);
    estoque.SetEstMaximo(20);
    EXPECT_TRUE(estoque.ExecutaSql());
    EXPECT_EQ(estoque.CodProd(), QStringLiteral("000001")); // not reset by the write
    estoque.SetCodProd(QStringLiteral("2"));
    estoque.SetPrecoCusto(0.0005);
    EXPECT_TRUE(estoque.ExecutaSql());
    // Ends the transaction the writes left open, before the rows are read back.
    target.Transaction().Commit();

    EXPECT_EQ(StockRows(target), (std::vector<QStringList>{
                                     {u"000001"_qs, u"00"_qs, u"0000"_qs, u"0"_qs, u"0"_qs, u"2"_qs,
                                      u"20"_qs, u"11.25"_qs, u"12.5"_qs, u"0"_qs},
                                     {u"000002"_qs, u"00"_qs, u"0000"_qs, u"0"_qs, u"0"_qs, u"2"_qs,
                                      u"20"_qs, u"11.25"_qs, u"0.0005"_qs, u"0"_qs},
                                 }));
}

// The first write's result is not checked; it only puts "000007" in place. The second write of the
// same padded code breaks the primary key, and the error must carry the constraint name
// PK_COMPPROD.
TEST(TConverteCompProd, ASecondRowForTheSameProductFailsWithTheServersMessage) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteCompProd estoque(target.Database(), ui);
    estoque.SetCodProd(QStringLiteral("7"));
    // Writes product "000007" so that the next write collides with it.
    estoque.ExecutaSql();
    ExpectErrorContaining([&] { estoque.ExecutaSql(); }, QStringLiteral("PK_COMPPROD"));
}
