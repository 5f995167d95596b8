/*
 * Checks the group writer TConverteGruposProd against a scratch target database. Its setters shape
 * the code and the description. LimpaTabela empties GRUPROD and commits. ExecutaSql inserts the
 * record, clears it after a success and keeps it after a failed insert.
 */
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/GrupoProduto.h"

#include <gtest/gtest.h>

using namespace vorlanda;

TEST(TConverteGruposProd, SettersCutPadAndTrim) {
    ScratchTarget target;
    RecordingUserInterface ui;
    TConverteGruposProd grupo(target.Database(), ui);
    struct Case {
        const char16_t* in;
        const char16_t* codigo;
    };
    // Codes are left-padded with zeros to three characters, and longer ones keep their last three:
    // "1234" gives "234" and "2005" gives "005". "5  " is already three long, so its spaces stay.
    const Case codes[] = {{u"7", u"007"}, {u"12", u"012"},  {u"1234", u"234"},
                          {u"", u"000"},  {u"5  ", u"5  "}, {u"2005", u"005"}};
    for (const Case& c : codes) {
        SCOPED_TRACE(QString::fromUtf16(c.in).toStdString());
        grupo.SetCodigo(QString::fromUtf16(c.in));
        EXPECT_EQ(grupo.Codigo(), QString::fromUtf16(c.codigo));
    }
    // Descriptions are trimmed and then cut to 30 characters, so the 30th character of the long
    // name, a space, survives. Whitespace alone trims to empty.
    const Case names[] = {
        {u"  Higiene pessoal  ", u"Higiene pessoal"},
        {u"Medicamentos genéricos de uso contínuo", u"Medicamentos genéricos de uso "},
        {u"\t\n", u""}};
    for (const Case& c : names) {
        SCOPED_TRACE(QString::fromUtf16(c.in).toStdString());
        grupo.SetDescricao(QString::fromUtf16(c.in));
        EXPECT_EQ(grupo.Descricao(), QString::fromUtf16(c.codigo));
    }
}

TEST(TConverteGruposProd, WritesTheRecordResetsItAndKeepsItAfterAFailure) {
    ScratchTarget target;
    target.Execute(
        {QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'X')")});
    RecordingUserInterface ui;
    TConverteGruposProd grupo(target.Database(), ui);
    // The committed row of code 999 is removed along with anything else in GRUPROD.
    grupo.LimpaTabela();
    EXPECT_FALSE(target.Transaction().InTransaction()); // the clearing is a commit point
    EXPECT_TRUE(target.Rows(QStringLiteral("SELECT * FROM GRUPROD")).empty());

    grupo.SetCodigo(QStringLiteral("1005"));
    grupo.SetDescricao(QStringLiteral("Perfumaria D'Ávila"));
    // On success ExecutaSql returns true and empties both fields, so each record starts from
    // scratch.
    EXPECT_TRUE(grupo.ExecutaSql());
    EXPECT_EQ(grupo.Codigo(), QString());
    EXPECT_EQ(grupo.Descricao(), QString());

    // "2005" cuts to the same "005" just written, so this insert meets the table's key.
    grupo.SetCodigo(QStringLiteral("2005"));
    grupo.SetDescricao(QStringLiteral("Outro"));
    ExpectErrorContaining([&] { grupo.ExecutaSql(); }, QStringLiteral("PRIMARY or UNIQUE KEY"));
    // After the failure the record keeps its values, so it can be corrected and written again.
    EXPECT_EQ(grupo.Codigo(), QStringLiteral("005"));
    target.Transaction().Commit();
    // Only the first insert was stored, its apostrophe intact and with 0 in both day columns; the
    // failed insert left no row.
    EXPECT_EQ(target.Rows(QStringLiteral(
                  "SELECT CODGRUPO, DESCRICAO, DIASESTMAXIMO, DIASESTMINIMO FROM GRUPROD")),
              (std::vector<QStringList>{{u"005"_qs, u"Perfumaria D'Ávila"_qs, u"0"_qs, u"0"_qs}}));
}
