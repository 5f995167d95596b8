/*
 * Tests how a ConversionSession opens its target and what its Check and Convert calls return. The
 * first test opens a scratch target, then points OpenTarget at a file of plain text and expects an
 * Error, after which the session must show no connection, no transaction and no target that
 * answers. The second test gives the session a legacy database holding two product groups and runs
 * Check, then Convert, with only GRUPOSPRODUTOS turned on. It expects the check to write nothing,
 * and the run to write both groups, name them in its details and leave a report file at the path
 * it was given.
 */
#include "run/ConversionSession.h"

#include "db/Error.h"
#include "run/ParameterList.h"
#include "run/RunParameters.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

TEST(ConversionSession, OpensATargetWithItsTransactionAndARefusedOneLeavesNoneOpen) {
    ScratchTarget target;
    ConversionSession session;
    session.OpenTarget({target.Path()});
    EXPECT_TRUE(session.TargetAnswers());
    // OpenTarget is expected to leave a transaction already started, with no separate call to
    // begin one.
    EXPECT_TRUE(session.Transaction().InTransaction());
    EXPECT_EQ(session.Target().UserName(), u"SYSDBA"_qs);

    QTemporaryDir dir;
    const QString notADatabase = dir.filePath(u"nao-e-banco.fb"_qs);
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but holds plain text, so the failure comes from opening it as a database.
    file.write("isto não é um banco de dados\n");
    file.close();
    EXPECT_THROW(session.OpenTarget({notADatabase}), Error);
    // The target open before is gone too: a run must not go on into it unseen.
    EXPECT_FALSE(session.Target().Connected());
    EXPECT_FALSE(session.Transaction().InTransaction());
    EXPECT_FALSE(session.TargetAnswers());
}

TEST(ConversionSession, AChecksOutcomeChangesNothingAndARunsOutcomeTellsWhatItWrote) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (3, 'Genéricos'), "
                    u"(4, 'Perfumaria')"_qs});
    ScratchTarget target;
    RecordingUserInterface ui;
    RecordingGauge gauge;
    RecordingLabel caption;
    ConversionSession session;
    session.Source().SetParameters(legacy.Parameters());
    session.OpenTarget({target.Path()});
    const ParameterList groups = RunParameters({u"GRUPOSPRODUTOS"_qs});

    const RunOutcome check = session.Check(groups, {}, gauge, caption, ui);
    EXPECT_TRUE(check.clean);
    EXPECT_TRUE(check.report.check);
    // A check only rehearses, so GRUPROD must still be empty after it.
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*) FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"0"_qs}}));

    QTemporaryDir dir;
    const QString report = dir.filePath(u"run.json"_qs);
    const RunOutcome run = session.Convert(groups, {}, report, gauge, caption, ui);
    EXPECT_TRUE(run.clean);
    EXPECT_EQ(run.warnings, 0);
    EXPECT_FALSE(run.report.check);
    EXPECT_TRUE(run.details.contains(u"gravados 2 em GRUPROD"_qs)) << run.details.toStdString();
    // The details end with the report path, and the file must exist at that path once Convert
    // returns.
    EXPECT_TRUE(run.details.endsWith(u"Relatório: "_qs + report)) << run.details.toStdString();
    EXPECT_TRUE(QFile::exists(report));
    // Legacy CONTROLE values 3 and 4 come back as the zero-padded codes 003 and 004.
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"003"_qs}, {u"004"_qs}}));
}
