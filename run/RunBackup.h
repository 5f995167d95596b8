#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace vorlanda {

struct RunTable;
class TargetDatabase;

// Where a run's backup goes: next to a target file, as "<file name>.<yyyy-MM-dd-HHmmss>.fbk";
// for a target on a server, whose folders this machine may not see, in `serverFolder` under
// the name of the server's file.
QString BackupFileFor(const QString& target, const QString& serverFolder, const QDateTime& at);

// Where a run's report goes: beside its backup, named alike, as "<file name>.<...>.json".
QString ReportFileFor(const QString& target, const QString& serverFolder, const QDateTime& at);

// Where a check's report goes: as a run's, named "<file name>.<...>.verificacao.json".
QString CheckReportFileFor(const QString& target, const QString& serverFolder, const QDateTime& at);

// The files of one run, which share their name up to the extension.
struct RunFiles {
    QString backup;
    QString report;
};

// The names a run's backup and report get: BackupFileFor's and ReportFileFor's while no backup,
// report or check's report of that name is there; otherwise the first name free of all three
// with a counter after the time stamp ("<file name>.<...>-2.fbk", then "-3"...). A run within
// the same second as another so never takes the name of the other's files.
RunFiles FreeRunFiles(const QString& target, const QString& serverFolder, const QDateTime& at);

// The name a check's report gets, CheckReportFileFor's or the next free one, as FreeRunFiles.
QString FreeCheckReportFile(const QString& target, const QString& serverFolder,
                            const QDateTime& at);

// The backups of one target that lie in one folder.
struct BackupPile {
    int count = 0;
    qint64 bytes = 0;
    // For the operator: how many there are, where and how large, and to delete the old ones.
    QString line;
};

// Every backup of the same target in the folder of `backup`, the one just made among them: the
// files named "<target file name>.<time stamp>[-<counter>].fbk" as runs name them.
BackupPile BackupsBeside(const QString& backup);

// The rows a target table holds now.
int RowsIn(TargetDatabase& database, const QString& table);

// A target table a run would empty, with the rows it holds now.
struct HeldRows {
    QString table;
    int rows;
};

// The target tables that a run of `tables` empties and that hold rows, in run order: what the
// run destroys, which a backup keeps and the operator is asked about.
std::vector<HeldRows> RowsToEmpty(const std::vector<const RunTable*>& tables,
                                  TargetDatabase& database);

} // namespace vorlanda
