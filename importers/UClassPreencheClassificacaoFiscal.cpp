#include "importers/UClassPreencheClassificacaoFiscal.h"

#include "db/SourceQuery.h"
#include "importers/ImportLoop.h"
#include "writers/ClassificacaoFiscal.h"
#include "writers/CodeCleaning.h"
#include "writers/ConversionTally.h"

#include <QString>

namespace vorlanda {

QString TClassPreencheDadosClassificacaoFiscal::LegacySelect() {
    return QStringLiteral("SELECT CONTROLE, NCM FROM TB_CODIGO_NCM");
}

SourceQuery& TClassPreencheDadosClassificacaoFiscal::BuscaClassificacaoFiscalBDOrigem(
    SourceQuery& qryBusca) const {
    qryBusca.ClearSQL();
    qryBusca.SetSQL(LegacySelect());
    qryBusca.Open();
    return qryBusca;
}

void TClassPreencheDadosClassificacaoFiscal::PreencheConverteClassificacaoFiscal(
    SourceConnection& DbOrigem, TargetDatabase& DbDestino, Gauge& Barra, Label& lblInfo,
    UserInterface& ui) {
    TConverteClassificacaoFiscal ConverteClassificacaoFiscal(DbDestino, ui);
    SourceQuery qryBusca;
    qryBusca.SetSQLConnection(&DbOrigem);

    // The table is emptied (and committed) before the legacy rows are read.
    ConverteClassificacaoFiscal.LimpaTabela();
    BuscaClassificacaoFiscalBDOrigem(qryBusca);
    ConvertEachRow(qryBusca, DbDestino, Barra, lblInfo, ui,
                   QStringLiteral("Convertendo Classificacao Fiscal - Registro "), u"TB_CODIGO_NCM",
                   u"CONTROLE", [&] {
                       // A code keeps only its digits whatever else was typed around them.
                       const QString ncm = qryBusca.FieldByName(QStringLiteral("NCM")).AsString();
                       NoteUnusualNcm(QStringLiteral("NCM"), ncm);
                       // The whole cleaned NCM is looked for, while CODIGONCM keeps only eight
                       // characters: longer NCMs are never found, so each of their rows is written.
                       if (ConverteClassificacaoFiscal.ClassificacaoJaExiste(NcmDigits(ncm))) {
                           NoteRowSkipped(QStringLiteral("classificação já existente"));
                           return;
                       }
                       ConverteClassificacaoFiscal.SetCodClasFis(
                           qryBusca.FieldByName(QStringLiteral("CONTROLE")).AsString());
                       // Each setter cleans the legacy text, so a cut code names what was typed.
                       ConverteClassificacaoFiscal.SetCodNBM(ncm);
                       ConverteClassificacaoFiscal.SetCodigoNCM(ncm);
                       ConverteClassificacaoFiscal.GravaClassificacaoFiscal(DbDestino);
                   });
}

} // namespace vorlanda
