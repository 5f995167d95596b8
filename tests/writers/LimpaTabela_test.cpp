/*
 * Checks, for the client, supplier and product writers alike, that LimpaTabela removes from its
 * table both a row committed before the run and a row the writer itself left pending, and that it
 * ends the open transaction. Each small struct gives the typed test its table name, an earlier
 * INSERT and a writer that has already written one row.
 */
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/Cliente.h"
#include "writers/Fornecedor.h"
#include "writers/Produto.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Each writer whose table a run empties, with a row of the target from before the run and a row
// the writer has written since, uncommitted.
struct ClienteWriter {
    static constexpr const char16_t* table = u"CLIENTE";
    static constexpr const char16_t* earlier =
        u"INSERT INTO CLIENTE (CODCLIENTE) VALUES ('00000999')";
    // The constructor writes the pending row, so the test finds a transaction open before
    // clearing.
    ClienteWriter(TargetDatabase& target, UserInterface& ui) : writer(target, ui) {
        writer.SetCodCliente(u"1"_qs);
        writer.ExecutaSql(1);
    }
    TConverteCliente writer;
};

struct ForneceWriter {
    static constexpr const char16_t* table = u"FORNECE";
    static constexpr const char16_t* earlier = u"INSERT INTO FORNECE (CODFORNEC) VALUES ('999999')";
    ForneceWriter(TargetDatabase& target, UserInterface& ui) : writer(target, ui) {
        writer.SetCodFornec(u"1"_qs);
        writer.GravaFornecedor();
    }
    TConverteFornece writer;
};

struct ProdutoWriter {
    static constexpr const char16_t* table = u"PRODUTO";
    static constexpr const char16_t* earlier = u"INSERT INTO PRODUTO (CODPROD) VALUES ('000999')";
    ProdutoWriter(TargetDatabase& target, UserInterface& ui) : writer(target, ui) {
        writer.SetCodProd(u"1"_qs);
        writer.ExecutaSql();
    }
    TConverteProduto writer;
};

// Empty fixture; TYPED_TEST_SUITE runs each typed test once per struct listed in Writers.
template <typename Writer> class LimpaTabela : public ::testing::Test {};
using Writers = ::testing::Types<ClienteWriter, ForneceWriter, ProdutoWriter>;
TYPED_TEST_SUITE(LimpaTabela, Writers);

} // namespace

TYPED_TEST(LimpaTabela, EmptiesItsTableAndCommits) {
    ScratchTarget target;
    // The earlier row uses a code other than the writer's, so the two rows never meet the table's
    // key.
    target.Execute({QString::fromUtf16(TypeParam::earlier)});
    RecordingUserInterface ui;
    TypeParam written(target.Database(), ui);
    // Guards the premise: without an open transaction the check below could not show that
    // LimpaTabela committed.
    ASSERT_TRUE(target.Transaction().InTransaction());

    written.writer.LimpaTabela();
    EXPECT_FALSE(target.Transaction().InTransaction());
    // Read on a connection of its own: only what was committed.
    EXPECT_TRUE(target.Rows(u"SELECT * FROM "_qs + QString::fromUtf16(TypeParam::table)).empty());
}
