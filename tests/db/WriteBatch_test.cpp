#include "db/TargetQuery.h"
#include "db/WriteBatch.h"
#include "db/internal/InsertShape.h"
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"

#include <gtest/gtest.h>

using namespace vorlanda;

TEST(InsertShape, TakesAnInsertApartAndWidensItInTheTablesOrder) {
    const std::optional<InsertParts> insert = SplitInsert(
        u" Insert Into Cliente ( cliente.NOME, Cliente.codigo, OBS ) Values ( ?, '1,(2)', "
        u"Left(?, 3) ) "_qs);
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->table, u"CLIENTE"_qs);
    EXPECT_EQ(insert->columns, (QStringList{u"NOME"_qs, u"CODIGO"_qs, u"OBS"_qs}));
    EXPECT_EQ(insert->values, (QStringList{u"?"_qs, u"'1,(2)'"_qs, u"Left(?, 3)"_qs}));

    const QStringList table{u"CODIGO"_qs, u"DATA"_qs, u"NOME"_qs, u"PADRAO"_qs, u"OBS"_qs};
    const std::optional<WidenedInsert> widened =
        WidenInsert(*insert, table, {u"DATA"_qs, u"NOME"_qs});
    ASSERT_TRUE(widened);
    // PADRAO may not be left out to be written NULL: it stays out.
    EXPECT_EQ(widened->text, u"INSERT INTO CLIENTE (CODIGO, DATA, NOME, OBS) VALUES ('1,(2)', ?, "
                             u"?, Left(?, 3))"_qs);
    EXPECT_EQ(widened->markers, (std::vector<std::size_t>{WidenedInsert::addedNull, 0u, 1u}));

    EXPECT_FALSE(WidenInsert(*insert, {u"NOME"_qs, u"OBS"_qs}, {}));
    for (const char16_t* other :
         {u"UPDATE CLIENTE SET NOME = ?", u"INSERT INTO T (\"A\") VALUES (?)",
          u"INSERT INTO T (A, B) VALUES (?)", u"INSERT INTO T SELECT * FROM U"})
        EXPECT_FALSE(SplitInsert(QString::fromUtf16(other)))
            << QString::fromUtf16(other).toStdString();
}

// INSERTs of one table in different shapes go in one shape, a column left out written NULL,
// only where that gives the same row: a column with a default keeps getting its default.
TEST(WriteBatch, RowsOfEveryShapeAreWhatEachInsertAloneWrites) {
    const QStringList table{
        u"CREATE TABLE FORMAS (ID INTEGER NOT NULL, NOME VARCHAR(10), PADRAO VARCHAR(5) "
        u"DEFAULT 'pad', DIA DATE, DOBRO COMPUTED BY (ID * 2))"_qs};
    const char16_t* const inserts[] = {
        u"INSERT INTO FORMAS (ID, NOME) VALUES (?, 'n1')",
        u"INSERT INTO FORMAS (ID, DIA, NOME) VALUES (?, '2026-12-13', 'n2')",
        u"INSERT INTO FORMAS (PADRAO, ID) VALUES ('p3', ?)",
        u"INSERT INTO FORMAS (ID) VALUES (?)",
        u"INSERT INTO FORMAS (ID, NOME, PADRAO, DIA) VALUES (?, 'n5', 'p5', NULL)",
    };
    std::vector<QStringList> rows[2];
    for (const std::size_t batch : {1u, 50u}) {
        ScratchTarget target;
        target.Execute(table);
        target.Database().SetBatchSize(batch);
        TargetQuery query(target.Database());
        WriteBatch& writes = target.Database().Batch();
        if (batch > 1)
            writes.Open();
        qint64 id = 0;
        for (int round = 0; round < 3; ++round) {
            for (const char16_t* insert : inserts)
                query.ExecBound(ParameterisedStatement{QString::fromUtf16(insert), {++id}},
                                [] { return QString(); });
        }
        if (batch > 1) {
            EXPECT_EQ(writes.Waiting(), 15u);
            writes.Close();
        }
        target.Transaction().Commit();
        rows[batch > 1] = target.Rows(u"SELECT * FROM FORMAS ORDER BY ID"_qs);
    }
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(rows[0].at(0), (QStringList{u"1"_qs, u"n1"_qs, u"pad"_qs, u"<null>"_qs, u"2"_qs}));
}

// Rows whose statements come in several orders, over two tables and with an UPDATE, in
// stretches of every length: guarded blocks of copies leave slots off and reuse blocks made for
// other stretches, and write what each statement alone writes.
TEST(WriteBatch, StretchesOfRowsInVaryingOrdersWriteWhatEachStatementAloneWrites) {
    const QStringList tables{u"CREATE TABLE PAI (ID INTEGER NOT NULL, NOME VARCHAR(10))"_qs,
                             u"CREATE TABLE FILHO (ID INTEGER, PAI INTEGER, N INTEGER)"_qs};
    const auto convert = [](TargetQuery& query, qint64 row) {
        const auto run = [&query](const char16_t* text, std::vector<TargetValue> values) {
            query.ExecBound(ParameterisedStatement{QString::fromUtf16(text), std::move(values)},
                            [] { return QString(); });
        };
        if (row % 3 == 1)
            run(u"INSERT INTO FILHO (ID, PAI) VALUES (?, ?)", {row * 10, row});
        run(u"INSERT INTO PAI (ID, NOME) VALUES (?, ?)", {row, QString::number(row)});
        if (row % 4 == 0)
            run(u"UPDATE PAI SET NOME = NOME || ? WHERE ID = ?", {u"+"_qs, row - 1});
        if (row % 2 == 0)
            run(u"INSERT INTO FILHO (ID, PAI, N) VALUES (?, ?, ?)", {row * 10 + 1, row, row});
    };
    std::vector<std::vector<QStringList>> written;
    for (const std::size_t rows : {1u, 3u, 5u, 50u}) {
        ScratchTarget target;
        target.Execute(tables);
        target.Database().SetBatchSize(rows);
        TargetQuery query(target.Database());
        WriteBatch& writes = target.Database().Batch();
        for (qint64 row = 1; row <= 23; ++row) {
            if (rows > 1 && !writes.IsOpen())
                writes.Open();
            convert(query, row);
            writes.RowEnds();
            if (writes.IsOpen() && (row % qint64(rows) == 0 || row == 23))
                writes.Close();
        }
        target.Transaction().Commit();
        std::vector<QStringList> both = target.Rows(u"SELECT * FROM PAI ORDER BY ID"_qs);
        const std::vector<QStringList> children =
            target.Rows(u"SELECT * FROM FILHO ORDER BY ID"_qs);
        both.insert(both.end(), children.begin(), children.end());
        written.push_back(both);
    }
    ASSERT_EQ(written[0].size(), 23u + 8u + 11u);
    EXPECT_EQ(written[0].at(2), (QStringList{u"3"_qs, u"3+"_qs}));
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_EQ(written[i], written[0]) << "batch " << i;
}

// An UPDATE takes two of the server's 256 table contexts in a block: a stretch of rows each
// creating a row and updating it goes in blocks the server takes, so nothing is taken back.
TEST(WriteBatch, BlocksOfUpdatesStayWithinTheServersContexts) {
    ScratchTarget target;
    target.Execute({u"CREATE TABLE CONTA (ID INTEGER NOT NULL, N INTEGER)"_qs});
    target.Database().SetBatchSize(200);
    TargetQuery query(target.Database());
    WriteBatch& writes = target.Database().Batch();
    writes.Open();
    for (qint64 row = 1; row <= 200; ++row) {
        query.ExecBound(
            ParameterisedStatement{u"INSERT INTO CONTA (ID, N) VALUES (?, 0)"_qs, {row}},
            [] { return QString(); });
        query.ExecBound(
            ParameterisedStatement{u"UPDATE CONTA SET N = N + ? WHERE ID = ?"_qs, {row, row}},
            [] { return QString(); });
        writes.RowEnds();
    }
    writes.Close();
    EXPECT_EQ(target.Transaction().Rollbacks(), 0u);
    target.Transaction().Commit();
    EXPECT_EQ(target.Rows(u"SELECT COUNT(*), SUM(N) FROM CONTA WHERE N = ID"_qs).at(0),
              (QStringList{u"200"_qs, u"20100"_qs}));
}

// A commit made while the only writes since the last one still wait to be sent keeps them, as
// it keeps a write that ran at once; a rollback then drops nothing it committed.
TEST(WriteBatch, ACommitKeepsWritesThatOnlyWaited) {
    ScratchTarget target;
    target.Execute({u"CREATE TABLE MARCA (ID INTEGER NOT NULL)"_qs});
    target.Database().SetBatchSize(50);
    TargetQuery query(target.Database());
    TargetQuery commit(target.Database());
    commit.SetSQL(u"COMMIT"_qs);
    WriteBatch& writes = target.Database().Batch();
    writes.Open();
    for (qint64 row = 1; row <= 3; ++row) {
        query.ExecBound(ParameterisedStatement{u"INSERT INTO MARCA (ID) VALUES (?)"_qs, {row}},
                        [] { return QString(); });
        ASSERT_EQ(writes.Waiting(), 1u);
        commit.ExecSQL();
        EXPECT_EQ(writes.Waiting(), 0u);
        writes.RowEnds();
    }
    query.ExecBound(ParameterisedStatement{u"INSERT INTO MARCA (ID) VALUES (?)"_qs, {4}},
                    [] { return QString(); });
    target.Transaction().Rollback();
    EXPECT_EQ(writes.Waiting(), 0u);
    EXPECT_EQ(target.Rows(u"SELECT ID FROM MARCA ORDER BY ID"_qs),
              (std::vector<QStringList>{{u"1"_qs}, {u"2"_qs}, {u"3"_qs}}));
}
