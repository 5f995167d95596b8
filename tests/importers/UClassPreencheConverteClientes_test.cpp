/*
 * Runs the client conversion through TClassesConversaoController with only the CLIENTES parameter
 * set to "S", from TBCLIENTES in the legacy database into CLIENTE. It checks the target's columns,
 * the CIDADES rows created, the captions, the gauge history and the messages the user sees. The
 * cases cover trimming, case and accent changes, digits kept from masks, date formats, defaults
 * for NULLs, the CGC/CPF fallback, characters the target cannot hold, credit limits typed as text,
 * repeated codes, and city or state values too wide for CIDADES.
 */
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// A client conversion run through the controller, as "Converter" runs it.
class ClientImportTest : public ::testing::Test {
protected:
    // FEfetuaConversao returns whether the conversion succeeded. A failure reaches the test only
    // through the messages recorded by ui.
    bool Run() {
        ParameterList params;
        params.Add(QStringLiteral("CLIENTES"));
        params.SetValue(QStringLiteral("CLIENTES"), QStringLiteral("S"));
        return TClassesConversaoController(ui).FEfetuaConversao(params, source, target.Database(),
                                                                target.Transaction(), barra, info);
    }

    // NULLs come back as "<null>", which is what none stands for in the expectations.
    std::vector<QStringList> Clients() {
        return target.Rows(QStringLiteral(
            "SELECT CODCLIENTE, NOME, ENDERECO, BAIRRO, CODCIDADE, ESTADO, CEP, FONE, "
            "DT_NASCIMENTO, CGCCPF, CONTATO, DT_CADASTRO, CAMPOLIVRE1, CAMPOLIVRE2, CAMPOLIVRE3, "
            "CAMPOLIVRE4, FAX, OBSERVACAO, CAMPOLIVRE5, LIMITECREDITO, PESSOA_FJ, CAMPOLIVRE6, "
            "ATIVO, DATA_ULT_ALTERACAO, CLIBLOQUEADO, MALADIRETAELETR, PROTESTARCLIENTE, "
            "NOMEFANTASIA, INSCEST, EMAIL, CODPAIS, DT_ULTVENDA, DT_VALCAD "
            "FROM CLIENTE ORDER BY CODCLIENTE"));
    }

    LegacyDatabase legacy;
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source{legacy.Parameters()};
    RecordingGauge barra;
    RecordingLabel info;
    // Formatted as the target's dates are read back. DT_CADASTRO for a row without one, and
    // DATA_ULT_ALTERACAO for every row, are expected to hold the day of the run.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
};

// There are three rows: one with every column filled and masked, one all NULL, and one with
// overlong, zero or odd values.
const char* const insertClients = R"(INSERT INTO TBCLIENTES
 (CONTROLE, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, DATA, CGC, CPF, RESPONSAVEL,
  DATACADASTRO, PAI, MAE, IDENTIDADE, FAX, OBSERVACAO, EMPRESATRABALHO, LIMITECREDITO, PESSOA,
  ESTADOCIVIL, REFERENCIA, ATIVO) VALUES
 (123, '  joana d''arc  ', 'Rua "Velha"; 10', 'Centro', 'Belo Horizonte', 'mg', '30.110-000',
  '(31) 3333-4444', '1980-12-25', '', '123.456.789-09', ' Maria ', '2020-03-15', 'José', 'Ana',
  'MG-12.345', '000000000000', 'linha1\nlinha2', 'Empresa X', 1500.50, 'F', 'casado', 'ref', 'S'),
 (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (3, 'São João D''Ávila de Souza Albuquerque Cavalcanti e Mello Figueiredo', 'Av. X', 'Sé',
  'BHTE', 'sp', '', '0000000000', '0000-00-00', '12.345.678/0001-90', '111', NULL, NULL, NULL,
  NULL, NULL, NULL, REPEAT('x', 150), NULL, NULL, 'Jurídica', NULL, NULL, NULL))";

} // namespace

TEST_F(ClientImportTest, ConvertsLegacyClientsWholeAndCreatesTheirCities) {
    // An empty sql_mode lets the legacy server take values a strict mode may refuse, such as the
    // zero date '0000-00-00'.
    legacy.Execute({QStringLiteral("SET SESSION sql_mode = ''"), QString::fromUtf8(insertClients)});
    // Gone after the run, which shows CLIENTE is emptied before the rows are written.
    target.Execute({QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE) VALUES ('99999999')")});

    EXPECT_TRUE(Run());

    const QString none = QStringLiteral("<null>");
    // Sorted by code, the NULL CONTROLE becomes 00000000. It gets today's DT_CADASTRO, a credit
    // limit of 0 and N in the three flag columns. Row 3's name is uppercased, stripped of accents
    // and cut to 60 characters. Its observation is cut to 100. Its CGC is kept as digits in
    // preference to the CPF. 'Jurídica' becomes J, and the zero date becomes NULL. Row 123's
    // values are trimmed, its masks reduced to digits and its quotes dropped. Its blank CGC falls
    // back to the CPF, and its extra legacy columns land in the CAMPOLIVRE columns.
    const std::vector<QStringList> expected{
        {u"00000000"_qs,
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         none,
         "",
         "",
         today,
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         u"0"_qs,
         "",
         "",
         "",
         today,
         u"N"_qs,
         u"N"_qs,
         u"N"_qs,
         "",
         "",
         "",
         "",
         none,
         none},
        {u"00000003"_qs,
         u"SAO JOAO D'AVILA DE SOUZA ALBUQUERQUE CAVALCANTI E MELLO FIG"_qs,
         u"Av. X"_qs,
         u"Sé"_qs,
         u"00001"_qs,
         u"SP"_qs,
         "",
         u"0000000000"_qs,
         none,
         u"12345678000190"_qs,
         "",
         today,
         "",
         "",
         "",
         "",
         "",
         QString(100, u'x'),
         "",
         u"0"_qs,
         u"J"_qs,
         "",
         "",
         today,
         u"N"_qs,
         u"N"_qs,
         u"N"_qs,
         "",
         "",
         "",
         "",
         none,
         none},
        {u"00000123"_qs,
         u"JOANA D'ARC"_qs,
         u"Rua Velha; 10"_qs,
         u"Centro"_qs,
         u"00001"_qs,
         u"MG"_qs,
         u"30110000"_qs,
         u"3133334444"_qs,
         u"25.12.1980"_qs,
         u"12345678909"_qs,
         u"Maria"_qs,
         u"15.03.2020"_qs,
         u"MG-12.345"_qs,
         u"casado"_qs,
         u"José"_qs,
         u"Ana"_qs,
         u"000000000000"_qs,
         u"linha1\nlinha2"_qs,
         u"Empresa X"_qs,
         u"1500.5"_qs,
         u"F"_qs,
         u"ref"_qs,
         u"S"_qs,
         today,
         u"N"_qs,
         u"N"_qs,
         u"N"_qs,
         "",
         "",
         "",
         "",
         none,
         none},
    };
    EXPECT_EQ(Clients(), expected);
    // Only one city row is created. 'BHTE' is given the same code 00001, and the city is stored
    // uppercased with the uppercased state.
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES")),
              (std::vector<QStringList>{{u"00001"_qs, u"BELO HORIZONTE"_qs, u"MG"_qs}}));
    EXPECT_EQ(info.Captions(), (QStringList{u"Convertendo Clientes - Registro 1 de 3"_qs,
                                            u"Convertendo Clientes - Registro 2 de 3"_qs,
                                            u"Convertendo Clientes - Registro 3 de 3"_qs, ""}));
    // The leading and trailing progress=0 come from the controller. Between them, the importer
    // sizes the gauge, advances it per row and resets it.
    EXPECT_EQ(barra.History(),
              (QStringList{u"progress=0"_qs, u"max=3"_qs, u"progress=1"_qs, u"progress=2"_qs,
                           u"progress=3"_qs, u"progress=0"_qs, u"max=0"_qs, u"progress=0"_qs}));
}

// Twelve zeros in TELEFONE give an empty FONE. A blank CGC falls back to the CPF's digits, while a
// filled CGC wins over the CPF. A blank CIDADE gives no city code and no CIDADES row.
TEST_F(ClientImportTest, TwelveZerosAreNoPhoneAndABlankCgcFallsBackToTheCpf) {
    legacy.Execute(
        {QStringLiteral("INSERT INTO TBCLIENTES (CONTROLE, TELEFONE, CGC, CPF, CIDADE) VALUES "
                        "(1, '000000000000', '   ', '123.456.789-09', '   '), (2, '', "
                        "'11.111.111/0001-11', '9', ' ')")});
    EXPECT_TRUE(Run());
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODCLIENTE, FONE, CGCCPF, CODCIDADE FROM CLIENTE "
                                         "ORDER BY 1")),
              (std::vector<QStringList>{{u"00000001"_qs, "", u"12345678909"_qs, ""},
                                        {u"00000002"_qs, "", u"11111111000111"_qs, ""}}));
    EXPECT_TRUE(target.Rows(QStringLiteral("SELECT * FROM CIDADES")).empty());
}

// The character made from that byte has no place in the target's text. It alone is dropped, so
// 'Jo', it and 'o' become JOO after uppercasing.
TEST_F(ClientImportTest, TextTheTargetCannotHoldLosesOnlyThatCharacter) {
    legacy.Execute({QStringLiteral("INSERT INTO TBCLIENTES (CONTROLE, NOME) VALUES (1, 'Ana'), "
                                   "(2, CONCAT('Jo', CONVERT(0x81 USING latin1), 'o'))")});
    EXPECT_TRUE(Run());
    EXPECT_EQ(target.Rows(u"SELECT CODCLIENTE, NOME FROM CLIENTE ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"00000001"_qs, u"ANA"_qs}, {u"00000002"_qs, u"JOO"_qs}}));
}

// Some legacy databases keep the credit limit as text, typed as a person types a number: it is
// read by the same rule as a product's prices, and a value that is no number fails naming
// the column and the value as they were.
TEST_F(ClientImportTest, ACreditLimitTypedAsTextIsReadAsPricesAre) {
    // Both number styles are read. '1.234,56' gives 1234.56 and '1,234.50' gives 1234.5,
    // surrounding blanks are ignored, and an empty text gives 0.
    legacy.Execute({u"ALTER TABLE TBCLIENTES MODIFY LIMITECREDITO VARCHAR(20)"_qs,
                    u"INSERT INTO TBCLIENTES (CONTROLE, NOME, LIMITECREDITO) VALUES "
                    "(1, 'Ana', '1.234,56'), (2, 'Bia', ' 800,5 '), (3, 'Caio', ''), "
                    "(4, 'Davi', '1,234.50')"_qs});
    EXPECT_TRUE(Run());
    EXPECT_EQ(target.Rows(u"SELECT CODCLIENTE, LIMITECREDITO FROM CLIENTE ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"00000001"_qs, u"1234.56"_qs},
                                        {u"00000002"_qs, u"800.5"_qs},
                                        {u"00000003"_qs, u"0"_qs},
                                        {u"00000004"_qs, u"1234.5"_qs}}));

    legacy.Execute({u"INSERT INTO TBCLIENTES (CONTROLE, NOME, LIMITECREDITO) VALUES "
                    "(5, 'Eva', 'mil reais')"_qs});
    // One value that is no number fails the whole run. The message quotes the value, the legacy
    // row's CONTROLE and the column.
    EXPECT_FALSE(Run());
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_TRUE(ui.Messages().back().text.contains(
        u"'mil reais' não é um valor numérico válido\nTBCLIENTES CONTROLE 5, coluna "
        u"LIMITECREDITO: 'mil reais'"_qs))
        << ui.Messages().back().text.toStdString();
}

// Both rows pad to the code 00000007. The engine refuses the second through PK_CLIENTE, and the
// trace line names both legacy rows.
TEST_F(ClientImportTest, DuplicateCodesEndTheRunAfterTheTableWasEmptied) {
    legacy.Execute(
        {QStringLiteral("INSERT INTO TBCLIENTES (CONTROLE, NOME) VALUES (7, 'A'), (7, 'B')")});
    target.Execute({QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE) VALUES ('99999999')")});
    EXPECT_FALSE(Run());
    EXPECT_TRUE(ui.Messages()[0].text.contains(QStringLiteral("PK_CLIENTE")));
    EXPECT_TRUE(ui.Messages()[0].text.contains(
        QStringLiteral("\nCódigo 00000007 repetido: TBCLIENTES CONTROLE 7 e 7\n")))
        << ui.Messages()[0].text.toStdString();
    // The old row went with the committed emptying, and the first row 7 went with the rollback.
    EXPECT_TRUE(Clients().empty());
}

TEST_F(ClientImportTest, ACityOrStateWiderThanCidadesIsRefusedNamingTheRowAndTheValues) {
    // Legacy databases in use have wider columns than the one the tool was made from.
    legacy.Execute({QStringLiteral("ALTER TABLE TBCLIENTES MODIFY CIDADE VARCHAR(80), "
                                   "MODIFY ESTADO VARCHAR(10)")});
    struct Case {
        QString cidade;
        QString estado;
    };
    // The first case's city is too long for CIDADES and the second case's state is too long. Each
    // fails on legacy row 2, after row 1 fitted.
    const Case cases[] = {{QString(55, u'c'), QStringLiteral("MG")},
                          {QStringLiteral("Contagem"), QStringLiteral("ABCDE")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cidade.toStdString() + " " + c.estado.toStdString());
        legacy.Execute({QStringLiteral("DELETE FROM TBCLIENTES"),
                        QStringLiteral("INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO) "
                                       "VALUES (1, 'Ana', 'Betim', 'MG'), (2, 'Bia', '%1', '%2')")
                            .arg(c.cidade, c.estado)});
        // Clearing the recorded messages makes the size check count only this run's message.
        ui.Clear();
        EXPECT_FALSE(Run());
        ASSERT_EQ(ui.Messages().size(), 1u);
        const QString& message = ui.Messages()[0].text;
        EXPECT_TRUE(message.contains(QStringLiteral("string right truncation")))
            << message.toStdString();
        // The message ends with the failing row, both values as they were read, and a summary
        // saying the step stopped with no rows in CLIENTE.
        EXPECT_TRUE(message.endsWith(QStringLiteral("\nTBCLIENTES CONTROLE 2, coluna CIDADE: "
                                                    "'%1', coluna ESTADO: '%2'\nClientes: "
                                                    "interrompida, 0 registros em CLIENTE")
                                         .arg(c.cidade, c.estado)))
            << message.toStdString();
        // Even row 1's city, Betim, is gone, because it was rolled back with the failed row.
        EXPECT_TRUE(target.Rows(QStringLiteral("SELECT * FROM CIDADES")).empty());
    }
}
