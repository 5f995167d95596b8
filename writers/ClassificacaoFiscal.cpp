/*
 * Builds one CLASFISC row field by field and writes it. Each setter marks its column with a
 * FilledColumn and stores a cut, cleaned value. GravaClassificacaoFiscal inserts the current
 * fields and then reports the new code and NCM to classificacoesLidas_, which
 * ClassificacaoJaExiste reads instead of querying CLASFISC. PLimpaDados runs in the constructor;
 * the write itself resets nothing.
 */
#include "writers/ClassificacaoFiscal.h"

#include "writers/CodeCleaning.h"
#include "writers/ConversionTally.h"
#include "writers/TextRules.h"
#include "writers/ValueHelpers.h"

namespace vorlanda {

TConverteClassificacaoFiscal::TConverteClassificacaoFiscal(TargetDatabase& cBanco,
                                                           UserInterface& ui)
    : TConversao(cBanco, ui) {
    PLimpaDados();
}

void TConverteClassificacaoFiscal::SetCodClasFis(const QString& Value) {
    const FilledColumn filled(u"CLASFISC.CODCLASFIS");
    // Cut before padding: "123456" keeps "1234", while a shorter code is zero-padded to four
    // characters.
    MCodClasFis = StrZero(Left(Value, 4), 4);
}

void TConverteClassificacaoFiscal::SetCodNBM(const QString& Value) {
    const FilledColumn filled(u"CLASFISC.CODNBM");
    MCodNBM = CutCode(Value, NcmDigits(Value), 20);
}

void TConverteClassificacaoFiscal::SetPisConfRetido(const QString& Value) {
    const FilledColumn filled(u"CLASFISC.PISCONFRETIDO");
    MPisConfRetido = Left(Value, 1);
}

void TConverteClassificacaoFiscal::SetCodigoNCM(const QString& Value) {
    const FilledColumn filled(u"CLASFISC.CODIGONCM");
    // The cut counts raw characters: "1234.56.78" is cut to "1234.56." and then loses its dots,
    // leaving six digits.
    MCodigoNCM = CutCode(Value, NcmDigits(Value), 8);
}

void TConverteClassificacaoFiscal::SetCodNatReceita(const QString& Value) {
    const FilledColumn filled(u"CLASFISC.CODNATRECEITA");
    MCodNatReceita = Left(Value, 3);
}

void TConverteClassificacaoFiscal::PLimpaDados() {
    MCodClasFis.clear();
    MCodNBM.clear();
    MPisConfRetido.clear();
    MCodigoNCM.clear();
    MCodNatReceita.clear();
    MAliqIpi = 0;
}

void TConverteClassificacaoFiscal::LimpaTabela() {
    EmptyTable(QStringLiteral("DELETE FROM CLASFISC"), QStringLiteral("COMMIT"));
}

// The argument is looked up as given, while Added stores the NCM without trailing blanks, so a
// code passed with trailing blanks finds nothing.
bool TConverteClassificacaoFiscal::ClassificacaoJaExiste(const QString& CodigoNCM) {
    return !classificacoesLidas_.CodesOf(CodigoNCM).isEmpty();
}

void TConverteClassificacaoFiscal::GravaClassificacaoFiscal(TargetDatabase& cBanco) {
    TargetQuery query(cBanco);
    query.SetSQL(QStringLiteral(
        "INSERT INTO CLASFISC ( CODCLASFIS, CODNBM, PISCONFRETIDO, CODIGONCM, CODNATRECEITA, "
        "ALIQIPI ) VALUES (:CODCLASFIS, :CODNBM, :PISCONFRETIDO, :CODIGONCM, :CODNATRECEITA, "
        ":ALIQIPI ) "));
    query.ParamByName(QStringLiteral("CODCLASFIS")).SetAsString(MCodClasFis);
    query.ParamByName(QStringLiteral("CODNBM")).SetAsString(MCodNBM);
    query.ParamByName(QStringLiteral("PISCONFRETIDO")).SetAsString(MPisConfRetido);
    query.ParamByName(QStringLiteral("CODIGONCM")).SetAsString(MCodigoNCM);
    query.ParamByName(QStringLiteral("CODNATRECEITA")).SetAsString(MCodNatReceita);
    query.ParamByName(QStringLiteral("ALIQIPI")).SetAsInteger(MAliqIpi);
    query.ExecSQL();
    // Reached only after ExecSQL returns, so a later ClassificacaoJaExiste on this NCM sees the
    // row without another read of CLASFISC.
    classificacoesLidas_.Added(MCodClasFis, MCodigoNCM);
}

} // namespace vorlanda
