/*
 * Checks ParseCommandLine against tables of argument lists and compares the resulting
 * CommandLine's error text and options with what each case expects. The cases fix which forms the
 * parser accepts: "--name value" and "--name=value", table names that are upper-cased, trimmed,
 * de-duplicated and put in a fixed order, source and target overrides, report switches, and
 * password files read up to their first line end. They also fix the Portuguese errors, each of
 * which names the argument it rejects. Every loop wraps its case in SCOPED_TRACE, so a failure
 * shows the arguments that caused it.
 */
#include "cli/CommandLine.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Splits on single spaces and drops empty pieces, so an empty string gives no arguments at all and
// no argument can hold a space or be empty; cases that need either build their QStringList by
// hand.
QStringList Split(const char16_t* arguments) {
    return QString::fromUtf16(arguments).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(ParseCommandLine, ReadsTheTargetTheTablesInBoxOrderAndTheSourceOverrides) {
    // A default SourceParameters: every case except the last must leave each source field exactly
    // as it starts.
    const SourceParameters window;
    struct Case {
        QStringList arguments;
        QString target;
        QStringList tables;
        SourceParameters source;
    };
    // Every source override is set, so the last case shows that each option reaches its own field;
    // the password "p=w" shows that only the first '=' separates the option's name from its value.
    SourceParameters elsewhere;
    elsewhere.hostName = u"db.local"_qs;
    elsewhere.port = 3307;
    elsewhere.socket = u"/run/my.sock"_qs;
    elsewhere.userName = u"conv"_qs;
    elsewhere.password = u"p=w"_qs;
    elsewhere.database = u"velarim_copia"_qs;
    // The list expected with --all: all five tables in the parser's fixed order, which is not
    // alphabetical, even though --tables named only one table before --all.
    const QStringList all{u"CLIENTES"_qs, u"FORNECEDORES"_qs, u"GRUPOSPRODUTOS"_qs,
                          u"CLASSIFICACAOFISCAL"_qs, u"PRODUTOS"_qs};
    // The second case passes an empty value after a separate --target, and the third gives empty
    // values with "=": both are accepted. In the fourth,
    // "produtos,Clientes,gruposprodutos,CLIENTES" becomes CLIENTES, GRUPOSPRODUTOS, PRODUTOS:
    // names are upper-cased, the duplicate is dropped, and the order follows the fixed list, not
    // the input.
    const Case cases[] = {
        {Split(u"--target /d/ORVALIS.FB"), u"/d/ORVALIS.FB"_qs, {}, window},
        {{u"--target"_qs, u""_qs}, u""_qs, {}, window},
        {Split(u"--target= --tables="), u""_qs, {}, window},
        {Split(u"--target=srv:/d/x.fb --tables produtos,Clientes,gruposprodutos,CLIENTES"),
         u"srv:/d/x.fb"_qs,
         {u"CLIENTES"_qs, u"GRUPOSPRODUTOS"_qs, u"PRODUTOS"_qs},
         window},
        {Split(u"--tables fornecedores --all --target x.fb"), u"x.fb"_qs, all, window},
        {{u"--target"_qs, u"x.fb"_qs, u"--tables"_qs, u" classificacaofiscal , "_qs},
         u"x.fb"_qs,
         {u"CLASSIFICACAOFISCAL"_qs},
         window},
        {Split(u"--target x.fb --source-host db.local --source-port 3307 --source-socket "
               u"/run/my.sock --source-user conv --source-password=p=w --source-database "
               u"velarim_copia"),
         u"x.fb"_qs,
         {},
         elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine line = ParseCommandLine(c.arguments);
        // ASSERT ends the whole test at the first case that fails to parse, before options that
        // would then mean nothing are compared.
        ASSERT_EQ(line.error, QString());
        EXPECT_FALSE(line.options.help);
        EXPECT_EQ(line.options.target, c.target);
        EXPECT_EQ(line.options.tables, c.tables);
        // The source is compared field by field, so a failure names the one field that differs.
        EXPECT_EQ(line.options.source.hostName, c.source.hostName);
        EXPECT_EQ(line.options.source.port, c.source.port);
        EXPECT_EQ(line.options.source.socket, c.source.socket);
        EXPECT_EQ(line.options.source.userName, c.source.userName);
        EXPECT_EQ(line.options.source.password, c.source.password);
        EXPECT_EQ(line.options.source.database, c.source.database);
    }
}

// A report is on by default with an empty file name, which leaves the location to the program;
// --no-report turns it off but keeps a name given before it.
TEST(ParseCommandLine, AReportIsWrittenUnlessRefusedAndGoesWhereNamed) {
    struct Case {
        const char16_t* arguments;
        bool report;
        const char16_t* file;
    };
    const Case cases[] = {
        {u"--target x.fb", true, u""},
        {u"--target x.fb --report /tmp/r.json", true, u"/tmp/r.json"},
        {u"--target x.fb --report=r.json --no-report", false, u"r.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.arguments).toStdString());
        const CommandLine line = ParseCommandLine(Split(c.arguments));
        ASSERT_EQ(line.error, QString());
        EXPECT_EQ(line.options.report, c.report);
        EXPECT_EQ(line.options.reportFile, QString::fromUtf16(c.file));
    }
}

TEST(ParseCommandLine, RefusesWhatItCannotUseAndNamesTheCulprit) {
    struct Case {
        const char16_t* arguments;
        const char16_t* error;
    };
    // Each case must fail with exactly this text. A missing --target is reported even when there
    // are no arguments, ports 0 and 70000 and a non-number are refused, switches reject "=value",
    // and a second bare word is named as unexpected.
    const Case cases[] = {
        {u"", u"falta a opção --target"},
        {u"--tables clientes", u"falta a opção --target"},
        {u"--target x.fb --verbose", u"opção desconhecida: --verbose"},
        {u"--target x.fb --tables clientes,estoque", u"tabela desconhecida: \"estoque\""},
        {u"--target x.fb --source-port 0", u"porta inválida: \"0\""},
        {u"--target x.fb --source-port 70000", u"porta inválida: \"70000\""},
        {u"--target x.fb --source-port=abc", u"porta inválida: \"abc\""},
        {u"--target x.fb --all=sim", u"a opção --all não aceita valor"},
        {u"--target x.fb --no-report=sim", u"a opção --no-report não aceita valor"},
        {u"--target x.fb --report", u"a opção --report exige um valor"},
        {u"--target", u"a opção --target exige um valor"},
        {u"--target x.fb y.fb", u"argumento inesperado: \"y.fb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.arguments).toStdString());
        EXPECT_EQ(ParseCommandLine(Split(c.arguments)).error, QString::fromUtf16(c.error));
    }
}

// Tells a password that was never given (nullopt) apart from an empty one, and checks that a
// password file gives its first line.
TEST(ParseCommandLine, ThePasswordIsGivenOrNotAndAFileGivesItsFirstLine) {
    // One folder serves every case; each case that has file bytes rewrites the same "senha" file,
    // truncating what the case before left.
    QTemporaryDir dir;
    struct Case {
        QByteArray file; // the password file's bytes; empty with no file
        QStringList arguments;
        std::optional<QString> password;
    };
    // "\n" and "\r\n" both end the first line; a file with no line end is taken whole, leading and
    // trailing spaces kept; a file holding only "\n" gives an empty password, not nullopt.
    const Case cases[] = {
        {{}, Split(u"--target x.fb"), std::nullopt},
        {{}, Split(u"--target x.fb --source-password="), u""_qs},
        {"s3nha\n", {}, u"s3nha"_qs},
        {"s3nha\r\nsegunda linha\n", {}, u"s3nha"_qs},
        {" com espaços e sem fim de linha ", {}, u" com espaços e sem fim de linha "_qs},
        {"\n", {}, u""_qs},
        // The last of the two forms counts, as for every option given twice.
        {"do arquivo\n", Split(u"--source-password=da-linha"), u"do arquivo"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + c.arguments.join(u' ').toStdString());
        QStringList arguments = c.arguments;
        // Only the cases with file bytes add --target and the file option here; the others carry
        // their own --target.
        if (!c.file.isEmpty()) {
            const QString path = dir.filePath(u"senha"_qs);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.file);
            file.close();
            // Appended after the case's own arguments, so in the last case the file option comes
            // after --source-password=da-linha and wins.
            arguments +=
                QStringList{u"--target"_qs, u"x.fb"_qs, u"--source-password-file"_qs, path};
        }
        const CommandLine line = ParseCommandLine(arguments);
        ASSERT_EQ(line.error, QString());
        EXPECT_EQ(line.options.source.password, c.password);
    }
    // A missing file and a folder both fail. Only the start of the message is checked, because the
    // system's reason that follows in parentheses differs between the two.
    for (const QString& unreadable : {dir.filePath(u"falta"_qs), dir.path()}) {
        SCOPED_TRACE(unreadable.toStdString());
        const QString error =
            ParseCommandLine({u"--target"_qs, u"x.fb"_qs, u"--source-password-file"_qs, unreadable})
                .error;
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("não foi possível ler o arquivo de senha \"%1\" (").arg(unreadable)))
            << error.toStdString();
    }
}

TEST(ParseCommandLine, TheTargetsUserIsGivenAndItsPasswordIsTheFirstLineOfAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"senha"_qs);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The scope closes the QFile, so the bytes are flushed before the parser reads the file.
        file.write("vento sul\r\nsegunda linha\n");
    }
    // With neither target option given, both stay unset rather than holding empty strings.
    const CommandLine bare = ParseCommandLine(Split(u"--target srv:/d/x.fb"));
    ASSERT_EQ(bare.error, QString());
    EXPECT_EQ(bare.options.targetUser, std::nullopt);
    EXPECT_EQ(bare.options.targetPassword, std::nullopt);

    const CommandLine given =
        ParseCommandLine({u"--target"_qs, u"srv:/d/x.fb"_qs, u"--target-user=conv"_qs,
                          u"--target-password-file"_qs, path});
    ASSERT_EQ(given.error, QString());
    EXPECT_EQ(given.options.targetUser, u"conv"_qs);
    EXPECT_EQ(given.options.targetPassword, u"vento sul"_qs);
    // The source's password is another one.
    EXPECT_EQ(given.options.source.password, std::nullopt);

    // The target's file error has a message of its own ("do destino"), so it cannot be mistaken
    // for the source's.
    for (const QString& unreadable : {dir.filePath(u"falta"_qs), dir.path()}) {
        SCOPED_TRACE(unreadable.toStdString());
        const QString error =
            ParseCommandLine({u"--target"_qs, u"x.fb"_qs, u"--target-password-file"_qs, unreadable})
                .error;
        EXPECT_TRUE(error.startsWith(
            u"não foi possível ler o arquivo de senha do destino \"%1\" ("_qs.arg(unreadable)))
            << error.toStdString();
    }
}

// --help and -h succeed without --target, and also after other options.
TEST(ParseCommandLine, HelpNeedsNothingElse) {
    for (const char16_t* arguments : {u"--help", u"-h", u"--tables clientes --help"}) {
        SCOPED_TRACE(QString::fromUtf16(arguments).toStdString());
        const CommandLine line = ParseCommandLine(Split(arguments));
        EXPECT_EQ(line.error, QString());
        EXPECT_TRUE(line.options.help);
    }
}
