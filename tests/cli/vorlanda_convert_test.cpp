/*
 * Runs the built vorlanda-convert executable (its path comes from VORLANDA_CONVERT) as a child
 * process against a private MariaDB source and a scratch Firebird target. The tests check the
 * child's exit status, standard output, standard error, the rows left in the target, and the
 * backup and JSON report files it writes. ConvertProcess spawns the child with posix_spawn and
 * sends standard error to a file and standard output to a file or a raw pseudo terminal; per run,
 * it removes or replaces environment variables. RunConvert spawns and waits in one call, while the
 * signal tests keep a ConvertProcess so they can poll it and signal it while it runs. The statuses
 * covered are 2 for usage errors, 1 for refused or failed runs and failed checks, 3 for warnings
 * and 130 for a second signal.
 */
#include "db/Error.h"
#include "db/ErrorExplanation.h"
#include "db/TargetDatabase.h"
#include "db/TargetLogin.h"
#include "db/TargetQuery.h"
#include "db/TargetTransaction.h"
#include "support/FileMode.h"
#include "support/Gbak.h"
#include "support/LegacyDatabase.h"
#include "support/PrivateFirebird.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "support/StalledLegacy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The POSIX process environment. Each child's envp is built from it, minus the variables a run
// removes or replaces.
extern char** environ;

using namespace vorlanda;

namespace {

// The full line a successful conversion prints first on standard output.
const QString kSuccess = u"Conversão concluída com sucesso!"_qs;
// A failed run prints this on standard error, followed by the reason.
const QString kFailurePrefix = u"Ocorreu um erro durante a conversão! Motivo: "_qs;

struct Outcome {
    // Stays -1 when the child did not exit normally, for example when a signal killed it.
    int status = -1;
    QString out;
    QString err;
};

enum class StandardOutput { File, Terminal };

// Reads a descriptor to its end; a terminal's master side ends with EIO once the child and
// every copy of the slave side are gone.
QByteArray Drain(int fd) {
    // Reads until read returns 0 or fails with anything but EINTR. A read error therefore ends the
    // output just as an end of file does, which is what EIO on a pseudo terminal's master side
    // needs.
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return bytes;
    }
}

// The posix_spawn functions return an error number instead of setting errno, so strerror is given
// the result itself.
void Check(int result, const char* what) {
    if (result != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

// Changes to the test's environment (which points the client library at the private MariaDB)
// for one run: variables taken away, and "NAME=value" entries that replace or add one.
struct Environment {
    // Names removed from the inherited environment.
    QStringList unset;
    // Whole "NAME=value" entries. Their names are also removed from what is inherited, so each
    // variable appears only once in the child.
    QStringList set;
};

// vorlanda-convert started with the test's environment as changed. Standard error always goes
// to a file; standard output to a file or to a raw terminal.
class ConvertProcess {
public:
    // Spawns the child at once. dir_ is declared before outPath_ and errPath_, so it already
    // exists when their paths are built from it.
    ConvertProcess(const QStringList& arguments, StandardOutput kind,
                   const Environment& environment)
        : outPath_(dir_.filePath(u"out"_qs).toLocal8Bit()),
          errPath_(dir_.filePath(u"err"_qs).toLocal8Bit()), kind_(kind) {
        // Standard input is /dev/null, so the child can never wait on a keyboard; standard error
        // is created in dir_ with mode 0600.
        posix_spawn_file_actions_t actions;
        Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.constData(), O_WRONLY | O_CREAT,
                                         0600);
        // Stays -1 for file output, which tells the cleanup after posix_spawn that there is no
        // slave descriptor to close here.
        int slave = -1;
        if (kind == StandardOutput::Terminal) {
            // O_NOCTTY keeps the pseudo terminal from becoming this process's controlling
            // terminal.
            master_ = posix_openpt(O_RDWR | O_NOCTTY);
            if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
                throw std::runtime_error("no pseudo terminal");
            slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
            // Raw, so the bytes arrive as the program wrote them ("\n" stays "\n").
            termios mode{};
            tcgetattr(slave, &mode);
            cfmakeraw(&mode);
            tcsetattr(slave, TCSANOW, &mode);
            // The child gets the slave as descriptor 1 and closes its inherited copies of the
            // slave and the master. That way it holds no master descriptor, and the master reports
            // EIO once the child's last slave descriptor closes.
            posix_spawn_file_actions_adddup2(&actions, slave, 1);
            posix_spawn_file_actions_addclose(&actions, slave);
            posix_spawn_file_actions_addclose(&actions, master_);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, outPath_.constData(), O_WRONLY | O_CREAT,
                                             0600);
        }

        // argv[0] is the executable's path. argv points into argumentBytes, which must live until
        // posix_spawn returns.
        std::vector<QByteArray> argumentBytes{QByteArray(VORLANDA_CONVERT)};
        for (const QString& argument : arguments)
            argumentBytes.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& argument : argumentBytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The names to filter out of environ: those removed and those the set entries replace.
        QStringList replaced = environment.unset;
        std::vector<QByteArray> added;
        for (const QString& variable : environment.set) {
            // section(u'=', 0, 0) keeps the text before the first '=', so "MYSQL_PWD=a=b" gives
            // "MYSQL_PWD".
            replaced.append(variable.section(u'=', 0, 0));
            added.push_back(variable.toLocal8Bit());
        }
        std::vector<char*> envp;
        // Kept entries point straight into environ; only the added entries own bytes of their own,
        // held in `added`.
        for (char** variable = environ; *variable; ++variable) {
            const QString name = QString::fromLocal8Bit(*variable).section(u'=', 0, 0);
            if (!replaced.contains(name))
                envp.push_back(*variable);
        }
        for (QByteArray& variable : added)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        // The spawn error is only checked after cleanup, so the file actions are destroyed and the
        // parent's slave closed whether the spawn worked or not.
        const int spawned =
            posix_spawn(&pid_, VORLANDA_CONVERT, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the slave must be closed, or the master would never reach EIO and
        // Drain would block forever.
        if (slave >= 0)
            close(slave);
        Check(spawned, "posix_spawn");
    }

    // A child that was never reaped is killed and reaped here, so a failed assertion leaves
    // neither a running converter nor a zombie.
    ~ConvertProcess() {
        if (master_ >= 0)
            close(master_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    ConvertProcess(const ConvertProcess&) = delete;
    ConvertProcess& operator=(const ConvertProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // What the program has written to standard error so far.
    QString ErrorSoFar() const {
        // Reads the file again from its start on each call; if the file cannot be opened, readAll
        // gives nothing and the result is empty.
        QFile file(QString::fromLocal8Bit(errPath_));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // Whether the program has ended; its status is then kept for Wait.
    bool Ended() {
        if (!waited_) {
            // With WNOHANG, waitpid returns 0 while the child runs. Once it has been reaped,
            // status_ is kept and waitpid is not called again, since a second call for the same
            // child would fail.
            const pid_t ended = waitpid(pid_, &status_, WNOHANG);
            waited_ = ended == pid_;
        }
        return waited_;
    }

    Outcome Wait() {
        // The terminal is drained before the child is reaped, so a child still writing to it is
        // read to its end first.
        QByteArray out;
        if (master_ >= 0) {
            out = Drain(master_);
            close(master_);
            master_ = -1;
        }
        // Retries when a signal interrupts the wait; any other waitpid failure throws.
        while (!waited_) {
            if (waitpid(pid_, &status_, 0) == pid_)
                waited_ = true;
            else if (errno != EINTR)
                throw std::runtime_error("waitpid");
        }
        // File output is read only after the child has exited, so the file is complete.
        if (kind_ != StandardOutput::Terminal) {
            QFile file(QString::fromLocal8Bit(outPath_));
            file.open(QIODevice::ReadOnly);
            out = file.readAll();
        }
        Outcome outcome;
        // WEXITSTATUS is only meaningful when the child exited; a child killed by a signal gives
        // -1.
        outcome.status = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        outcome.out = QString::fromUtf8(out);
        outcome.err = ErrorSoFar();
        return outcome;
    }

private:
    QTemporaryDir dir_;
    QByteArray outPath_;
    QByteArray errPath_;
    StandardOutput kind_;
    int master_ = -1;
    pid_t pid_ = 0;
    int status_ = 0;
    bool waited_ = false;
};

// The temporary ConvertProcess is destroyed after Wait returns, which closes its descriptors and
// removes its folder; the Outcome has already been copied out.
Outcome RunConvert(const QStringList& arguments, StandardOutput kind = StandardOutput::File,
                   const Environment& environment = {}) {
    return ConvertProcess(arguments, kind, environment).Wait();
}

// The target as the program must find it: a file no other engine instance holds open.
class ReleasedTarget : public ScratchTarget {
public:
    // Closes this process's connection to the scratch file, so the child is the only one opening
    // it.
    explicit ReleasedTarget(Reach reach = Reach::Embedded) : ScratchTarget(reach) {
        Database().SetConnected(false);
    }
};

// A file in `dir` holding `bytes`, for the options that read one.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    // Throws instead of asserting, because it returns a value and GoogleTest's ASSERT can only be
    // used in functions returning void. A short write counts as a failure.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

// The message opening `path` gives in this process, explained as the operator reads it.
QString ConnectMessage(const QString& path) {
    TargetDatabase database;
    database.SetDatabaseName(path);
    database.SetPassword(u"kelpstone"_qs);
    try {
        database.SetConnected(true);
    } catch (const Error& error) {
        return ExplainedMessage(error);
    }
    return {};
}

// The line under "Cópia de segurança: ..." for these backups of a target in `folder`.
QString BackupsLine(const QDir& folder, const QStringList& backups) {
    qint64 bytes = 0;
    for (const QString& backup : backups)
        bytes += QFileInfo(folder.filePath(backup)).size();
    const QString size = QLocale(QLocale::Portuguese, QLocale::Brazil)
                             .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    // A single backup gets the singular sentence; two or more get the plural one, which also asks
    // the user to delete old copies.
    if (backups.size() == 1)
        return u"Há 1 cópia de segurança deste banco em %1 (%2)."_qs.arg(folder.path(), size);
    return u"Há %1 cópias de segurança deste banco em %2 (%3); apague as antigas que não forem "
           u"mais necessárias."_qs.arg(QString::number(backups.size()), folder.path(), size);
}

} // namespace

// Every case is refused before any database is opened: status 2, the program's name as prefix,
// then a blank line and the usage text, and nothing on standard output. Unreadable password files
// count as usage errors too.
TEST(VorlandaConvert, UsageErrorsExitWithTwoAndTheUsageOnStandardError) {
    const QStringList cases[] = {
        {u"--tables"_qs, u"clientes"_qs},
        {u"--target"_qs, u"x.fb"_qs, u"--verbose"_qs},
        {u"--target"_qs, u"x.fb"_qs, u"--tables"_qs, u"GRUPOSPRODUTOS,ESTOQUE"_qs},
        {u"--target"_qs, u"x.fb"_qs, u"--source-password-file"_qs, u"/nao/existe/senha"_qs},
        {u"--target"_qs, u"x.fb"_qs, u"--target-password-file"_qs, u"/nao/existe/senha"_qs},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome outcome = RunConvert(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.startsWith(u"vorlanda-convert: "_qs)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(u"\n\nUso: vorlanda-convert --target ARQUIVO"_qs));
        EXPECT_EQ(outcome.out, QString());
    }
}

// Help goes to standard output with status 0; it includes the usage text and lists the tables,
// GRUPOSPRODUTOS among them.
TEST(VorlandaConvert, HelpGoesToStandardOutput) {
    const Outcome outcome = RunConvert({u"--help"_qs});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.startsWith(u"Uso: vorlanda-convert --target ARQUIVO"_qs));
    EXPECT_TRUE(outcome.out.contains(u"GRUPOSPRODUTOS"_qs));
    EXPECT_EQ(outcome.err, QString());
}

// Covers a file that is not a database, a file that does not exist, and a file this process holds
// open. Each run must exit 1, explain itself in Portuguese and still leave a report.
TEST(VorlandaConvert, ARefusedStartSaysWhyInPortugueseLeavesItsReportAndExitsWithOne) {
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath(u"LEIAME.FB"_qs);
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A 64 KiB file of 'x' bytes stands beside the target path as a file that exists but is
        // not a database.
        file.write(QByteArray(64 * 1024, 'x'));
    }
    const QString missing = dir.filePath(u"FALTA.FB"_qs);
    // This process holds the file, as the ERP's own server or another converter would.
    ScratchTarget held;
    struct Case {
        QString target;
        QString message;
        QString explanation; // the message's first line, in Portuguese
    };
    // The first two cases compare the whole of standard error with what this process gets opening
    // the same file; the first also checks its explanation line. For the held file only the first
    // line of the explanation is checked.
    const Case cases[] = {
        {notADatabase, kFailurePrefix + ConnectMessage(notADatabase),
         u"O arquivo de destino não é um banco de dados Firebird válido"_qs},
        {missing, kFailurePrefix + ConnectMessage(missing), {}},
        {held.Path(),
         {},
         u"O arquivo de destino está em uso por outro programa (o servidor Firebird do ERP ou "
         u"outro conversor): feche-o ou informe servidor:caminho"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const Outcome outcome =
            RunConvert({u"--target"_qs, c.target, u"--tables"_qs, u"GRUPOSPRODUTOS"_qs});
        EXPECT_EQ(outcome.status, 1);
        if (!c.message.isEmpty())
            EXPECT_EQ(outcome.err, c.message + u'\n');
        if (!c.explanation.isEmpty())
            EXPECT_TRUE(outcome.err.startsWith(kFailurePrefix + c.explanation + u'\n'))
                << outcome.err.toStdString();
        // The run knew its target: its report says it touched nothing, and why.
        const QStringList reports = QFileInfo(c.target).dir().entryList(
            {QFileInfo(c.target).fileName() + u".*.json"_qs}, QDir::Files);
        ASSERT_EQ(reports.size(), 1);
        const QString report = QFileInfo(c.target).dir().filePath(reports.front());
        // Even a refused start prints each requested table as untouched and then the report's
        // path.
        EXPECT_EQ(outcome.out, u"Grupos de Produtos: não tocada\nRelatório: "_qs + report + u'\n');
        QFile written(report);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(written.readAll()).object();
        // The report's "error" holds the same reason that standard error prints after the prefix.
        EXPECT_EQ(kFailurePrefix + json.value(u"error"_qs).toString() + u'\n', outcome.err);
        EXPECT_EQ(json.value(u"tables"_qs).toArray().first().toObject().value(u"status"_qs),
                  u"not run"_qs);
    }
    // Without a target there is nothing to report on.
    const Outcome empty =
        RunConvert({u"--target"_qs, QString(), u"--tables"_qs, u"GRUPOSPRODUTOS"_qs});
    // An empty --target passes the parser, but the run stops with its own message and writes no
    // report.
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, u"O caminho do banco de dados está vazio!\n"_qs);
    EXPECT_EQ(empty.out, QString());
}

// The backup lands on a disk too small for it, so the converter must report the full disk, leave
// no partial backup and leave the target's rows as they were.
TEST(VorlandaConvert, ABackupOnAFullDiskSaysSoLeavesNoPartOfItAndEmptiesNothing) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Novo')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    QTemporaryDir disk;
    QTemporaryDir elsewhere;
    // The listing of the tiny disk is written here, outside it, where there is room.
    const QString left = elsewhere.filePath(u"restou"_qs);
    // A tiny disk of the runner's own, in a mount namespace of its own, where a link names the
    // target: the engine works on the file where it lies, and the backup beside the link cannot
    // be written.
    const QString script = uR"(mount -t tmpfs -o size=16k tmpfs "$1" || exit 99
ln -s "$2" "$1/t.fb" || exit 99
"$3" --target "$1/t.fb" --tables gruposprodutos --source-database "$4" --no-report
status=$?
ls -A "$1" > "$5"
exit $status)"_qs;
    // The engine's lock files go to a folder of the runner's own: where the Firebird server's
    // package made its "firebird" user, an engine run by root hands those files to that user,
    // whom the namespace does not know, and could then open none of them.
    QTemporaryDir locks;
    // FIREBIRD_LOCK points the engine's lock files at a folder the test owns, as the comment above
    // explains.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"FIREBIRD_LOCK"_qs, locks.path());
    QProcess runner;
    runner.setProcessEnvironment(environment);
    // unshare -r maps the current user to root in a new user namespace, and -m gives it a mount
    // namespace, so the tmpfs mount needs no privilege and disappears with the runner. The second
    // "sh" is $0; the arguments after it become $1 to $5 in the script, and the script exits 99 if
    // the mount or the link fails.
    runner.start(u"unshare"_qs,
                 {u"-rm"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs, disk.path(), target.Path(),
                  QString::fromLocal8Bit(VORLANDA_CONVERT), legacy.Name(), left});
    // Waits up to 60 seconds.
    ASSERT_TRUE(runner.waitForFinished(60000));
    const QString err = QString::fromUtf8(runner.readAllStandardError());
    ASSERT_EQ(runner.exitCode(), 1) << err.toStdString();
    // First the reason (the backup was not made and nothing was emptied), then the system's write
    // error naming the backup's path.
    EXPECT_TRUE(err.startsWith(u"Ocorreu um erro durante a conversão! Motivo: A cópia de segurança "
                               u"não foi feita e nada foi apagado: Não há espaço livre no disco\n"
                               u"Não foi possível gravar a cópia de segurança em '"_qs))
        << err.toStdString();
    // Standard error ends with the system's reason and then the table's summary showing it
    // untouched.
    EXPECT_TRUE(err.endsWith(u"': No space left on device\nGrupos de Produtos: não tocada\n"_qs))
        << err.toStdString();
    QFile listing(left);
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_EQ(listing.readAll(), QByteArray("t.fb\n")); // no part of the backup is left
    // The target's old row survives, so nothing was emptied.
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"999"_qs, u"Antigo"_qs}}));
}

// No tables, whether --tables is left out or given an empty value, means success without
// contacting the source: the bad socket is never used, and the target's rows stay as they were.
TEST(VorlandaConvert, NoTableSelectedCommitsAndReportsSuccessOnly) {
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('001', 'Antigo')"_qs});
    for (const QStringList& tables : {QStringList{}, QStringList{u"--tables="_qs}}) {
        SCOPED_TRACE(tables.join(u' ').toStdString());
        // The source is never asked: a socket that leads nowhere does no harm.
        const Outcome outcome =
            RunConvert(QStringList{u"--target"_qs, target.Path(),
                                   u"--source-socket=/nao/existe.sock"_qs, u"--no-report"_qs} +
                       tables);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, kSuccess + u'\n');
        EXPECT_EQ(outcome.err, QString());
    }
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"001"_qs, u"Antigo"_qs}}));
}

// Codes keep their last three digits, zero-padded, so 1002 becomes "002" and 44 becomes "044".
// Descriptions are trimmed, NULL becomes empty, and the long description is cut to 30 characters;
// the target's old row '999' is gone.
TEST(VorlandaConvert, ConvertsProductGroupsFromTheNamedLegacyDatabase) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES "
                    u"(1, '  Medicamentos genéricos  '), (1002, 'Perfumaria e higiêne'), "
                    u"(3, NULL), (44, 'Dermocosméticos de uso contínuo e sazonais')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});

    const Outcome outcome =
        RunConvert({u"--target"_qs, target.Path(), u"--tables"_qs, u"gruposprodutos"_qs,
                    u"--source-database"_qs, legacy.Name(), u"--no-backup"_qs, u"--no-report"_qs});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, QString());
    // Standard output is a file: the success message and not a byte of progress.
    EXPECT_EQ(outcome.out, kSuccess + u'\n');
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO, DIASESTMAXIMO, DIASESTMINIMO "
                          u"FROM GRUPROD ORDER BY CODGRUPO"_qs),
              (std::vector<QStringList>{
                  {u"001"_qs, u"Medicamentos genéricos"_qs, u"0"_qs, u"0"_qs},
                  {u"002"_qs, u"Perfumaria e higiêne"_qs, u"0"_qs, u"0"_qs},
                  {u"003"_qs, u""_qs, u"0"_qs, u"0"_qs},
                  {u"044"_qs, u"Dermocosméticos de uso contínu"_qs, u"0"_qs, u"0"_qs},
              }));
}

// A run that empties a table holding rows writes a gbak backup first and prints its path together
// with the folder's backup count and size.
TEST(VorlandaConvert, ARunThatEmptiesATableWithRowsBacksTheTargetUpFirstAndNamesTheBackup) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    const QDir folder = QFileInfo(target.Path()).dir();
    const QStringList run{u"--target"_qs,       target.Path(),           u"--tables"_qs,
                          u"gruposprodutos"_qs, u"--source-database"_qs, legacy.Name(),
                          u"--no-report"_qs};

    const Outcome outcome = RunConvert(run);
    EXPECT_EQ(outcome.status, 0);
    // Backup names are the target's file name, a stamp of the form YYYY-MM-DD-HHMMSS, and ".fbk".
    const QStringList backups = folder.entryList({u"target.fb.*.fbk"_qs}, QDir::Files);
    ASSERT_EQ(backups.size(), 1) << outcome.out.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^target\\.fb\\.\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.fbk$"_qs)
                    .match(backups.front())
                    .hasMatch())
        << backups.front().toStdString();
    const QString backup = folder.filePath(backups.front());
    EXPECT_EQ(outcome.out, kSuccess + u"\nCópia de segurança: "_qs + backup + u'\n' +
                               BackupsLine(folder, backups) + u'\n');
    // It holds the clients' data: for its owner's eyes only.
    EXPECT_EQ(FileMode(backup), 0600);
    QTemporaryDir restoredDir;
    const QString restored = restoredDir.filePath(u"restored.fdb"_qs);
    // Restoring the backup with gbak and reading the table shows that it holds the rows from
    // before the run emptied them.
    ASSERT_EQ(RestoreWithGbak(backup, restored), QString());
    EXPECT_EQ(ScratchTarget(restored).Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"999"_qs, u"Antigo"_qs}}));

    // Without one the run says nothing of a backup and leaves no other file.
    const Outcome unguarded = RunConvert(run + QStringList{u"--no-backup"_qs});
    EXPECT_EQ(unguarded.out, kSuccess + u'\n');
    EXPECT_EQ(folder.entryList({u"target.fb.*.fbk"_qs}, QDir::Files), backups);

    // The next backup, within the same second or not, leaves the first as it was, and the
    // message counts both.
    QFile first(backup);
    // The first backup's bytes are kept, to show that the next run writes a new file instead of
    // overwriting this one.
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = first.readAll();
    const Outcome again = RunConvert(run);
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    const QStringList both = folder.entryList({u"target.fb.*.fbk"_qs}, QDir::Files);
    ASSERT_EQ(both.size(), 2) << again.out.toStdString();
    ASSERT_TRUE(both.contains(backups.front()));
    // entryList's order is not relied on: the new backup is whichever name is not the first one's.
    const QString second = both.front() == backups.front() ? both.back() : both.front();
    EXPECT_EQ(again.out, kSuccess + u"\nCópia de segurança: "_qs + folder.filePath(second) + u'\n' +
                             BackupsLine(folder, both) + u'\n');
    first.close();
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), firstBytes);
}

// Without --no-report, a report is written beside the backup and shares its stamp; a named report
// goes to its own path and never replaces an existing file.
TEST(VorlandaConvert, EveryRunWritesAReportBesideItsBackupAndPrintsTheSummaryAfterTheMessage) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    const QDir folder = QFileInfo(target.Path()).dir();
    const QStringList run{u"--target"_qs,       target.Path(),           u"--tables"_qs,
                          u"gruposprodutos"_qs, u"--source-database"_qs, legacy.Name()};
    const QString summary = u"Grupos de Produtos (convertida): 1 lidos; gravados 1 em GRUPROD"_qs;

    const Outcome outcome = RunConvert(run);
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    const QStringList reports = folder.entryList({u"target.fb.*.json"_qs}, QDir::Files);
    const QStringList backups = folder.entryList({u"target.fb.*.fbk"_qs}, QDir::Files);
    ASSERT_EQ(reports.size(), 1) << outcome.out.toStdString();
    ASSERT_EQ(backups.size(), 1) << outcome.out.toStdString();
    // One run, one time stamp.
    EXPECT_EQ(reports.front().chopped(4), backups.front().chopped(3));
    const QString report = folder.filePath(reports.front());
    const QString backup = folder.filePath(backups.front());
    // The order on standard output: success, backup path, backup line, table summary, report path.
    EXPECT_EQ(outcome.out, kSuccess + u"\nCópia de segurança: "_qs + backup + u'\n' +
                               BackupsLine(folder, backups) + u'\n' + summary +
                               u"\nRelatório: "_qs + report + u'\n');
    // Both name the clients: for their owner's eyes only.
    EXPECT_EQ(FileMode(report), 0600);
    EXPECT_EQ(FileMode(backup), 0600);
    QFile written(report);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(written.readAll()).object();
    EXPECT_EQ(json.value(u"backup"_qs).toString(), backup);
    EXPECT_EQ(json.value(u"tables"_qs).toArray().at(0).toObject().value(u"read"_qs).toInt(), 1);

    // A named report goes where it is named; --no-report writes none and prints no summary.
    QTemporaryDir elsewhere;
    const QString named = elsewhere.filePath(u"conversao.json"_qs);
    // With --no-backup and a named report, standard output has no backup lines but still has the
    // summary and the named path.
    const Outcome namedRun =
        RunConvert(run + QStringList{u"--no-backup"_qs, u"--report"_qs, named});
    EXPECT_EQ(namedRun.out, kSuccess + u'\n' + summary + u"\nRelatório: "_qs + named + u'\n');
    EXPECT_EQ(FileMode(named), 0600);
    // A named report never takes the place of a file: the run still converts and says why it
    // wrote no report.
    QFile earlier(named);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();
    // Running again with the same report name must not overwrite it. The run still converts and
    // exits 0, and says on standard output that the file already exists.
    const Outcome namedAgain =
        RunConvert(run + QStringList{u"--no-backup"_qs, u"--report"_qs, named});
    EXPECT_EQ(namedAgain.status, 0);
    EXPECT_EQ(namedAgain.out, kSuccess + u'\n' + summary +
                                  u"\nNão foi possível gravar o relatório em '"_qs + named +
                                  u"': o arquivo já existe\n"_qs);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), earlierBytes);
    // --no-report prints no summary, and no default report is added to the target's folder.
    const Outcome quiet = RunConvert(run + QStringList{u"--no-backup"_qs, u"--no-report"_qs});
    EXPECT_EQ(quiet.out, kSuccess + u'\n');
    EXPECT_EQ(folder.entryList({u"target.fb.*.json"_qs}, QDir::Files), reports);
}

// --check converts nothing. It reports every row that would fail, writes a report but no backup,
// and exits 1 while any problem remains.
TEST(VorlandaConvert, ACheckListsWhatWouldFailOnStandardErrorExitsWithOneAndChangesNothing) {
    LegacyDatabase legacy;
    // Codes 1005 and 2005 both become group 005, and the price 'abc' is not a number: one problem
    // in each of the two tables.
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (2005, 'Dois')"_qs,
                    u"INSERT INTO TBESTOQUE (CODIGO, PRECOVENDA) VALUES ('1', 'abc'), "
                    u"('2', '3.5')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    QTemporaryDir folder;
    const QString report = folder.filePath(u"verificacao.json"_qs);
    const QStringList check{u"--check"_qs,
                            u"--target"_qs,
                            target.Path(),
                            u"--tables"_qs,
                            u"gruposprodutos,produtos"_qs,
                            u"--source-database"_qs,
                            legacy.Name(),
                            u"--report"_qs,
                            report};

    const Outcome outcome = RunConvert(check);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              u"Verificação concluída: 2 problemas em 2 tabelas impediriam a conversão:\n"
              u"TBGRUPO CONTROLE 2005: Código 005 repetido: TBGRUPO CONTROLE 1005 e 2005\n"
              u"TBESTOQUE CODIGO 1, coluna PRECOVENDA: 'abc' não é um valor numérico "
              u"válido\n"_qs);
    // The per-table counts describe what the conversion would have written, followed by the
    // report's path.
    EXPECT_EQ(outcome.out,
              u"Grupos de Produtos (falharia): 2 lidos; seriam gravados 1 em GRUPROD; 1 valores "
              u"cortados\n"
              u"Produtos (falharia): 2 lidos; seriam gravados 1 em PRODUTO, 1 em COMPPROD, 1 em "
              u"PRODUTODETALHE\n"
              u"Relatório: "_qs +
                  report + u'\n');
    // It lists clients' rows: for its owner's eyes only.
    EXPECT_EQ(FileMode(report), 0600);
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"999"_qs, u"Antigo"_qs}}));
    // No backup either: nothing is at risk.
    EXPECT_EQ(QFileInfo(target.Path()).dir().entryList({u"target.fb.*"_qs}, QDir::Files),
              QStringList{});

    // With both problems removed, the same check exits 0 and prints only its clean message, and
    // standard error stays empty.
    legacy.Execute({u"DELETE FROM TBGRUPO WHERE CONTROLE = 2005"_qs,
                    u"UPDATE TBESTOQUE SET PRECOVENDA = '1' WHERE CODIGO = '1'"_qs});
    const Outcome clean = RunConvert(check + QStringList{u"--no-report"_qs});
    EXPECT_EQ(clean.status, 0) << clean.err.toStdString();
    EXPECT_EQ(clean.out, u"Verificação concluída: nenhum registro impede a conversão.\n"_qs);
    EXPECT_EQ(clean.err, QString());
}

// Clients and groups convert in one run, with two spellings of the same city merged into one
// CIDADES row.
TEST(VorlandaConvert, ConvertsClientsAndGroupsInOneRun) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBCLIENTES (CONTROLE, NOME, CIDADE, ESTADO, DATA) VALUES "
                    u"(12, 'maria d''ajuda', 'Contagem', 'MG', '1975-03-09'), "
                    u"(13, 'José', 'contagem', 'mg', NULL)"_qs,
                    u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    ReleasedTarget target;

    const Outcome outcome =
        RunConvert({u"--target"_qs, target.Path(), u"--tables=gruposprodutos,CLIENTES"_qs,
                    u"--source-database"_qs, legacy.Name()});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    // Names are upper-cased with accents dropped ("José" becomes "JOSE"). Cities merge regardless
    // of case into code 00001, dates read back as dd.mm.yyyy, and the NULL birth date reads back
    // as <null>.
    EXPECT_EQ(target.Rows(u"SELECT CODCLIENTE, NOME, CODCIDADE, DT_NASCIMENTO FROM CLIENTE "
                          u"ORDER BY 1"_qs),
              (std::vector<QStringList>{
                  {u"00000012"_qs, u"MARIA D'AJUDA"_qs, u"00001"_qs, u"09.03.1975"_qs},
                  {u"00000013"_qs, u"JOSE"_qs, u"00001"_qs, u"<null>"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES"_qs),
              (std::vector<QStringList>{{u"00001"_qs, u"CONTAGEM"_qs, u"MG"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"001"_qs}}));
}

// With standard output on a raw pseudo terminal, the progress line is redrawn with '\r' and
// blanked before the success message.
TEST(VorlandaConvert, OnATerminalTheProgressLineIsRewrittenAndClearedBeforeTheMessage) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'A'), (2, 'B'), "
                    u"(3, 'C')"_qs});
    ReleasedTarget target;
    const Outcome outcome =
        RunConvert({u"--target"_qs, target.Path(), u"--tables"_qs, u"GRUPOSPRODUTOS"_qs,
                    u"--source-database"_qs, legacy.Name(), u"--no-report"_qs},
                   StandardOutput::Terminal);
    // Each row moves the percentage, so each of these is drawn whatever the clock says.
    const QString last = u"\rConvertendo Grupos de produtos - Registro 3 de 3 100%"_qs;
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.contains(u"\rConvertendo Grupos de produtos - Registro 1 de 3 33%"_qs))
        << outcome.out.toStdString();
    // After the last progress line come '\r', as many spaces as that line has characters after its
    // leading '\r', and another '\r', which together blank the line.
    EXPECT_TRUE(outcome.out.contains(last + u'\r' + QString(last.size() - 1, u' ') + u'\r'))
        << outcome.out.toStdString();
    // The success message starts from the blanked line's first column.
    EXPECT_TRUE(outcome.out.endsWith(u'\r' + kSuccess + u'\n'));
}

// A run that fails after emptying a table leaves the table empty, since the emptying was committed
// and the failed rows were not.
TEST(VorlandaConvert, AFailedRunIsRolledBackAndNamesTheReason) {
    LegacyDatabase legacy;
    // Codes keep the last three digits: both rows become group 005.
    legacy.Execute(
        {u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1005, 'Um'), (2005, 'Dois')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    // The socket the test's environment points the client library at.
    const QString socket = qEnvironmentVariable("MYSQL_UNIX_PORT");
    struct Case {
        QStringList source;
        QStringList unset;
        QString reason;
    };
    // The second case removes MYSQL_UNIX_PORT from the child, so only --source-socket can lead it
    // to the server. The third points at a socket that does not exist, and the reason must name
    // that path.
    const Case cases[] = {
        {{u"--source-database"_qs, legacy.Name()}, {}, u"PK_GRUPROD"_qs},
        // The source named on the command line wins over the client library's default.
        {{u"--source-database"_qs, legacy.Name(), u"--source-socket"_qs, socket},
         {u"MYSQL_UNIX_PORT"_qs},
         u"PK_GRUPROD"_qs},
        {{u"--source-socket"_qs, u"/nao/existe.sock"_qs}, {}, u"/nao/existe.sock"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.join(u' ').toStdString());
        const Outcome outcome =
            RunConvert(QStringList{u"--target"_qs, target.Path(), u"--tables"_qs,
                                   u"GRUPOSPRODUTOS"_qs, u"--no-report"_qs} +
                           c.source,
                       StandardOutput::File, {c.unset, {}});
        // Standard output stays empty because of --no-report and the failure.
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.err.startsWith(kFailurePrefix)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.reason)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, QString());
        // The table was emptied and that was committed; the row written after it was not.
        EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD"_qs).size(), 0u);
    }
}

// Warnings do not stop the run: it finishes, exits 3, and prints each warning and then a counted
// summary on standard error, with nothing on standard output.
TEST(VorlandaConvert, ARunWithWarningsEndsWithTheirSummaryAndStatusThree) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBESTOQUE (CODIGO, FABRICANTE) VALUES ('1', 'Alfa'), "
                    u"('2', 'Beta')"_qs});
    ReleasedTarget target;
    target.Execute({u"INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES ('ZZZ', 'Velho')"_qs});

    const Outcome outcome =
        RunConvert({u"--target"_qs, target.Path(), u"--tables"_qs, u"PRODUTOS"_qs,
                    u"--source-database"_qs, legacy.Name(), u"--no-report"_qs});

    // The target's existing maker 'ZZZ' is not a valid integer; the warning is counted for both
    // products, whose makers are left empty.
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, QString());
    EXPECT_EQ(outcome.err, u"Erro ao converter Fabricante. Motivo: \n'ZZZ' não é um valor inteiro "
                           u"válido\nConversão concluída com avisos!\n2 avisos:\n- Erro ao "
                           u"converter Fabricante. Motivo: 'ZZZ' não é um valor inteiro válido "
                           u"(2 registros)\n"_qs);
    EXPECT_EQ(target.Rows(u"SELECT CODPROD, CODFABRIC FROM PRODUTO ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"000001"_qs, u""_qs}, {u"000002"_qs, u""_qs}}));
}

namespace {

// The reason that an interrupted run prints, and that its report records as its error.
const QString kInterrupted = u"Conversão interrompida pelo operador (sinal recebido)"_qs;
// The notice printed when the first signal arrives.
const QString kSignalNotice = u"vorlanda-convert: sinal recebido, a conversão será interrompida "
                              u"(outro sinal encerra o programa imediatamente)\n"_qs;

// Waits until the program has written `text` to standard error; false when it ended first.
bool AwaitError(ConvertProcess& process, const QString& text) {
    // Polls every 20 ms with no time limit: the loop ends only when the text appears or the child
    // has been reaped.
    while (!process.ErrorSoFar().contains(text)) {
        if (process.Ended())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

namespace {

// The report a run wrote: the error that ended it, whether it has its end, and each table's
// status with the rows it wrote.
struct WrittenReport {
    QString error;
    bool cancelled = false;
    // True when the report's "end" value is present and not null.
    bool ended = false;
    std::vector<std::pair<QString, QJsonObject>> tables;
};

// Throws when the file cannot be opened; keys that are missing read as empty strings, false or
// empty objects.
WrittenReport ReadReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no report " + path.toStdString());
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    // The values follow the struct's field order: error, cancelled, ended, tables.
    WrittenReport report{json.value(u"error"_qs).toString(),
                         json.value(u"cancelled"_qs).toBool(),
                         !json.value(u"end"_qs).isNull(),
                         {}};
    // Each table contributes its status and its "written" object, which maps each target table to
    // the rows written there.
    for (const QJsonValue& table : json.value(u"tables"_qs).toArray())
        report.tables.emplace_back(table.toObject().value(u"status"_qs).toString(),
                                   table.toObject().value(u"written"_qs).toObject());
    return report;
}

} // namespace

// A single signal ends a run that is waiting on its source: the run stops as a cancel and still
// writes its report.
TEST(VorlandaConvert, ASignalEndsARunWaitingForItsSourceAtOnceAsACancel) {
    StalledLegacy legacy;
    ReleasedTarget target;
    target.Execute({u"INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('9999', 'X')"_qs});
    // A named report, so the test knows its path without listing the folder.
    const QString report = target.Path() + u".json"_qs;
    ConvertProcess process({u"--target"_qs, target.Path(), u"--source-database"_qs, legacy.Name(),
                            u"--tables=gruposprodutos,classificacaofiscal"_qs, u"--no-backup"_qs,
                            u"--report"_qs, report},
                           StandardOutput::File, {});
    // If the child ends before the source stalls, it is reaped and its standard error is shown
    // with the failure.
    ASSERT_TRUE(legacy.AwaitStall([&] { return !process.Ended(); }))
        << process.Wait().err.toStdString();
    // One SIGTERM while the source still holds a row back.
    kill(process.Pid(), SIGTERM);

    const Outcome outcome = process.Wait();
    // The run ended while the source still held its row back.
    EXPECT_TRUE(legacy.Holding());
    EXPECT_EQ(outcome.status, 1);
    // Standard error gets the notice when the signal arrives, then the interruption as the reason.
    EXPECT_EQ(outcome.err, kSignalNotice + kInterrupted + u'\n');
    EXPECT_TRUE(outcome.out.startsWith(u"Grupos de Produtos (convertida): 3 lidos; gravados "
                                       u"3 em GRUPROD\nClassificação Fiscal (interrompida): "_qs))
        << outcome.out.toStdString();
    const WrittenReport written = ReadReport(report);
    EXPECT_EQ(written.error, kInterrupted);
    EXPECT_TRUE(written.cancelled);
    EXPECT_TRUE(written.ended);
    // The groups finished with 3 rows in GRUPROD; the classifications failed with 0 rows kept in
    // CLASFISC.
    EXPECT_EQ(written.tables,
              (std::vector<std::pair<QString, QJsonObject>>{
                  {u"ok"_qs, {{u"GRUPROD"_qs, 3}}}, {u"failed"_qs, {{u"CLASFISC"_qs, 0}}}}));
    EXPECT_EQ(FileMode(report), 0600);
    // The groups were committed before; the classifications were emptied and committed, and the
    // rows written after that are gone.
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"001"_qs}, {u"002"_qs}, {u"003"_qs}}));
    EXPECT_EQ(target.Rows(u"SELECT CODCLASFIS FROM CLASFISC"_qs).size(), 0u);
}

// While the target blocks the run, the first signal only prints a notice; a second one ends the
// program at once with status 130, and the target keeps what it had.
TEST(VorlandaConvert, ASecondSignalEndsARunHeldByItsTargetAtOnce) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'A'), (2, 'B'), (3, 'C')"_qs,
                    u"INSERT INTO TB_CODIGO_NCM (CONTROLE, NCM) VALUES (1, '30049099')"_qs});
    // A server connection, so a second connection can hold a lock that the run has to wait on.
    ReleasedTarget target(Reach::Server);
    target.Execute({u"INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('9999', 'X')"_qs});
    // Another connection changes the classification and keeps it to itself: the run, which
    // empties the table, waits for it.
    TargetDatabase holder;
    TargetTransaction held;
    // `held` stays open, so its update is not committed until the rollback after the run.
    OpenTarget(holder, held, {target.DatabaseName(), u"SYSDBA"_qs, target.Password()});
    TargetQuery change(holder);
    change.SetSQL(u"UPDATE CLASFISC SET CODIGONCM = 'Y'"_qs);
    change.ExecSQL();
    QTemporaryDir dir;
    // The run reaches the server with the target's password, read from this file's first line.
    const QString password = WriteFile(dir, u"senha"_qs, target.Password().toUtf8() + '\n');
    const QString report = dir.filePath(u"relatorio.json"_qs);
    ConvertProcess process({u"--target"_qs, target.DatabaseName(), u"--target-password-file"_qs,
                            password, u"--source-database"_qs, legacy.Name(),
                            u"--tables=gruposprodutos,classificacaofiscal"_qs, u"--no-backup"_qs,
                            u"--report"_qs, report},
                           StandardOutput::File, {});
    // Asks the server's monitoring tables whether another connection has an active statement
    // deleting from CLASFISC; the count is no longer "0" once the run is blocked there.
    const auto waitsForTheTarget = [&] {
        return target.Rows(u"SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE > 0 AND "
                           u"MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                           u"MON$SQL_TEXT CONTAINING 'DELETE FROM CLASFISC'"_qs) !=
               std::vector<QStringList>{{u"0"_qs}};
    };
    // Polls until the run is blocked or has ended, with no time limit.
    while (!waitsForTheTarget() && !process.Ended())
        QThread::msleep(20);
    ASSERT_FALSE(process.Ended()) << process.Wait().err.toStdString();
    // The first SIGTERM leaves the blocked run running; only the notice shows it arrived.
    kill(process.Pid(), SIGTERM);
    ASSERT_TRUE(AwaitError(process, kSignalNotice)) << process.Wait().err.toStdString();
    // The first signal cannot reach a run held by its target; a signal sent while the one before
    // is still pending merges with it, so the second is sent until one counts.
    while (!process.Ended()) {
        kill(process.Pid(), SIGTERM);
        QThread::msleep(20);
    }

    const Outcome outcome = process.Wait();
    held.Rollback();
    // 130 is the status the program exits with after the second signal.
    EXPECT_EQ(outcome.status, 130);
    EXPECT_EQ(outcome.err,
              kSignalNotice + u"vorlanda-convert: encerrado por um segundo sinal\n"_qs);
    EXPECT_EQ(outcome.out, QString());
    // The report written as the run went tells what it had kept.
    const WrittenReport written = ReadReport(report);
    // The report was never finished, so its error holds the message for an unfinished run, and it
    // is neither cancelled nor ended.
    EXPECT_EQ(
        written.error,
        u"A conversão não chegou ao fim (em andamento, ou o programa foi encerrado antes)"_qs);
    EXPECT_FALSE(written.cancelled);
    EXPECT_FALSE(written.ended);
    ASSERT_EQ(written.tables.size(), 2u);
    EXPECT_EQ(written.tables[0], (std::pair<QString, QJsonObject>{u"ok"_qs, {{u"GRUPROD"_qs, 3}}}));
    EXPECT_EQ(written.tables[1].first, u"failed"_qs);
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO FROM GRUPROD ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"001"_qs}, {u"002"_qs}, {u"003"_qs}}));
    // After `held` rolls back, the classification keeps its original row and value, so the run's
    // delete did not take effect.
    EXPECT_EQ(target.Rows(u"SELECT CODCLASFIS, CODIGONCM FROM CLASFISC"_qs),
              (std::vector<QStringList>{{u"9999"_qs, u"X"_qs}}));
}

// Passwords are taken in this order: --source-password or --source-password-file first, then the
// option file in HOME, then MYSQL_PWD. With none of them, no password is sent.
TEST(VorlandaConvert, TheSourcePasswordComesFromTheCommandLineTheOptionFilesOrMysqlPwdInThatOrder) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    // A source user whose password is S3cr3t-certa; the password files and option files below give
    // this password or a wrong one.
    const QString user = legacy.AddUser(u"S3cr3t-certa"_qs);
    ReleasedTarget target;
    QTemporaryDir dir;
    const QString rightFile = WriteFile(dir, u"certa"_qs, "S3cr3t-certa\n");
    const QString wrongFile = WriteFile(dir, u"errada"_qs, "S3cr3t-errada\n");
    // Homes whose option file names a password, a character set of its own and a socket that
    // leads nowhere: MYSQL_UNIX_PORT, which leads to the test's server, must win over it.
    for (const QString& home : {u"vazio"_qs, u"certo"_qs, u"errado"_qs})
        QDir(dir.path()).mkdir(home);
    // Every option file also names latin1 and a bad socket; the runs must still use the test's
    // server and succeed.
    const QByteArray options = "[client]\ndefault-character-set = latin1\n"
                               "socket = /nao/existe.sock\npassword = ";
    WriteFile(dir, u"certo/.my.cnf"_qs, options + "S3cr3t-certa\n");
    WriteFile(dir, u"errado/.my.cnf"_qs, options + "S3cr3t-errada\n");
    // An empty home, so no option file is found.
    const QString noHome = u"HOME="_qs + dir.filePath(u"vazio"_qs);
    const QString rightHome = u"HOME="_qs + dir.filePath(u"certo"_qs);
    const QString wrongHome = u"HOME="_qs + dir.filePath(u"errado"_qs);
    const QString rightPwd = u"MYSQL_PWD=S3cr3t-certa"_qs;
    const QString wrongPwd = u"MYSQL_PWD=S3cr3t-errada"_qs;
    // The client library's access-denied text ends with YES when a password was sent and NO when
    // none was.
    const QString denied =
        kFailurePrefix + u"O banco de origem recusou o usuário ou a senha\n"_qs +
        QStringLiteral("Access denied for user '%1'@'localhost' (using password: ").arg(user);

    struct Case {
        QStringList arguments;
        QStringList environment;
        QString err; // empty: the run succeeds
    };
    // The successful cases show the file beating a wrong home and MYSQL_PWD, and the option file
    // beating MYSQL_PWD; the refused ones show a wrong higher source overriding a right lower one.
    const Case cases[] = {
        {{u"--source-password-file"_qs, rightFile}, {noHome}, {}},
        {{}, {noHome, rightPwd}, {}},
        {{}, {rightHome}, {}},
        {{}, {rightHome, wrongPwd}, {}},
        {{u"--source-password-file"_qs, rightFile}, {wrongHome, wrongPwd}, {}},
        {{u"--source-password"_qs, u"S3cr3t-certa"_qs}, {wrongHome}, {}},
        {{}, {noHome, wrongPwd}, denied + u"YES)\n"_qs},
        {{u"--source-password-file"_qs, wrongFile}, {rightHome}, denied + u"YES)\n"_qs},
        {{}, {wrongHome, rightPwd}, denied + u"YES)\n"_qs},
        {{}, {noHome}, denied + u"NO)\n"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.arguments + c.environment).join(u' ').toStdString());
        // The target is reset before each case, so a refused run can be seen to leave '999' in
        // place.
        target.Execute({u"DELETE FROM GRUPROD"_qs,
                        u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
        // MYSQL_PWD is removed from the inherited environment, and then the case's own entries are
        // added.
        const Outcome outcome = RunConvert(
            QStringList{u"--target"_qs, target.Path(), u"--tables=gruposprodutos"_qs,
                        u"--source-database"_qs, legacy.Name(), u"--source-user"_qs, user} +
                c.arguments,
            StandardOutput::File, {{u"MYSQL_PWD"_qs}, c.environment});
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.err.isEmpty() ? 0 : 1);
        // The table's state comes once, in the summary beneath the message.
        if (!c.err.isEmpty())
            EXPECT_TRUE(outcome.out.startsWith(u"Grupos de Produtos: não tocada\nRelatório: "_qs))
                << outcome.out.toStdString();
        // A source that refuses the run refuses it before anything is emptied.
        const std::vector<QStringList> converted{{u"001"_qs, u"Genéricos"_qs}};
        const std::vector<QStringList> untouched{{u"999"_qs, u"Antigo"_qs}};
        EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
                  c.err.isEmpty() ? converted : untouched);
    }
}

// The whole run through a server whose SYSDBA has a password of its own, given in a file: the
// backup comes over the connection into the folder named for it, and restores.
TEST(VorlandaConvert, ARunThroughAServerOpensTheTargetAndBacksItUpWithTheGivenPassword) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    ReleasedTarget target(Reach::Server);
    target.Execute({u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
    QTemporaryDir dir;
    // The password file ends in a newline; the program takes the line without it.
    const QString password = WriteFile(dir, u"senha"_qs, PrivateServerPassword().toUtf8() + '\n');
    const QDir backups(dir.filePath(u"copias"_qs));
    // mkpath(".") creates the backup folder, which --backup-dir names.
    ASSERT_TRUE(backups.mkpath(u"."_qs));

    // ISC_USER and ISC_PASSWORD are removed, so only the password file can open the server.
    const Outcome outcome =
        RunConvert({u"--target"_qs, target.DatabaseName(), u"--target-password-file"_qs, password,
                    u"--backup-dir"_qs, backups.path(), u"--tables=gruposprodutos"_qs,
                    u"--source-database"_qs, legacy.Name()},
                   StandardOutput::File, {{u"ISC_USER"_qs, u"ISC_PASSWORD"_qs}, {}});

    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.startsWith(kSuccess + u"\nCópia de segurança: "_qs + backups.path()))
        << outcome.out.toStdString();
    EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"001"_qs, u"Genéricos"_qs}}));
    const QStringList made = backups.entryList({u"target.fb.*.fbk"_qs}, QDir::Files);
    ASSERT_EQ(made.size(), 1) << outcome.out.toStdString();
    QTemporaryDir restoredDir;
    const QString restored = restoredDir.filePath(u"restored.fdb"_qs);
    // The backup came over the connection into the named folder, and restoring it gives the rows
    // from before the run.
    ASSERT_EQ(RestoreWithGbak(backups.filePath(made.front()), restored), QString());
    EXPECT_EQ(ScratchTarget(restored).Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
              (std::vector<QStringList>{{u"999"_qs, u"Antigo"_qs}}));
}

// Shows which user and password reach the target: the options beat ISC_USER and ISC_PASSWORD, and
// a user from one source paired with a password from the other is refused.
TEST(VorlandaConvert, TheTargetsUserAndPasswordComeFromTheOptionsIscUserAndIscPasswordInThatOrder) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE, GRUPO) VALUES (1, 'Genéricos')"_qs});
    ReleasedTarget target(Reach::Server);
    // A user of the server besides SYSDBA, allowed what a run of the groups does. Users belong
    // to the whole server, so the name is this process's own.
    const QString user = u"CONVERSOR_%1"_qs.arg(getpid());
    target.Execute({u"CREATE USER %1 PASSWORD 'c0nversor'"_qs.arg(user),
                    u"GRANT ALL ON GRUPROD TO USER %1"_qs.arg(user)});
    // Drops the user when the test ends, even after a failed assertion; a failure while dropping
    // is swallowed.
    const auto dropUser = qScopeGuard([&] {
        try {
            target.Execute({u"DROP USER %1"_qs.arg(user)});
        } catch (...) {
            // The server and its users go at the end of the test run anyway.
        }
    });
    QTemporaryDir dir;
    const QString sysdbaFile =
        WriteFile(dir, u"sysdba"_qs, PrivateServerPassword().toUtf8() + '\n');
    // This file has no line end, so its whole content is the password.
    const QString userFile = WriteFile(dir, u"conversor"_qs, "c0nversor");
    const QString sysdbaPassword = u"ISC_PASSWORD="_qs + PrivateServerPassword();
    const QString refused =
        kFailurePrefix + u"O banco de destino recusou o usuário ou a senha\n"_qs;

    struct Case {
        QStringList arguments;
        QStringList environment;
        bool converts;
    };
    // The third case shows the password file beating ISC_PASSWORD. The sixth pairs the other user
    // from ISC_USER with SYSDBA's password from the file and is refused.
    const Case cases[] = {
        {{u"--target-password-file"_qs, sysdbaFile}, {}, true},
        {{}, {sysdbaPassword}, true},
        {{u"--target-password-file"_qs, sysdbaFile}, {u"ISC_PASSWORD=errada"_qs}, true},
        {{u"--target-user"_qs, user, u"--target-password-file"_qs, userFile}, {}, true},
        {{}, {u"ISC_USER="_qs + user, u"ISC_PASSWORD=c0nversor"_qs}, true},
        {{u"--target-password-file"_qs, sysdbaFile}, {u"ISC_USER="_qs + user}, false},
        // The program's own password is not this server's.
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.arguments + c.environment).join(u' ').toStdString());
        target.Execute({u"DELETE FROM GRUPROD"_qs,
                        u"INSERT INTO GRUPROD (CODGRUPO, DESCRICAO) VALUES ('999', 'Antigo')"_qs});
        // ISC_USER and ISC_PASSWORD are removed from the inherited environment in every case, so
        // each case's own entries are the only ones the child sees.
        const Outcome outcome =
            RunConvert(QStringList{u"--target"_qs, target.DatabaseName(),
                                   u"--tables=gruposprodutos"_qs, u"--source-database"_qs,
                                   legacy.Name(), u"--no-backup"_qs, u"--no-report"_qs} +
                           c.arguments,
                       StandardOutput::File, {{u"ISC_USER"_qs, u"ISC_PASSWORD"_qs}, c.environment});
        EXPECT_EQ(outcome.status, c.converts ? 0 : 1) << outcome.err.toStdString();
        if (c.converts)
            EXPECT_EQ(outcome.err, QString());
        else
            EXPECT_TRUE(outcome.err.startsWith(refused)) << outcome.err.toStdString();
        const std::vector<QStringList> converted{{u"001"_qs, u"Genéricos"_qs}};
        const std::vector<QStringList> untouched{{u"999"_qs, u"Antigo"_qs}};
        EXPECT_EQ(target.Rows(u"SELECT CODGRUPO, DESCRICAO FROM GRUPROD"_qs),
                  c.converts ? converted : untouched);
    }
}
