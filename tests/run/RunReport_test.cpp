/*
 * Tests the JSON report and the operator's summary that TClassesConversaoController writes after
 * FEfetuaConversao. LoadPharmacy fills a legacy database with rows that exercise each count a
 * table entry can hold, and the run goes into a ScratchTarget. ReadReport parses the file, and
 * ExpectTables compares each table entry to a Table after taking out its timing. The cases cover a
 * full success, a failure that rolls back part of a table, a target connection lost mid-run, and
 * report paths that cannot be used. The first two cases repeat for every Reach that EveryReach
 * yields.
 */
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "support/BeforeEachRow.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// These values are longer than their target columns. The test expects client names kept to 60
// characters, group descriptions to 30 and product descriptions to 50.
const QString kLongGroup = u"Perfumaria e higiene pessoal diária"_qs;
const QString kLongProduct = u"Dipirona sódica 500 mg com 20 comprimidos revestidos 1"_qs;
const QString kLongName = u"Maria Aparecida dos Santos Oliveira Pereira da Silva Nogueira Costa"_qs;

// A legacy pharmacy with one of each thing a report counts: rows read, written and skipped
// for a reason, reference rows created, values cut.
void LoadPharmacy(const LegacyDatabase& legacy) {
    // 'Contagem'/'MG' and 'contagem'/'mg' must give one created city, CONTAGEM / MG, and client 14
    // has no city at all. NCM '30049099' is expected to clash with '3004.90.99' once dots are
    // dropped, so it is skipped. Product '  ' is skipped for its blank code, and '3401.11.90' is
    // absent from the classifications, so one is created. Group 1005 keeps only its last three
    // digits, 005.
    legacy.Execute({
        u"INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO) VALUES "
        u"(12, 'Ana', 'Contagem', 'MG'), (13, 'José', 'contagem', 'mg'), "
        u"(14, '"_qs +
            kLongName + u"', NULL, NULL)"_qs,
        u"INSERT INTO TBFORNECEDOR (CONTROLE, EMPRESA, CIDADE, ESTADO) VALUES "
        u"(7, 'Distribuidora Sul', 'Betim', 'MG')"_qs,
        u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Genéricos'), (6, '"_qs + kLongGroup +
            u"')"_qs,
        u"INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1, '3004.90.99'), (2, '30049099'), "
        u"(3, '2106.90.30')"_qs,
        u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, FABRICANTE, PRECOVENDA, CODNCM) VALUES "
        u"('42', 'Dipirona', 'Serra Azul', '12,50', '30049099'), "
        u"('43', 'Sabonete', 'Serra Azul', '3.5', '3401.11.90'), "
        u"('  ', 'Sem código', 'Aurora', '1', NULL), "
        u"('44', '"_qs +
            kLongProduct + u"', 'Aurora', '2', NULL)"_qs,
    });
}

// The shape of one "created" entry: the count equals the number of values, and the values keep the
// order they are given in.
QJsonObject Created(const QStringList& values) {
    return {{u"count"_qs, values.size()}, {u"values"_qs, QJsonArray::fromStringList(values)}};
}

// The shape of one "cut" entry for a single cut value: the original text as the example, and what
// the column kept.
QJsonObject Cut(const QString& example, const QString& kept) {
    return {{u"count"_qs, 1}, {u"example"_qs, example}, {u"kept"_qs, kept}};
}

// If the file cannot be opened, the expectation fails and names the file. The empty read then
// parses to an empty object, so the comparisons that follow fail instead of crashing.
QJsonObject ReadReport(const QString& file) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    return QJsonDocument::fromJson(in.readAll()).object();
}

// What a report says of one table, but its time, which a test cannot know.
struct Table {
    QString legacy{};
    QString target{};
    int read = 0;
    QJsonObject written{};
    QJsonObject skipped{};
    QJsonObject created{};
    QJsonObject cut{};
    QJsonObject changed{};
    QString status{};

    QJsonObject Json() const {
        return {{u"legacy_table"_qs, legacy},
                {u"target_table"_qs, target},
                {u"read"_qs, read},
                {u"written"_qs, written},
                {u"skipped"_qs, skipped},
                {u"created"_qs, created},
                {u"cut"_qs, cut},
                {u"changed"_qs, changed},
                {u"status"_qs, status}};
    }
};

// The report's tables are these, each with a number of seconds.
void ExpectTables(const QJsonObject& report, const std::vector<Table>& expected) {
    const QJsonArray tables = report.value(u"tables"_qs).toArray();
    // ASSERT stops the test here so the loop below never indexes past the report's array.
    ASSERT_EQ(tables.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QJsonObject table = tables[static_cast<qsizetype>(i)].toObject();
        // take removes "seconds" so the rest can be compared exactly. The default of -1 makes a
        // missing or non-numeric value fail the check.
        EXPECT_GE(table.take(u"seconds"_qs).toDouble(-1), 0.0);
        EXPECT_EQ(table, expected[i].Json()) << QJsonDocument(table).toJson().constData();
    }
}

// Builds a selection with only the given keys, each set to "S". No bare keys are added, unlike
// RunParameters.
ParameterList Ticked(std::initializer_list<const char16_t*> keys) {
    ParameterList params;
    for (const char16_t* key : keys)
        params.SetValue(QString::fromUtf16(key), u"S"_qs);
    return params;
}

// The Reach parameter is passed to each ScratchTarget, so every test here runs once per reach.
class RunReportReached : public ::testing::TestWithParam<Reach> {};

} // namespace

TEST_P(RunReportReached, AccountsForEveryRowReadWrittenSkippedCreatedAndCut) {
    LegacyDatabase legacy;
    LoadPharmacy(legacy);
    ScratchTarget target(GetParam());
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
    const QString file = folder.filePath(u"relatorio.json"_qs);
    TClassesConversaoController controller(ui);
    controller.SetReportFile(file);

    // One second is subtracted because the report's ISO times may drop fractions of a second. A
    // start stamped in the same second as this moment could otherwise compare as earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // On failure the last message shown to the operator is printed, since it carries the run's
    // reason.
    ASSERT_TRUE(controller.FEfetuaConversao(Ticked({u"CLIENTES", u"FORNECEDORES", u"GRUPOSPRODUTOS",
                                                    u"CLASSIFICACAOFISCAL", u"PRODUTOS"}),
                                            source, target.Database(), target.Transaction(), barra,
                                            info))
        << ui.Messages().back().text.toStdString();

    const QJsonObject report = ReadReport(file);
    // Entries follow the run's fixed table order, and it matches the order ticked here. Products
    // write 3 rows to each of three tables: 4 read minus the one with a blank code.
    ExpectTables(report,
                 {{.legacy = u"TBCLIENTES"_qs,
                   .target = u"CLIENTE"_qs,
                   .read = 3,
                   .written = {{u"CLIENTE"_qs, 3}},
                   .created = {{u"CIDADES"_qs, Created({u"CONTAGEM / MG"_qs})}},
                   .cut = {{u"CLIENTE.NOME"_qs, Cut(kLongName, kLongName.left(60))}},
                   .status = u"ok"_qs},
                  {.legacy = u"TBFORNECEDOR"_qs,
                   .target = u"FORNECE"_qs,
                   .read = 1,
                   .written = {{u"FORNECE"_qs, 1}},
                   .created = {{u"CIDADES"_qs, Created({u"BETIM / MG"_qs})}},
                   .status = u"ok"_qs},
                  {.legacy = u"TBGRUPO"_qs,
                   .target = u"GRUPROD"_qs,
                   .read = 2,
                   .written = {{u"GRUPROD"_qs, 2}},
                   .cut = {{u"GRUPROD.CODGRUPO"_qs, Cut(u"1005"_qs, u"005"_qs)},
                           {u"GRUPROD.DESCRICAO"_qs, Cut(kLongGroup, kLongGroup.left(30))}},
                   .status = u"ok"_qs},
                  {.legacy = u"TB_CODIGO_NCM"_qs,
                   .target = u"CLASFISC"_qs,
                   .read = 3,
                   .written = {{u"CLASFISC"_qs, 2}},
                   .skipped = {{u"classificação já existente"_qs, 1}},
                   .status = u"ok"_qs},
                  {.legacy = u"TBESTOQUE"_qs,
                   .target = u"PRODUTO"_qs,
                   .read = 4,
                   .written = {{u"PRODUTO"_qs, 3}, {u"COMPPROD"_qs, 3}, {u"PRODUTODETALHE"_qs, 3}},
                   .skipped = {{u"código em branco"_qs, 1}},
                   .created = {{u"CADFABR"_qs, Created({u"Serra Azul"_qs, u"Aurora"_qs})},
                               {u"CLASFISC"_qs, Created({u"34011190"_qs})}},
                   .cut = {{u"PRODUTO.DESCRICAO"_qs, Cut(kLongProduct, kLongProduct.left(50))}},
                   .status = u"ok"_qs}});

    EXPECT_EQ(report.value(u"target"_qs).toString(), target.DatabaseName());
    // The source is described by its database name, and the expectation that follows requires that
    // no password is written into the report.
    EXPECT_EQ(report.value(u"source"_qs).toObject().value(u"database"_qs).toString(),
              legacy.Name());
    EXPECT_FALSE(report.value(u"source"_qs).toObject().contains(u"password"_qs));
    // No backup file was set and the run succeeded, so both keys hold JSON null rather than being
    // absent.
    EXPECT_TRUE(report.value(u"backup"_qs).isNull());
    EXPECT_TRUE(report.value(u"error"_qs).isNull());
    const QDateTime start =
        QDateTime::fromString(report.value(u"start"_qs).toString(), Qt::ISODate);
    const QDateTime end = QDateTime::fromString(report.value(u"end"_qs).toString(), Qt::ISODate);
    EXPECT_LE(before, start);
    EXPECT_LE(start, end);
    EXPECT_LE(end, QDateTime::currentDateTime().addSecs(1));

    // The operator reads the same counts under the described message.
    EXPECT_EQ(ui.Messages().back().text, u"Conversão concluída com sucesso!"_qs);
    // The details are a single string with one line per table in run order, ending with the
    // report's path. Its counts match the JSON entries above.
    EXPECT_EQ(
        ui.OutcomeDetails(),
        QStringList{u"Clientes (convertida): 3 lidos; gravados 3 em CLIENTE; criados 1 em "
                    u"CIDADES; 1 valores cortados\n"
                    u"Fornecedores (convertida): 1 lidos; gravados 1 em FORNECE; criados 1 em "
                    u"CIDADES\n"
                    u"Grupos de Produtos (convertida): 2 lidos; gravados 2 em GRUPROD; 2 valores "
                    u"cortados\n"
                    u"Classificação Fiscal (convertida): 3 lidos; gravados 2 em CLASFISC; 1 "
                    u"ignorados (classificação já existente: 1)\n"
                    u"Produtos (convertida): 4 lidos; gravados 3 em PRODUTO, 3 em COMPPROD, 3 em "
                    u"PRODUTODETALHE; 1 ignorados (código em branco: 1); criados 2 em CADFABR, 1 "
                    u"em CLASFISC; 1 valores cortados\n"
                    u"Relatório: "_qs +
                    file});
}

// Through a server, the backup comes over the connection as well.
TEST_P(RunReportReached, AFailedRunTellsWhatEachTableHoldsAfterTheRollbackAndWhy) {
    LegacyDatabase legacy;
    // The client converts first and stays committed. The duplicated group code makes the group
    // table fail, so products never start.
    legacy.Execute({u"INSERT INTO TBCLIENTES (CONTROLE, NOME) VALUES (12, 'Ana')"_qs,
                    // Codes keep their last three digits: both groups become 005.
                    u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (2005, 'Dois')"_qs,
                    u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO) VALUES ('1', 'Dipirona')"_qs});
    ScratchTarget target(GetParam());
    // A row already in GRUPROD gives the emptying something to remove. The report then shows 0
    // written, because the two new rows were undone.
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
    const QString file = folder.filePath(u"relatorio.json"_qs);
    const QString backup = folder.filePath(u"copia.fbk"_qs);
    TClassesConversaoController controller(ui);
    controller.SetReportFile(file);
    // With a backup file set, its path is expected in the report's "backup" key and in the error
    // message.
    controller.SetBackupFile(backup);

    ASSERT_FALSE(controller.FEfetuaConversao(Ticked({u"CLIENTES", u"GRUPOSPRODUTOS", u"PRODUTOS"}),
                                             source, target.Database(), target.Transaction(), barra,
                                             info));

    const QJsonObject report = ReadReport(file);
    // The interrupted table still reports what it read and cut. The table after it has status "not
    // run", with zero reads and empty objects.
    ExpectTables(report,
                 {{.legacy = u"TBCLIENTES"_qs,
                   .target = u"CLIENTE"_qs,
                   .read = 1,
                   .written = {{u"CLIENTE"_qs, 1}},
                   .status = u"ok"_qs},
                  // The emptying was committed, the rows written after it were rolled back.
                  {.legacy = u"TBGRUPO"_qs,
                   .target = u"GRUPROD"_qs,
                   .read = 2,
                   .written = {{u"GRUPROD"_qs, 0}},
                   .cut = {{u"GRUPROD.CODGRUPO"_qs, QJsonObject{{u"count"_qs, 2},
                                                                {u"example"_qs, u"1005"_qs},
                                                                {u"kept"_qs, u"005"_qs}}}},
                   .status = u"failed"_qs},
                  {.legacy = u"TBESTOQUE"_qs, .target = u"PRODUTO"_qs, .status = u"not run"_qs}});
    EXPECT_EQ(report.value(u"backup"_qs).toString(), backup);
    const QString error = report.value(u"error"_qs).toString();
    // The error is expected to hold the target's own constraint text, followed by a final line
    // naming the repeated code and both legacy keys behind it.
    EXPECT_TRUE(error.contains(u"PK_GRUPROD"_qs)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(u"\nCódigo 005 repetido: TBGRUPO CONTROLE 1005 e 2005"_qs))
        << error.toStdString();

    EXPECT_EQ(ui.Messages().back().kind, RecordingUserInterface::Kind::Error);
    // Each table's state is told once, in the details, not again in the message.
    EXPECT_TRUE(ui.Messages().back().text.startsWith(
        u"Ocorreu um erro durante a conversão! Motivo: "_qs + error + u"\nCópia de segurança: "_qs +
        backup + u"\nHá 1 cópia de segurança deste banco em "_qs))
        << ui.Messages().back().text.toStdString();
    EXPECT_EQ(ui.OutcomeDetails(),
              QStringList{u"Clientes (convertida): 1 lidos; gravados 1 em CLIENTE\n"
                          u"Grupos de Produtos (interrompida): 2 lidos; gravados 0 em GRUPROD; 2 "
                          u"valores cortados\n"
                          u"Produtos: não tocada\n"
                          u"Relatório: "_qs +
                          file});
}

// Instantiates the parameterised report tests once for each value EveryReach returns, named by
// ReachName.
INSTANTIATE_TEST_SUITE_P(Reaches, RunReportReached, EveryReach(), ReachName);

// This test uses the default ScratchTarget, so it runs against a single reach only.
TEST(RunReport, AFailedRunCountsOnlyTheReferenceRowsTheRollbackLeft) {
    LegacyDatabase legacy;
    // The first product creates its manufacturer, which is committed at once, and its
    // classification, which is not; the second fails on its price.
    legacy.Execute({u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, FABRICANTE, PRECOVENDA, CODNCM) "
                    u"VALUES ('1', 'Dipirona', 'Serra Azul', '1', '30049099'), "
                    u"('2', 'Sabonete', 'Serra Azul', 'abc', '34011190')"_qs});
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
    const QString file = folder.filePath(u"relatorio.json"_qs);
    TClassesConversaoController controller(ui);
    controller.SetReportFile(file);

    ASSERT_FALSE(controller.FEfetuaConversao(Ticked({u"PRODUTOS"}), source, target.Database(),
                                             target.Transaction(), barra, info));

    // The manufacturer survives with the first five-digit code, 00001, while the classification
    // created with it is rolled back.
    EXPECT_EQ(target.Rows(u"SELECT CODFABRIC, DESCRICAO FROM CADFABR"_qs),
              (std::vector<QStringList>{{u"00001"_qs, u"Serra Azul"_qs}}));
    EXPECT_TRUE(target.Rows(u"SELECT CODCLASFIS FROM CLASFISC"_qs).empty());
    const QJsonObject table = ReadReport(file).value(u"tables"_qs).toArray().first().toObject();
    // The report counts only what remained after the rollback: the manufacturer, but not the
    // classification.
    EXPECT_EQ(table.value(u"created"_qs).toObject(),
              (QJsonObject{{u"CADFABR"_qs, Created({u"Serra Azul"_qs})}}));
    EXPECT_EQ(table.value(u"written"_qs).toObject(),
              (QJsonObject{{u"PRODUTO"_qs, 0}, {u"COMPPROD"_qs, 0}, {u"PRODUTODETALHE"_qs, 0}}));
    // The target still answered after the failure, so nothing is marked as uncounted.
    EXPECT_FALSE(table.contains(u"uncounted"_qs));
}

TEST(RunReport, ATargetLostInTheMiddleKeepsTheCountsOfTheTablesItKeptAndSaysWhichAreUnknown) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBCLIENTES (CONTROLE, NOME) VALUES (1, 'Ana'), (2, 'Bia')"_qs,
                    u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO) VALUES ('1', 'A'), ('2', 'B')"_qs});
    ScratchTarget target;
    RecordingUserInterface ui;
    // As the second product starts, the target's server shuts the run's connection down.
    int rows = 0;
    // The hook runs before every row of every table. Calls 1 and 2 are the two clients, 3 is the
    // first product and 4 the second. The DELETE on the monitoring table ends every attachment
    // except the test's own, which includes the run's.
    BeforeEachRow shuttingDown(ui, [&] {
        if (++rows == 4)
            target.Execute(
                {u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"_qs});
    });
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
    const QString file = folder.filePath(u"relatorio.json"_qs);
    TClassesConversaoController controller(shuttingDown);
    controller.SetReportFile(file);

    ASSERT_FALSE(controller.FEfetuaConversao(Ticked({u"CLIENTES", u"PRODUTOS"}), source,
                                             target.Database(), target.Transaction(), barra, info));

    // Clients were committed before products started, so both rows outlive the lost connection.
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*) FROM CLIENTE"_qs),
              (std::vector<QStringList>{{u"2"_qs}}));
    const QJsonArray tables = ReadReport(file).value(u"tables"_qs).toArray();
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].toObject().value(u"written"_qs).toObject(),
              (QJsonObject{{u"CLIENTE"_qs, 2}}));
    EXPECT_EQ(tables[0].toObject().value(u"status"_qs).toString(), u"ok"_qs);
    // Only the table that was running when the connection dropped carries "uncounted", and it
    // holds the reason its counts could not be taken.
    EXPECT_FALSE(tables[0].toObject().contains(u"uncounted"_qs));
    const QJsonObject products = tables[1].toObject();
    EXPECT_EQ(products.value(u"status"_qs).toString(), u"failed"_qs);
    EXPECT_FALSE(products.value(u"uncounted"_qs).toString().isEmpty());
    // The operator reads what happened, and no row is blamed for it.
    const QString shown = ui.Messages().back().text;
    EXPECT_TRUE(shown.startsWith(
        u"Ocorreu um erro durante a conversão! Motivo: O servidor do banco de destino parou de "
        u"responder ou encerrou a conexão: o que não estava gravado foi desfeito por ele\n"_qs))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"TBESTOQUE"_qs)) << shown.toStdString();
    const QStringList lines = ui.OutcomeDetails().back().split(u'\n');
    // Three lines are expected: clients, products, and the line about the report.
    ASSERT_EQ(lines.size(), 3) << ui.OutcomeDetails().back().toStdString();
    EXPECT_EQ(lines[0], u"Clientes (convertida): 2 lidos; gravados 2 em CLIENTE"_qs);
    EXPECT_TRUE(
        lines[1].startsWith(u"Produtos (interrompida): "_qs) &&
        lines[1].endsWith(u"; o que ficou no destino não pôde ser contado: O servidor do banco "
                          u"de destino parou de responder ou encerrou a conexão: o que não estava "
                          u"gravado foi desfeito por ele"_qs))
        << lines[1].toStdString();
}

// No table is ticked and the source has no parameters, so the run does nothing. It only has to try
// to write a report into a folder that does not exist.
TEST(RunReport, AReportThatCannotBeWrittenIsSaidInsteadOfItsPath) {
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source;
    RecordingGauge barra;
    RecordingLabel info;
    TClassesConversaoController controller(ui);
    controller.SetReportFile(u"/nao/existe/relatorio.json"_qs);

    // The conversion itself went well and stays a success.
    EXPECT_TRUE(controller.FEfetuaConversao(ParameterList(), source, target.Database(),
                                            target.Transaction(), barra, info));
    // The single detail line states the write failure with its reason, in place of the
    // "Relatório:" line.
    ASSERT_EQ(ui.OutcomeDetails().size(), 1);
    EXPECT_TRUE(ui.OutcomeDetails().front().startsWith(
        u"Não foi possível gravar o relatório em '/nao/existe/relatorio.json': "_qs))
        << ui.OutcomeDetails().front().toStdString();
    EXPECT_FALSE(QFile::exists(u"/nao/existe/relatorio.json"_qs));
}

TEST(RunReport, AReportNeverTakesTheNameOfAnExistingFile) {
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source;
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
    // The name is taken by a file written beforehand, which stands in for an earlier run's report.
    const QString file = folder.filePath(u"target.fb.2026-03-07-090502.json"_qs);
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("{\"backup\": \"a de ontem\"}");
    }
    TClassesConversaoController controller(ui);
    controller.SetReportFile(file);

    EXPECT_TRUE(controller.FEfetuaConversao(ParameterList(), source, target.Database(),
                                            target.Transaction(), barra, info));
    // The run still succeeds; the only detail is that the file already exists.
    EXPECT_EQ(ui.OutcomeDetails(), QStringList{u"Não foi possível gravar o relatório em '"_qs +
                                               file + u"': o arquivo já existe"_qs});
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"backup\": \"a de ontem\"}"));
    // Listing with QDir::Hidden as well makes sure no temporary or alternative file was left
    // beside the old report.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"target.fb.2026-03-07-090502.json"_qs});
}
