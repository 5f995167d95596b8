/*
 * Converts one legacy supplier into a FORNECE row: each setter cleans its value as it is assigned,
 * and GravaFornecedor writes the record and then resets it for the next one. ForneceColumns::all
 * is the one list behind the INSERT's column order, its literal values, its bound values and the
 * reset, so a new column is added there and counted in inserted. Setters cut each value to its
 * column's width; codes go through CutCode, so an over-long one is noted against the column that
 * the setter's FilledColumn names. The bound statement's shape is built on first use and cached in
 * insertShape_.
 */
#include "writers/Fornecedor.h"

#include "writers/CodeCleaning.h"
#include "writers/Columns.h"
#include "writers/ConversionTally.h"
#include "writers/Cutting.h"
#include "writers/SqlText.h"
#include "writers/TextRules.h"
#include "writers/ValueHelpers.h"

#include <array>
#include <vector>

namespace vorlanda {

namespace {

// Apostrophes are cut out of the data, not escaped: "d'avila" is kept as "DAVILA", so a stored
// supplier never holds one. The literal quoting still doubles any that reach Ativo.
QString WithoutApostrophes(const QString& value) {
    return QString(value).remove(u'\'');
}

// The value is cut to N characters before upper-casing and accent removal, so the width counts the
// legacy characters.
template <int N> QString NameText(const QString& value) {
    return FRetiraAcento(UpperCase(TrimmedFirst<N>(value)));
}

// Keeps only digits, so "(31) 3333-4444" becomes "3133334444"; a number longer than 16 digits is
// cut and the cut is noted.
QString PhoneDigits(const QString& value) {
    return CutCode(value, FSoNumero(value), 16);
}

// Apostrophes go before the mask, so that "ISENTO'" is still the exemption word.
QString Unmasked(const QString& value) {
    return TiraMascara(WithoutApostrophes(value));
}

} // namespace

// A column of FORNECE, or a field held for a later step that LimpaVariavel resets. Every value
// is a text.
using ForneceColumn = TableColumn<TConverteFornece>;

// The INSERT's columns in the statement's order, then the city name, which it does not write.
struct ForneceColumns {
    using F = TConverteFornece;
    // The order here is the order of both the INSERT's column list and its values; moving an entry
    // moves both together.
    static const ForneceColumn all[];
    static constexpr std::size_t inserted = 28;
};

const ForneceColumn ForneceColumns::all[] = {
    {u"CodFornec", &F::FCodFornec, u"000000"},
    {u"Nome", &F::FNome},
    {u"NomeFantasia", &F::FNomeFantasia},
    {u"Contato", &F::FContato},
    {u"Endereco", &F::FEndereco},
    {u"Bairro", &F::FBairro},
    {u"Cep", &F::FCep},
    {u"CodCidade", &F::FCodCidade},
    {u"Numero", &F::FNumero},
    {u"Complemento", &F::FComplemento},
    {u"Estado", &F::FEstado},
    {u"InscMunicipal", &F::FInscMunicipal},
    {u"Pessoa_FJ", &F::FPessoa_FJ},
    {u"CgcCpf", &F::FCgcCpf},
    {u"InscEst", &F::FInscEst},
    {u"observacao", &F::FObservacao},
    {u"Fone", &F::FFone},
    {u"Fax", &F::FFax},
    {u"Celular", &F::FCelular},
    {u"Email", &F::FEmail},
    {u"HomePage", &F::FHomePage},
    {u"CampoLivre1", &F::FCampoLivre1},
    {u"CampoLivre2", &F::FCampoLivre2},
    ForneceColumn{u"codcliente", &F::FCodCliente}.Kept(),
    ForneceColumn{u"ativo", &F::FAtivo}.Kept(),
    {u"TipoFornece", &F::FTipoFornece},
    ForneceColumn{u"contacx", &F::FContaCx}.Kept(),
    ForneceColumn{u"ctctbred", &F::FCTCTbred}.Kept(),
    {nullptr, &F::FNomeCidade},
};

namespace {

using Columns = ForneceColumns;
// Adding an entry without raising inserted, or the reverse, fails to compile, so the city name
// stays the one entry left out of the INSERT.
static_assert(std::size(Columns::all) == Columns::inserted + 1);

// The INSERT's text up to and including the bracket that opens its values.
std::vector<QStringView> InsertHead() {
    // The views point at literals and at the table's static names, so the vector may outlive this
    // call.
    std::vector<QStringView> head{u"  Insert Into fornece ("};
    for (std::size_t i = 0; i < Columns::inserted; ++i)
        head.insert(head.end(), {i == 0 ? u"fornece." : u", fornece.", Columns::all[i].insert});
    head.push_back(u") Values (");
    return head;
}

} // namespace

TConverteFornece::TConverteFornece(TargetDatabase& cBanco, UserInterface& ui)
    : TConversao(cBanco, ui) {
    // Fields start from the same values that each reset gives, so the first record is built like
    // every later one.
    LimpaVariavel();
}

void TConverteFornece::SetCodFornec(const QString& Value) {
    // While this object lives, it names the column the setter fills, so a CutCode note made inside
    // the setter lands against FORNECE.CODFORNEC.
    const FilledColumn filled(u"FORNECE.CODFORNEC");
    // The value is cut before it is padded, so "12345678" keeps "123456" and "42" becomes
    // "000042".
    FCodFornec = StrZero(Left(WithoutApostrophes(Value), 6), 6);
}

void TConverteFornece::SetCodcliente(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CODCLIENTE");
    FCodCliente = StrZero(Left(WithoutApostrophes(Value), 8), 8);
}

void TConverteFornece::SetNome(const QString& Value) {
    const FilledColumn filled(u"FORNECE.NOME");
    FNome = NameText<50>(WithoutApostrophes(Value));
}

void TConverteFornece::SetNomeFantasia(const QString& Value) {
    const FilledColumn filled(u"FORNECE.NOMEFANTASIA");
    FNomeFantasia = NameText<40>(WithoutApostrophes(Value));
}

void TConverteFornece::SetContato(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CONTATO");
    FContato = TrimmedFirst<30>(WithoutApostrophes(Value));
}

void TConverteFornece::SetEndereco(const QString& Value) {
    const FilledColumn filled(u"FORNECE.ENDERECO");
    FEndereco = Left(WithoutApostrophes(Value), 50);
}

void TConverteFornece::SetBairro(const QString& Value) {
    const FilledColumn filled(u"FORNECE.BAIRRO");
    FBairro = TrimmedFirst<30>(WithoutApostrophes(Value));
}

void TConverteFornece::SetCep(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CEP");
    FCep = CutCode(Value, Unmasked(Value), 9);
}

void TConverteFornece::SetCodCidade(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CODCIDADE");
    const QString value = WithoutApostrophes(Value);
    // An empty code means "no city"; padding it would point at city 00000.
    FCodCidade = value.isEmpty() ? value : StrZero(Left(value, 5), 5);
}

void TConverteFornece::SetNomeCidade(const QString& Value) {
    // The city name is held but never inserted, so no column is named for its notes.
    FNomeCidade = TrimmedFirst<30>(WithoutApostrophes(Value));
}

void TConverteFornece::SetNumero(const QString& Value) {
    const FilledColumn filled(u"FORNECE.NUMERO");
    FNumero = Left(WithoutApostrophes(Value), 10);
}

void TConverteFornece::SetComplemento(const QString& Value) {
    const FilledColumn filled(u"FORNECE.COMPLEMENTO");
    // The value is trimmed after it is cut, so blanks at the end of the first 60 characters are
    // dropped too.
    FComplemento = Trim(Left(WithoutApostrophes(Value), 60));
}

void TConverteFornece::SetEstado(const QString& Value) {
    const FilledColumn filled(u"FORNECE.ESTADO");
    // Not trimmed, so a leading blank takes one of the two places.
    FEstado = Left(WithoutApostrophes(Value), 2);
}

void TConverteFornece::SetInscMunicipal(const QString& Value) {
    const FilledColumn filled(u"FORNECE.INSCMUNICIPAL");
    // Cut with Left, not CutCode, so a municipal registration longer than 15 characters loses its
    // end without a note.
    FInscMunicipal = Left(TiraMascara(WithoutApostrophes(Value)), 15);
}

void TConverteFornece::SetPessoa_FJ(const QString& Value) {
    const FilledColumn filled(u"FORNECE.PESSOA_FJ");
    FPessoa_FJ = Left(WithoutApostrophes(Value), 1);
}

void TConverteFornece::SetCgcCpf(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CGCCPF");
    FCgcCpf = CutCode(Value, Unmasked(Value), 14);
}

void TConverteFornece::SetInscEst(const QString& Value) {
    const FilledColumn filled(u"FORNECE.INSCEST");
    FInscEst = CutCode(Value, Unmasked(Value), 15);
}

void TConverteFornece::SetFone(const QString& Value) {
    const FilledColumn filled(u"FORNECE.FONE");
    FFone = PhoneDigits(Value);
}

void TConverteFornece::SetFax(const QString& Value) {
    const FilledColumn filled(u"FORNECE.FAX");
    FFax = PhoneDigits(Value);
}

void TConverteFornece::SetCelular(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CELULAR");
    FCelular = PhoneDigits(Value);
}

void TConverteFornece::SetEmail(const QString& Value) {
    // Neither cut nor tied to a column, so its full trimmed length reaches the statement.
    FEmail = Trim(WithoutApostrophes(Value));
}

void TConverteFornece::SetHomePage(const QString& Value) {
    const FilledColumn filled(u"FORNECE.HOMEPAGE");
    FHomePage = Left(WithoutApostrophes(Value), 30);
}

void TConverteFornece::SetCampoLivre1(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CAMPOLIVRE1");
    FCampoLivre1 = TrimmedFirst<20>(WithoutApostrophes(Value));
}

void TConverteFornece::SetCampoLivre2(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CAMPOLIVRE2");
    FCampoLivre2 = TrimmedFirst<20>(WithoutApostrophes(Value));
}

void TConverteFornece::SetContaCx(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CONTACX");
    FContaCx = TrimmedFirst<7>(WithoutApostrophes(Value));
}

void TConverteFornece::SetCTCTbred(const QString& Value) {
    const FilledColumn filled(u"FORNECE.CTCTBRED");
    FCTCTbred = TrimmedFirst<7>(WithoutApostrophes(Value));
}

void TConverteFornece::Setobservacao(const QString& Value) {
    const FilledColumn filled(u"FORNECE.OBSERVACAO");
    FObservacao = Left(WithoutApostrophes(Value), 100);
}

void TConverteFornece::SetAtivo(const QString& Value) {
    const FilledColumn filled(u"FORNECE.ATIVO");
    // Only the first character is kept and upper-cased: "sim" gives "S".
    FAtivo = UpperCase(Left(Value, 1));
}

void TConverteFornece::SetTipoFornece(const QString& Value) {
    // Kept at full length, with no column named for notes.
    FTipoFornece = WithoutApostrophes(Value);
}

void TConverteFornece::LimpaVariavel() {
    // Runs over every entry, the uninserted city name included.
    for (const ForneceColumn& c : Columns::all)
        c.Reset(*this);
}

void TConverteFornece::LimpaTabela() {
    EmptyTable(QStringLiteral("Delete from FORNECE"));
}

QString TConverteFornece::MontaSql() const {
    // Each value is rendered as a literal before joining; the joined views point into quoted,
    // which lives until Concatenated has copied them.
    std::array<QString, Columns::inserted> quoted;
    for (std::size_t i = 0; i < Columns::inserted; ++i)
        quoted[i] = Columns::all[i].Value(*this).Rendered();
    std::vector<QStringView> pieces = InsertHead();
    AppendJoined(pieces, quoted, u", ", [](const QString& value) { return QStringView(value); });
    pieces.push_back(u") ");
    return Concatenated(pieces);
}

std::optional<ParameterisedStatement> TConverteFornece::BoundInsert() const {
    ParameterisedStatement bound;
    // Every value is a text, which its quoted literal reads as whole.
    bound.values.reserve(Columns::inserted);
    for (std::size_t i = 0; i < Columns::inserted; ++i)
        bound.values.emplace_back(this->*Columns::all[i].text);
    // Built only on the first call; the column count never changes, so the cached text holds for
    // every later record.
    if (insertShape_.isEmpty())
        insertShape_ = ParameterShape(InsertHead(), Columns::inserted);
    bound.sql = insertShape_;
    return bound;
}

void TConverteFornece::GravaFornecedor() {
    // MontaSql's text is passed as a callable, so it is built only if ExecBound calls it. If
    // ExecBound throws, the reset below is skipped and the record keeps its values.
    QDestino.ExecBound(BoundInsert(), [this] { return MontaSql(); });
    LimpaVariavel();
}

} // namespace vorlanda
