/*
 * Turns the arguments that follow the program name into a ConvertOptions, or into the text of the
 * first error found. ParseCommandLine reads the arguments once, left to right. Switches come from
 * a small table and change the options directly. Value options take the text after '=' or the next
 * argument. Table lists go through SelectTables into a selection, and InBoxOrder puts that
 * selection in the order of TableKeys at the end. TableKeys is built once from RunTables.
 * UsageText fills the help with the defaults of SourceParameters.
 */
#include "cli/CommandLine.h"

#include "run/RunTables.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace vorlanda {

namespace {

// Option names are matched exactly and case-sensitively, both by the switch table and by
// TakesValue.
const QString kTarget = QStringLiteral("--target");
const QString kTargetUser = QStringLiteral("--target-user");
const QString kTargetPasswordFile = QStringLiteral("--target-password-file");
const QString kTables = QStringLiteral("--tables");
const QString kAll = QStringLiteral("--all");
const QString kHelp = QStringLiteral("--help");
const QString kSourceHost = QStringLiteral("--source-host");
const QString kSourcePort = QStringLiteral("--source-port");
const QString kSourceSocket = QStringLiteral("--source-socket");
const QString kSourceUser = QStringLiteral("--source-user");
const QString kSourcePassword = QStringLiteral("--source-password");
const QString kSourcePasswordFile = QStringLiteral("--source-password-file");
const QString kSourceDatabase = QStringLiteral("--source-database");
const QString kNoBackup = QStringLiteral("--no-backup");
const QString kBackupDir = QStringLiteral("--backup-dir");
const QString kReport = QStringLiteral("--report");
const QString kNoReport = QStringLiteral("--no-report");
const QString kCheck = QStringLiteral("--check");

// Only options that need a value are listed here; the switches and --help are not. A name found
// neither here nor among the switches is reported as unknown.
bool TakesValue(const QString& name) {
    return name == kTarget || name == kTargetUser || name == kTargetPasswordFile ||
           name == kTables || name == kSourceHost || name == kSourcePort || name == kSourceSocket ||
           name == kSourceUser || name == kSourcePassword || name == kSourcePasswordFile ||
           name == kSourceDatabase || name == kBackupDir || name == kReport;
}

// Adds the keys of a comma-separated list to the selection; the error text when one is unknown.
std::optional<QString> SelectTables(const QString& list, QStringList& selected) {
    // Empty items are skipped, so "A,,B" and a trailing comma are accepted.
    for (const QString& item : list.split(u',')) {
        const QString key = item.trimmed();
        if (key.isEmpty())
            continue;
        bool known = false;
        // The match ignores case, but the key stored is the candidate's own spelling, so any
        // casing selects the same key. A key that is already selected is not added twice.
        for (const QString& candidate : TableKeys())
            if (key.compare(candidate, Qt::CaseInsensitive) == 0) {
                known = true;
                if (!selected.contains(candidate))
                    selected.append(candidate);
            }
        // Reading stops at the first unknown item. Items before it are already appended to the
        // selection, but the caller fails the whole parse anyway.
        if (!known)
            return QStringLiteral("tabela desconhecida: \"%1\"").arg(key);
    }
    return std::nullopt;
}

// Reads the password from the first line of a file, without its line end; the error text,
// naming `what` the file is, when it cannot be read.
std::optional<QString> ReadPasswordFile(const QString& path, const QString& what,
                                        std::optional<QString>& password) {
    // When open fails, line stays empty and error() reports the failure. A failed read after a
    // successful open is caught by the same check.
    QFile file(path);
    QByteArray line;
    if (file.open(QIODevice::ReadOnly))
        line = file.readLine();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("não foi possível ler %1 \"%2\" (%3)")
            .arg(what, path, file.errorString());
    // One "\n" and then one "\r" are removed, so both "pw\n" and "pw\r\n" give "pw". Other
    // trailing whitespace stays part of the password.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    // Only the first line counts, decoded as UTF-8. An empty file gives an empty password, which
    // is set rather than left unset.
    password = QString::fromUtf8(line);
    return std::nullopt;
}

// The selection in the order of the window's boxes, whatever the order it was given in.
QStringList InBoxOrder(const QStringList& selected) {
    // For example, if TableKeys is A,B,C and the selection is C,A, the result is A,C.
    QStringList ordered;
    for (const QString& key : TableKeys())
        if (selected.contains(key))
            ordered.append(key);
    return ordered;
}

// The options gathered so far are discarded. A non-empty error is how callers tell failure apart
// from success.
CommandLine Failure(const QString& error) {
    return {ConvertOptions(), error};
}

} // namespace

const QStringList& TableKeys() {
    // Built on the first call only, as a function-local static, with each key copied from its
    // UTF-16 form.
    static const QStringList keys = [] {
        QStringList all;
        for (const RunTable& table : RunTables())
            all.append(QString::fromUtf16(table.key));
        return all;
    }();
    return keys;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    ConvertOptions& options = result.options;
    // This is tracked on its own because "--target=" gives an empty target that still counts as
    // given. Deciding what an empty target means is left to the run.
    bool targetGiven = false;
    QStringList selected;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Help returns at once, so later arguments, even invalid ones, are never read. Earlier
        // arguments have already been applied, and an earlier error has already returned.
        if (argument == kHelp || argument == u"-h") {
            options.help = true;
            return result;
        }
        // Bare words are rejected, and so are single-dash forms other than -h.
        if (!argument.startsWith(u"--"))
            return Failure(QStringLiteral("argumento inesperado: \"%1\"").arg(argument));

        // Both "--name value" and "--name=value"; an empty value is a value.
        const qsizetype equals = argument.indexOf(u'=');
        // The split is at the first '=', so "--source-password=a=b" gives the value "a=b".
        const QString name = equals < 0 ? argument : argument.left(equals);
        std::optional<QString> value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        // The switches, which take no value.
        struct Switch {
            const QString& name;
            void (*apply)(ConvertOptions&, QStringList&);
        };
        // --all replaces the selection with every key, which makes any --tables before or after it
        // redundant.
        static const Switch switches[] = {
            {kAll, [](ConvertOptions&, QStringList& tables) { tables = TableKeys(); }},
            {kNoBackup, [](ConvertOptions& o, QStringList&) { o.backup = false; }},
            {kNoReport, [](ConvertOptions& o, QStringList&) { o.report = false; }},
            {kCheck, [](ConvertOptions& o, QStringList&) { o.check = true; }},
        };
        const auto given = std::find_if(std::begin(switches), std::end(switches),
                                        [&name](const Switch& s) { return s.name == name; });
        if (given != std::end(switches)) {
            // "--check=" is refused too, since even an empty value is a value.
            if (value)
                return Failure(QStringLiteral("a opção %1 não aceita valor").arg(name));
            given->apply(options, selected);
            continue;
        }
        // This is checked only after the switches, so a switch is never reported as unknown.
        if (!TakesValue(name))
            return Failure(QStringLiteral("opção desconhecida: %1").arg(name));
        if (!value) {
            if (i + 1 == arguments.size())
                return Failure(QStringLiteral("a opção %1 exige um valor").arg(name));
            // The next argument is taken verbatim, even when it starts with "--": "--target --all"
            // sets the target to "--all".
            value = arguments[++i];
        }

        // A repeated option keeps its last value. The exception is --tables, whose lists add up.
        if (name == kTarget) {
            options.target = *value;
            targetGiven = true;
        } else if (name == kTargetUser) {
            options.targetUser = *value;
        } else if (name == kTargetPasswordFile) {
            // The file is read while parsing, in argument order. A read failure ends the parse
            // before any later argument is seen.
            if (const auto error =
                    ReadPasswordFile(*value, QStringLiteral("o arquivo de senha do destino"),
                                     options.targetPassword))
                return Failure(*error);
        } else if (name == kTables) {
            if (const auto error = SelectTables(*value, selected))
                return Failure(*error);
        } else if (name == kSourceHost) {
            options.source.hostName = *value;
        } else if (name == kSourcePort) {
            // toUInt fails on empty text, signs and non-digits. With the checks below, only 1 to
            // 65535 is accepted: "0" and "70000" both fail.
            bool ok = false;
            const unsigned port = value->toUInt(&ok);
            if (!ok || port == 0 || port > 65535)
                return Failure(QStringLiteral("porta inválida: \"%1\"").arg(*value));
            options.source.port = port;
        } else if (name == kSourceSocket) {
            options.source.socket = *value;
        } else if (name == kSourceUser) {
            options.source.userName = *value;
        } else if (name == kSourcePassword) {
            // This writes the same field as --source-password-file, so whichever of the two comes
            // last wins.
            options.source.password = *value;
        } else if (name == kSourcePasswordFile) {
            if (const auto error = ReadPasswordFile(*value, QStringLiteral("o arquivo de senha"),
                                                    options.source.password))
                return Failure(*error);
        } else if (name == kSourceDatabase) {
            options.source.database = *value;
        } else if (name == kBackupDir) {
            options.backupFolder = *value;
        } else if (name == kReport) {
            options.reportFile = *value;
        }
    }
    // The target is required even with --check.
    if (!targetGiven)
        return Failure(QStringLiteral("falta a opção --target"));
    // The selection is reordered only here, after every --tables and --all has been read.
    options.tables = InBoxOrder(selected);
    return result;
}

QString UsageText() {
    // A default-constructed SourceParameters supplies %1 to %4, so the help shows the same
    // defaults the run uses when no option overrides them.
    const SourceParameters defaults;
    return QStringLiteral(
               "Uso: vorlanda-convert --target ARQUIVO [--tables LISTA | --all] [opções da "
               "origem]\n"
               "     vorlanda-convert --check --target ARQUIVO [--tables LISTA | --all] [...]\n"
               "\n"
               "Converte os cadastros do banco de dados legado (MySQL) para o banco de dados\n"
               "Firebird ARQUIVO, como o botão \"Converter\" da janela.\n"
               "\n"
               "  --target ARQUIVO         banco de dados de destino (*.FB, ou servidor:caminho)\n"
               "  --target-user USUÁRIO    usuário do destino (padrão: ISC_USER, senão SYSDBA)\n"
               "  --target-password-file ARQUIVO\n"
               "                           senha do destino na primeira linha de ARQUIVO\n"
               "                           (padrão: ISC_PASSWORD, senão a senha fixa)\n"
               "  --tables LISTA           tabelas a converter, separadas por vírgula:\n"
               "                           CLIENTES, FORNECEDORES, GRUPOSPRODUTOS,\n"
               "                           CLASSIFICACAOFISCAL, PRODUTOS\n"
               "  --all                    converte as cinco tabelas\n"
               "  --source-host HOST       servidor de origem (padrão: %1)\n"
               "  --source-port PORTA      porta TCP da origem (padrão: MYSQL_TCP_PORT, senão\n"
               "                           a dos arquivos de opções ou a da biblioteca cliente)\n"
               "  --source-socket CAMINHO  socket da origem (padrão: MYSQL_UNIX_PORT, senão o\n"
               "                           dos arquivos de opções ou o da biblioteca cliente)\n"
               "  --source-user USUÁRIO    usuário da origem (padrão: %2)\n"
               "  --source-password SENHA  senha da origem; fica visível a outros usuários da\n"
               "                           máquina (ps): prefira --source-password-file\n"
               "  --source-password-file ARQUIVO\n"
               "                           senha da origem na primeira linha de ARQUIVO\n"
               "  --source-database BANCO  banco de dados de origem (padrão: %3)\n"
               "  --no-backup              não faz a cópia de segurança do destino\n"
               "  --backup-dir PASTA       pasta da cópia de segurança de um destino em\n"
               "                           servidor:caminho (padrão: a pasta atual)\n"
               "  --report ARQUIVO         relatório da conversão em JSON (padrão:\n"
               "                           ARQUIVO.aaaa-mm-dd-HHMMSS.json ao lado da cópia)\n"
               "  --no-report              sem relatório nem resumo por tabela\n"
               "  --check                  só verifica: passa cada registro pela conversão sem\n"
               "                           mudar o destino e lista tudo o que a faria falhar\n"
               "  -h, --help               mostra esta ajuda\n"
               "\n"
               "As tabelas são convertidas sempre na ordem acima. Sem --tables nem --all\n"
               "nenhuma tabela é convertida, mas a conversão termina com sucesso.\n"
               "\n"
               "Antes de apagar uma tabela que tem registros, a conversão faz uma cópia de\n"
               "segurança do destino, que gbak -c restaura: ARQUIVO.aaaa-mm-dd-HHMMSS.fbk ao\n"
               "lado do arquivo, ou na pasta de --backup-dir para servidor:caminho. Se a\n"
               "cópia falhar, nada é apagado.\n"
               "\n"
               "Depois da mensagem final vem um resumo por tabela (registros lidos, gravados,\n"
               "ignorados e criados) e o caminho do relatório, que conta também os valores\n"
               "cortados e o tempo de cada tabela.\n"
               "\n"
               "Com --check nada é apagado nem gravado no destino e nenhuma cópia é feita. Os\n"
               "registros que fariam a conversão falhar vão para a saída de erro, um por\n"
               "linha, e o código de saída é 1; sem nenhum, 0. O relatório (padrão:\n"
               "ARQUIVO.aaaa-mm-dd-HHMMSS.verificacao.json) traz cada problema.\n"
               "\n"
               "Sem senha da origem na linha de comando vale a do grupo [client] dos\n"
               "arquivos de opções (/etc/my.cnf, /etc/mysql/my.cnf, ~/.my.cnf), depois a\n"
               "variável MYSQL_PWD, senão nenhuma.\n"
               "\n"
               "Uma leitura ou escrita na origem que espera mais de %4 segundos encerra a\n"
               "conversão com erro. SIGINT (Ctrl+C) ou SIGTERM interrompe a conversão no\n"
               "próximo registro: as tabelas já convertidas ficam, a tabela em conversão\n"
               "volta ao último ponto gravado. Um segundo sinal encerra o programa na hora;\n"
               "o relatório, gravado durante a conversão, diz até onde ela chegou.\n"
               "\n"
               "Código de saída: 0 conversão concluída, 1 conversão com erro, não iniciada\n"
               "ou interrompida (com --check: algum registro faria a conversão falhar), 2 uso\n"
               "incorreto, 3 conversão concluída com avisos, 130 encerrada por um segundo\n"
               "sinal.\n")
        .arg(defaults.hostName, defaults.userName, defaults.database,
             QString::number(defaults.readWriteTimeout));
}

} // namespace vorlanda
