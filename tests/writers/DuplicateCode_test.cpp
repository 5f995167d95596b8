#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"
#include "ui/RecordingUi.h"
#include "writers/Cliente.h"
#include "writers/Fornecedor.h"
#include "writers/Produto.h"

#include <gtest/gtest.h>

using namespace vorlanda;

namespace {

// Each writer whose code the target's key holds: two legacy codes that clean up to the same
// one, the record the writer keeps after the refusal, and the rows the table holds at the end.
struct ClienteDuplicate {
    using Writer = TConverteCliente;
    static void Fill(Writer& w, const QString& code, const QString& name) {
        w.SetCodCliente(code);
        w.SetNome(name);
    }
    static void Write(Writer& w) { w.ExecutaSql(1); }
    static QStringList Held(const Writer& w) { return {w.CodCliente(), w.Nome()}; }
    static constexpr const char16_t* first = u"1";
    static constexpr const char16_t* second = u"1";
    static constexpr const char16_t* refusal = u"PRIMARY or UNIQUE KEY";
    static QStringList HeldAfterTheRefusal() { return {u"00000001"_qs, u"SEGUNDO"_qs}; }
    static constexpr const char16_t* select =
        u"SELECT CODCLIENTE, NOME FROM CLIENTE ORDER BY CODCLIENTE";
    static std::vector<QStringList> Stored() {
        return {{u"00000001"_qs, u"PRIMEIRO"_qs}, {u"00000007"_qs, u"SEGUNDO"_qs}};
    }
};

struct ForneceDuplicate {
    using Writer = TConverteFornece;
    static void Fill(Writer& w, const QString& code, const QString& name) {
        w.SetCodFornec(code);
        w.SetNome(name);
    }
    static void Write(Writer& w) { w.GravaFornecedor(); }
    static QStringList Held(const Writer& w) { return {w.CodFornec(), w.Nome()}; }
    // Cut to the column's six characters.
    static constexpr const char16_t* first = u"1234567";
    static constexpr const char16_t* second = u"1234568";
    static constexpr const char16_t* refusal = u"PK_FORNECE";
    static QStringList HeldAfterTheRefusal() { return {u"123456"_qs, u"SEGUNDO"_qs}; }
    static constexpr const char16_t* select =
        u"SELECT CODFORNEC, NOME FROM FORNECE ORDER BY CODFORNEC";
    static std::vector<QStringList> Stored() {
        return {{u"000007"_qs, u"SEGUNDO"_qs}, {u"123456"_qs, u"PRIMEIRO"_qs}};
    }
};

struct ProdutoDuplicate {
    using Writer = TConverteProduto;
    // The price shows that the whole record is kept, not only the code and the name.
    static void Fill(Writer& w, const QString& code, const QString& name) {
        w.SetCodProd(code);
        w.SetDescricao(name);
        w.SetPreco(name == u"primeiro" ? 0.0 : 12.5);
    }
    static void Write(Writer& w) { w.ExecutaSql(); }
    static QStringList Held(const Writer& w) {
        return {w.CodProd(), w.Descricao(), QString::number(w.Preco())};
    }
    // The same first six characters after the trim.
    static constexpr const char16_t* first = u"1234567";
    static constexpr const char16_t* second = u" 1234568";
    static constexpr const char16_t* refusal = u"PRIMARY or UNIQUE KEY";
    static QStringList HeldAfterTheRefusal() { return {u"123456"_qs, u"segundo"_qs, u"12.5"_qs}; }
    static constexpr const char16_t* select =
        u"SELECT CODPROD, DESCRICAO, PRECO FROM PRODUTO ORDER BY CODPROD";
    static std::vector<QStringList> Stored() {
        return {{u"000007"_qs, u"segundo"_qs, u"12.5"_qs}, {u"123456"_qs, u"primeiro"_qs, u"0"_qs}};
    }
};

template <typename Duplicate> class DuplicateCode : public ::testing::Test {};
using Duplicates = ::testing::Types<ClienteDuplicate, ForneceDuplicate, ProdutoDuplicate>;
TYPED_TEST_SUITE(DuplicateCode, Duplicates);

} // namespace

TYPED_TEST(DuplicateCode, FailsWithTheServersMessageAndTheRecordGoesOutOnceItsCodeIsFree) {
    using D = TypeParam;
    ScratchTarget target;
    RecordingUserInterface ui;
    typename D::Writer writer(target.Database(), ui);
    D::Fill(writer, QString::fromUtf16(D::first), u"primeiro"_qs);
    D::Write(writer);

    D::Fill(writer, QString::fromUtf16(D::second), u"segundo"_qs);
    ExpectErrorContaining([&] { D::Write(writer); }, QString::fromUtf16(D::refusal));
    EXPECT_EQ(D::Held(writer), D::HeldAfterTheRefusal());

    // The kept record goes out again once its code is free.
    D::Fill(writer, u"7"_qs, u"segundo"_qs);
    D::Write(writer);
    target.Transaction().Commit();
    EXPECT_EQ(target.Rows(QString::fromUtf16(D::select)), D::Stored());
}
