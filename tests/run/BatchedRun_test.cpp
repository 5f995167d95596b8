#include "db/Error.h"
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/RunReport.h"
#include "run/UClassesConversaoController.h"
#include "support/BeforeEachRow.h"
#include "support/ConvertedTables.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/Reach.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// A small pharmacy whose rows fill several batches: clients and suppliers in a few cities, some
// met for the first time in the middle of a batch; products of three manufacturers, each
// created (and committed) by the row that first names it.
QStringList Pharmacy() {
    QStringList statements;
    const char* const cities[] = {"Contagem",  "Betim",     "Sabará", "CONTAGEM",
                                  "Nova Lima", "Itabirito", "Betim "};
    for (int i = 1; i <= 40; ++i)
        statements.append(QStringLiteral("INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO, "
                                         "CEP, LIMITECREDITO) VALUES (%1, 'Cliente %1', '%2', "
                                         "'MG', '31.460-%3', '%4')")
                              .arg(i)
                              .arg(QString::fromUtf8(cities[i % 7]))
                              .arg(100 + i)
                              .arg(i * 10));
    for (int i = 1; i <= 12; ++i)
        statements.append(QStringLiteral("INSERT INTO TBFORNECEDOR (CONTROLE, EMPRESA, CIDADE, "
                                         "ESTADO) VALUES (%1, 'Fornecedor %1', '%2', 'MG')")
                              .arg(i)
                              .arg(QString::fromUtf8(cities[(i * 3) % 7])));
    for (int i = 1; i <= 6; ++i)
        statements.append(
            QStringLiteral("INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (%1, 'Grupo %1')").arg(i));
    for (int i = 1; i <= 5; ++i)
        statements.append(
            QStringLiteral("INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (%1, '3004.90.%2')")
                .arg(i)
                .arg(10 + i));
    const char* const makers[] = {"Serra Azul", "Aurora", "Vale Verde"};
    for (int i = 1; i <= 30; ++i)
        statements.append(
            QStringLiteral("INSERT INTO TBESTOQUE (CODIGO, PRODUTO, GRUPO, FABRICANTE, PRECOVENDA, "
                           "PRECOCUSTO, CODNCM) VALUES ('%1', 'Produto %1', %2, '%3', '%4,50', "
                           "'%5', '300490%6')")
                .arg(i)
                .arg(1 + i % 6)
                .arg(QString::fromUtf8(makers[(i / 9) % 3]))
                .arg(i)
                .arg(i % 4 == 0 ? 0 : i)
                .arg(11 + i % 7));
    return statements;
}

struct Case {
    const char* name;
    QStringList legacy;    // besides the pharmacy
    QStringList targetDdl; // run on the target before the conversion
};

std::vector<Case> Cases() {
    return {
        {"clean", {}, {}},
        // Read by the conversion itself: the run stops before the target is asked anything.
        {"a legacy value",
         {u"UPDATE TBESTOQUE SET PRECOVENDA = 'abc' WHERE CODIGO IN ('13', '22')"_qs},
         {}},
        {"a repeated key",
         {u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, FABRICANTE, PRECOVENDA) VALUES "
          u"('000017', 'Repetido', 'Aurora', '1'), ('000025', 'Outro', 'Nova', '2')"_qs},
         {}},
        // The target's own rule, known only when the row reaches it.
        {"an engine refusal",
         {u"UPDATE TBCLIENTES SET NOME = 'Recusado' WHERE CONTROLE IN (19, 33)"_qs,
          u"UPDATE TBFORNECEDOR SET EMPRESA = 'Recusado', CIDADE = 'Ouro Preto' "
          u"WHERE CONTROLE = 5"_qs},
         {u"ALTER TABLE CLIENTE ADD CONSTRAINT SEM_RECUSADO CHECK (NOME <> 'RECUSADO')"_qs,
          u"ALTER TABLE FORNECE ADD CONSTRAINT FORNECEDOR_RECUSADO CHECK (NOME <> 'RECUSADO')"_qs}},
        // Products 9 and 18 each create and commit a manufacturer: the rows after such a row
        // go on with its statements, and a refusal among them goes back to it, committed.
        {"an engine refusal after a manufacturer's commit",
         {u"UPDATE TBESTOQUE SET PRODUTO = 'Recusado' WHERE CODIGO IN ('11', '24')"_qs},
         {u"ALTER TABLE PRODUTO ADD CONSTRAINT PRODUTO_RECUSADO CHECK (UPPER(DESCRICAO) <> "
          u"'RECUSADO')"_qs}},
        {"an engine refusal of the row that commits a manufacturer",
         {u"UPDATE TBESTOQUE SET PRODUTO = 'Recusado' WHERE CODIGO = '18'"_qs},
         {u"ALTER TABLE PRODUTO ADD CONSTRAINT PRODUTO_RECUSADO CHECK (UPPER(DESCRICAO) <> "
          u"'RECUSADO')"_qs}},
    };
}

// What the operator and the target get from a run or a check: its answer, every message, the
// caption and gauge it ends with, the report's tables and the rows left in the target.
struct Outcome {
    bool succeeded = false;
    QStringList messages; // each with its kind
    QString caption;
    int progress = 0;
    QString tables;
    QString listing;
    std::vector<QStringList> rows;
};

// Converts into a fresh target reached as `reach`, in batches of `batch` statements (none: the
// size the connection chose). When the caption reads `failAt`, the step fails there, outside
// any row, as when the legacy rows stop coming.
Outcome Convert(const Case& c, const LegacyDatabase& legacy, bool check, Reach reach,
                std::optional<std::size_t> batch, const QString& failAt = {}) {
    ScratchTarget target(reach);
    if (!c.targetDdl.isEmpty())
        target.Execute(c.targetDdl);
    if (batch)
        target.Database().SetBatchSize(*batch);
    RecordingUserInterface ui;
    SourceConnection source(legacy.Parameters());
    RecordingGauge barra;
    RecordingLabel info;
    BeforeEachRow failing(ui, [&info, &failAt] {
        if (!failAt.isEmpty() && info.Caption() == failAt)
            throw Error(u"As linhas da origem deixaram de chegar"_qs);
    });
    TClassesConversaoController controller(failing);
    Outcome outcome;
    outcome.succeeded = check
                            ? controller.FVerificaConversao(AllTables(), source, target.Database(),
                                                            target.Transaction(), barra, info)
                            : controller.FEfetuaConversao(AllTables(), source, target.Database(),
                                                          target.Transaction(), barra, info);
    for (const RecordingUserInterface::Message& message : ui.Messages())
        outcome.messages.append(QString::number(static_cast<int>(message.kind)) + u' ' +
                                message.text);
    outcome.caption = info.Caption();
    outcome.progress = barra.Progress();
    // The report without its times.
    QJsonObject report = QJsonDocument::fromJson(ReportJson(controller.Report())).object();
    outcome.tables = QString::fromUtf8(
        QJsonDocument(report.value(u"tables"_qs).toArray()).toJson(QJsonDocument::Compact));
    outcome.tables.remove(QRegularExpression(QStringLiteral(R"("seconds":[0-9.e-]+,?)")));
    outcome.listing = check ? CheckListing(controller.Report()) : QString();
    outcome.rows = EveryConvertedRow(target);
    return outcome;
}

void ExpectSame(const Outcome& batched, const Outcome& alone) {
    EXPECT_EQ(batched.succeeded, alone.succeeded);
    EXPECT_EQ(batched.messages, alone.messages);
    EXPECT_EQ(batched.caption, alone.caption);
    EXPECT_EQ(batched.progress, alone.progress);
    EXPECT_EQ(batched.tables, alone.tables);
    EXPECT_EQ(batched.listing, alone.listing);
    EXPECT_EQ(batched.rows.size(), alone.rows.size());
    for (std::size_t i = 0; i < std::min(batched.rows.size(), alone.rows.size()); ++i) {
        if (batched.rows[i] != alone.rows[i]) {
            ADD_FAILURE() << "row " << i << ": " << batched.rows[i].join(u'|').toStdString()
                          << "\n instead of " << alone.rows[i].join(u'|').toStdString();
            break;
        }
    }
}

} // namespace

// Rows sent in batches give exactly what rows sent one at a time give: the same rows, the same
// first error naming the same legacy row, the same report, and for a check the same list of
// every row that would fail, wherever in a batch the failing row falls; through the server too,
// in the batches it sends there.
TEST(BatchedRun, GivesWhatARunOfOneStatementAtATimeGives) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LegacyDatabase legacy;
        legacy.Execute(Pharmacy());
        if (!c.legacy.isEmpty())
            legacy.Execute(c.legacy);
        for (const bool check : {false, true}) {
            SCOPED_TRACE(check ? "check" : "run");
            const Outcome alone = Convert(c, legacy, check, Reach::Embedded, 1);
            if (std::string_view(c.name) == "clean")
                EXPECT_TRUE(alone.succeeded);
            else
                EXPECT_FALSE(alone.succeeded);
            for (const std::size_t batch : {2u, 7u, 100u}) {
                SCOPED_TRACE(batch);
                ExpectSame(Convert(c, legacy, check, Reach::Embedded, batch), alone);
            }
            SCOPED_TRACE("through the server");
            ExpectSame(Convert(c, legacy, check, Reach::Server, std::nullopt), alone);
        }
    }
}

// A step that fails outside its rows leaves the rows converted before it as rows sent one at a
// time leave them: written, and counted in the check, which goes on with the next table.
TEST(BatchedRun, AStepThatFailsBetweenRowsKeepsTheRowsBeforeIt) {
    LegacyDatabase legacy;
    legacy.Execute(Pharmacy());
    const Case clean{"clean", {}, {}};
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "check" : "run");
        const QString failAt =
            (check ? u"Verificando"_qs : u"Convertendo"_qs) + u" Clientes - Registro 25 de 40"_qs;
        const Outcome alone = Convert(clean, legacy, check, Reach::Embedded, 1, failAt);
        EXPECT_FALSE(alone.succeeded);
        ExpectSame(Convert(clean, legacy, check, Reach::Embedded, 100, failAt), alone);
    }
}
