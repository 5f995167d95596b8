/*
 * Feeds many typed spellings of codes (postal codes, phones, documents, state registrations, CFOPs
 * and NCMs) into legacy columns, and runs the client, supplier, classification and product
 * conversion once in SetUp. The tests then check four things: each target column holds the
 * spelling's digits cut to the column width; the JSON report counts exactly the cut codes; the
 * outcome summary counts them too; and products find the classification imported from the same NCM
 * text. kColumns ties each corpus to a legacy and a target column, kTables says how rows are keyed
 * on both sides, and KeyOf gives every spelling its own legacy row so its target row can be found
 * again. Expected values are derived from the corpus by Stored and ExpectedChanges.
 */
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace vorlanda;

namespace {

// A code as people type it into the legacy system. What the target stores is its digits; where
// `stored` is given, it is written out: the exemption word, and a few values that pin the digit
// rule itself.
struct Spelling {
    const char16_t* legacy;
    const char16_t* stored = nullptr;
};

// Without a stored value the digits are expected: "CEP 30130-110" becomes 30130110, and "30130-110
// / 30130-111" becomes sixteen digits that only fit cut.
const std::vector<Spelling> kCeps = {
    {u"31.460-929", u"31460929"},
    {u" 30130-110 ", u"30130110"},
    {u"30130110"},
    {u"30130-110"},
    {u"30.130.110"},
    {u"30130 110"},
    {u"\t30130-110"},
    {u"30130-110\t"},
    {u"CEP 30130-110"},
    {u"30 130-110"},
    {u"30130.110"},
    {u"30130-1100"},
    {u"30130-110 / 30130-111"},
};

// The stored +55 value pins that the country code stays as digits: 5531987654321 is thirteen
// digits, within the phone columns' 16.
const std::vector<Spelling> kPhones = {
    {u"(31) 3333-4444"},
    {u"31 3333-4444"},
    {u"3333-4444"},
    {u"(031) 3333-4444"},
    {u"0xx31 3333-4444"},
    {u"0XX31 98765-4321"},
    {u"+55 (31) 98765-4321", u"5531987654321"},
    {u"+55 31 98765 4321"},
    {u" (31)3333.4444 "},
    {u"\t31-3333-4444"},
    {u"31/3333-4444"},
    {u"(31) 3333-4444 r. 22"},
    {u"+55 (31) 98765-4321 / 3333-4444"},
};

// Single documents have 11 or 14 digits. The two-document spelling has 25, so it is cut in both
// CGCCPF columns. isento is stored upper-cased rather than as its empty digits.
const std::vector<Spelling> kDocuments = {
    {u"123.456.789-09"},       {u"12.345.678/0001-90"},
    {u" 12.345.678/0001-90 "}, {u"12345678000190"},
    {u"12 345 678 0001 90"},   {u"\t123.456.789-09"},
    {u"123456789-09"},         {u"12.345.678.0001.90"},
    {u"12-345-678/0001-90"},   {u"CNPJ 12.345.678/0001-90"},
    {u"isento", u"ISENTO"},    {u"123.456.789-09 / 12.345.678/0001-90"},
};

// The exemption word is upper-cased with its blanks kept, and Isenta is expected empty. The last
// spelling has 18 digits and is cut to FORNECE.INSCEST's 15.
const std::vector<Spelling> kStateRegistrations = {
    {u"062.123.456/0078"},       {u"0621234560078"},         {u" 062.123.456/0078 "},
    {u"062 123 456 0078"},       {u"062-123-456.0078"},      {u"\t062.123.456/0078"},
    {u"IE 062.123.456/0078"},    {u"(062)123456/0078"},      {u"0621234560078\t"},
    {u"ISENTO", u"ISENTO"},      {u" isento ", u" ISENTO "}, {u"Isenta", u""},
    {u"062.123.456/0078.90123"},
};

// The target is four wide, so only 5.102/6.102, whose digits are 51026102, is cut, to 5102.
const std::vector<Spelling> kCfops = {
    {u"5.102", u"5102"}, {u"5102"},    {u" 5102"},  {u"5102 "}, {u"5-102"},      {u"\t5.102"},
    {u"5 102"},          {u"5.102\t"}, {u"(5102)"}, {u"6.102"}, {u"CFOP 5.405"}, {u"5.102/6.102"},
};

// Each with digits of its own: the classification import passes over an NCM it already holds.
const std::vector<Spelling> kNcms = {
    {u" 21069030", u"21069030"},
    {u"3004.90.99"},
    {u"3401.11.90 "},
    {u"\t33049910"},
    {u"2106 90 10"},
    {u"3004-90-69"},
    {u"(3004)9079"},
    {u"3003.90.56"},
    {u"  30021520  "},
    {u"2936.27.00"},
    {u"NCM 3306.10.00"},
    {u"3002.12.34.56"},
};

// A legacy column holding one corpus and the target column its import fills.
struct CodeColumn {
    const char16_t* target;       // "CLIENTE.CEP"
    int width;                    // of the target column
    const char16_t* legacyTable;  // "TBCLIENTES"
    const char16_t* legacyColumn; // "CEP"
    // One corpus can back several columns, as kPhones does for FONE and FAX of both tables.
    const std::vector<Spelling>* spellings;
};

// Order matters: KeyOf takes the index here, and the NCM test takes the last entry as the NCM
// column. CEP is 8 wide for clients and 9 for suppliers, so 30130-1100 is cut to 30130110 in
// CLIENTE but kept whole in FORNECE.
const CodeColumn kColumns[] = {
    {u"CLIENTE.CEP", 8, u"TBCLIENTES", u"CEP", &kCeps},
    {u"CLIENTE.FONE", 16, u"TBCLIENTES", u"TELEFONE", &kPhones},
    {u"CLIENTE.FAX", 16, u"TBCLIENTES", u"FAX", &kPhones},
    {u"CLIENTE.CGCCPF", 18, u"TBCLIENTES", u"CGC", &kDocuments},
    {u"FORNECE.CEP", 9, u"TBFORNECEDOR", u"CEP", &kCeps},
    {u"FORNECE.FONE", 16, u"TBFORNECEDOR", u"TELEFONE", &kPhones},
    {u"FORNECE.FAX", 16, u"TBFORNECEDOR", u"FAX", &kPhones},
    {u"FORNECE.CGCCPF", 14, u"TBFORNECEDOR", u"CGC", &kDocuments},
    {u"FORNECE.INSCEST", 15, u"TBFORNECEDOR", u"INSCRICAO", &kStateRegistrations},
    {u"PRODUTO.CFOPFORAUF", 4, u"TBESTOQUE", u"CFOP", &kCfops},
    {u"CLASFISC.CODIGONCM", 8, u"TB_CODIGO_NCM", u"NCM", &kNcms},
};

// How a legacy table's rows are keyed, named and found again in the target.
struct TableKeys {
    const char16_t* legacyKey;
    const char16_t* legacyName; // a column every row gets a short text in, or null
    const char16_t* target;
    const char16_t* targetKey;
    // The target key is this zero-padded; the legacy key is the same number unpadded.
    int keyWidth;
};

// A null legacyName, as for TB_CODIGO_NCM, leaves the insert with only the key and code columns.
const std::map<QString, TableKeys> kTables = {
    {u"TBCLIENTES"_qs, {u"CONTROLE", u"NOME", u"CLIENTE", u"CODCLIENTE", 8}},
    {u"TBFORNECEDOR"_qs, {u"CONTROLE", u"EMPRESA", u"FORNECE", u"CODFORNEC", 6}},
    {u"TBESTOQUE"_qs, {u"CODIGO", u"PRODUTO", u"PRODUTO", u"CODPROD", 6}},
    {u"TB_CODIGO_NCM"_qs, {u"CONTROLE", nullptr, u"CLASFISC", u"CODCLASFIS", 4}},
};

// Keeps only ASCII digits, in order. This is the expected value for any spelling without a stored
// text.
QString Digits(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString Stored(const Spelling& s) {
    return s.stored ? QString::fromUtf16(s.stored) : Digits(QString::fromUtf16(s.legacy));
}

// A MariaDB string literal; no corpus value holds a backslash.
QString Literal(const QString& text) {
    // Every value, keys included, goes in quoted this way, so numbers are inserted as strings.
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// The key of the i-th spelling of the c-th column: apart for every column, so each legacy row
// holds one spelling and finds its target row again.
int KeyOf(std::size_t column, std::size_t spelling) {
    // Fifty keys per column and every corpus shorter than that, so keys never repeat. Column 1,
    // spelling 3 is 1053; the largest, column 10, spelling 11, is 1511.
    return 1000 + static_cast<int>(column * 50 + spelling);
}

QString TargetKey(const TableKeys& keys, int key) {
    // Key 1053 for CLIENTE becomes 00001053.
    return QString::number(key).rightJustified(keys.keyWidth, u'0');
}

// The products that look an NCM up take keys of their own.
QString ProductKeyOf(std::size_t spelling) {
    // Starts at 9000, above every KeyOf key, so these products never share a key with the CFOP
    // rows in TBESTOQUE. Spelling 0 is 009000.
    return QString::number(9000 + spelling).rightJustified(6, u'0');
}

void LoadCorpus(const LegacyDatabase& legacy) {
    // The corpus holds spellings longer than this schema's columns allow, with their blanks and
    // extensions; the test's own tables are widened so each arrives as it was typed.
    QStringList statements;
    // Widens every corpus column, and also TBESTOQUE.CODNCM, which the extra products fill with
    // NCM spellings.
    for (const CodeColumn& c : kColumns)
        statements.append(u"ALTER TABLE %1 MODIFY %2 VARCHAR(60)"_qs.arg(
            QString::fromUtf16(c.legacyTable), QString::fromUtf16(c.legacyColumn)));
    statements.append(u"ALTER TABLE TBESTOQUE MODIFY CODNCM VARCHAR(60)"_qs);
    // One row per spelling holding only that column. A table backing several columns gets separate
    // rows for each, and tables with a name column get 'Ana' there.
    for (std::size_t ci = 0; ci < std::size(kColumns); ++ci) {
        const CodeColumn& c = kColumns[ci];
        const TableKeys& keys = kTables.at(QString::fromUtf16(c.legacyTable));
        for (std::size_t si = 0; si < c.spellings->size(); ++si) {
            QStringList columns{QString::fromUtf16(keys.legacyKey),
                                QString::fromUtf16(c.legacyColumn)};
            QStringList values{Literal(QString::number(KeyOf(ci, si))),
                               Literal(QString::fromUtf16((*c.spellings)[si].legacy))};
            if (keys.legacyName) {
                columns.append(QString::fromUtf16(keys.legacyName));
                values.append(u"'Ana'"_qs);
            }
            statements.append(u"INSERT INTO %1 (%2) VALUES (%3)"_qs.arg(
                QString::fromUtf16(c.legacyTable), columns.join(u", "_qs), values.join(u", "_qs)));
        }
    }
    // Products carrying each NCM spelling, so the product import must find the classification
    // imported from the same text.
    for (std::size_t si = 0; si < kNcms.size(); ++si)
        statements.append(
            u"INSERT INTO TBESTOQUE (CODIGO, PRODUTO, CODNCM) VALUES (%1, 'Soro', %2)"_qs.arg(
                Literal(ProductKeyOf(si)), Literal(QString::fromUtf16(kNcms[si].legacy))));
    // All statements go in one Execute call, with the widening first so the inserts keep their
    // full text.
    legacy.Execute(statements);
}

QString Only(const std::vector<QStringList>& rows) {
    // A missing or repeated row shows as a row count instead of a value, so the comparison fails
    // readably.
    return rows.size() == 1 && rows.front().size() == 1 ? rows.front().front()
                                                        : u"<%1 rows>"_qs.arg(rows.size());
}

ParameterList Ticked(std::initializer_list<const char16_t*> keys) {
    // Sets each given conversion parameter to S; keys not given are left unset.
    ParameterList params;
    for (const char16_t* key : keys)
        params.SetValue(QString::fromUtf16(key), u"S"_qs);
    return params;
}

QJsonObject ReadReport(const QString& file) {
    QFile in(file);
    // An unreadable file fails this expectation and yields an empty object.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    return QJsonDocument::fromJson(in.readAll()).object();
}

// What the report must list as changed for each target table: every column with a spelling
// too long for it, counted, with the first such spelling and what the column kept of it.
std::map<QString, QJsonObject> ExpectedChanges() {
    // Walks each corpus in order. Only spellings whose expected value exceeds the column width
    // count: the first sets example and kept, and values tallies repeats. CLIENTE.CEP gives count
    // 2, example 30130-1100, kept 30130110. A column with no cut is left out, so its table expects
    // an empty changed object.
    std::map<QString, QJsonObject> changed;
    for (const CodeColumn& c : kColumns) {
        int count = 0;
        QString example;
        QString kept;
        QJsonObject values; // every code cut, with how many rows had it
        for (const Spelling& s : *c.spellings) {
            if (Stored(s).size() <= c.width)
                continue;
            if (count++ == 0) {
                example = QString::fromUtf16(s.legacy);
                kept = Stored(s).left(c.width);
            }
            const QString legacy = QString::fromUtf16(s.legacy);
            values.insert(legacy, values.value(legacy).toInt() + 1);
        }
        if (count == 0)
            continue;
        const QString column = QString::fromUtf16(c.target);
        // Grouped by target table, the part of the column name before the dot, with each column
        // under the reason codigo cortado.
        changed[column.section(u'.', 0, 0)].insert(
            column, QJsonObject{{u"codigo cortado"_qs, QJsonObject{{u"count"_qs, count},
                                                                   {u"example"_qs, example},
                                                                   {u"kept"_qs, kept},
                                                                   {u"values"_qs, values}}}});
    }
    return changed;
}

class CodeDigits : public ::testing::Test {
protected:
    // The conversion runs once before each test. An assertion failure here ends the test and
    // prints the last UI message.
    void SetUp() override {
        LoadCorpus(legacy);
        SourceConnection source(legacy.Parameters());
        RecordingGauge barra;
        RecordingLabel info;
        TClassesConversaoController controller(ui);
        controller.SetReportFile(file);
        ASSERT_TRUE(controller.FEfetuaConversao(
            Ticked({u"CLIENTES", u"FORNECEDORES", u"CLASSIFICACAOFISCAL", u"PRODUTOS"}), source,
            target.Database(), target.Transaction(), barra, info))
            << ui.Messages().back().text.toStdString();
        report = ReadReport(file);
    }

    LegacyDatabase legacy;
    ScratchTarget target;
    RecordingUserInterface ui;
    QTemporaryDir folder;
    // Initialised after folder, which is declared above it, so the path lies in the temporary
    // directory.
    QString file = folder.filePath(u"relatorio.json"_qs);
    QJsonObject report;
};

} // namespace

TEST_F(CodeDigits, EveryCodeColumnStoresTheDigitsItWasTypedWithCutOnlyWhereTheyDoNotFit) {
    for (std::size_t ci = 0; ci < std::size(kColumns); ++ci) {
        const CodeColumn& c = kColumns[ci];
        const TableKeys& keys = kTables.at(QString::fromUtf16(c.legacyTable));
        const QString column = QString::fromUtf16(c.target).section(u'.', 1);
        for (std::size_t si = 0; si < c.spellings->size(); ++si) {
            const Spelling& s = (*c.spellings)[si];
            SCOPED_TRACE(QString::fromUtf16(c.target).toStdString() + " <" +
                         QString::fromUtf16(s.legacy).toStdString() + ">");
            // The row is found by its own padded key and only the named column is read. For
            // CLIENTE.CGCCPF spelling 11 (column 3), the key is KeyOf(3, 11) = 1161, read from
            // CODCLIENTE 00001161.
            const QString stored = Only(target.Rows(u"SELECT %1 FROM %2 WHERE %3 = '%4'"_qs.arg(
                column, QString::fromUtf16(keys.target), QString::fromUtf16(keys.targetKey),
                TargetKey(keys, KeyOf(ci, si)))));
            // A value within the width is expected whole, since left() leaves a shorter string as
            // it is.
            EXPECT_EQ(stored, Stored(s).left(c.width));
        }
    }
}

TEST_F(CodeDigits, ACodeTooLongForItsColumnIsCountedAsCutCodeApartFromTheCutTexts) {
    const std::map<QString, QJsonObject> expected = ExpectedChanges();
    const QJsonArray tables = report.value(u"tables"_qs).toArray();
    // One entry per ticked import.
    ASSERT_EQ(tables.size(), 4);
    for (const QJsonValue& value : tables) {
        const QJsonObject table = value.toObject();
        const QString name = table.value(u"target_table"_qs).toString();
        SCOPED_TRACE(name.toStdString());
        const auto changes = expected.find(name);
        // A table without cuts expects an empty changed object. cut stays empty for all, since
        // code cuts are reported under changed.
        EXPECT_EQ(table.value(u"changed"_qs).toObject(),
                  changes == expected.end() ? QJsonObject() : changes->second);
        EXPECT_EQ(table.value(u"cut"_qs).toObject(), QJsonObject());
    }
}

TEST_F(CodeDigits, TheSummaryCountsTheCutCodesOfEachTable) {
    std::map<QString, int> counts;
    // Sums the codigo cortado counts per target table. counts.at below throws for a table with
    // none, and each of the four has a cut spelling in this corpus.
    for (const auto& [table, columns] : ExpectedChanges())
        for (const QJsonValue& reasons : columns)
            counts[table] += reasons.toObject().value(u"codigo cortado"_qs)["count"].toInt();
    // One line per table, in the order the tables ran.
    const QStringList lines = ui.OutcomeDetails().back().split(u'\n');
    const QStringList tables{u"CLIENTE"_qs, u"FORNECE"_qs, u"CLASFISC"_qs, u"PRODUTO"_qs};
    ASSERT_GE(lines.size(), tables.size());
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const int n = counts.at(tables[i]);
        // The same number must appear as the table's total of changed values, so no other change
        // may show up in these rows.
        EXPECT_TRUE(lines[i].endsWith(u"; %1 valores mudados (codigo cortado: %1)"_qs.arg(n)))
            << lines[i].toStdString();
    }
}

TEST_F(CodeDigits, AProductFindsTheClassificationImportedFromTheSameNcmText) {
    const TableKeys& keys = kTables.at(u"TB_CODIGO_NCM"_qs);
    // NCM is the last entry of kColumns, so its rows are keyed KeyOf(last, si).
    const std::size_t ncmColumn = std::size(kColumns) - 1;
    for (std::size_t si = 0; si < kNcms.size(); ++si) {
        SCOPED_TRACE("<" + QString::fromUtf16(kNcms[si].legacy).toStdString() + ">");
        // Product spelling si must point at the classification keyed from the same spelling:
        // spelling 0 maps to KeyOf(10, 0), which is CODCLASFIS 1500.
        EXPECT_EQ(Only(target.Rows(u"SELECT CODCLASFIS FROM PRODUTO WHERE CODPROD = '%1'"_qs.arg(
                      ProductKeyOf(si)))),
                  TargetKey(keys, KeyOf(ncmColumn, si)));
        // The longer code keeps every digit.
        EXPECT_EQ(Only(target.Rows(u"SELECT CODNBM FROM CLASFISC WHERE CODCLASFIS = '%1'"_qs.arg(
                      TargetKey(keys, KeyOf(ncmColumn, si))))),
                  Stored(kNcms[si]));
    }
    // One classification per spelling, so the product import neither merged nor added any.
    EXPECT_EQ(Only(target.Rows(u"SELECT COUNT(*) FROM CLASFISC"_qs)),
              QString::number(kNcms.size()));
}
