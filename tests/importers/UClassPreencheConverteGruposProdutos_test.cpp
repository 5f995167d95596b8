/*
 * Runs the product-group conversion through TClassesConversaoController with only GRUPOSPRODUTOS
 * set to "S", from TBGRUPO into GRUPROD. It checks the groups written, the captions, the gauge
 * history and the user's messages. GroupImportReached reruns the repeated-code case once for each
 * Reach from EveryReach, passing the value to the ScratchTarget it builds. The cases cover
 * conversion with progress, an empty source, a repeated code, and a missing legacy table.
 */
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// A group conversion run through the controller, as "Converter" runs it.
class GroupImportTest : public ::testing::Test {
protected:
    // The plain TEST_F cases use Reach::Embedded, and the parameterised subclass passes its own
    // value.
    explicit GroupImportTest(Reach reach = Reach::Embedded) : target(reach) {}

    bool Run() {
        ParameterList params;
        params.Add(QStringLiteral("GRUPOSPRODUTOS"));
        params.SetValue(QStringLiteral("GRUPOSPRODUTOS"), QStringLiteral("S"));
        return TClassesConversaoController(ui).FEfetuaConversao(params, source, target.Database(),
                                                                target.Transaction(), barra, info);
    }

    std::vector<QStringList> Groups() {
        return target.Rows(QStringLiteral("SELECT CODGRUPO, DESCRICAO, DIASESTMAXIMO, "
                                          "DIASESTMINIMO FROM GRUPROD ORDER BY CODGRUPO"));
    }

    LegacyDatabase legacy;
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source{legacy.Parameters()};
    RecordingGauge barra;
    RecordingLabel info;
};

class GroupImportReached : public GroupImportTest, public ::testing::WithParamInterface<Reach> {
protected:
    GroupImportReached() : GroupImportTest(GetParam()) {}
};

} // namespace

// The code keeps CONTROLE's last three characters, zero-padded: 1 gives 001, 12 gives 012 and 1234
// gives 234. The description is trimmed and cut to 30 characters, keeps its accents and
// apostrophe, and a NULL one stays NULL. Both day columns are 0.
TEST_F(GroupImportTest, ConvertsEveryLegacyGroupWithProgress) {
    legacy.Execute({QStringLiteral(
        "INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, '  Medicamentos  '), (12, NULL), "
        "(1234, 'Higiene e beleza: cuidados pessoais diários'), (7, 'Perfumaria D''Ávila')")});
    target.Execute(
        {QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')")});

    EXPECT_TRUE(Run());

    EXPECT_EQ(Groups(), (std::vector<QStringList>{
                            {u"001"_qs, u"Medicamentos"_qs, u"0"_qs, u"0"_qs},
                            {u"007"_qs, u"Perfumaria D'Ávila"_qs, u"0"_qs, u"0"_qs},
                            {u"012"_qs, QString(), u"0"_qs, u"0"_qs},
                            {u"234"_qs, u"Higiene e beleza: cuidados pes"_qs, u"0"_qs, u"0"_qs},
                        }));
    QStringList captions;
    for (int row = 1; row <= 4; ++row)
        captions.append(
            QStringLiteral("Convertendo Grupos de produtos - Registro %1 de 4").arg(row));
    captions.append(QString());
    EXPECT_EQ(info.Captions(), captions);
    // The importer's sizing, per-row steps and reset sit between the controller's own progress=0
    // entries.
    EXPECT_EQ(barra.History(), (QStringList{u"progress=0"_qs, u"max=4"_qs, u"progress=1"_qs,
                                            u"progress=2"_qs, u"progress=3"_qs, u"progress=4"_qs,
                                            u"progress=0"_qs, u"max=0"_qs, u"progress=0"_qs}));
    EXPECT_EQ(ui.EventRounds(), 4);
    // On success the controller's last message reports the conversion done.
    EXPECT_EQ(ui.Messages().back().text, QStringLiteral("Conversão concluída com sucesso!"));
}

TEST_F(GroupImportTest, AnEmptyLegacyTableLeavesAnEmptyTargetTable) {
    target.Execute(
        {QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')")});
    EXPECT_TRUE(Run());
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(info.Captions(), QStringList{QString()});
    // The importer, with no rows, contributes only max=0, progress=0 and max=0 between the
    // controller's entries.
    EXPECT_EQ(barra.History(), (QStringList{u"progress=0"_qs, u"max=0"_qs, u"progress=0"_qs,
                                            u"max=0"_qs, u"progress=0"_qs}));
}

// 1005 and 2005 both give the code 005. The second write is refused after the first, once the
// clearing is committed.
TEST_P(GroupImportReached, ADuplicateCodeEndsTheRunWithTheServersMessageAndTheRowsThatGaveIt) {
    legacy.Execute({QStringLiteral(
        "INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Primeiro'), (2005, 'Segundo')")});
    target.Execute(
        {QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')")});

    EXPECT_FALSE(Run());

    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, RecordingUserInterface::Kind::Error);
    // What the engine says comes after what it means, in Portuguese.
    EXPECT_TRUE(ui.Messages()[0].text.startsWith(
        QStringLiteral("Ocorreu um erro durante a conversão! Motivo: Código repetido: o destino já "
                       "tem um registro com esta chave\nviolation of PRIMARY or UNIQUE KEY")))
        << ui.Messages()[0].text.toStdString();
    // After the engine text come the failing legacy row, the trace line naming both rows, and the
    // step summary with no rows in GRUPROD.
    EXPECT_TRUE(ui.Messages()[0].text.endsWith(
        QStringLiteral("\nTBGRUPO CONTROLE 2005\nCódigo 005 repetido: TBGRUPO CONTROLE 1005 e "
                       "2005\nGrupos de Produtos: interrompida, 0 registros em GRUPROD")))
        << ui.Messages()[0].text.toStdString();
    // The clearing was committed; the row written after it was rolled back with the failure.
    EXPECT_TRUE(Groups().empty());
    // The controller leaves no transaction open after the failure.
    EXPECT_FALSE(target.Transaction().InTransaction());
    EXPECT_EQ(info.Caption(), QStringLiteral("Convertendo Grupos de produtos - Registro 2 de 2"));
    // Only the end is checked: whatever came before, the gauge is reset after a failure.
    EXPECT_EQ(barra.History().mid(barra.History().size() - 2),
              (QStringList{u"progress=0"_qs, u"max=0"_qs}));
}

// Each Reach from EveryReach gets its own instance, named by ReachName.
INSTANTIATE_TEST_SUITE_P(Reaches, GroupImportReached, EveryReach(), ReachName);

// The old row survives with its day columns still NULL, which shows that GRUPROD was neither
// emptied nor written. The error comes from reading the missing legacy table.
TEST_F(GroupImportTest, AMissingLegacyTableFailsBeforeTheTargetIsTouched) {
    legacy.Execute({QStringLiteral("DROP TABLE TBGRUPO")});
    target.Execute(
        {QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')")});
    EXPECT_FALSE(Run());
    EXPECT_EQ(Groups(),
              (std::vector<QStringList>{{u"900"_qs, u"velho"_qs, u"<null>"_qs, u"<null>"_qs}}));
    EXPECT_TRUE(ui.Messages()[0].text.contains(QStringLiteral("doesn't exist")));
}
