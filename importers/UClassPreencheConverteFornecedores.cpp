/*
 * Converts each legacy supplier row into the supplier writer, following the same pattern as the
 * clients. The table is cleared, the SELECT is opened, and ConvertEachRow gets a callable that
 * fills and writes one row, a callable that returns a row's key, and a reset. Phone and fax both
 * pass through IsPhone. Every supplier is written active, and the city is resolved through
 * TConversao.
 */
#include "importers/UClassPreencheConverteFornecedores.h"

#include "db/SourceQuery.h"
#include "importers/CityLookup.h"
#include "importers/ImportLoop.h"
#include "importers/LegacyText.h"
#include "writers/Fornecedor.h"
#include "writers/TextRules.h"

namespace vorlanda {

namespace {

// Exactly twelve zeros stand for "no phone" in the legacy rows; any other run of zeros is kept
// as a number.
bool IsPhone(const QString& value) {
    // A value of only spaces counts as no phone as well: "  " gives false, while "0" gives true.
    return value != u"000000000000" && !Trim(value).isEmpty();
}

} // namespace

QString TClassPreencheDadosFornecedores::LegacySelect() {
    return QStringLiteral(
        "SELECT CONTROLE, EMPRESA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, "
        "TELEFONE, CGC, INSCRICAO, FAX, EMAIL, OBSERVACAO, PESSOA FROM TBFORNECEDOR");
}

SourceQuery& TClassPreencheDadosFornecedores::BuscaFornecedoresBDOrigem(SourceQuery& qryBusca) {
    qryBusca.ClearSQL();
    qryBusca.SetSQL(LegacySelect());
    qryBusca.Open();
    return qryBusca;
}

void TClassPreencheDadosFornecedores::PreencheConverteFornecedores(SourceConnection& DbOrigem,
                                                                   TargetDatabase& DbDestino,
                                                                   Gauge& Barra, Label& lblInfo,
                                                                   UserInterface& ui) {
    TConverteFornece ConverteFornecedores(DbDestino, ui);
    SourceQuery qryBusca;
    qryBusca.SetSQLConnection(&DbOrigem);
    TConversao FConversao(DbDestino, ui);

    // FORNECE is emptied and committed before the legacy rows are read.
    ConverteFornecedores.LimpaTabela();
    BuscaFornecedoresBDOrigem(qryBusca);
    const auto text = [&qryBusca](const char* column) {
        return LegacyText(qryBusca, u"TBFORNECEDOR", QLatin1StringView(column));
    };
    // A code keeps only its digits whatever else was typed around them, so it is read as is.
    const auto code = [&qryBusca](const char* column) {
        return qryBusca.FieldByName(QLatin1String(column)).AsString();
    };
    ConvertEachRow(
        qryBusca, DbDestino, Barra, lblInfo, ui,
        QStringLiteral("Convertendo Fornecedores - Registro "), u"TBFORNECEDOR", u"CONTROLE",
        [&] {
            ConverteFornecedores.SetCodFornec(text("CONTROLE"));
            ConverteFornecedores.SetNome(text("EMPRESA"));
            ConverteFornecedores.SetEndereco(text("ENDERECO"));
            ConverteFornecedores.SetBairro(text("BAIRRO"));
            // Untrimmed on purpose: a city of blanks is still looked up, and created.
            const QString cidade = text("CIDADE");
            const QString estado = text("ESTADO");
            // An empty city sets no city code, while the state is stored either way.
            if (!cidade.isEmpty())
                ConverteFornecedores.SetCodCidade(LegacyCityCode(FConversao, cidade, estado));
            ConverteFornecedores.SetEstado(estado);
            ConverteFornecedores.SetCep(code("CEP"));
            const QString telefone = code("TELEFONE");
            if (IsPhone(telefone))
                ConverteFornecedores.SetFone(telefone);
            // Unlike clients, there is no fallback to a CPF column; CGC is stored as read.
            ConverteFornecedores.SetCgcCpf(code("CGC"));
            ConverteFornecedores.SetInscEst(code("INSCRICAO"));
            const QString fax = code("FAX");
            // The fax is filtered like the phone, which the client conversion does not do.
            if (IsPhone(fax))
                ConverteFornecedores.SetFax(fax);
            ConverteFornecedores.SetEmail(text("EMAIL"));
            ConverteFornecedores.Setobservacao(LegacyText(
                qryBusca, u"TBFORNECEDOR", QLatin1StringView("OBSERVACAO"), Lines::Several));
            ConverteFornecedores.SetPessoa_FJ(text("PESSOA"));
            // The legacy table's own status is not selected, so every supplier is stored active.
            ConverteFornecedores.SetAtivo(QStringLiteral("S"));
            ConverteFornecedores.GravaFornecedor();
        },
        [&](const SourceQuery& row) {
            // The key goes through the writer's setter, so it is reported in the form FORNECE
            // would hold.
            ConverteFornecedores.SetCodFornec(
                row.FieldByName(QLatin1String("CONTROLE")).AsString());
            return ConverteFornecedores.CodFornec();
        },
        [&] { ConverteFornecedores.LimpaVariavel(); });
}

} // namespace vorlanda
