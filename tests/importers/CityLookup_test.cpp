/*
 * Converts legacy client and supplier rows through the conversion controller and checks three
 * things: the target's CIDADES table holds one row per city and state however the city was
 * spelled, each converted row's CODCIDADE points at that row, and the JSON report lists what was
 * changed. The fixture's Run ticks the CLIENTES and FORNECEDORES parameters, runs FEfetuaConversao
 * from the legacy source into the scratch target, and reads back the report it wrote into a
 * temporary folder. Each test inserts its legacy rows first, calls Run once, and only then queries
 * the target.
 */
#include "db/SourceConnection.h"
#include "run/ParameterList.h"
#include "run/UClassesConversaoController.h"
#include "schema/sample/SampleData.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/CityIndex.h"
#include "writers/TextRules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Clients and suppliers converted through the controller, as "Converter" runs them.
class CityLookupTest : public ::testing::Test {
protected:
    // Every call writes the same relatorio.json in the fixture's folder, so the object returned is
    // this call's report. A failed conversion prints the last UI message. If the file cannot be
    // opened, that expectation fails and an empty object comes back.
    QJsonObject Run() {
        ParameterList params;
        for (const char16_t* key : {u"CLIENTES", u"FORNECEDORES"})
            params.SetValue(QString::fromUtf16(key), u"S"_qs);
        const QString file = folder.filePath(u"relatorio.json"_qs);
        TClassesConversaoController controller(ui);
        controller.SetReportFile(file);
        EXPECT_TRUE(controller.FEfetuaConversao(params, source, target.Database(),
                                                target.Transaction(), barra, info))
            << ui.Messages().back().text.toStdString();
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(in.readAll()).object();
    }

    // What the report says a table's conversion changed, by its legacy table, as JSON text.
    static std::string Changed(const QJsonObject& report, const QString& legacyTable) {
        // Scans the report's tables array for the entry whose legacy_table matches. With no match
        // the empty string comes back, which differs from any expected JSON and so fails the
        // comparison.
        for (const QJsonValue table : report.value(u"tables"_qs).toArray())
            if (table[u"legacy_table"_qs].toString() == legacyTable)
                return Json(table[u"changed"_qs].toObject());
        return {};
    }

    // Both sides of each report comparison go through this, so objects are compared as the same
    // serialized text and a mismatch prints readably.
    static std::string Json(const QJsonObject& object) {
        return QJsonDocument(object).toJson().toStdString();
    }

    // A reason's account: how many rows, the first spelling, what it became and every spelling,
    // each once here.
    static QJsonObject Change(int count, const QString& example, const QString& kept,
                              const QStringList& spellings) {
        // Each spelling is set to 1, so this only fits reasons whose rows all had distinct
        // spellings. Change(2, ..., {"Betim / ", "São Paulo / "}) gives values {"Betim / ": 1,
        // "São Paulo / ": 1}.
        QJsonObject values;
        for (const QString& spelling : spellings)
            values.insert(spelling, 1);
        return {{u"count"_qs, count},
                {u"example"_qs, example},
                {u"kept"_qs, kept},
                {u"values"_qs, values}};
    }

    LegacyDatabase legacy;
    ScratchTarget target;
    RecordingUserInterface ui;
    // Declared after legacy because members are initialised in declaration order and this
    // connection is built from legacy's parameters.
    SourceConnection source{legacy.Parameters()};
    RecordingGauge barra;
    RecordingLabel info;
    QTemporaryDir folder;
};

} // namespace

TEST_F(CityLookupTest, EverySpellingOfACityPointsAtOneRow) {
    struct Case {
        const char16_t* table; // the legacy table; clients are converted first
        int controle;
        const char16_t* cidade;
        const char16_t* estado;
        const char16_t* codCidade;
    };
    // Codes follow the first appearance of each city and state: São Paulo/SP is 00001, São
    // Paulo/MG 00002, and São Paulo with no state 00004. Case, accents, repeated or outer blanks
    // and the state's case never make a new row. A blank state (row 10's " ") matches an empty one
    // (row 11).
    const Case cases[] = {
        {u"TBCLIENTES", 1, u"São Paulo", u"SP", u"00001"},
        {u"TBCLIENTES", 2, u"SAO PAULO", u"SP", u"00001"},
        {u"TBCLIENTES", 3, u" São  Paulo ", u"sp", u"00001"},
        {u"TBCLIENTES", 4, u"são paulo", u"SP", u"00001"},
        {u"TBCLIENTES", 5, u"SÃO PAULO", u"MG", u"00002"},
        {u"TBCLIENTES", 6, u"Pará de Minas", u"MG", u"00003"},
        {u"TBCLIENTES", 7, u"PARA DE MINAS", u"", u"00003"},
        {u"TBCLIENTES", 8, u"São Paulo", u"", u"00004"},
        {u"TBCLIENTES", 9, u"Belo Horizonte", u"MG", u"00005"},
        {u"TBCLIENTES", 10, u"Betim", u" ", u"00006"},
        {u"TBCLIENTES", 11, u"betim", u"", u"00006"},
        {u"TBFORNECEDOR", 1, u" BELO  HORIZONTE ", u"MG", u"00005"},
        {u"TBFORNECEDOR", 2, u"BHTE", u"RJ", u"00005"},
        {u"TBFORNECEDOR", 3, u"para de minas", u"", u"00003"},
        {u"TBFORNECEDOR", 4, u"Sao Paulo", u"mg", u"00002"},
        {u"TBFORNECEDOR", 5, u"Contagem", u"", u"00007"},
        // Met later with its state, the city gets it: still one row.
        {u"TBFORNECEDOR", 6, u"Contagem", u"MG", u"00007"},
    };
    // Every row gets 'X' in its name column, NOME for clients and EMPRESA for suppliers. City and
    // state go into the SQL as they stand, since no case holds a quote.
    for (const Case& c : cases) {
        const bool client = c.table == std::u16string_view(u"TBCLIENTES");
        legacy.Execute(
            {u"INSERT INTO %1 (CONTROLE, %2, CIDADE, ESTADO) VALUES (%3, 'X', '%4', '%5')"_qs.arg(
                QString::fromUtf16(c.table), client ? u"NOME"_qs : u"EMPRESA"_qs,
                QString::number(c.controle), QString::fromUtf16(c.cidade),
                QString::fromUtf16(c.estado))});
    }

    const QJsonObject report = Run();

    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cidade).toStdString() + " / " +
                     QString::fromUtf16(c.estado).toStdString());
        const bool client = c.table == std::u16string_view(u"TBCLIENTES");
        const QString select = client ? u"SELECT CODCIDADE FROM CLIENTE WHERE CODCLIENTE = '%1'"_qs
                                      : u"SELECT CODCIDADE FROM FORNECE WHERE CODFORNEC = '%1'"_qs;
        // Target rows are keyed by the legacy CONTROLE zero-padded, eight wide for clients and six
        // for suppliers: client 3 is found as '00000003', supplier 3 as '000003'.
        EXPECT_EQ(target.Rows(
                      select.arg(QString::number(c.controle).rightJustified(client ? 8 : 6, u'0'))),
                  (std::vector<QStringList>{{QString::fromUtf16(c.codCidade)}}));
    }
    // The expected name is upper-cased with its blanks collapsed and its accents kept, so the
    // first client's São Paulo is stored as SÃO PAULO. Contagem ends with MG from its later
    // supplier row.
    EXPECT_EQ(target.Rows(u"SELECT CODCIDADE, CIDADE, ESTADO FROM CIDADES ORDER BY 1"_qs),
              (std::vector<QStringList>{{u"00001"_qs, u"SÃO PAULO"_qs, u"SP"_qs},
                                        {u"00002"_qs, u"SÃO PAULO"_qs, u"MG"_qs},
                                        {u"00003"_qs, u"PARÁ DE MINAS"_qs, u"MG"_qs},
                                        {u"00004"_qs, u"SÃO PAULO"_qs, u""_qs},
                                        {u"00005"_qs, u"BELO HORIZONTE"_qs, u"MG"_qs},
                                        {u"00006"_qs, u"BETIM"_qs, u""_qs},
                                        {u"00007"_qs, u"CONTAGEM"_qs, u"MG"_qs}}));
    const QString column = u"CIDADES.CIDADE"_qs;
    // Clients: three rows were folded into an existing city and two rows had no state. The example
    // is the first spelling for each reason, and every spelling appears as city, " / " and state
    // exactly as typed.
    EXPECT_EQ(
        Changed(report, u"TBCLIENTES"_qs),
        Json(QJsonObject{
            {column,
             QJsonObject{
                 {u"cidade unificada"_qs,
                  Change(3, u"SAO PAULO / SP"_qs, u"SÃO PAULO"_qs,
                         {u" São  Paulo  / sp"_qs, u"PARA DE MINAS / "_qs, u"SAO PAULO / SP"_qs})},
                 {u"cidade sem estado"_qs, Change(2, u"São Paulo / "_qs, u"SÃO PAULO"_qs,
                                                  {u"Betim / "_qs, u"São Paulo / "_qs})}}}}));
    // Suppliers: row 6's Contagem / MG is counted as folded into the row that supplier 5 created,
    // while row 5 itself is listed under cidade sem estado.
    EXPECT_EQ(
        Changed(report, u"TBFORNECEDOR"_qs),
        Json(QJsonObject{
            {column,
             QJsonObject{{u"cidade unificada"_qs,
                          Change(4, u" BELO  HORIZONTE  / MG"_qs, u"BELO HORIZONTE"_qs,
                                 {u" BELO  HORIZONTE  / MG"_qs, u"Contagem / MG"_qs,
                                  u"Sao Paulo / mg"_qs, u"para de minas / "_qs})},
                         {u"cidade sem estado"_qs,
                          Change(1, u"Contagem / "_qs, u"CONTAGEM"_qs, {u"Contagem / "_qs})}}}}));
}

// Runs the same conversion over a generated sample database and checks CIDADES against the cities
// carried by the sample's client and supplier rows. Both sides are keyed as the lookup keys them:
// CityKey of the city plus the trimmed, upper-cased state.
TEST_F(CityLookupTest, TheSamplePharmacyKeepsOneRowPerCityAndState) {
    using namespace vorlanda::sample;
    const SampleData sample(*CountsForScale("0.1"), 1);
    legacy.Execute({QString::fromStdString(sample.Script())});

    Run();

    // Each city and state of the legacy rows, as the lookup tells them apart.
    QSet<QString> legacyCities;
    QSet<QString> legacyCitiesWithState;
    for (Table table : {Table::Clients, Table::Suppliers}) {
        const auto& columns = SampleData::Columns(table);
        // Maps a column name to its index in the table's column list, so a row's CIDADE and ESTADO
        // can be read by position.
        const auto at = [&](std::string_view name) {
            return std::find_if(columns.begin(), columns.end(),
                                [&](const Column& c) { return c.name == name; }) -
                   columns.begin();
        };
        for (int i = 0; i < sample.Counts().Of(table); ++i) {
            const Row row = sample.RowAt(table, i);
            const QString cidade = QString::fromStdString(row[at("CIDADE")].text);
            const QString estado = UpperCase(Trim(QString::fromStdString(row[at("ESTADO")].text)));
            // Suppliers look up a city of blanks too.
            if ((table == Table::Clients ? Trim(cidade) : cidade).isEmpty())
                continue;
            const QString city = CityKey(cidade) + u" / "_qs + estado;
            legacyCities.insert(city);
            // Every key read is allowed in the target. Only keys with a state, other than the BHTE
            // spelling, must also appear there.
            if (!estado.isEmpty() && cidade != u"BHTE")
                legacyCitiesWithState.insert(city);
        }
    }
    QSet<QString> stored;
    const auto rows = target.Rows(u"SELECT CIDADE, ESTADO FROM CIDADES"_qs);
    for (const QStringList& row : rows) {
        const QString city = CityKey(row[0]) + u" / "_qs + row[1];
        // A repeated key would mean two rows for one city and state. Every key must also come from
        // some legacy row.
        EXPECT_FALSE(stored.contains(city)) << city.toStdString();
        EXPECT_TRUE(legacyCities.contains(city)) << city.toStdString();
        stored.insert(city);
    }
    for (const QString& city : legacyCitiesWithState)
        EXPECT_TRUE(stored.contains(city)) << city.toStdString();
}
