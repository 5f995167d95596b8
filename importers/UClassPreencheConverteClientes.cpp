/*
 * Converts each legacy client row into the client writer. The target table is emptied first, then
 * the legacy SELECT is opened and handed to ConvertEachRow with three callables: one fills every
 * setter from the current row and writes it, one gives a row's key as the writer stores it, and
 * one resets the writer between rows. Text columns are read through LegacyText and codes are read
 * raw. Dates become DD/MM/YYYY strings, numbers go through LegacyNumberIn, and a city name with
 * its state becomes a code through TConversao.
 */
#include "importers/UClassPreencheConverteClientes.h"

#include "db/DayNumber.h"
#include "db/SourceQuery.h"
#include "importers/CityLookup.h"
#include "importers/ImportLoop.h"
#include "importers/LegacyNumber.h"
#include "importers/LegacyText.h"
#include "ui/UserInterface.h"
#include "writers/Cliente.h"
#include "writers/ConversionTally.h"
#include "writers/FormatSettings.h"
#include "writers/TextRules.h"

namespace vorlanda {

namespace {

// A legacy date as the writer's date setters expect it. A missing (NULL or zero) date stays
// empty: day 0 would give every client without a known date a false one.
QString LegacyDate(const SourceField& field) {
    if (field.IsNull())
        return {};
    // AsDateTime gives a day number, which DateFromDayNumber turns into a calendar date; the
    // pattern is fixed so the writer always gets day, month and year in that order.
    return ProcessFormatSettings().FormatDate(DateFromDayNumber(field.AsDateTime()),
                                              QStringLiteral("DD/MM/YYYY"));
}

// A date the calendar has no day for is read as none; what the run stores in its place is
// counted against the legacy column.
void NoteImpossibleDate(const SourceField& field, const QString& stored) {
    // The note names the column with its table, such as "TBCLIENTES.DATA", and pairs the
    // unreadable legacy text with the value the writer ended up holding.
    if (!field.ImpossibleDate().isEmpty())
        NoteColumnChanged(QStringLiteral("TBCLIENTES.") + field.FieldName(),
                          QStringLiteral("data invalida"), field.ImpossibleDate(), stored);
}

} // namespace

// Every column the row callable reads by name is listed here.
QString TClassPreencheDadosClientes::LegacySelect() {
    return QStringLiteral(
        "SELECT CONTROLE, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, DATA, CGC, CPF, "
        "RESPONSAVEL, DATACADASTRO, PAI, MAE, IDENTIDADE, FAX, OBSERVACAO, EMPRESATRABALHO, "
        "LIMITECREDITO, PESSOA, ESTADOCIVIL, REFERENCIA, ATIVO FROM TBCLIENTES");
}

SourceQuery& TClassPreencheDadosClientes::BuscaClientesBDOrigem(SourceConnection& /*DBOrigem*/,
                                                                SourceQuery& qryBusca) {
    // Clearing first leaves only this SELECT in the query; the same query is returned so the
    // caller can walk its rows.
    qryBusca.ClearSQL();
    qryBusca.SetSQL(LegacySelect());
    qryBusca.Open();
    return qryBusca;
}

void TClassPreencheDadosClientes::PreencheConverteClientes(SourceConnection& DbOrigem,
                                                           TargetDatabase& DbDestino, Gauge& Barra,
                                                           Label& lblInfo, UserInterface& ui) {
    // Lets the window catch up before the writers are built and the table is cleared.
    ui.ProcessPendingEvents();
    TConverteCliente ConverteClientes(DbDestino, ui);
    TConversao FConversao(DbDestino, ui);
    SourceQuery qryBusca;
    qryBusca.SetSQLConnection(&DbOrigem);

    // The target is emptied before the legacy rows are read, so the rows written next are the only
    // ones in it.
    ConverteClientes.LimpaTabela();
    BuscaClientesBDOrigem(DbOrigem, qryBusca);
    const auto text = [&qryBusca](const char* column) {
        return LegacyText(qryBusca, u"TBCLIENTES", QLatin1StringView(column));
    };
    // A code keeps only its digits whatever else was typed around them, so it is read as is.
    const auto code = [&qryBusca](const char* column) {
        return qryBusca.FieldByName(QLatin1String(column)).AsString();
    };
    ConvertEachRow(
        qryBusca, DbDestino, Barra, lblInfo, ui, QStringLiteral("Convertendo Clientes - Registro "),
        u"TBCLIENTES", u"CONTROLE",
        [&] {
            ConverteClientes.SetCodCliente(text("CONTROLE"));
            ConverteClientes.SetNome(text("NOME"));
            ConverteClientes.SetEndereco(text("ENDERECO"));
            ConverteClientes.SetBairro(text("BAIRRO"));
            const QString cidade = text("CIDADE");
            const QString estado = text("ESTADO");
            // The city is looked up only when it is not blank after trimming; a blank city leaves
            // the code unset, while the state is still stored.
            if (!Trim(cidade).isEmpty())
                ConverteClientes.SetCodCidade(LegacyCityCode(FConversao, cidade, estado));
            ConverteClientes.SetEstado(estado);
            ConverteClientes.SetCep(code("CEP"));
            const QString telefone = code("TELEFONE");
            // Twelve zeros mean no phone; any other value is set as read, including a blank one.
            if (telefone != u"000000000000")
                ConverteClientes.SetFone(telefone);
            const SourceField& nascimento = qryBusca.FieldByName(QLatin1StringView("DATA"));
            ConverteClientes.SetDT_Nascimento(LegacyDate(nascimento));
            // The date is read back from the writer, so the note shows what was actually kept.
            NoteImpossibleDate(nascimento, ConverteClientes.DT_Nascimento());
            const QString cgc = code("CGC");
            // CGC wins; CPF is used only when CGC is blank after trimming, so a CGC of "  " with a
            // CPF of "123" stores "123".
            ConverteClientes.SetCgcCpf(Trim(cgc).isEmpty() ? code("CPF") : cgc);
            ConverteClientes.SetContato(text("RESPONSAVEL"));
            const SourceField& cadastro = qryBusca.FieldByName(QLatin1StringView("DATACADASTRO"));
            ConverteClientes.SetDT_Cadastro(LegacyDate(cadastro));
            NoteImpossibleDate(cadastro, ConverteClientes.DT_Cadastro());
            ConverteClientes.SetCampoLivre1(text("IDENTIDADE"));
            ConverteClientes.SetCampoLivre2(text("ESTADOCIVIL"));
            ConverteClientes.SetCampoLivre3(text("PAI"));
            ConverteClientes.SetCampoLivre4(text("MAE"));
            ConverteClientes.SetFax(code("FAX"));
            // Only the observation may keep several lines; the other text columns are read with
            // the default.
            ConverteClientes.SetObsercacao(LegacyText(
                qryBusca, u"TBCLIENTES", QLatin1StringView("OBSERVACAO"), Lines::Several));
            ConverteClientes.SetCampoLivre5(text("EMPRESATRABALHO"));
            ConverteClientes.SetLimiteCredito(
                LegacyNumberIn(qryBusca, QLatin1StringView("LIMITECREDITO")));
            ConverteClientes.SetPessoa_FJ(text("PESSOA"));
            ConverteClientes.SetCampoLivre6(text("REFERENCIA"));
            ConverteClientes.SetAtivo(text("ATIVO"));
            ConverteClientes.ExecutaSql(1);
        },
        [&](const SourceQuery& row) {
            // Given a row to report on, this passes CONTROLE through the same setter and returns
            // the key in the writer's form.
            ConverteClientes.SetCodCliente(row.FieldByName(QLatin1String("CONTROLE")).AsString());
            return ConverteClientes.CodCliente();
        },
        [&] { ConverteClientes.LimpaVariavel(); });
}

} // namespace vorlanda
