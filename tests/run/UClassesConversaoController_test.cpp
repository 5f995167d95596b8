/*
 * Tests how FEfetuaConversao, and FVerificaConversao once, drive a conversion from a legacy
 * database into a ScratchTarget. Each test checks the returned flag, the messages recorded by
 * RecordingUserInterface, the gauge and caption history, and the target's rows. The cases cover an
 * empty selection and transaction handling, the fixed table order, source and backup failures that
 * must stop before anything is emptied, and warnings summed into one closing message. They also
 * cover cancellations requested before a run, before a table or as a table ends, and an exception
 * from outside the database layer. Tests that request an interruption clear it right after the run
 * so later tests start clean.
 */
#include "db/SourceConnection.h"
#include "db/TargetQuery.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "support/BeforeEachRow.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/Interruption.h"
#include "ui/RecordingUi.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vorlanda;

TEST(FEfetuaConversao, NothingTickedStillCommitsTheOpenTransactionAndReportsSuccess) {
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source;
    RecordingGauge barra;
    RecordingLabel info;
    // The gauge starts at 40 so the test can show the run leaves it at 0.
    barra.SetProgress(40);

    // Work done in the transaction "Abrir" started is committed by the run.
    target.Transaction().StartTransaction();
    TargetQuery query(target.Database());
    query.SetSQL(QStringLiteral("INSERT INTO GRUPROD (CODGRUPO) VALUES ('001')"));
    query.ExecSQL();

    ParameterList params;
    params.Add(QStringLiteral("CLIENTES"));
    // Lowercase "s" does not tick the box. The run converts nothing, as the untouched source at
    // the end of the test shows.
    params.SetValue(QStringLiteral("CLIENTES"), QStringLiteral("s"));
    TClassesConversaoController controller(ui);
    EXPECT_TRUE(controller.FEfetuaConversao(params, source, target.Database(), target.Transaction(),
                                            barra, info));

    EXPECT_FALSE(target.Transaction().InTransaction());
    // The insert made before the run is still there, so the open transaction was committed rather
    // than rolled back.
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODGRUPO FROM GRUPROD")).size(), 1u);
    EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                 {RecordingUserInterface::Kind::Information,
                                  QStringLiteral("Conversão concluída com sucesso!")}}));
    EXPECT_EQ(barra.Progress(), 0);
    EXPECT_FALSE(source.Connected()); // nothing ticked: the source is never opened
}

TEST(FEfetuaConversao, StartsATransactionWhenNoneIsInProgress) {
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source;
    RecordingGauge barra;
    RecordingLabel info;
    TClassesConversaoController controller(ui);
    EXPECT_TRUE(controller.FEfetuaConversao(ParameterList(), source, target.Database(),
                                            target.Transaction(), barra, info));
    EXPECT_FALSE(target.Transaction().InTransaction());
    // With nothing to convert, the gauge only receives two resets to 0 and no progress in between.
    EXPECT_EQ(barra.History(), (QStringList{u"progress=0"_qs, u"progress=0"_qs}));
}

namespace {

// The Reach parameter is passed to ScratchTarget, and the suite is instantiated once per value of
// EveryReach.
class FEfetuaConversaoReached : public ::testing::TestWithParam<Reach> {};

} // namespace

TEST_P(FEfetuaConversaoReached, AllFiveTablesRunInTheirFixedOrderAgainstOneLegacyDatabase) {
    LegacyDatabase legacy;
    legacy.Execute({
        u"INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO) VALUES (1, 'Ana', 'Contagem', 'MG')"_qs,
        u"INSERT INTO TBFORNECEDOR (CONTROLE, EMPRESA, CIDADE, ESTADO) VALUES "
        u"(7, 'Distribuidora Sul', 'Betim', 'MG')"_qs,
        u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (3, 'Genéricos')"_qs,
        u"INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (12, '3004.90.99')"_qs,
        u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, GRUPO, FABRICANTE, PRECOVENDA, CODNCM) VALUES "
        u"('42', 'Dipirona 500mg', 3, 'Laboratório Serra Azul', '12,50', '30049099'), "
        u"('43', 'Sabonete', 3, 'Laboratório Serra Azul', '3.5', '34011190')"_qs,
    });
    ScratchTarget target(GetParam());
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    ParameterList params;
    // Ticked in the window's order of boxes; the run keeps its own order.
    for (const char16_t* key :
         {u"PRODUTOS", u"CLASSIFICACAOFISCAL", u"GRUPOSPRODUTOS", u"FORNECEDORES", u"CLIENTES"})
        params.SetValue(QString::fromUtf16(key), QStringLiteral("S"));

    EXPECT_TRUE(TClassesConversaoController(ui).FEfetuaConversao(
        params, source, target.Database(), target.Transaction(), barra, info));

    EXPECT_EQ(ui.Messages().back().text, QStringLiteral("Conversão concluída com sucesso!"));
    QStringList tables;
    // Each table's caption reads "Convertendo <table> - ... Registro n de N". Keeping only the
    // first row's caption, then the text before " - ", yields one name per table. Every table has
    // one row except products, which has two.
    for (const QString& caption : info.Captions())
        if (caption.endsWith(QStringLiteral("Registro 1 de 1")) ||
            caption.endsWith(QStringLiteral("Registro 1 de 2")))
            tables.append(caption.section(QStringLiteral(" - "), 0, 0));
    EXPECT_EQ(tables,
              (QStringList{u"Convertendo Clientes"_qs, u"Convertendo Fornecedores"_qs,
                           u"Convertendo Grupos de produtos"_qs,
                           u"Convertendo Classificacao Fiscal"_qs, u"Convertendo Produtos"_qs}));
    // The client code is padded to eight digits and the name upper-cased. The city gets the first
    // code, 00001.
    EXPECT_EQ(target.Rows(u"SELECT CODCLIENTE, NOME, CODCIDADE FROM CLIENTE"_qs),
              (std::vector<QStringList>{{u"00000001"_qs, u"ANA"_qs, u"00001"_qs}}));
    // Cities are numbered in the order they are created: Contagem from the client, then Betim from
    // the supplier.
    EXPECT_EQ(
        target.Rows(u"SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY 1"_qs),
        (std::vector<QStringList>{{u"00001"_qs, u"CONTAGEM"_qs}, {u"00002"_qs, u"BETIM"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*) FROM FORNECE"_qs),
              (std::vector<QStringList>{{u"1"_qs}}));
    // Legacy group 3 becomes 003, and its description keeps its case and accents.
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"003"_qs, u"Genéricos"_qs}}));
    // The first product finds the classification converted just before it; the second
    // creates the one it lacks.
    EXPECT_EQ(
        target.Rows(u"SELECT CODCLASFIS, CODIGONCM FROM CLASFISC ORDER BY 1"_qs),
        (std::vector<QStringList>{{u"0012"_qs, u"30049099"_qs}, {u"0013"_qs, u"34011190"_qs}}));
    // '12,50' is read with a comma decimal and stored as 12.5. Both products share manufacturer
    // 00001, because the same name creates only one.
    EXPECT_EQ(
        target.Rows(u"SELECT CODPROD, CODGRUPO, CODFABRIC, CODCLASFIS, PRECO FROM PRODUTO "
                    u"ORDER BY 1"_qs),
        (std::vector<QStringList>{{u"000042"_qs, u"003"_qs, u"00001"_qs, u"0012"_qs, u"12.5"_qs},
                                  {u"000043"_qs, u"003"_qs, u"00001"_qs, u"0013"_qs, u"3.5"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*) FROM COMPPROD"_qs),
              (std::vector<QStringList>{{u"2"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*) FROM PRODUTODETALHE"_qs),
              (std::vector<QStringList>{{u"2"_qs}}));
}

INSTANTIATE_TEST_SUITE_P(Reaches, FEfetuaConversaoReached, EveryReach(), ReachName);

TEST(FEfetuaConversao, ASourceThatCannotBeReadFailsTheRunBeforeAnythingIsEmptied) {
    // Each case breaks the source in one way: an unreachable server, an absent database, a dropped
    // column or a dropped table. Breakages add up from case to case, which leaves the earlier
    // cases unaffected.
    struct Case {
        const char* what;
        QStringList breakage;    // statements on the legacy database
        SourceParameters source; // where the run looks for it
    };
    LegacyDatabase legacy;
    SourceParameters elsewhere = legacy.Parameters();
    elsewhere.socket = QStringLiteral("/nonexistent/mysqld.sock");
    SourceParameters missing = legacy.Parameters();
    missing.database = legacy.Name() + QStringLiteral("_missing");
    const Case cases[] = {
        {"no server", {}, elsewhere},
        {"no such database", {}, missing},
        {"a missing column",
         {u"ALTER TABLE TB_CODIGO_NCM DROP COLUMN NCM"_qs},
         legacy.Parameters()},
        {"a missing table", {u"DROP TABLE TB_CODIGO_NCM"_qs}, legacy.Parameters()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        legacy.Execute(c.breakage);
        // Each case gets a fresh target with one old row in each table the run would empty, so any
        // emptying would show.
        ScratchTarget target;
        target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')"_qs,
                        u"INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0001', '1')"_qs});
        RecordingUserInterface ui;
        SourceConnection source(c.source);
        RecordingGauge barra;
        RecordingLabel info;
        ParameterList params;
        params.SetValue(u"GRUPOSPRODUTOS"_qs, u"S"_qs);
        params.SetValue(u"CLASSIFICACAOFISCAL"_qs, u"S"_qs);

        EXPECT_FALSE(TClassesConversaoController(ui).FEfetuaConversao(
            params, source, target.Database(), target.Transaction(), barra, info));

        // Exactly one error message is expected, and no caption was ever set, so no table's
        // conversion began.
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].kind, RecordingUserInterface::Kind::Error);
        EXPECT_TRUE(
            ui.Messages()[0].text.startsWith(u"Ocorreu um erro durante a conversão! Motivo: "_qs))
            << ui.Messages()[0].text.toStdString();
        EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD"_qs),
                  (std::vector<QStringList>{{u"900"_qs}}));
        EXPECT_EQ(target.Rows(u"SELECT CODCLASFIS FROM CLASFISC"_qs),
                  (std::vector<QStringList>{{u"0001"_qs}}));
        // Only the unreachable-server case has its wording checked; the other reasons come from
        // the source.
        if (c.source.socket == elsewhere.socket)
            EXPECT_TRUE(ui.Messages()[0].text.startsWith(
                u"Ocorreu um erro durante a conversão! Motivo: O servidor do banco de origem não "
                u"pôde ser alcançado"_qs))
                << ui.Messages()[0].text.toStdString();
        EXPECT_TRUE(info.Captions().isEmpty());
    }
}

TEST(FEfetuaConversao, ABackupThatFailsEndsTheRunBeforeAnythingIsEmptied) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Novo')"_qs});
    ScratchTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')"_qs});
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    ParameterList params;
    params.SetValue(u"GRUPOSPRODUTOS"_qs, u"S"_qs);
    TClassesConversaoController controller(ui);
    // The backup folder does not exist, so the backup fails before any table is touched.
    controller.SetBackupFile(u"/nonexistent/folder/target.fb.fbk"_qs);

    EXPECT_FALSE(controller.FEfetuaConversao(params, source, target.Database(),
                                             target.Transaction(), barra, info));

    ASSERT_EQ(ui.Messages().size(), 1u);
    // The message joins the backup failure and its system reason, followed by the state of each
    // ticked table.
    EXPECT_EQ(ui.Messages()[0].text,
              u"Ocorreu um erro durante a conversão! Motivo: A cópia de segurança não foi feita e "
              u"nada foi apagado: Não foi possível criar a cópia de segurança em "
              u"'/nonexistent/folder/target.fb.fbk': No such file or directory\nGrupos de "
              u"Produtos: não tocada"_qs);
    EXPECT_EQ(controller.BackupMade(), QString());
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"900"_qs, u"velho"_qs}}));
}

TEST(FEfetuaConversao, EachWarningIsShownOnceAndTheRunEndsWithTheirSummaryNotSuccess) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBESTOQUE (CODIGO, FABRICANTE) VALUES "
                    u"('1', 'Alfa'), ('2', 'Beta'), ('3', 'Alfa')"_qs});
    ScratchTarget target;
    // A code the column allows but no new code can follow.
    target.Execute({u"INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('ZZZ', 'Velho')"_qs});
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    ParameterList params;
    params.SetValue(u"PRODUTOS"_qs, u"S"_qs);
    TClassesConversaoController controller(ui);

    EXPECT_TRUE(controller.FEfetuaConversao(params, source, target.Database(), target.Transaction(),
                                            barra, info));

    using Kind = RecordingUserInterface::Kind;
    // Only the first occurrence opens a warning, with "\r" before its reason. The closing summary
    // counts all three and groups them by text as "(3 registros)".
    EXPECT_EQ(
        ui.Messages(),
        (std::vector<RecordingUserInterface::Message>{
            {Kind::Warning,
             u"Erro ao converter Fabricante. Motivo: \r'ZZZ' não é um valor inteiro válido"_qs},
            {Kind::Warning, u"Conversão concluída com avisos!\n3 avisos:\n"
                            u"- Erro ao converter Fabricante. Motivo: 'ZZZ' não é um valor inteiro "
                            u"válido (3 registros)"_qs}}));
    EXPECT_EQ(controller.WarningCount(), 3);
    EXPECT_EQ(target.Rows(u"SELECT CODPROD, CODFABRIC FROM PRODUTO ORDER BY 1"_qs),
              (std::vector<QStringList>{
                  {u"000001"_qs, u""_qs}, {u"000002"_qs, u""_qs}, {u"000003"_qs, u""_qs}}));

    // The next run without warnings is a plain success again.
    target.Execute({u"DELETE FROM CADFABR"_qs});
    ui.Clear();
    EXPECT_TRUE(controller.FEfetuaConversao(params, source, target.Database(), target.Transaction(),
                                            barra, info));
    EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                 {Kind::Information, u"Conversão concluída com sucesso!"_qs}}));
    EXPECT_EQ(controller.WarningCount(), 0);
}

TEST(FEfetuaConversao, ACancelThatComesOnceEveryTableIsKeptEndsAsTheSuccessItIs) {
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source;
    RecordingGauge barra;
    RecordingLabel info;
    target.Transaction().StartTransaction();
    TargetQuery query(target.Database());
    query.SetSQL(u"INSERT INTO GRUPROD (CODGRUPO) VALUES ('001')"_qs);
    query.ExecSQL();

    // Nothing is ticked, so the cancel finds no table left to run and the run still counts as a
    // success. The insert made before it is committed.
    RequestInterruption(u"Conversão interrompida"); // as the last row is done
    const bool converted = TClassesConversaoController(ui).FEfetuaConversao(
        ParameterList(), source, target.Database(), target.Transaction(), barra, info);
    ClearInterruption();

    EXPECT_TRUE(converted);
    EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                 {RecordingUserInterface::Kind::Information,
                                  u"Conversão concluída com sucesso!\nO cancelamento chegou "
                                  u"quando todas as tabelas já estavam convertidas."_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"001"_qs}})); // kept, as a success keeps it
}

TEST(FEfetuaConversao, AnInterruptionBeforeATableLeavesItUntouched) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'A')"_qs});
    ScratchTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')"_qs});
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    ParameterList params;
    params.SetValue(u"GRUPOSPRODUTOS"_qs, u"S"_qs);

    // The cancel comes before the only ticked table starts, so the run fails with a Cancellation
    // message and GRUPROD keeps its old row.
    RequestInterruption(u"Conversão interrompida");
    const bool converted = TClassesConversaoController(ui).FEfetuaConversao(
        params, source, target.Database(), target.Transaction(), barra, info);
    ClearInterruption();

    EXPECT_FALSE(converted);
    EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                 {RecordingUserInterface::Kind::Cancellation,
                                  u"Conversão interrompida\nGrupos de Produtos: não tocada"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"900"_qs}}));
}

namespace {

// Asks for an interruption the moment the named table's conversion clears its caption after
// its last row: the latest moment a cancel can arrive while that table is still the run's.
class InterruptingLabel final : public Label {
public:
    explicit InterruptingLabel(QString caption) : caption_(std::move(caption)) {}
    QString Caption() const override { return shown_; }
    void SetCaption(const QString& text) override {
        if (text.isEmpty() && shown_.startsWith(caption_))
            RequestInterruption(u"Conversão cancelada pelo operador");
        shown_ = text;
    }

private:
    QString caption_;
    QString shown_;
};

} // namespace

TEST(FEfetuaConversao, ACancelAsATableEndsKeepsThatTableConverted) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBCLIENTES (CONTROLE, NOME) VALUES (1, 'Ana'), (2, 'Bia')"_qs,
                    u"INSERT INTO TBFORNECEDOR (CONTROLE, EMPRESA) VALUES (7, 'Sul')"_qs});
    struct Case {
        const char* when;
        const char16_t* caption; // of the table the cancel arrives at the end of
        QString message;
        std::vector<TableReport::Status> statuses;
        QStringList suppliers;
    };
    // Cancelling after clients leaves suppliers not run and their old row in place; the result is
    // false and the report holds the cancel text. Cancelling after suppliers gives a success with
    // an empty report error.
    const Case cases[] = {
        {"after a table in the middle",
         u"Convertendo Clientes",
         u"Conversão cancelada pelo operador\nClientes: convertida, 2 registros em CLIENTE\n"
         u"Fornecedores: não tocada"_qs,
         {TableReport::Status::Ok, TableReport::Status::NotRun},
         {u"000900"_qs}},
        // Nothing was left to cancel.
        {"after the last table",
         u"Convertendo Fornecedores",
         u"Conversão concluída com sucesso!\nO cancelamento chegou quando todas as tabelas já "
         u"estavam convertidas."_qs,
         {TableReport::Status::Ok, TableReport::Status::Ok},
         {u"000007"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ScratchTarget target;
        target.Execute({u"INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000050', 'VELHO')"_qs,
                        u"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000900', 'VELHO')"_qs});
        RecordingUserInterface ui;
        SourceConnection source(legacy.Parameters());
        RecordingGauge barra;
        InterruptingLabel info(QString::fromUtf16(c.caption));
        ParameterList params;
        params.SetValue(u"CLIENTES"_qs, u"S"_qs);
        params.SetValue(u"FORNECEDORES"_qs, u"S"_qs);
        TClassesConversaoController controller(ui);

        const bool converted = controller.FEfetuaConversao(params, source, target.Database(),
                                                           target.Transaction(), barra, info);
        ClearInterruption();

        // The last table's status decides the outcome: if it was kept, the run is a success.
        const bool keptAll = c.statuses.back() == TableReport::Status::Ok;
        EXPECT_EQ(converted, keptAll);
        EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                     {keptAll ? RecordingUserInterface::Kind::Information
                                              : RecordingUserInterface::Kind::Cancellation,
                                      c.message}}));
        // In both cases the old client 00000050 is gone and only the two converted rows remain,
        // because the clients table finished before the cancel arrived.
        EXPECT_EQ(
            target.Rows(u"SELECT CODCLIENTE, NOME FROM CLIENTE ORDER BY 1"_qs),
            (std::vector<QStringList>{{u"00000001"_qs, u"ANA"_qs}, {u"00000002"_qs, u"BIA"_qs}}));
        std::vector<QStringList> suppliers;
        for (const QString& code : c.suppliers)
            suppliers.push_back({code});
        EXPECT_EQ(target.Rows(u"SELECT CODFORNEC FROM FORNECE"_qs), suppliers);
        std::vector<TableReport::Status> statuses;
        for (const TableReport& table : controller.Report().tables)
            statuses.push_back(table.status);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(controller.Report().error,
                  keptAll ? QString() : u"Conversão cancelada pelo operador"_qs);
    }
}

TEST(FEfetuaConversao, AnExceptionThatIsNoErrorLeavesNothingOfTheTableForALaterCommit) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'A'), (2, 'B')"_qs});
    ScratchTarget target;
    RecordingUserInterface ui;
    // Throws what no database layer raises, as the second row starts.
    int rows = 0;
    // std::out_of_range is thrown as the second group row starts, which is after the first row has
    // been written.
    BeforeEachRow throwing(ui, [&rows] {
        if (++rows == 2)
            throw std::out_of_range("fora do intervalo");
    });
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    ParameterList params;
    params.SetValue(u"GRUPOSPRODUTOS"_qs, u"S"_qs);

    // The same throwing hook is applied to a real run and to a check.
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "check" : "run");
        // The counter is reset so each pass throws at its own second row.
        rows = 0;
        target.Execute({u"DELETE FROM GRUPROD"_qs,
                        u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('900', 'velho')"_qs});
        // A new controller is made each pass, over the throwing UI.
        TClassesConversaoController controller(throwing);
        // The exception is expected to pass through unchanged rather than be turned into a failed
        // result.
        EXPECT_THROW(check ? controller.FVerificaConversao(params, source, target.Database(),
                                                           target.Transaction(), barra, info)
                           : controller.FEfetuaConversao(params, source, target.Database(),
                                                         target.Transaction(), barra, info),
                     std::out_of_range);
        // Whatever comes next and commits keeps nothing the interrupted work wrote.
        target.Transaction().SetActive(true);
        target.Transaction().Commit();
        EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD ORDER BY 1"_qs),
                  check ? std::vector<QStringList>{{u"900"_qs}} : std::vector<QStringList>{})
            << "a run keeps the emptying it committed, a check keeps nothing";
    }
}
