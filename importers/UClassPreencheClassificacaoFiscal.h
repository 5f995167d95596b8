#pragma once

#include <QString>

class QString;

namespace vorlanda {

class Gauge;
class Label;
class SourceConnection;
class SourceQuery;
class TargetDatabase;
class UserInterface;

// Converts the legacy NCM table (TB_CODIGO_NCM) into CLASFISC, one row per distinct NCM.
class TClassPreencheDadosClassificacaoFiscal {
public:
    // The SELECT that reads the legacy rows, every column the conversion takes.
    static QString LegacySelect();

    void PreencheConverteClassificacaoFiscal(SourceConnection& DbOrigem, TargetDatabase& DbDestino,
                                             Gauge& Barra, Label& lblInfo, UserInterface& ui);

private:
    SourceQuery& BuscaClassificacaoFiscalBDOrigem(SourceQuery& qryBusca) const;
};

} // namespace vorlanda
