/*
 * Tests that back up and restore a target database and the ways a backup fails. The two round-trip
 * tests run once for each Reach that EveryReach gives. A backup made by BackUpTarget is checked by
 * restoring it with the standard gbak tool into a new file and comparing its rows. RestoreTarget
 * must refuse while any connection is open, and must put back the saved rows once the target's own
 * connection is closed. The failure tests require an error naming the cause, no backup file left
 * behind, no server connection left open, and an existing file kept as it was. Each test works on
 * a ScratchTarget and a QTemporaryDir, so the files it writes are removed when the test ends.
 */
#include "db/TargetBackup.h"

#include "support/ExpectError.h"
#include "support/FileMode.h"
#include "support/Gbak.h"
#include "support/OpenConnections.h"
#include "support/PrivateFirebird.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Parameterised by Reach so that each test body runs once per reach; the instantiation at the end
// of the suite supplies the values and their names.
class BackUpTargetReached : public ::testing::TestWithParam<Reach> {};

} // namespace

// Through a server, the service streams the backup over the connection to this machine.
TEST_P(BackUpTargetReached, TheStandardToolRestoresEveryRowThatWasThere) {
    ScratchTarget target(GetParam());
    target.Execute({QStringLiteral("CREATE TABLE GUARDADA (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "TEXTO VARCHAR(40))")});
    // GRUPROD is filled here without being created, so the scratch target already holds it. The
    // accented text and the NULL show that the text and the null come through the round trip
    // unchanged.
    target.Execute({QStringLiteral("INSERT INTO GUARDADA VALUES (1, 'Farmácia São João')"),
                    QStringLiteral("INSERT INTO GUARDADA VALUES (2, NULL)"),
                    QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('001', "
                                   "'GENÉRICOS')")});
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("target.fb.fbk"));
    BackUpTarget(target.Database(), backup);
    // The clients' data are for the owner's eyes only.
    EXPECT_EQ(FileMode(backup), 0600);

    const QString restored = dir.filePath(QStringLiteral("restored.fdb"));
    // An empty string means gbak succeeded. ASSERT stops the test here, so the comparisons below
    // never read a file that was not restored.
    ASSERT_EQ(RestoreWithGbak(backup, restored), QString());
    const ScratchTarget copy(restored);
    // Rows prints a NULL as "<null>", so row 2 shows that the NULL was kept and not turned into an
    // empty text.
    EXPECT_EQ(copy.Rows(QStringLiteral("SELECT ID, TEXTO FROM GUARDADA ORDER BY ID")),
              (std::vector<QStringList>{{QStringLiteral("1"), QStringLiteral("Farmácia São João")},
                                        {QStringLiteral("2"), QStringLiteral("<null>")}}));
    // This is compared with the target's own rows and not with literals, so anything GRUPROD held
    // before the inserts must come back as well.
    EXPECT_EQ(copy.Rows(QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD")),
              target.Rows(QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD")));
}

// What a run changed after its backup is undone by putting the backup back in the target's
// place; through a server, the backup streams from this machine to the service.
TEST_P(BackUpTargetReached, RestoringTheBackupPutsBackWhatTheTargetHeld) {
    ScratchTarget target(GetParam());
    target.Execute({QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('001', "
                                   "'GENÉRICOS')"),
                    QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('002', "
                                   "'PERFUMARIA')")});
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("target.fb.fbk"));
    BackUpTarget(target.Database(), backup);
    // These changes come after the backup: a successful restore must remove 777 and bring back 001
    // and 002.
    target.Execute({QStringLiteral("DELETE FROM GRUPROD"),
                    QStringLiteral("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('777', "
                                   "'DEPOIS')")});

    // Refused while anyone, the target's own connection included, is connected: nothing changes.
    EXPECT_THROW(RestoreTarget(target.Database(), backup), Error);
    // Only 777 is present, which shows that the refused restore left the data as it was.
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODGRUPO FROM GRUPROD")),
              (std::vector<QStringList>{{QStringLiteral("777")}}));

    target.Database().SetConnected(false);
    RestoreTarget(target.Database(), backup);
    EXPECT_EQ(target.Rows(QStringLiteral("SELECT CODGRUPO, DESCRICAO FROM GRUPROD ORDER BY 1")),
              (std::vector<QStringList>{{QStringLiteral("001"), QStringLiteral("GENÉRICOS")},
                                        {QStringLiteral("002"), QStringLiteral("PERFUMARIA")}}));
    // A backup file that does not exist fails with a message that opens by naming the file it
    // could not read.
    ExpectErrorContaining(
        [&] { RestoreTarget(target.Database(), dir.filePath(QStringLiteral("nenhuma.fbk"))); },
        QStringLiteral("Não foi possível ler a cópia de segurança '"));
}

INSTANTIATE_TEST_SUITE_P(Reaches, BackUpTargetReached, EveryReach(), ReachName);

TEST(BackUpTarget, AFailureNamesItsCauseAndLeavesNoFile) {
    ScratchTarget target;
    QTemporaryDir dir;
    // The folder sem-pasta does not exist, so the file cannot be created; the message must carry
    // the full path.
    const QString unwritable = dir.filePath(QStringLiteral("sem-pasta/target.fb.fbk"));
    ExpectErrorContaining([&] { BackUpTarget(target.Database(), unwritable); },
                          QStringLiteral("Não foi possível criar a cópia de segurança em '") +
                              unwritable);

    // This database file does not exist. The error must name it, and no partial backup file may
    // remain.
    TargetDatabase missing;
    missing.SetDatabaseName(dir.filePath(QStringLiteral("nao-existe.fb")));
    missing.SetUserName(QStringLiteral("SYSDBA"));
    const QString backup = dir.filePath(QStringLiteral("nao-existe.fbk"));
    ExpectErrorContaining([&] { BackUpTarget(missing, backup); }, QStringLiteral("nao-existe.fb"));
    EXPECT_FALSE(QFile::exists(backup));
}

// A backup the server cannot make ends its connection to the server all the same: a connection
// left open holds a server process for nothing until the program ends, one per failed backup.
TEST(BackUpTarget, AFailureThroughAServerLeavesNoConnectionOpen) {
    QTemporaryDir dir;
    TargetDatabase missing;
    missing.SetDatabaseName(ThroughPrivateServer(dir.filePath(QStringLiteral("nao-existe.fb"))));
    missing.SetUserName(QStringLiteral("SYSDBA"));
    missing.SetPassword(PrivateServerPassword());
    // The count is taken before the call so that connections held elsewhere do not matter. The
    // check after the call shows that an equal count can still see a connection that really is
    // open.
    const int before = OpenConnectionsTo(PrivateServerPort());
    const QString backup = dir.filePath(QStringLiteral("nao-existe.fbk"));
    ExpectErrorContaining([&] { BackUpTarget(missing, backup); }, QStringLiteral("nao-existe.fb"));
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(OpenConnectionsTo(PrivateServerPort()), before);
    // The count sees a connection that is open.
    const ScratchTarget open(Reach::Server);
    EXPECT_EQ(OpenConnectionsTo(PrivateServerPort()), before + 1);
}

TEST(BackUpTarget, AnExistingFileIsNeverReplaced) {
    ScratchTarget target;
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("target.fb.2026-03-07-090502.fbk"));
    const QByteArray earlier("a cópia de antes, com os registros que a conversão apagou");
    {
        QFile out(backup);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(earlier);
    }

    // The whole message is compared: it must end by saying that the file already exists.
    ExpectErrorMessage([&] { BackUpTarget(target.Database(), backup); },
                       QStringLiteral("Não foi possível criar a cópia de segurança em '%1': o "
                                      "arquivo já existe")
                           .arg(backup));
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier bytes are unchanged, so the file was neither truncated nor rewritten.
    EXPECT_EQ(kept.readAll(), earlier);
    // Hidden files are listed too, so a temporary file left behind would show up; only the
    // original name may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("target.fb.2026-03-07-090502.fbk")});
}
