/*
 * Converts one source client into a row of CLIENTE. Each setter strips double quotes, applies its
 * own cleaning, cutting and padding, and stores the result in a field. A static column table then
 * drives the rest: resetting the fields, listing the INSERT's columns, rendering values as SQL
 * literals or binding them as parameters, and ordering the UPDATE. ExecutaSql runs the insert
 * (action 1) or the update (action 2). It prefers a bound statement, whose text is cached per set
 * of present dates, and otherwise falls back to literal SQL. Afterwards it resets the fields for
 * the next client. GravaNCliente stores the client count in a table of its own.
 */
#include "writers/Cliente.h"

#include "db/Error.h"
#include "writers/CodeCleaning.h"
#include "writers/Columns.h"
#include "writers/ConversionTally.h"
#include "writers/Cutting.h"
#include "writers/FormatSettings.h"
#include "writers/SqlText.h"
#include "writers/SqlValue.h"
#include "writers/TextRules.h"
#include "writers/UpdateStatement.h"
#include "writers/ValueHelpers.h"

#include <array>
#include <utility>
#include <vector>

namespace vorlanda {

namespace {

using Step = QString (*)(const QString&);

// The step for setters that add nothing after a quote is removed, or at the end; the value passes
// as is.
QString Unchanged(const QString& value) {
    return value;
}

// Each double quote cut out is followed by the setter's own cleaning, which may shorten the
// value further than the final steps alone would; the converted records depend on that order,
// so it is followed quote by quote.
QString WithoutDoubleQuotes(const QString& value, Step afterEachRemoval, Step finalSteps) {
    QString text = value;
    // The search restarts from the beginning each time, because afterEachRemoval may shift or cut
    // the text; a quote lost to a cut ends the loop. With Unchanged, a"b"c loses the quote at 1
    // and then the one at 2, giving abc. With no quote at all, the loop never runs and only
    // finalSteps applies.
    for (qsizetype p = text.indexOf(u'"'); p >= 0; p = text.indexOf(u'"')) {
        text.remove(p, 1);
        text = afterEachRemoval(text);
    }
    return finalSteps(text);
}

// A document number or postal code without its double quotes and its mask, uncut. The mask is
// removed after each quote, as the exemption word's rule has always read it.
QString Unmasked(const QString& value) {
    // TiraMascara runs after every quote and once more at the end, so unquoted text is unmasked
    // exactly once.
    return WithoutDoubleQuotes(value, TiraMascara, TiraMascara);
}

// An empty city code means "no city"; padding it would point at city 00000.
QString CityCode(const QString& value) {
    // A seven-character code keeps its first five characters; a shorter one is zero-padded to
    // five.
    return value.isEmpty() ? value : StrZero(Left(value, 5), 5);
}

QString DotsForSlashes(const QString& value) {
    // Works on a copy, since value is const and replace changes its own object.
    return QString(value).replace(u'/', u'.');
}

// FValidaData writes today and day numbers with the short date format's separators, and the
// target reads a date with "/" as month/day/year; day.month.year is read the same everywhere.
QString ValidatedDate(const QString& value) {
    // Slashes become dots before FValidaData sees the text, and again after it, together with the
    // process's date separator. The result therefore reaches the target as day.month.year,
    // whichever separator FValidaData wrote.
    QString date = DotsForSlashes(value);
    date = FValidaData(date);
    date.replace(u'/', u'.');
    // Runs after the slash pass, so a separator other than a slash is turned into a dot as well.
    date.replace(ProcessFormatSettings().DateSeparator(), u'.');
    return date;
}

QString ValidatedDateOrArgument(const QString& value) {
    const QString date = ValidatedDate(value);
    // An empty result falls back to the argument with its slashes made dots: "xx/yy" is kept as
    // "xx.yy" rather than dropped.
    return date.isEmpty() ? DotsForSlashes(value) : date;
}

// What SetDT_Cadastro and SetDt_Ult_Alteracao give an empty date: today, in the process's
// date format at the time.
QString Today() {
    return ValidatedDate(QString());
}

} // namespace

// A column of CLIENTE, or a field held for a later step that LimpaVariavel resets.
using ClienteColumn = TableColumn<TConverteCliente>;

// The columns in the INSERT's order, which the UPDATE follows but for the code. The dates are
// written only when known; the INSERT writes the blocking flag as held, the UPDATE as "N".
struct ClienteColumns {
    using C = TConverteCliente;
    // Entries are addressed by position. The rendered, values, marks and bound arrays below use
    // the same positions, so inserting an entry moves every later index.
    static const ClienteColumn all[];
    // Checked against the table by the static_assert that follows it.
    static constexpr std::size_t count = 59;
    // Update slots run from 0 to 54. The code takes none because it goes into the WHERE, and the
    // held CliBloqueado and the last two entries take none either.
    static constexpr std::size_t updated = 55;
};

// CliBloqueado appears twice: once as the held flag for the INSERT, and once as a constant "N"
// that takes update slot 52. The last two entries have no column name, but LimpaVariavel still
// runs their Reset.
const ClienteColumn ClienteColumns::all[] = {
    {u"cliente.codCliente", &C::FCodCliente, u"00000000"},
    ClienteColumn{u"cliente.nome", &C::FNome}.Updated(0, u"cliente.Nome"),
    ClienteColumn{u"cliente.nomefantasia", &C::FNomeFantasia}.Updated(1),
    ClienteColumn{u"cliente.endereco", &C::FEndereco}.Updated(2),
    ClienteColumn{u"cliente.bairro", &C::FBairro}.Updated(3),
    ClienteColumn{u"cliente.codcidade", &C::FCodCidade}.Updated(4),
    ClienteColumn{u"cliente.estado", &C::FEstado}.Updated(5),
    ClienteColumn{u"cliente.cep", &C::FCep}.Updated(6),
    ClienteColumn{u"cliente.cgccpf", &C::FCgcCpf}.Updated(7),
    ClienteColumn{u"cliente.inscest", &C::FInscEst}.Updated(8),
    ClienteColumn{u"cliente.pessoa_fj", &C::FPessoa_FJ, u"F"}.Updated(9),
    ClienteColumn{u"cliente.fone", &C::FFone}.Updated(10),
    ClienteColumn{u"cliente.fax", &C::FFax}.Updated(11),
    ClienteColumn{u"cliente.prefixcelular", &C::FPrefixCelular}.Updated(12),
    ClienteColumn{u"cliente.celular", &C::FCelular}.Updated(13),
    ClienteColumn{u"cliente.campolivre1", &C::FCampoLivre1}.Updated(14),
    ClienteColumn{u"cliente.campolivre2", &C::FCampoLivre2}.Updated(15),
    ClienteColumn{u"cliente.campolivre3", &C::FCampoLivre3}.Updated(16),
    ClienteColumn{u"cliente.campolivre4", &C::FCampoLivre4}.Updated(17),
    ClienteColumn{u"cliente.campolivre5", &C::FCampoLivre5}.Updated(18),
    ClienteColumn{u"cliente.campolivre6", &C::FCampoLivre6}.Updated(19),
    ClienteColumn{u"cliente.campolivre7", &C::FCampoLivre7}.Updated(20),
    ClienteColumn{u"cliente.campolivre8", &C::FCampoLivre8}.Updated(21),
    ClienteColumn{u"cliente.campolivre9", &C::FCampoLivre9}.Updated(22),
    ClienteColumn{u"cliente.campolivre10", &C::FCampoLivre10}.Updated(23),
    ClienteColumn{u"cliente.observacao", &C::FObservacao}.Updated(24),
    ClienteColumn{u"cliente.RetemISS", &C::FRetemISS}.Updated(25),
    ClienteColumn{u"cliente.email", &C::FEmail}.Updated(26),
    ClienteColumn{u"cliente.homepage", &C::FHomePage}.Updated(27),
    ClienteColumn{u"cliente.enderecocob", &C::FEnderecoCob}.Updated(28),
    ClienteColumn{u"cliente.bairrocob", &C::FBairroCob}.Updated(29),
    ClienteColumn{u"cliente.cepcob", &C::FCepCob}.Updated(30),
    ClienteColumn{u"cliente.codcidadecob", &C::FCodCidadeCob}.Updated(31),
    ClienteColumn{u"cliente.estadocob", &C::FEstadoCob}.Updated(32),
    ClienteColumn{u"cliente.enderecoent", &C::FEnderecoEntr}.Updated(33),
    ClienteColumn{u"cliente.bairroent", &C::FBairroEntr}.Updated(34),
    ClienteColumn{u"cliente.cepent", &C::FCepEntr}.Updated(35),
    ClienteColumn{u"cliente.codcidadeent", &C::FCodCidadeEntr}.Updated(36),
    ClienteColumn{u"cliente.estadoent", &C::FEstadoEntr}.Updated(37),
    ClienteColumn{u"cliente.codfornec", &C::FCodFornec}.Kept().Updated(38),
    ClienteColumn{u"Cliente.contato", &C::FContato}.Kept().Updated(39),
    ClienteColumn{u"Cliente.CodSegmento", &C::FCodSegmento}.Kept().Updated(40),
    ClienteColumn{u"Cliente.CodClasCli", &C::FCodClasCli}.Kept().Updated(41),
    ClienteColumn{u"Cliente.CodVendend1", &C::FCodVendend1}.Kept().Updated(42),
    ClienteColumn{u"Cliente.LimiteCredito", &C::FLimiteCredito}.Kept().Updated(43),
    ClienteColumn{u"Cliente.CodPais", &C::FCodPais}.Kept().Updated(44),
    ClienteColumn{u"cliente.nomesocio", &C::FNomeSocio}.Kept().Updated(45),
    ClienteColumn::OptionalText(u"cliente.dt_nascimento", &C::FDT_Nascimento).Updated(46),
    ClienteColumn::OptionalText(u"cliente.dt_ultvenda", &C::FDT_Ult_Venda).Kept().Updated(47),
    ClienteColumn::OptionalText(u"Cliente.Data_Ult_Alteracao", &C::FDT_Ult_Alteracao)
        .ClearedBy(Today)
        .Updated(48),
    ClienteColumn::OptionalText(u"cliente.dt_cadastro", &C::FDT_Cadastro)
        .ClearedBy(Today)
        .Updated(49),
    ClienteColumn::OptionalText(u"cliente.DT_ValCad", &C::FDT_Valcad).Kept().Updated(50),
    ClienteColumn{u"cliente.Ativo", &C::FAtivo, u"S"}.FollowedBy(u",").Updated(51),
    ClienteColumn{u"cliente.CliBloqueado", &C::FCliBloqueado, u"N"}.FollowedBy(u","),
    ClienteColumn::Constant(nullptr, u"N").Updated(52, u"cliente.CliBloqueado"),
    ClienteColumn::Constant(u"cliente.maladiretaeletr", u"N").Updated(53),
    ClienteColumn::Constant(u"cliente.protestarcliente", u"N").Updated(54),
    {nullptr, &C::FMalaDiretaEletr, u"N"},
    {nullptr, &C::FProtestarCliente, u"N"},
};

namespace {

using Columns = ClienteColumns;
// Stops the build when the table and count disagree.
static_assert(std::size(Columns::all) == Columns::count);

const std::array<std::size_t, Columns::updated>& UpdateOrder() {
    // Built once, on first call: the positions of the 55 updated entries in UPDATE order.
    // Assignments and BoundAtualiza both walk this order, so literals and bound values follow the
    // same sequence.
    static const auto order =
        StatementOrder<Columns::updated>(Columns::all, &ClienteColumn::updateAt);
    return order;
}

// The INSERT's text up to its values: the dates that are there among the other columns.
std::vector<QStringView> InsertColumnList(unsigned present) {
    std::vector<QStringView> pieces;
    // Room for a name and a separator per column, plus the head and the closing piece.
    pieces.reserve(2 * Columns::count + 2);
    pieces.push_back(u"Insert Into Cliente ( ");
    // The views point into the static table's literals, so they stay valid after this returns.
    ForEachInserted(Columns::all, present, [&](std::size_t, const ClienteColumn& c) {
        pieces.insert(pieces.end(), {c.insert, u", "});
    });
    // The last column's trailing separator becomes the closing parenthesis.
    pieces.back() = u") ";
    return pieces;
}

} // namespace

TConverteCliente::TConverteCliente(TargetDatabase& cBanco, UserInterface& ui)
    : TConversao(cBanco, ui) {
    // Fields start at the table's defaults, as they do after each write.
    LimpaVariavel();
}

void TConverteCliente::SetCodCliente(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CODCLIENTE");
    // Quoted codes are padded and unmasked after every quote; at the end the code is cut to eight,
    // padded to eight and unmasked again.
    FCodCliente = WithoutDoubleQuotes(
        Value, [](const QString& v) { return TiraMascara(StrZero(v, 8)); },
        [](const QString& v) { return TiraMascara(StrZero(Left(v, 8), 8)); });
}

void TConverteCliente::SetCodFornec(const QString& Value) {
    FCodFornec = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetNome(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.NOME");
    // Quote by quote, the name is trimmed and cut to 60. The final step trims, cuts to 60,
    // upper-cases and strips accents, so the stored name is upper-case without accents.
    FNome = WithoutDoubleQuotes(Value, TrimmedFirst<60>, [](const QString& v) {
        return FRetiraAcento(UpperCase(Left(Trim(v), 60)));
    });
}

void TConverteCliente::SetContato(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CONTATO");
    // Each quote is followed only by a trim; the 50-character cut waits for the end.
    FContato = WithoutDoubleQuotes(Value, Trim, TrimmedFirst<50>);
}

void TConverteCliente::SetNomeFantasia(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.NOMEFANTASIA");
    // Unlike SetNome, no trim follows each quote; the end trims, cuts to 50, upper-cases and
    // strips accents.
    FNomeFantasia = WithoutDoubleQuotes(Value, First<50>, [](const QString& v) {
        return FRetiraAcento(UpperCase(Left(Trim(v), 50)));
    });
}

void TConverteCliente::SetEndereco(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ENDERECO");
    FEndereco = WithoutDoubleQuotes(Value, TrimmedFirst<60>, TrimmedFirst<60>);
}

void TConverteCliente::SetEnderecoEntr(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ENDERECOENT");
    FEnderecoEntr = WithoutDoubleQuotes(Value, TrimmedFirst<60>, TrimmedFirst<60>);
}

void TConverteCliente::SetEnderecoCob(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ENDERECOCOB");
    FEnderecoCob = WithoutDoubleQuotes(Value, TrimmedFirst<60>, TrimmedFirst<60>);
}

void TConverteCliente::SetBairro(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.BAIRRO");
    FBairro = WithoutDoubleQuotes(Value, First<30>, First<30>);
}

void TConverteCliente::SetBairroEntr(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.BAIRROENT");
    FBairroEntr = WithoutDoubleQuotes(Value, First<30>, First<30>);
}

void TConverteCliente::SetBairroCob(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.BAIRROCOB");
    // Cut to 60 after each quote but to 30 at the end.
    FBairroCob = WithoutDoubleQuotes(Value, TrimmedFirst<60>, TrimmedFirst<30>);
}

void TConverteCliente::SetCodCidade(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CODCIDADE");
    // The code is padded only at the end, and CityCode keeps an empty code empty.
    FCodCidade = WithoutDoubleQuotes(Value, Unchanged, CityCode);
}

void TConverteCliente::SetNomeCidade(const QString& Value) {
    // FNomeCidade is not in the column table: neither statement writes it, and LimpaVariavel
    // leaves it as the last row set it.
    FNomeCidade = WithoutDoubleQuotes(Value, First<30>, First<30>);
}

void TConverteCliente::SetCodCidadeEntr(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CODCIDADEENT");
    FCodCidadeEntr = WithoutDoubleQuotes(Value, Unchanged, CityCode);
}

void TConverteCliente::SetNomeCidadeEntr(const QString& Value) {
    FNomeCidadeEntr = WithoutDoubleQuotes(Value, First<30>, First<30>);
}

void TConverteCliente::SetCodCidadeCob(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CODCIDADECOB");
    FCodCidadeCob = WithoutDoubleQuotes(Value, Unchanged, CityCode);
}

void TConverteCliente::SetNomeCidadeCob(const QString& Value) {
    FNomeCidadeCob = WithoutDoubleQuotes(Value, First<30>, First<30>);
}

void TConverteCliente::SetEstado(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ESTADO");
    // Upper-cased only at the end, after the cut to two.
    FEstado = WithoutDoubleQuotes(Value, First<2>,
                                  [](const QString& v) { return UpperCase(Left(v, 2)); });
}

void TConverteCliente::SetEstadoEntr(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ESTADOENT");
    // Each quote is followed by a trim and a cut to 60; the end trims, cuts to two and
    // upper-cases.
    FEstadoEntr = WithoutDoubleQuotes(Value, TrimmedFirst<60>,
                                      [](const QString& v) { return UpperCase(Left(Trim(v), 2)); });
}

void TConverteCliente::SetEstadoCob(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ESTADOCOB");
    // Cut to 20 per quote, then to two at the end.
    FEstadoCob = WithoutDoubleQuotes(Value, First<20>,
                                     [](const QString& v) { return UpperCase(Left(v, 2)); });
}

void TConverteCliente::SetCep(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CEP");
    // Unmasked leaves the value uncut, so the limit of eight is applied by CutCode alone.
    FCep = CutCode(Value, Unmasked(Value), 8);
}

void TConverteCliente::SetCepEntr(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CEPENT");
    FCepEntr = CutCode(Value, Unmasked(Value), 8);
}

void TConverteCliente::SetCepCob(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CEPCOB");
    FCepCob = CutCode(Value, Unmasked(Value), 8);
}

void TConverteCliente::SetCgcCpf(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CGCCPF");
    FCgcCpf = CutCode(Value, Unmasked(Value), 18);
}

void TConverteCliente::SetInscEst(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.INSCEST");
    FInscEst = CutCode(Value, Unmasked(Value), 15);
}

void TConverteCliente::SetInscMunicipal(const QString& Value) {
    // Outside the column table, like the city names: not written here and not reset between rows.
    FInscMunicipal = WithoutDoubleQuotes(Value, UnmaskedFirst<15>, UnmaskedFirst<15>);
}

void TConverteCliente::SetPessoa_FJ(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.PESSOA_FJ");
    FPessoa_FJ = WithoutDoubleQuotes(Value, Unchanged, First<1>);
}

void TConverteCliente::SetFone(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.FONE");
    FFone = CutCode(Value, FSoNumero(Value), 16);
}

void TConverteCliente::SetFax(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.FAX");
    FFax = CutCode(Value, FSoNumero(Value), 16);
}

void TConverteCliente::SetPrefixCelular(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.PREFIXCELULAR");
    // UnmaskedFirst<4> runs only after a removed quote; an unquoted prefix passes through First<4>
    // alone.
    FPrefixCelular = WithoutDoubleQuotes(Value, UnmaskedFirst<4>, First<4>);
}

void TConverteCliente::SetCelular(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CELULAR");
    FCelular = CutCode(Value, FSoNumero(Value), 20);
}

void TConverteCliente::SetEmail(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.EMAIL");
    FEmail = WithoutDoubleQuotes(Value, TrimmedFirst<60>, TrimmedFirst<60>);
}

void TConverteCliente::SetHomePage(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.HOMEPAGE");
    FHomePage = WithoutDoubleQuotes(Value, TrimmedFirst<30>, TrimmedFirst<30>);
}

void TConverteCliente::SetAtivo(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.ATIVO");
    FAtivo = WithoutDoubleQuotes(Value, Unchanged, First<1>);
}

void TConverteCliente::SetNomeMae(const QString& Value) {
    // Outside the column table, so it is kept across rows.
    FNomeMae = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetNomePai(const QString& Value) {
    FNomePai = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetCliBloqueado(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CLIBLOQUEADO");
    FCliBloqueado = WithoutDoubleQuotes(Value, Unchanged, First<1>);
}

void TConverteCliente::SetRetemISS(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.RETEMISS");
    FRetemISS = WithoutDoubleQuotes(Value, Unchanged, First<1>);
}

void TConverteCliente::SetMalaDiretaEletr(const QString& Value) {
    // Held in one of the table's unnamed last entries. LimpaVariavel resets it, while the INSERT
    // and UPDATE write the constant entry of maladiretaeletr.
    FMalaDiretaEletr = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetProtestarCliente(const QString& Value) {
    FProtestarCliente = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetDT_Nascimento(const QString& Value) {
    // An unknown birth date stays unknown instead of becoming today.
    FDT_Nascimento = Value.isEmpty() ? QString() : ValidatedDateOrArgument(Value);
}

void TConverteCliente::SetDT_Cadastro(const QString& Value) {
    // An empty argument yields today, as Today relies on; a value that validates to nothing is
    // kept with its slashes made dots.
    FDT_Cadastro = ValidatedDateOrArgument(Value);
}

void TConverteCliente::SetDt_Ult_Venda(const QString& Value) {
    // No fallback here: a value that validates to nothing leaves the date empty. The INSERT then
    // leaves the column out and the UPDATE sets it to NULL.
    FDT_Ult_Venda = ValidatedDate(Value);
}

void TConverteCliente::SetDt_Ult_Alteracao(const QString& Value) {
    // Same rule as above; an empty argument gives today, as the column's reset does.
    FDT_Ult_Alteracao = ValidatedDate(Value);
}

void TConverteCliente::SetDT_Valcad(const QString& Value) {
    FDT_Valcad = ValidatedDate(Value);
}

void TConverteCliente::SetObsercacao(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.OBSERVACAO");
    FObservacao = WithoutDoubleQuotes(Value, First<100>, First<100>);
}

void TConverteCliente::SetCampoLivre1(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE1");
    FCampoLivre1 = WithoutDoubleQuotes(Value, First<20>, First<20>);
}

void TConverteCliente::SetCampoLivre2(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE2");
    FCampoLivre2 = WithoutDoubleQuotes(Value, First<20>, First<20>);
}

void TConverteCliente::SetCampoLivre3(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE3");
    FCampoLivre3 = WithoutDoubleQuotes(Value, First<60>, First<60>);
}

void TConverteCliente::SetCampoLivre4(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE4");
    FCampoLivre4 = WithoutDoubleQuotes(Value, First<60>, First<60>);
}

void TConverteCliente::SetCampoLivre5(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE5");
    FCampoLivre5 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCampoLivre6(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE6");
    FCampoLivre6 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCampoLivre7(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE7");
    FCampoLivre7 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCampoLivre8(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE8");
    FCampoLivre8 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCampoLivre9(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE9");
    FCampoLivre9 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCampoLivre10(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CAMPOLIVRE10");
    FCampoLivre10 = WithoutDoubleQuotes(Value, First<40>, First<40>);
}

void TConverteCliente::SetCodPais(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.CODPAIS");
    // The emptiness test looks at the argument as given, before the double quotes go.
    if (Trim(Value).isEmpty())
        return;
    // An empty or blank argument has already returned, leaving the value LimpaVariavel gave.
    FCodPais = WithoutDoubleQuotes(
        Value, [](const QString& v) { return TiraMascara(StrZero(v, 4)); },
        [](const QString& v) { return TiraMascara(StrZero(Left(v, 4), 4)); });
}

void TConverteCliente::SetNomeSocio(const QString& Value) {
    const FilledColumn filled(u"CLIENTE.NOMESOCIO");
    FNomeSocio = WithoutDoubleQuotes(Value, First<50>, First<50>);
}

void TConverteCliente::SetCodSegmento(const QString& Value) {
    FCodSegmento = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::SetCodClasCli(const QString& Value) {
    // Tested after the double quotes go and untrimmed: a blank class is still a class.
    const QString value = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
    if (!value.isEmpty())
        FCodClasCli = value;
}

void TConverteCliente::SetCodVendend1(const QString& Value) {
    FCodVendend1 = WithoutDoubleQuotes(Value, Unchanged, Unchanged);
}

void TConverteCliente::LimpaVariavel() {
    // Every entry's Reset runs, including the unnamed last two; fields outside the table keep
    // their values.
    for (const ClienteColumn& c : Columns::all)
        c.Reset(*this);
}

void TConverteCliente::LimpaTabela() {
    // Passes no COMMIT statement, unlike the CLASFISC conversion.
    EmptyTable(QStringLiteral("Delete from CLIENTE"));
}

QString TConverteCliente::MontaSqlInsere() const {
    // One bit per optional date that holds a value. It chooses which date columns the statement
    // lists and keys the cached statement shapes.
    const unsigned present = PresentOptional(Columns::all, *this);
    // Keeps each literal alive while pieces views it, until Concatenated joins them.
    std::array<QString, Columns::count> rendered;
    std::vector<QStringView> pieces = InsertColumnList(present);
    pieces.reserve(pieces.size() + 2 * Columns::count + 1);
    pieces.push_back(u"Values ( ");
    ForEachInserted(Columns::all, present, [&](std::size_t i, const ClienteColumn& c) {
        rendered[i] = c.Value(*this).Rendered();
        pieces.insert(pieces.end(), {rendered[i], c.separator});
    });
    // The last value's separator becomes the closing parenthesis.
    pieces.back() = u")";
    return Concatenated(pieces);
}

std::optional<ParameterisedStatement> TConverteCliente::BoundInsert() const {
    const unsigned present = PresentOptional(Columns::all, *this);
    ParameterisedStatement bound;
    bound.values.reserve(Columns::count);
    // The slot is added before BindTo fills it. After the first value that cannot be bound, the
    // rest are skipped, and nullopt sends ExecutaSql to MontaSqlInsere's literal text.
    bool bindable = true;
    ForEachInserted(Columns::all, present, [&](std::size_t, const ClienteColumn& c) {
        if (bindable)
            bindable = c.Value(*this).BindTo(bound.values.emplace_back());
    });
    if (!bindable)
        return std::nullopt;
    // The shape depends only on which dates are there.
    QString& shape = insertShapes_.at(present);
    if (shape.isEmpty()) {
        std::vector<QStringView> head = InsertColumnList(present);
        head.push_back(u"Values (");
        // Built for the first client with this set of dates and then reused; bound.values.size()
        // gives the number of placeholders.
        shape = ParameterShape(std::move(head), bound.values.size());
    }
    bound.sql = shape;
    return bound;
}

namespace {

constexpr QStringView kUpdateHead = u"Update Cliente set ";
constexpr QStringView kUpdateWhere = u" where cliente.codcliente = ";

// The UPDATE's assignments in its order, with the value of each column by the table's index. A
// date without a value is cleared with NULL, so a date emptied since the row was written is
// cleared.
std::vector<Assignment> Assignments(const std::array<QStringView, Columns::count>& values) {
    // values is indexed by table position, so the loop maps each update slot back to its column.
    std::vector<Assignment> assignments;
    assignments.reserve(Columns::updated);
    for (const std::size_t i : UpdateOrder())
        assignments.push_back({Columns::all[i].update, values[i]});
    return assignments;
}

} // namespace

QString TConverteCliente::AtualizaCliente() const {
    std::array<QString, Columns::count> rendered;
    std::array<QStringView, Columns::count> values;
    // Entries without an update slot are skipped and leave their views empty; Assignments reads
    // only updated positions, so those gaps are never used.
    for (std::size_t i = 0; i < Columns::count; ++i) {
        const ClienteColumn& c = Columns::all[i];
        if (c.updateAt < 0)
            continue;
        if (c.NullInUpdate(*this)) {
            values[i] = kUpdateNull;
        } else {
            rendered[i] = c.Value(*this).Rendered();
            values[i] = rendered[i];
        }
    }
    // The code enters only the WHERE, quoted as a literal.
    return UpdateStatement(kUpdateHead, {}, Assignments(values), kUpdateWhere,
                           SqlQuoted(FCodCliente));
}

std::optional<ParameterisedStatement> TConverteCliente::BoundAtualiza() const {
    // Bound in AtualizaCliente's order of rendering, so that the same value raises.
    std::array<TargetValue, Columns::count> bound;
    std::array<QStringView, Columns::count> marks;
    for (std::size_t i = 0; i < Columns::count; ++i) {
        const ClienteColumn& c = Columns::all[i];
        if (c.updateAt < 0)
            continue;
        // Each column's mark ends as NULL, ? or empty. Only ? entries carry a bound value, and
        // these are taken in UPDATE order below so the values line up with the placeholders.
        if (c.NullInUpdate(*this))
            marks[i] = kUpdateNull;
        else if (c.Value(*this).BindTo(bound[i]))
            marks[i] = u"?";
        else
            return std::nullopt;
    }
    ParameterisedStatement statement;
    statement.values.reserve(Columns::updated + 1);
    for (const std::size_t i : UpdateOrder()) {
        if (marks[i] == u"?")
            statement.values.push_back(std::move(bound[i]));
    }
    // Bound last, for the WHERE's placeholder, which follows every assignment.
    statement.values.emplace_back(FCodCliente);
    // The shape depends only on which dates are there.
    QString& shape = updateShapes_.at(PresentOptional(Columns::all, *this));
    if (shape.isEmpty())
        shape = UpdateStatement(kUpdateHead, {}, Assignments(marks), kUpdateWhere, u"?");
    statement.sql = shape;
    return statement;
}

bool TConverteCliente::ExecutaSql(int Acao) {
    // Any other action would run whatever statement the query still holds, perhaps the
    // previous client's once more.
    if (Acao == 1) {
        QDestino.ExecBound(BoundInsert(), [this] { return MontaSqlInsere(); });
    } else if (Acao == 2) {
        QDestino.ExecBound(BoundAtualiza(), [this] { return AtualizaCliente(); });
    } else {
        throw Error(QStringLiteral("Ação de gravação de cliente desconhecida: %1 (1 para "
                                   "incluir, 2 para alterar).")
                        .arg(Acao));
    }
    // Reached only when ExecBound returns. The fields reset for the next client, and every path
    // that returns gives true.
    LimpaVariavel();
    return true;
}

void TConverteCliente::GravaNCliente(int Quant) {
    // Closes QDestino before its statement is replaced.
    QDestino.Close();
    QString sql = QStringLiteral(
        "insert into ncliente ( ncliente.codempresa, ncliente.numeroclientes ) Values (\"00\",");
    sql += SqlInteger(Quant);
    sql += u')';
    QDestino.SetSQL(sql);
    QDestino.ExecSQL();
}

} // namespace vorlanda
