/*
 * Checks that RepeatedKeyTrace explains a repeated target key by listing the legacy rows that
 * share it. It works from the caller's open query over TBGRUPO, and each row's key comes from the
 * caller's KeyOf. The first Line call reads the table; later calls must answer from that read, and
 * the caller's query must stay on its row.
 */
#include "importers/RepeatedKeyTrace.h"

#include "db/SourceConnection.h"
#include "db/SourceQuery.h"
#include "importers/UClassPreencheConverteGruposProdutos.h"
#include "support/LegacyDatabase.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vorlanda;

TEST(RepeatedKeyTrace, AnswersEveryRepeatFromOneReadAndLeavesTheRunsRowsWhereTheyAre) {
    LegacyDatabase legacy;
    legacy.Execute({u"INSERT INTO TBGRUPO (CONTROLE) VALUES (1005), (7), (2005), (5), (3005)"_qs});
    SourceConnection source(legacy.Parameters());
    SourceQuery run;
    run.SetSQLConnection(&source);
    run.SetSQL(TClassPreencheDadosGruposProdutos::LegacySelect());
    run.Open();
    // Moves off the first row, 1005, so the last check can tell whether the trace moved the query:
    // what is left must start at 7.
    run.Next();
    // As the group writer makes its code: the last three characters, zero-padded.
    const RepeatedKeyTrace::KeyOf codeOf = [](const SourceQuery& row) {
        // For "1005", right(3) gives "005"; for "7" it gives "7", padded to "007". So 1005, 2005,
        // 5 and 3005 all share the key 005.
        return row.FieldByName(QLatin1String("CONTROLE"))
            .AsString()
            .right(3)
            .rightJustified(3, u'0');
    };
    RepeatedKeyTrace trace(run, u"TBGRUPO", u"CONTROLE", codeOf);

    EXPECT_EQ(trace.Line(u"005"_qs, 3, u"2005"_qs),
              u"Código 005 repetido: TBGRUPO CONTROLE 1005 e 2005"_qs);
    // Later repeats are answered from that read: the table is not read again.
    legacy.Execute({u"DELETE FROM TBGRUPO"_qs});
    struct Case {
        const char16_t* key;
        int row;
        const char16_t* failing;
        const char16_t* line;
    };
    // The line lists the rows before the failing one that have its key, then the failing value.
    // Row 4 with 5 gives 1005, 2005 e 5. A row with no earlier row of its key gets the "já existe
    // no destino" wording instead: 1005 at row 1, 7 at row 2, and the key 999, which no row has.
    const Case cases[] = {
        {u"005", 5, u"3005", u"Código 005 repetido: TBGRUPO CONTROLE 1005, 2005, 5 e 3005"},
        {u"005", 4, u"5", u"Código 005 repetido: TBGRUPO CONTROLE 1005, 2005 e 5"},
        {u"005", 1, u"1005", u"Código 005 repetido: já existe no destino"},
        {u"007", 2, u"7", u"Código 007 repetido: já existe no destino"},
        {u"999", 5, u"3005", u"Código 999 repetido: já existe no destino"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.failing).toStdString());
        EXPECT_EQ(trace.Line(QString::fromUtf16(c.key), c.row, QString::fromUtf16(c.failing)),
                  QString::fromUtf16(c.line));
    }

    QStringList rest;
    for (; !run.Eof(); run.Next())
        rest.append(run.FieldByName(u"CONTROLE"_qs).AsString());
    // The trace has not moved the caller's query: it is still on 7.
    EXPECT_EQ(rest, (QStringList{u"7"_qs, u"2005"_qs, u"5"_qs, u"3005"_qs}));
}
