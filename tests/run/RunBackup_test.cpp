/*
 * Tests how the files of a run are named after its target. BackupFileFor adds a time stamp
 * (year-month-day-hourminutesecond) and .fbk to the target's file name. A plain file target keeps
 * its own folder, while a target written as server:path, with or without /port, is put in the
 * given folder under its last path part alone. FreeRunFiles and FreeCheckReportFile pick one base
 * that no backup, report or check report holds yet, counting on with -2, -3 and so on.
 * BackupsBeside finds one target's backups in a folder, adds up their sizes and words a line for
 * the operator.
 */
#include "run/RunBackup.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace vorlanda;

TEST(BackupFileFor, AFileGetsItBesideItAndAServersFileInTheGivenFolder) {
    // A fixed moment keeps the stamp stable: each time part takes two digits, so 9:05:02 reads
    // 090502.
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 2));
    const struct {
        const char* target;
        const char* expected;
    } cases[] = {
        {"/dados/loja.FB", "/dados/loja.FB.2026-03-07-090502.fbk"},
        {"loja.fb", "loja.fb.2026-03-07-090502.fbk"},
        {"servidor:/dados/loja.fdb", "/tmp/copias/loja.fdb.2026-03-07-090502.fbk"},
        {"servidor/3051:C:\\Dados\\LOJA.FB", "/tmp/copias/LOJA.FB.2026-03-07-090502.fbk"},
        {"servidor:loja", "/tmp/copias/loja.2026-03-07-090502.fbk"},
    };
    // The port case shows that backslashes separate path parts too, since only LOJA.FB is kept,
    // and a bare name after the colon, loja, is taken whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(BackupFileFor(QString::fromUtf8(c.target), QStringLiteral("/tmp/copias"), at),
                  QString::fromUtf8(c.expected));
    }
}

namespace {

// Only the file's name and size matter to the code under test, so the content is filler; a short
// write fails the calling test.
void PutBytes(const QString& file, qint64 size) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    ASSERT_EQ(out.write(QByteArray(size, 'x')), size);
}

} // namespace

TEST(FreeRunFiles, ABaseAnyRunFileHoldsIsPassedOverForTheNextCounter) {
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 2));
    const struct {
        std::vector<const char*> present;
        const char* base;
    } cases[] = {
        {{}, "loja.fb.2026-03-07-090502"},
        {{"loja.fb.2026-03-07-090502.fbk"}, "loja.fb.2026-03-07-090502-2"},
        // A run without a backup, and a check, hold their base as well.
        {{"loja.fb.2026-03-07-090502.json"}, "loja.fb.2026-03-07-090502-2"},
        {{"loja.fb.2026-03-07-090502.verificacao.json"}, "loja.fb.2026-03-07-090502-2"},
        {{"loja.fb.2026-03-07-090502.fbk", "loja.fb.2026-03-07-090502-2.json"},
         "loja.fb.2026-03-07-090502-3"},
        // Another second, another target and other files leave the name free.
        {{"loja.fb.2026-03-07-090501.fbk", "outra.fb.2026-03-07-090502.fbk",
          "loja.fb.2026-03-07-090502.fbk.tmp"},
         "loja.fb.2026-03-07-090502"},
    };
    // Traced for the fifth case: the plain base is held by a .fbk and the -2 base by a .json, so
    // the first free base ends in -3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        QTemporaryDir dir;
        // One byte each is enough, since only the names should decide which base is free.
        for (const char* name : c.present)
            PutBytes(dir.filePath(QString::fromUtf8(name)), 1);
        const QString target = dir.filePath(u"loja.fb"_qs);
        const QString base = dir.filePath(QString::fromUtf8(c.base));

        // The server folder goes unused here because the target is a plain file, so every expected
        // name lands in dir.
        const RunFiles files = FreeRunFiles(target, u"/tmp/copias"_qs, at);
        EXPECT_EQ(files.backup, base + u".fbk"_qs);
        EXPECT_EQ(files.report, base + u".json"_qs);
        EXPECT_EQ(FreeCheckReportFile(target, u"/tmp/copias"_qs, at),
                  base + u".verificacao.json"_qs);
    }
}

// The -2 shows the counter looked at the backup in the given folder, not at anything beside the
// server path.
TEST(FreeRunFiles, AServersTargetCountsInTheFolderItsFilesGoTo) {
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 2));
    QTemporaryDir dir;
    PutBytes(dir.filePath(u"loja.fdb.2026-03-07-090502.fbk"_qs), 1);
    EXPECT_EQ(FreeRunFiles(u"servidor:/dados/loja.fdb"_qs, dir.path(), at).backup,
              dir.filePath(u"loja.fdb.2026-03-07-090502-2.fbk"_qs));
}

// Three backups of loja.fb at 512 KiB each make 1,572,864 bytes, printed with a decimal comma as
// 1,5 MB. Another target's backup, a name with extra text before the stamp, a report and the
// target itself must all be left out.
TEST(BackupsBeside, CountsTheTargetsBackupsInTheFolderWithTheirSizeForTheOperator) {
    QTemporaryDir dir;
    const QString made = dir.filePath(u"loja.fb.2026-03-07-090502-2.fbk"_qs);
    for (const char* name : {"loja.fb.2026-03-05-180000.fbk", "loja.fb.2026-03-07-090502.fbk",
                             "loja.fb.2026-03-07-090502-2.fbk"})
        PutBytes(dir.filePath(QString::fromUtf8(name)), 512 * 1024);
    // Another target's, the reports, the target itself.
    for (const char* name :
         {"outra.fb.2026-03-07-090502.fbk", "loja.fb.antiga.2026-03-07-090502.fbk",
          "loja.fb.2026-03-07-090502.json", "loja.fb"})
        PutBytes(dir.filePath(QString::fromUtf8(name)), 1000);

    // It is given one backup's path and counts its siblings in the same folder, that file
    // included.
    const BackupPile pile = BackupsBeside(made);
    EXPECT_EQ(pile.count, 3);
    EXPECT_EQ(pile.bytes, 3 * 512 * 1024);
    EXPECT_EQ(pile.line, u"Há 3 cópias de segurança deste banco em "_qs + dir.path() +
                             u" (1,5 MB); apague as antigas que não forem mais necessárias."_qs);

    // One copy switches to the singular wording and drops the advice to delete old copies; 1536
    // bytes read as 1,5 kB, so sizes are divided by 1024.
    QTemporaryDir alone;
    const QString only = alone.filePath(u"loja.fb.2026-03-07-090502.fbk"_qs);
    PutBytes(only, 1536);
    EXPECT_EQ(BackupsBeside(only).line,
              u"Há 1 cópia de segurança deste banco em "_qs + alone.path() + u" (1,5 kB)."_qs);
}
