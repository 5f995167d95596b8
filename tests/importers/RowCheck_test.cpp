/*
 * Checks ProblemReason, which reads an Error raised by the target engine and returns the
 * Portuguese reason shown for a refused row. There is one statement per kind of refusal, run
 * against a small table with a primary key, a five-character required text and a NUMERIC(4,2).
 */
#include "importers/RowCheck.h"

#include "db/TargetQuery.h"
#include "support/ExpectError.h"
#include "support/QtPrinters.h"
#include "support/ScratchTarget.h"

#include <gtest/gtest.h>

using namespace vorlanda;

// What a check lists as the reason of each refusal, read from what the engine named, whatever
// the language of its message.
TEST(ProblemReason, TellsEachRefusalOfTheTargetByWhatTheEngineNamed) {
    ScratchTarget target;
    target.Execute({u"CREATE TABLE CURTA (ID INTEGER NOT NULL PRIMARY KEY, "
                    u"NOME VARCHAR(5) NOT NULL, PRECO NUMERIC(4,2))"_qs});
    // Row 1 lets the first case repeat a key. NUMERIC(4,2) holds at most 99.99, so 1000 overflows.
    target.Execute({u"INSERT INTO CURTA VALUES (1, 'Ana', 1)"_qs});
    // A refusal of no recognised kind gets a general lead, followed by the engine's own message.
    const struct {
        const char16_t* sql;
        const char16_t* reason;
    } cases[] = {
        {u"INSERT INTO CURTA VALUES (1, 'Bia', 1)", u"código repetido no destino"},
        {u"INSERT INTO CURTA VALUES (2, 'Carolina', 1)",
         u"texto maior que a coluna de destino (cabem 5 caracteres, o valor tem 8)"},
        {u"INSERT INTO CURTA (ID) VALUES (3)",
         u"valor não aceito na coluna CURTA.NOME (vazio numa coluna obrigatória?)"},
        {u"INSERT INTO CURTA VALUES (4, 'Davi', 1000)",
         u"número ou texto grande demais para a coluna de destino"},
        {u"INSERT INTO CURTA VALUES (5, 'Eva', 'x')",
         u"recusado pelo banco de destino: conversion error from string \"x\""},
    };
    TargetQuery query{target.Database()};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.sql).toStdString());
        query.SetSQL(QString::fromUtf16(c.sql));
        // ASSERT_TRUE ends the loop if a statement was accepted, since there would be no Error to
        // read.
        const std::optional<Error> error = CaughtError([&] { query.ExecSQL(); });
        ASSERT_TRUE(error);
        EXPECT_EQ(ProblemReason(*error), QString::fromUtf16(c.reason));
    }
}
