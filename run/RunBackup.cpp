/*
 * Names a run's files and measures what the run would destroy. RunBaseFor builds a base name from
 * the target and a time stamp, and FreeRunBase adds a counter until no backup, report or check's
 * report already holds that base. The public functions each append one extension to a base, so a
 * run's backup and report share it. BackupsBeside finds backups by the same stamp pattern and puts
 * their count and size into a Portuguese line for the operator. RowsIn and RowsToEmpty count rows
 * in the target through TargetQuery.
 */
#include "run/RunBackup.h"

#include "db/ConnectionString.h"
#include "db/NewPrivateFile.h"
#include "db/TargetQuery.h"
#include "run/RunTables.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace vorlanda {

namespace {

// Extensions go after a dot, so a check's report ends in ".verificacao.json" and never shares its
// full name with a run's ".json" report of the same base.
const QStringView kBackupExtension = u"fbk";
const QStringView kReportExtension = u"json";
const QStringView kCheckReportExtension = u"verificacao.json";

// "<file name>.<yyyy-MM-dd-HHmmss>", the name of a run's files up to their extension: beside the
// target, or in `serverFolder` for a target on a server.
QString RunBaseFor(const QString& target, const QString& serverFolder, const QDateTime& at) {
    const QString stamp = u'.' + at.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!ThroughServer(target))
        return target + stamp;
    // The server's path ends the name whatever the separators it uses.
    const std::optional<ServerPath> served = SplitServerPath(target);
    // When SplitServerPath yields nothing, the file name is taken from the whole target string
    // instead.
    const QString path = served ? served->path : target;
    // Cuts after whichever separator comes last. In "/srv/db\LOJA.FDB", '/' is at 4 and '\' at 7,
    // so the name is "LOJA.FDB". With no separator both searches give -1 and the whole path is
    // kept.
    const QString fileName =
        path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    return QDir(serverFolder).filePath(fileName + stamp);
}

QString WithExtension(const QString& base, QStringView extension) {
    return base + u'.' + extension.toString();
}

// The first base, without a counter or with "-2", "-3"..., that no backup, report or check's
// report holds: one run's files are told from another's by their base alone.
QString FreeRunBase(const QString& target, const QString& serverFolder, const QDateTime& at) {
    const QString stamped = RunBaseFor(target, serverFolder, at);
    // The loop has no bound and ends only on a free base. All three names are checked together, so
    // a backup, report and check's report taken from one base are all free.
    for (int counter = 1;; ++counter) {
        const QString base = counter == 1 ? stamped : stamped + u'-' + QString::number(counter);
        const auto taken = [&base](QStringView extension) {
            return NameTaken(WithExtension(base, extension));
        };
        if (!taken(kBackupExtension) && !taken(kReportExtension) && !taken(kCheckReportExtension))
            return base;
    }
}

// What follows the target's file name in a backup's name as runs name it.
const QString kBackupTail = QStringLiteral(R"(\.\d{4}-\d\d-\d\d-\d{6}(?:-\d+)?\.fbk$)");

} // namespace

QString BackupFileFor(const QString& target, const QString& serverFolder, const QDateTime& at) {
    return WithExtension(RunBaseFor(target, serverFolder, at), kBackupExtension);
}

QString ReportFileFor(const QString& target, const QString& serverFolder, const QDateTime& at) {
    return WithExtension(RunBaseFor(target, serverFolder, at), kReportExtension);
}

QString CheckReportFileFor(const QString& target, const QString& serverFolder,
                           const QDateTime& at) {
    return WithExtension(RunBaseFor(target, serverFolder, at), kCheckReportExtension);
}

RunFiles FreeRunFiles(const QString& target, const QString& serverFolder, const QDateTime& at) {
    const QString base = FreeRunBase(target, serverFolder, at);
    return {WithExtension(base, kBackupExtension), WithExtension(base, kReportExtension)};
}

QString FreeCheckReportFile(const QString& target, const QString& serverFolder,
                            const QDateTime& at) {
    return WithExtension(FreeRunBase(target, serverFolder, at), kCheckReportExtension);
}

BackupPile BackupsBeside(const QString& backup) {
    const QFileInfo made(backup);
    BackupPile pile;
    // The greedy group takes everything before the stamp, so "LOJA.FDB.<stamp>-2.fbk" captures
    // "LOJA.FDB".
    static const QRegularExpression stamped(QStringLiteral("^(.+)") + kBackupTail);
    if (const QRegularExpressionMatch name = stamped.match(made.fileName()); name.hasMatch()) {
        // The captured name is escaped, and the stamp must follow it directly. So a target whose
        // name merely starts alike, such as "LOJA.FDB.OLD.<stamp>.fbk", is not counted.
        const QRegularExpression same(u'^' + QRegularExpression::escape(name.captured(1)) +
                                      kBackupTail);
        // Hidden files are listed too. The backup just made matches its own pattern, so it is part
        // of the count.
        for (const QFileInfo& file : made.dir().entryInfoList(QDir::Files | QDir::Hidden)) {
            if (same.match(file.fileName()).hasMatch()) {
                ++pile.count;
                pile.bytes += file.size();
            }
        }
    } else if (made.isFile()) {
        // A name no run gave tells nothing of the target's other backups.
        pile.count = 1;
        pile.bytes = made.size();
    }
    // Sizes get one decimal place with Brazilian separators, and the count gets the locale's digit
    // grouping.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString folder = QDir::toNativeSeparators(made.absolutePath());
    const QString size =
        brasil.formattedDataSize(pile.bytes, 1, QLocale::DataSizeTraditionalFormat);
    pile.line =
        pile.count == 1
            ? QStringLiteral("Há 1 cópia de segurança deste banco em %1 (%2).").arg(folder, size)
            : QStringLiteral("Há %1 cópias de segurança deste banco em %2 (%3); apague "
                             "as antigas que não forem mais necessárias.")
                  .arg(brasil.toString(pile.count), folder, size);
    return pile;
}

int RowsIn(TargetDatabase& database, const QString& table) {
    TargetQuery count(database);
    // The table name goes into the SQL as given. The single row's count is read back through the
    // QUANTOS alias.
    count.SetSQL(QStringLiteral("SELECT COUNT(*) AS QUANTOS FROM ") + table);
    count.Open();
    return count.FieldByName(QStringLiteral("QUANTOS")).AsInteger();
}

std::vector<HeldRows> RowsToEmpty(const std::vector<const RunTable*>& tables,
                                  TargetDatabase& database) {
    std::vector<HeldRows> held;
    for (const RunTable* table : tables) {
        // emptiedTables is a comma-separated list. Every name is queried, and only those holding
        // at least one row are kept, in list order within run order.
        for (const QString& name : QString::fromUtf16(table->emptiedTables).split(u',')) {
            if (const int rows = RowsIn(database, name); rows > 0)
                held.push_back({name, rows});
        }
    }
    return held;
}

} // namespace vorlanda
