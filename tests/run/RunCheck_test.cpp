/*
 * Tests FVerificaConversao, the check that rehearses a conversion against the target and keeps
 * none of it, side by side with FEfetuaConversao, the run that writes. Each test fills a legacy
 * database, opens a ScratchTarget and builds a TClassesConversaoController on recording
 * interfaces. It then compares the check's RunReport and CheckListing with what a later run does.
 * The check must leave the target's rows and transaction as it found them, list every row a run
 * would fail on with its legacy key and reason, and count values a run would change or that look
 * doubtful. BeforeEachRow hooks let a test read the target, or cut off the source, before each
 * row.
 */
#include "db/SourceConnection.h"
#include "db/TargetQuery.h"
#include "run/ParameterList.h"
#include "run/RunReport.h"
#include "run/UClassesConversaoController.h"
#include "support/BeforeEachRow.h"
#include "support/ConvertedTables.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// A target that held a converted pharmacy already.
void LoadEarlierConversion(const ScratchTarget& target) {
    // Rows already in the target, which a check must leave as they are; EveryConvertedRow is
    // compared before and after the check.
    target.Execute({
        u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs,
        u"INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('9999', '99999999')"_qs,
        u"INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('00001', 'Velho')"_qs,
        u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000099', 'ANTIGO')"_qs,
    });
}

// Builds parameters that turn on one importer by its key, with the value S; every other key stays
// unset.
ParameterList Only(const char16_t* key) {
    ParameterList params;
    params.SetValue(QString::fromUtf16(key), u"S"_qs);
    return params;
}

// The rows of each SELECT through the run's own connection and transaction, each column as
// ScratchTarget::Rows writes it, but for the moment a product was written at, which no two runs
// share.
std::vector<std::vector<QStringList>> RowsInTheRun(TargetDatabase& database,
                                                   const QStringList& selects) {
    // Reading through the run's own database lets a hook see rows the check has written but not
    // committed, which another connection may not see.
    std::vector<std::vector<QStringList>> result;
    for (const QString& select : selects) {
        TargetQuery query(database);
        query.SetSQL(select);
        query.Open();
        std::vector<QStringList>& rows = result.emplace_back();
        // The result gets one list for each SELECT, even an empty one, so the lists compared later
        // always line up SELECT by SELECT.
        for (; !query.Eof(); query.Next()) {
            QStringList row;
            for (int i = 0; i < query.FieldCount(); ++i) {
                const TargetField& field = query.Field(i);
                // DT_INCLUSAO is dropped by name because the rehearsal and the run write it at
                // different moments.
                if (field.FieldName() != u"DT_INCLUSAO")
                    row.append(field.IsNull() ? u"<null>"_qs : field.AsString());
            }
            rows.push_back(row);
        }
    }
    return result;
}

// Keeps the three recorders a controller reports to together, so one run's messages, gauge and
// captions can be read after it.
struct Onlookers {
    RecordingUserInterface ui;
    RecordingGauge barra;
    RecordingLabel info;
};

// Parameterised by Reach so the same check runs once for each way of reaching the target that
// EveryReach lists.
class FVerificaConversaoReached : public ::testing::TestWithParam<Reach> {};

} // namespace

TEST_P(FVerificaConversaoReached, ListsEveryRowARunWouldFailOnAndKeepsEveryRowOfTheTarget) {
    LegacyDatabase legacy;
    legacy.Execute({
        u"INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO) VALUES (1, 'Ana', 'Betim', 'MG')"_qs,
        // Codes keep their last three digits: both groups become 005.
        u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (7, 'Sete'), "
        u"(2005, 'Dois')"_qs,
        // The key keeps four characters: 12345 becomes 1234 as well.
        u"INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1234, '3004.90.99'), "
        u"(12345, '2106.90.30')"_qs,
        u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, FABRICANTE, PRECOVENDA, CODNCM) VALUES "
        u"('42', 'Dipirona', 'Serra Azul', 'abc', '30049099'), "
        u"('000043', 'Sabonete', 'Serra Azul', '3.5', '30049099'), "
        u"('43', 'Xampu', 'Aurora', '4', '34011190'), "
        u"('44', 'Creme', 'Aurora', '5', '34011190')"_qs,
    });
    ScratchTarget target(GetParam());
    LoadEarlierConversion(target);
    // Taken before the check, so any row it adds, changes or leaves behind shows up as a
    // difference.
    const std::vector<QStringList> before = EveryConvertedRow(target);
    QTemporaryDir folder;
    const QString file = folder.filePath(u"verificacao.json"_qs);
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    TClassesConversaoController controller(run.ui);
    // With a report file set, the check writes its JSON there; the test reads that file back
    // below.
    controller.SetReportFile(file);

    // Four problems make the check answer false, yet it goes on through every table rather than
    // stopping at the first.
    EXPECT_FALSE(controller.FVerificaConversao(AllTables(), source, target.Database(),
                                               target.Transaction(), run.barra, run.info));

    EXPECT_EQ(EveryConvertedRow(target), before);
    // The check must end its transaction; the assertion above already shows that none of its
    // writes stayed.
    EXPECT_FALSE(target.Transaction().InTransaction());
    // No message reaches the operator during a check; its findings go to the report instead.
    EXPECT_EQ(run.ui.Messages(), std::vector<RecordingUserInterface::Message>{});
    // The progress says what a check does.
    EXPECT_TRUE(
        run.info.Captions().contains(u"Verificando Grupos de produtos - Registro 2 de 3"_qs));
    EXPECT_FALSE(run.info.Captions().join(u'\n').contains(u"Convertendo"_qs));
    const RunReport& report = controller.Report();
    // A row that would fail is listed as a problem; it is not an error that ends the check.
    EXPECT_EQ(report.error, QString());
    // The order follows tables, then rows: group 2005 ends in 005 like 1005; NCM 12345, cut to
    // four characters, meets 1234 only at the target; abc is no price; and product 43 pads to
    // 000043 like the row before it.
    const QString listing = CheckListing(report);
    EXPECT_TRUE(listing.startsWith(
        u"Verificação concluída: 4 problemas em 3 tabelas impediriam a conversão:\n"
        u"TBGRUPO CONTROLE 2005: Código 005 repetido: TBGRUPO CONTROLE 1005 e 2005\n"
        u"TB_CODIGO_NCM CONTROLE 12345: código repetido no destino\n"
        u"TBESTOQUE CODIGO 42, coluna PRECOVENDA: 'abc' não é um valor numérico válido\n"
        u"TBESTOQUE CODIGO 43: Código 000043 repetido: TBESTOQUE CODIGO 000043 e 43"_qs))
        << listing.toStdString();

    // Each table as the run would see it: the products find the classification the check
    // converted before them, and create only the one it did not.
    ASSERT_EQ(report.tables.size(), 5u);
    // Index 4 is the fifth table in report order, the products.
    const TableReport& produtos = report.tables[4];
    // All four products are read but only two reach PRODUTO, because 42 fails on its price and 43
    // repeats 000043.
    EXPECT_EQ(produtos.tally.Read(), 4);
    EXPECT_EQ(produtos.written,
              (std::vector<std::pair<QString, int>>{
                  {u"PRODUTO"_qs, 2}, {u"COMPPROD"_qs, 2}, {u"PRODUTODETALHE"_qs, 2}}));
    // Only 34011190 is created, because 30049099 came from the NCM table the check had converted
    // earlier.
    EXPECT_EQ(produtos.tally.CreatedRows().at(u"CLASFISC"_qs).values, QStringList{u"34011190"_qs});
    // A problem's message holds the reason, then a second line with the legacy key, the column and
    // the raw value.
    EXPECT_EQ(produtos.tally.Problems().front().message,
              u"'abc' não é um valor numérico válido\nTBESTOQUE CODIGO 42, coluna PRECOVENDA: "
              u"'abc'"_qs);
    std::vector<TableReport::Status> statuses;
    for (const TableReport& table : report.tables)
        statuses.push_back(table.status);
    using S = TableReport::Status;
    EXPECT_EQ(statuses, (std::vector<S>{S::Ok, S::Ok, S::WouldFail, S::WouldFail, S::WouldFail}));

    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(json.readAll()).object();
    EXPECT_TRUE(written.value(u"check"_qs).toBool());
    // Entry 2 in the JSON is the groups table, and its first problem is keyed by the legacy
    // CONTROLE 2005.
    const QJsonObject groups = written.value(u"tables"_qs).toArray().at(2).toObject();
    EXPECT_EQ(groups.value(u"status"_qs).toString(), u"would fail"_qs);
    EXPECT_EQ(groups.value(u"problems"_qs).toArray().at(0).toObject().value(u"key"_qs).toString(),
              u"2005"_qs);

    // The run that follows fails at the first of them, as it always did.
    EXPECT_FALSE(TClassesConversaoController(run.ui).FEfetuaConversao(
        AllTables(), source, target.Database(), target.Transaction(), run.barra, run.info));
    // The run stops at the first problem the check listed, the repeated group code, and its last
    // message says so.
    EXPECT_TRUE(run.ui.Messages().back().text.contains(
        u"\nCódigo 005 repetido: TBGRUPO CONTROLE 1005 e 2005\n"_qs))
        << run.ui.Messages().back().text.toStdString();
}

// ReachName gives each instance a readable suffix.
INSTANTIATE_TEST_SUITE_P(Reaches, FVerificaConversaoReached, EveryReach(), ReachName);

// A blank product code is skipped rather than failed, so the check answers true and still counts
// the skip.
TEST(FVerificaConversao, CleanDataIsSaidToBeCleanAndTheRunThatFollowsGoesThrough) {
    LegacyDatabase legacy;
    legacy.Execute({
        u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Um'), (2, 'Dois')"_qs,
        u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, FABRICANTE, PRECOVENDA) VALUES "
        u"('42', 'Dipirona', 'Serra Azul', '12,50'), ('  ', 'Sem código', 'Aurora', '1')"_qs,
    });
    ScratchTarget target;
    LoadEarlierConversion(target);
    const std::vector<QStringList> before = EveryConvertedRow(target);
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    TClassesConversaoController controller(run.ui);

    EXPECT_TRUE(controller.FVerificaConversao(AllTables(), source, target.Database(),
                                              target.Transaction(), run.barra, run.info));

    EXPECT_EQ(EveryConvertedRow(target), before);
    EXPECT_EQ(CheckListing(controller.Report()),
              u"Verificação concluída: nenhum registro impede a conversão."_qs);
    // What the run would change without failing is counted all the same.
    EXPECT_EQ(controller.Report().tables[4].tally.Skipped(),
              (std::map<QString, int>{{u"código em branco"_qs, 1}}));
    EXPECT_TRUE(TClassesConversaoController(run.ui).FEfetuaConversao(
        AllTables(), source, target.Database(), target.Transaction(), run.barra, run.info));
    // Only product 42 is written, padded to six digits; the row with a blank code is not.
    EXPECT_EQ(target.Rows(u"SELECT CODPROD FROM PRODUTO"_qs),
              (std::vector<QStringList>{{u"000042"_qs}}));
}

// Each case makes the first row fail after it has set every optional value, and records the second
// row as the check rehearsed it. A run with only the second row left in the legacy data must then
// write exactly the same rows.
TEST(FVerificaConversao, TheRowAfterOneThatFailedIsRehearsedAsARunAloneWritesIt) {
    // The failing row sets every value its importer sets only on a condition, then fails; the
    // row after it sets none of them; a last row lets the check be looked at after that one.
    struct Case {
        const char16_t* table;
        QStringList legacy;
        QString allButTheSecond;
        QStringList selects; // what the second row becomes
    };
    // The target refuses this name, once every value of the row is set.
    const QString unwritable = u"'Falha'"_qs;
    // Products widen PRECOCINCO to text so that abc can be stored and make row 41 fail; row 41
    // also names a supplier, and row 42 names none.
    const Case cases[] = {
        {u"PRODUTOS",
         {u"ALTER TABLE TBESTOQUE MODIFY PRECOCINCO VARCHAR(20)"_qs,
          u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, CODFORNECEDOR, CST, PRECOCINCO) VALUES "
          u"('41', 'Dipirona', '77', '0500', 'abc'), ('42', 'Sabonete', NULL, '0300', '2'), "
          u"('43', 'Xampu', NULL, NULL, '1')"_qs},
         u"DELETE FROM TBESTOQUE WHERE CODIGO <> '42'"_qs,
         {u"SELECT * FROM PRODUTO WHERE CODPROD = '000042'"_qs,
          u"SELECT * FROM COMPPROD WHERE CODPROD = '000042'"_qs,
          u"SELECT * FROM PRODUTODETALHE WHERE CODPROD = '000042'"_qs}},
        {u"CLIENTES",
         {u"INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO, TELEFONE) VALUES "
          u"(1, %1, 'Betim', 'MG', '(31) 3333-4444'), (2, 'Ana', '', 'MG', '000000000000'), "
          u"(3, 'Bia', NULL, NULL, NULL)"_qs.arg(unwritable)},
         u"DELETE FROM TBCLIENTES WHERE CONTROLE <> 2"_qs,
         {u"SELECT * FROM CLIENTE WHERE CODCLIENTE = '00000002'"_qs}},
        {u"FORNECEDORES",
         {u"INSERT INTO TBFORNECEDOR (CONTROLE, EMPRESA, CIDADE, ESTADO, TELEFONE, FAX) VALUES "
          u"(1, %1, 'Betim', 'MG', '(31) 3333-4444', '(31) 3333-5555'), "
          u"(2, 'Ana', '', 'MG', '000000000000', ' '), (3, 'Bia', NULL, NULL, NULL, NULL)"_qs.arg(
              unwritable)},
         u"DELETE FROM TBFORNECEDOR WHERE CONTROLE <> 2"_qs,
         {u"SELECT * FROM FORNECE WHERE CODFORNEC = '000002'"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.table).toStdString());
        LegacyDatabase legacy;
        legacy.Execute(c.legacy);
        ScratchTarget target;
        // Both constraints are added in every case; clients and suppliers fail on the refused
        // name, products on their price.
        target.Execute(
            {u"ALTER TABLE CLIENTE ADD CONSTRAINT SEM_FALHA CHECK (NOME <> 'FALHA')"_qs,
             u"ALTER TABLE FORNECE ADD CONSTRAINT SEM_FALHA2 CHECK (NOME <> 'FALHA')"_qs});
        SourceConnection source(legacy.Parameters());
        Onlookers run;
        std::vector<std::vector<QStringList>> rehearsed;
        {
            // The hook runs before each row, so its last call comes before row 43, when row 42 has
            // just been rehearsed; rehearsed then holds row 42 as the check left it.
            BeforeEachRow lookAtTheTarget(
                run.ui, [&] { rehearsed = RowsInTheRun(target.Database(), c.selects); });
            TClassesConversaoController controller(lookAtTheTarget);
            EXPECT_FALSE(controller.FVerificaConversao(Only(c.table), source, target.Database(),
                                                       target.Transaction(), run.barra, run.info));
            // Exactly one problem, the first row's.
            ASSERT_EQ(controller.Report().tables.at(0).tally.Problems().size(), 1u);
        }

        // Deleting every legacy row but the second lets the run write it with no failing row
        // before it, which is the case the check must match.
        legacy.Execute({c.allButTheSecond});
        EXPECT_TRUE(TClassesConversaoController(run.ui).FEfetuaConversao(
            Only(c.table), source, target.Database(), target.Transaction(), run.barra, run.info));

        const std::vector<std::vector<QStringList>> converted =
            RowsInTheRun(target.Database(), c.selects);
        // Requiring one row keeps two empty results from passing as equal.
        ASSERT_EQ(converted.front().size(), 1u);
        // Equal lists show that no value the failed row set was carried into the next row's
        // rehearsal.
        EXPECT_EQ(rehearsed, converted);
    }
}

// Each repeat names every earlier row that got the same code, in reading order: for 005 the list
// grows from 1005 and 2005, to 1005, 2005 and 5, to four rows ending with 3005.
TEST(FVerificaConversao, EveryRepeatedKeyOfATableNamesTheRowsBeforeItThatGaveTheKey) {
    LegacyDatabase legacy;
    // Codes keep their last three digits.
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (7, 'Sete'), "
                    u"(2005, 'Dois'), (5, 'Cinco'), (1012, 'Doze'), (12, 'Doze'), "
                    u"(3005, 'Três'), (8, 'Oito'), (2012, 'Doze')"_qs});
    ScratchTarget target;
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    TClassesConversaoController controller(run.ui);

    EXPECT_FALSE(controller.FVerificaConversao(Only(u"GRUPOSPRODUTOS"), source, target.Database(),
                                               target.Transaction(), run.barra, run.info));

    EXPECT_EQ(CheckListing(controller.Report()),
              u"Verificação concluída: 5 problemas em 1 tabela impediriam a conversão:\n"
              u"TBGRUPO CONTROLE 2005: Código 005 repetido: TBGRUPO CONTROLE 1005 e 2005\n"
              u"TBGRUPO CONTROLE 5: Código 005 repetido: TBGRUPO CONTROLE 1005, 2005 e 5\n"
              u"TBGRUPO CONTROLE 12: Código 012 repetido: TBGRUPO CONTROLE 1012 e 12\n"
              u"TBGRUPO CONTROLE 3005: Código 005 repetido: TBGRUPO CONTROLE 1005, 2005, 5 e "
              u"3005\n"
              u"TBGRUPO CONTROLE 2012: Código 012 repetido: TBGRUPO CONTROLE 1012, 12 e 2012"_qs);
    // Four of the nine groups are written, 1005, 7, 1012 and 8; the other five repeat a code.
    EXPECT_EQ(controller.Report().tables.at(0).written,
              (std::vector<std::pair<QString, int>>{{u"GRUPROD"_qs, 4}}));
}

// When the source cannot be reached again to name the earlier rows, the problem is named by the
// target's own refusal.
TEST(FVerificaConversao, ARepeatedKeyWhoseRowsCannotBeReadAgainIsNamedAsTheEngineNamesIt) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (7, 'Sete'), "
                    u"(2005, 'Dois'), (8, 'Oito'), (3005, 'Três'), (9, 'Nove')"_qs});
    ScratchTarget target;
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    // Once the run reads its rows, the server can no longer be reached where the source's
    // parameters lead: the connection the run holds goes on, a second one finds nobody.
    const QByteArray socket = qgetenv("MYSQL_UNIX_PORT");
    // Restores the socket variable however the test ends, so later tests reach the legacy server
    // again.
    const auto restored = qScopeGuard([&socket] { qputenv("MYSQL_UNIX_PORT", socket); });
    // Set before each row, it leaves the open source connection working but makes any new one
    // fail.
    BeforeEachRow moved(run.ui, [] { qputenv("MYSQL_UNIX_PORT", "/nonexistent/mysqld.sock"); });
    TClassesConversaoController controller(moved);

    EXPECT_FALSE(controller.FVerificaConversao(Only(u"GRUPOSPRODUTOS"), source, target.Database(),
                                               target.Transaction(), run.barra, run.info));

    const RunReport& report = controller.Report();
    EXPECT_EQ(CheckListing(report),
              u"Verificação concluída: 2 problemas em 1 tabela impediriam a conversão:\n"
              u"TBGRUPO CONTROLE 2005: código repetido no destino\n"
              u"TBGRUPO CONTROLE 3005: código repetido no destino"_qs);
    const std::vector<RowProblem>& problems = report.tables.at(0).tally.Problems();
    ASSERT_EQ(problems.size(), 2u);
    // The message starts with the target engine's own words and ends with the clashing value and
    // the legacy row.
    EXPECT_TRUE(problems[0].message.startsWith(u"violation of PRIMARY or UNIQUE KEY"_qs))
        << problems[0].message.toStdString();
    EXPECT_TRUE(problems[0].message.endsWith(u"'005')\nTBGRUPO CONTROLE 2005"_qs))
        << problems[0].message.toStdString();
    // The rows after each repeated key were read and written as ever.
    EXPECT_EQ(report.tables.at(0).tally.Read(), 6);
    EXPECT_EQ(report.tables.at(0).written,
              (std::vector<std::pair<QString, int>>{{u"GRUPROD"_qs, 4}}));

    // A run ends at the first, with the engine's message and the row alone.
    EXPECT_FALSE(TClassesConversaoController(run.ui).FEfetuaConversao(
        Only(u"GRUPOSPRODUTOS"), source, target.Database(), target.Transaction(), run.barra,
        run.info));
    // The run ends at 2005, and the tail of its message shows the table interrupted with 0 rows
    // counted in GRUPROD.
    EXPECT_TRUE(run.ui.Messages().back().text.endsWith(
        u"'005')\nTBGRUPO CONTROLE 2005\nGrupos de Produtos: interrompida, 0 registros em "
        u"GRUPROD"_qs))
        << run.ui.Messages().back().text.toStdString();
}

TEST(FVerificaConversao, TextTheTargetCannotHoldAndImpossibleDatesAreCountedByARunAndACheck) {
    LegacyDatabase legacy;
    // A stray byte latin1 reads as a control character, and UTF-8 once stored as latin1.
    // And a birth date the calendar has no day for, which the legacy server let in.
    legacy.Execute({u"SET SESSION sql_mode = 'ALLOW_INVALID_DATES'"_qs,
                    u"INSERT INTO TBCLIENTES (CONTROLE, NOME, BAIRRO, CIDADE, ESTADO, DATA) VALUES "
                    u"(7, CONCAT('Jo', CONVERT(0x81 USING latin1), 'o'), "
                    u"CONVERT(0x53C3A3 USING latin1), 'Betim', 'MG', '2024-02-30')"_qs});
    ScratchTarget target;
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    // Each expected change gives a count, the value as read and the value kept: the stray
    // character is dropped from the name, the bairro text is repaired and the impossible date is
    // left empty.
    const std::map<QString, std::map<QString, ConversionTally::Change>> changes{
        {u"TBCLIENTES.BAIRRO"_qs,
         {{u"texto reparado"_qs, {1, u"S\u00C3\u00A3"_qs, u"S\u00E3"_qs, {}}}}},
        {u"TBCLIENTES.DATA"_qs, {{u"data invalida"_qs, {1, u"2024-02-30"_qs, QString(), {}}}}},
        {u"TBCLIENTES.NOME"_qs,
         {{u"caractere substituido"_qs, {1, u"Jo\u0081o"_qs, u"Joo"_qs, {}}}}},
    };
    // Compares count, example and kept only; the fourth member of Change is not checked.
    const auto expectChanges = [&](const ConversionTally& tally) {
        ASSERT_EQ(tally.Changes().size(), changes.size());
        for (const auto& [column, reasons] : changes)
            for (const auto& [reason, change] : reasons) {
                SCOPED_TRACE((column + u' ' + reason).toStdString());
                const ConversionTally::Change& noted = tally.Changes().at(column).at(reason);
                EXPECT_EQ(noted.count, change.count);
                EXPECT_EQ(noted.example, change.example);
                EXPECT_EQ(noted.kept, change.kept);
            }
    };

    TClassesConversaoController check(run.ui);
    // Changes alone do not count as problems, so the check answers true.
    EXPECT_TRUE(check.FVerificaConversao(Only(u"CLIENTES"), source, target.Database(),
                                         target.Transaction(), run.barra, run.info));
    expectChanges(check.Report().tables.at(0).tally);
    // The check lists each of them with its legacy row.
    EXPECT_EQ(CheckListing(check.Report()),
              u"Verificação concluída: nenhum registro impede a conversão.\n"
              u"Valores que a conversão mudaria:\n"
              u"TBCLIENTES CONTROLE 7, TBCLIENTES.NOME: 'Jo\u0081o' fica 'Joo' (caractere "
              u"substituido)\n"
              u"TBCLIENTES CONTROLE 7, TBCLIENTES.BAIRRO: 'S\u00C3\u00A3' fica 'S\u00E3' (texto "
              u"reparado)\n"
              u"TBCLIENTES CONTROLE 7, TBCLIENTES.DATA: '2024-02-30' fica '' (data invalida)"_qs);

    TClassesConversaoController controller(run.ui);
    EXPECT_TRUE(controller.FEfetuaConversao(Only(u"CLIENTES"), source, target.Database(),
                                            target.Transaction(), run.barra, run.info));
    // The run records the same three changes the check did.
    expectChanges(controller.Report().tables.at(0).tally);
    // The name is upper-cased once the bad character is gone, while the bairro keeps its case.
    EXPECT_EQ(target.Rows(u"SELECT NOME, BAIRRO FROM CLIENTE"_qs),
              (std::vector<QStringList>{{u"JOO"_qs, u"S\u00E3"_qs}}));
}

// Values a run keeps as they are, but that look odd, are listed under Valores a conferir and do
// not make the check fail.
TEST(FVerificaConversao, ListsWhatARunConvertsAsItIsButTheOperatorShouldLookAt) {
    LegacyDatabase legacy;
    legacy.Execute(
        {u"INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1, '3004.90.99'), (2, '2106.9')"_qs,
         u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, PRECOVENDA, PRECOCUSTO, CODNCM) VALUES "
         u"('41', 'A', '1e5', '2', '30049099'), "
         u"('42', 'B', '3', '99999999999999999999', '[2106] 90'), "
         u"('43', 'C', '12,50', '1.234,56', '3004.90.99')"_qs});
    ScratchTarget target;
    SourceConnection source(legacy.Parameters());
    Onlookers run;
    ParameterList params = Only(u"CLASSIFICACAOFISCAL");
    // Products are turned on beside the NCM table so that their NCM codes are checked as well.
    params.SetValue(u"PRODUTOS"_qs, u"S"_qs);

    TClassesConversaoController check(run.ui);
    EXPECT_TRUE(check.FVerificaConversao(params, source, target.Database(), target.Transaction(),
                                         run.barra, run.info));

    // Per the listing, an exponent, a price above one billion and two malformed NCM codes are
    // flagged, while 12,50 and 1.234,56 pass without comment.
    EXPECT_EQ(CheckListing(check.Report()),
              u"Verificação concluída: nenhum registro impede a conversão.\n"
              u"Valores a conferir:\n"
              u"TB_CODIGO_NCM CONTROLE 2, coluna NCM: '2106.9' (NCM fora do padrão)\n"
              u"TBESTOQUE CODIGO 41, coluna PRECOVENDA: '1e5' (número em notação exponencial)\n"
              u"TBESTOQUE CODIGO 42, coluna PRECOCUSTO: '99999999999999999999' (número acima de "
              u"1.000.000.000)\n"
              u"TBESTOQUE CODIGO 42, coluna CODNCM: '[2106] 90' (NCM fora do padrão)"_qs);
}
