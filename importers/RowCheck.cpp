/*
 * RowCheck sets itself as the thread's current check for its lifetime and restores the previous
 * one when destroyed, so checks nest and must end in reverse order. RowStarts marks the target
 * transaction when asked and notes the row's key. RowFailed undoes the transaction to that mark,
 * notes the row as taken back and records a RowProblem. ProblemReason turns the engine's error
 * into a short reason for that problem.
 */
#include "importers/RowCheck.h"

#include "db/Error.h"
#include "db/TargetTransaction.h"
#include "importers/LegacyValueError.h"
#include "writers/ConversionTally.h"

namespace vorlanda {

namespace {

// Each thread has its own chain of checks.
thread_local RowCheck* installed = nullptr;

QString FirstLine(const QString& text) {
    return text.section(u'\n', 0, 0);
}

} // namespace

RowCheck::RowCheck(TargetTransaction& transaction) noexcept
    : transaction_(transaction), previous_(installed) {
    installed = this;
}

RowCheck::~RowCheck() {
    installed = previous_;
}

RowCheck* CurrentRowCheck() noexcept {
    return installed;
}

void RowCheck::RowStarts(const QString& key, bool mark) {
    if (mark)
        transaction_.Mark();
    NoteRowStarts(key);
}

void RowCheck::RowFailed(const Error& error, const QString& key, const QString& message,
                         const QString& collision) {
    // This relies on a mark set earlier. A row started without a mark undoes to whatever mark came
    // before it.
    transaction_.UndoToMark();
    NoteRowTakenBack();
    // A collision line, when there is one, is more precise than the generic reason for a repeated
    // key.
    RowProblem problem{key, {}, collision.isEmpty() ? ProblemReason(error) : collision, message};
    // Values are attached only when the error names them.
    if (const auto* values = dynamic_cast<const LegacyValueError*>(&error))
        problem.values = values->Values();
    NoteRowProblem(std::move(problem));
}

QString ProblemReason(const Error& error) {
    const QString message = error.Message();
    // The engine says so beneath a string or number "too large".
    if (error.Has(kTransliterationFailed))
        return QStringLiteral("caractere que o conjunto de caracteres do destino (WIN1252) não "
                              "tem");
    switch (error.Code()) {
    case kUniqueKeyViolation:
        return QStringLiteral("código repetido no destino");
    case kArithmeticError: {
        // The column's length and the value's.
        const QStringList lengths = error.Arguments(kTruncationLimits);
        // With arguments "10" and "12", the reason reads "cabem 10 caracteres, o valor tem 12".
        // Any other count gives the generic text.
        if (lengths.size() == 2)
            return QStringLiteral("texto maior que a coluna de destino (cabem %1 caracteres, "
                                  "o valor tem %2)")
                .arg(lengths[0], lengths[1]);
        return QStringLiteral("número ou texto grande demais para a coluna de destino");
    }
    case kValidationError: {
        // The column as "TABLE"."COLUMN", then the value refused.
        const QString column = error.Arguments(kValidationError).value(0);
        if (!column.isEmpty())
            return QStringLiteral("valor não aceito na coluna %1 (vazio numa coluna "
                                  "obrigatória?)")
                .arg(QString(column).remove(u'"'));
        return QStringLiteral("valor não aceito pelo banco de destino");
    }
    default:
        break;
    }
    // The engine's own codes are all above this; ours are 0.
    if (error.Code() > 335544000)
        return QStringLiteral("recusado pelo banco de destino: ") + FirstLine(message);
    return FirstLine(message);
}

} // namespace vorlanda
