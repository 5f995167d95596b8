/*
 * Runs the fiscal classification conversion from TB_CODIGO_NCM into CLASFISC inside a target
 * transaction, as one step of a run. It then checks the rows written, the label captions, the
 * gauge history and the event rounds. The fixture's Run starts the transaction and commits only
 * what is still open once the conversion returns. If an Error escapes, Run rolls back whatever is
 * open and returns the server's message. A separate test drives TConverteClassificacaoFiscal
 * directly to pin down its existence test, including a row still waiting in an unsent batch.
 */
#include "db/Error.h"
#include "db/SourceConnection.h"
#include "db/WriteBatch.h"
#include "importers/UClassPreencheClassificacaoFiscal.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/ClassificacaoFiscal.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// The classification conversion as one step of a run: inside the run's transaction, committed
// when it succeeds, rolled back when it fails.
class ClassificationImportTest : public ::testing::Test {
protected:
    // Every test expects this row gone afterwards, which shows the conversion empties CLASFISC
    // before writing.
    void SetUp() override {
        target.Execute({QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM, CODNBM) "
                                       "VALUES ('0900', '1111', '1111')")});
    }

    // The server's message when the conversion failed, an empty text when it succeeded.
    QString Run() {
        target.Transaction().StartTransaction();
        try {
            TClassPreencheDadosClassificacaoFiscal().PreencheConverteClassificacaoFiscal(
                source, target.Database(), barra, info, ui);
            // The clearing's commit ends the transaction; only rows written after it start one.
            if (target.Transaction().InTransaction())
                target.Transaction().Commit();
            return {};
        } catch (const Error& error) {
            // Only a transaction still open is rolled back. The rows written after the clearing's
            // commit go with it, but the clearing stays.
            if (target.Transaction().InTransaction())
                target.Transaction().Rollback();
            return error.Message();
        }
    }

    // The columns follow the order Row builds, and sorting by code keeps the comparison
    // independent of write order.
    std::vector<QStringList> Classifications() const {
        return target.Rows(QStringLiteral("SELECT CODCLASFIS, CODIGONCM, CODNBM, PISCONFRETIDO, "
                                          "CODNATRECEITA, ALIQIPI FROM CLASFISC ORDER BY "
                                          "CODCLASFIS"));
    }

    // Captions(9, 9) gives "Registro 1 de 9" through "9 de 9". Captions(3, 2) gives only the first
    // two of three, as a run that stopped on row 2.
    static QStringList Captions(int rows, int upTo) {
        QStringList captions;
        for (int row = 1; row <= upTo; ++row)
            captions.append(QStringLiteral("Convertendo Classificacao Fiscal - Registro %1 de %2")
                                .arg(row)
                                .arg(rows));
        return captions;
    }

    LegacyDatabase legacy;
    ScratchTarget target;
    RecordingUserInterface ui;
    SourceConnection source{legacy.Parameters()};
    RecordingGauge barra;
    RecordingLabel info;
};

// Each converted row carries empty PISCONFRETIDO and CODNATRECEITA and an ALIQIPI of 0.
QStringList Row(const QString& code, const QString& ncm, const QString& nbm) {
    return {code, ncm, nbm, QString(), QString(), u"0"_qs};
}

} // namespace

TEST_F(ClassificationImportTest, WritesEachNcmOnceExceptThoseLongerThanTheStoredCode) {
    legacy.Execute({QStringLiteral(
        "INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1, '3004.90.99'), (2, '30049099'), "
        "(7, '3004.90.99.00'), (8, '3004.90.99.00'), (12345, '  2106.90.30  '), (20, NULL), "
        "(21, ''), (22, '   '), (30, 'D''Ávila \"N\"')")});

    EXPECT_EQ(Run(), QString());

    // Row 2 cleans to an NCM already written; rows 21, 22 and 30, which hold no digit, to the
    // empty one written for row 20. The ten-digit NCM
    // never matches the eight digits kept of it, so it is written twice.
    EXPECT_EQ(Classifications(), (std::vector<QStringList>{
                                     Row(u"0001"_qs, u"30049099"_qs, u"30049099"_qs),
                                     Row(u"0007"_qs, u"30049099"_qs, u"3004909900"_qs),
                                     Row(u"0008"_qs, u"30049099"_qs, u"3004909900"_qs),
                                     Row(u"0020"_qs, QString(), QString()),
                                     Row(u"1234"_qs, u"21069030"_qs, u"21069030"_qs),
                                 }));
    // A caption is shown for each of the nine legacy rows, skipped ones included, and then an
    // empty one clears the label.
    EXPECT_EQ(info.Captions(), Captions(9, 9) << QString());
    // The gauge is sized to the row count first, advanced once per row, and then reset to zero.
    EXPECT_EQ(barra.History(),
              (QStringList{u"max=9"_qs, u"progress=1"_qs, u"progress=2"_qs, u"progress=3"_qs,
                           u"progress=4"_qs, u"progress=5"_qs, u"progress=6"_qs, u"progress=7"_qs,
                           u"progress=8"_qs, u"progress=9"_qs, u"progress=0"_qs, u"max=0"_qs}));
    EXPECT_EQ(ui.EventRounds(), 9);
}

// With no legacy rows, the old row is still cleared. The gauge is only sized to zero and reset.
TEST_F(ClassificationImportTest, AnEmptyLegacyTableStillEmptiesTheTarget) {
    EXPECT_EQ(Run(), QString());
    EXPECT_TRUE(Classifications().empty());
    EXPECT_EQ(info.Captions(), QStringList{QString()});
    EXPECT_EQ(barra.History(), (QStringList{u"max=0"_qs, u"progress=0"_qs, u"max=0"_qs}));
}

// 1005 and 10050 both cut to the code 1005, so the second row repeats the key and 10051 is never
// reached.
TEST_F(ClassificationImportTest, ADuplicateCodeEndsTheImportAfterTheCommittedClearing) {
    legacy.Execute(
        {QStringLiteral("INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1005, '3004.90.99'), "
                        "(10050, '2106.90.30'), (10051, '3306.10.00')")});

    const QString message = Run();

    EXPECT_TRUE(message.startsWith(QStringLiteral("violation of PRIMARY or UNIQUE KEY")))
        << message.toStdString();
    // The old row went with the committed clearing; the row written after it with the rollback.
    EXPECT_TRUE(Classifications().empty());
    // The caption of row 2 was shown, but the gauge never advanced for it, because the write
    // failed first.
    EXPECT_EQ(info.Captions(), Captions(3, 2));
    EXPECT_EQ(barra.History(), (QStringList{u"max=3"_qs, u"progress=1"_qs}));
}

// The existence test must match the whole stored NCM. A shorter prefix or a longer text does not
// match, and the empty NCM matches the row '0002'.
TEST_F(ClassificationImportTest, TheExistenceTestComparesTheWholeNcmHoweverLong) {
    target.Execute(
        {QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0001', '30049099')"),
         QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0002', '')")});
    struct Case {
        QString ncm;
        bool found;
    };
    const Case cases[] = {
        {u"30049099"_qs, true},
        {u"3004909"_qs, false},
        {u""_qs, true},
        {u"3004909900"_qs, false},
        {u"30049099000000000000"_qs, false},
        {QString(1000, u'9'), false},
    };
    TConverteClassificacaoFiscal writer(target.Database(), ui);
    for (const Case& c : cases) {
        // Cut to 30 characters so the 1000-character case stays readable in a failure trace.
        SCOPED_TRACE(c.ncm.left(30).toStdString());
        EXPECT_EQ(writer.ClassificacaoJaExiste(c.ncm), c.found);
    }
    // What the writer writes counts at once, sent or not.
    target.Database().SetBatchSize(50);
    // With a batch size of 50, a single write stays waiting unsent, as Waiting() then confirms.
    target.Database().Batch().Open();
    writer.SetCodClasFis(u"0003"_qs);
    writer.SetCodigoNCM(u"3004909"_qs);
    writer.GravaClassificacaoFiscal(target.Database());
    EXPECT_EQ(target.Database().Batch().Waiting(), 1u);
    EXPECT_TRUE(writer.ClassificacaoJaExiste(u"3004909"_qs));
    target.Database().Batch().Close();
}
