/*
 * Checks the parameter list RunParameters builds from a selection. Every known key comes first,
 * bare and in box order, followed by the two path keys; then each selected key follows as KEY=S,
 * in box order.
 */
#include "run/ParameterList.h"
#include "run/RunParameters.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vorlanda;

TEST(RunParameters, BareKeysFirstThenTheSelectionInBoxOrder) {
    const ParameterList parameters =
        RunParameters({u"CLIENTES"_qs, u"GRUPOSPRODUTOS"_qs, u"PRODUTOS"_qs});
    EXPECT_EQ(parameters.Lines(),
              (QStringList{u"CLIENTES"_qs, u"FORNECEDORES"_qs, u"GRUPOSPRODUTOS"_qs,
                           u"CLASSIFICACAOFISCAL"_qs, u"PRODUTOS"_qs, u"CAMINHO BD DESTINO"_qs,
                           u"CAMINHO BD ORIGEM"_qs, u"CLIENTES=S"_qs, u"GRUPOSPRODUTOS=S"_qs,
                           u"PRODUTOS=S"_qs}));
    // A key listed bare but not selected holds an empty value. An empty selection leaves only the
    // seven bare lines.
    EXPECT_EQ(parameters.Value(u"FORNECEDORES"_qs), QString());
    EXPECT_EQ(RunParameters({}).Lines().size(), 7);
}
