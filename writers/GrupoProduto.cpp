/*
 * Writes product groups into GRUPROD. The setters cut and pad each value as it is assigned, and
 * ExecutaSql binds the four fields to named parameters of one INSERT, runs it and then resets the
 * fields for the next group. The two day counts are stored as given.
 */
#include "writers/GrupoProduto.h"

#include "writers/ConversionTally.h"
#include "writers/TextRules.h"
#include "writers/ValueHelpers.h"

namespace vorlanda {

TConverteGruposProd::TConverteGruposProd(TargetDatabase& cBanco, UserInterface& ui)
    : TConversao(cBanco, ui) {
    LimpaVariavel();
}

void TConverteGruposProd::SetCodigo(const QString& Value) {
    const FilledColumn filled(u"GRUPROD.CODGRUPO");
    // Right keeps the tail, so "1234" gives "234"; a code shorter than three is zero-padded to
    // width three.
    FCodigo = StrZero(Right(Value, 3), 3);
}

void TConverteGruposProd::SetDescricao(const QString& Value) {
    const FilledColumn filled(u"GRUPROD.DESCRICAO");
    FDescricao = Left(Trim(Value), 30);
}

void TConverteGruposProd::LimpaVariavel() {
    FCodigo.clear();
    FDescricao.clear();
    FDiasEstoqueMaximo = 0;
    FDiasEstoqueMinimo = 0;
}

void TConverteGruposProd::LimpaTabela() {
    EmptyTable(QStringLiteral("Delete From GRUPROD"));
}

bool TConverteGruposProd::ExecutaSql() {
    QDestino.SetSQL(QStringLiteral("INSERT INTO GRUPROD ( CODGRUPO, DESCRICAO, DIASESTMAXIMO, "
                                   "DIASESTMINIMO) VALUES (:pCODGRUPO, :pDESCRICAO, "
                                   ":pDIASESTMAXIMO, :pDIASESTMINIMO) "));
    QDestino.ParamByName(QStringLiteral("pCODGRUPO")).SetAsString(FCodigo);
    QDestino.ParamByName(QStringLiteral("pDESCRICAO")).SetAsString(FDescricao);
    QDestino.ParamByName(QStringLiteral("pDIASESTMAXIMO")).SetAsInteger(FDiasEstoqueMaximo);
    QDestino.ParamByName(QStringLiteral("pDIASESTMINIMO")).SetAsInteger(FDiasEstoqueMinimo);
    QDestino.ExecSQL();
    LimpaVariavel();
    // The result is always true, so a caller cannot learn of a failed insert from it.
    return true;
}

} // namespace vorlanda
