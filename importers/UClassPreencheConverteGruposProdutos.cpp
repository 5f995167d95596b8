/*
 * Converts the legacy product groups: the target table is cleared, the SELECT is opened, and each
 * row's CONTROLE and GRUPO are set on the group writer and written.
 */
#include "importers/UClassPreencheConverteGruposProdutos.h"

#include "db/SourceQuery.h"
#include "importers/ImportLoop.h"
#include "importers/LegacyText.h"
#include "writers/GrupoProduto.h"

namespace vorlanda {

QString TClassPreencheDadosGruposProdutos::LegacySelect() {
    return QStringLiteral("SELECT CONTROLE, GRUPO FROM TBGRUPO ");
}

SourceQuery& TClassPreencheDadosGruposProdutos::BuscaGruposProdutosBDOrigem(SourceQuery& qryBusca) {
    qryBusca.ClearSQL();
    qryBusca.SetSQL(LegacySelect());
    qryBusca.Open();
    return qryBusca;
}

void TClassPreencheDadosGruposProdutos::PreencheConverteGruposProdutos(SourceConnection& DbOrigem,
                                                                       TargetDatabase& DbDestino,
                                                                       Gauge& Barra, Label& lblInfo,
                                                                       UserInterface& ui) {
    TConverteGruposProd ConverteGruposProdutos(DbDestino, ui);
    SourceQuery qryBusca;
    qryBusca.SetSQLConnection(&DbOrigem);

    // The table is emptied (and committed) before the legacy rows are read.
    ConverteGruposProdutos.LimpaTabela();
    BuscaGruposProdutosBDOrigem(qryBusca);
    ConvertEachRow(
        qryBusca, DbDestino, Barra, lblInfo, ui,
        QStringLiteral("Convertendo Grupos de produtos - Registro "), u"TBGRUPO", u"CONTROLE",
        [&] {
            // The code is taken as read; only the description passes through LegacyText.
            ConverteGruposProdutos.SetCodigo(
                qryBusca.FieldByName(QStringLiteral("CONTROLE")).AsString());
            ConverteGruposProdutos.SetDescricao(
                LegacyText(qryBusca, u"TBGRUPO", QLatin1StringView("GRUPO")));
            ConverteGruposProdutos.ExecutaSql();
        },
        [&](const SourceQuery& row) {
            // Returns the code in the writer's form, the key a repeated group would be reported
            // under.
            ConverteGruposProdutos.SetCodigo(
                row.FieldByName(QStringLiteral("CONTROLE")).AsString());
            return ConverteGruposProdutos.Codigo();
        },
        [&] { ConverteGruposProdutos.LimpaVariavel(); });
}

} // namespace vorlanda
