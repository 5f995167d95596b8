#include "writers/ClassificationIndex.h"

#include "db/TargetQuery.h"
#include "writers/TextRules.h"

namespace vorlanda {

namespace {

const QString kTable = QStringLiteral("CLASFISC");

} // namespace

const QStringList& ClassificationIndex::CodesOf(const QString& digits) {
    ReadIfStale();
    static const QStringList none;
    const auto found = codes_.constFind(digits);
    return found == codes_.constEnd() ? none : found.value();
}

void ClassificationIndex::Added(const QString& code, const QString& ncm) {
    ReadIfStale();
    codes_[WithoutTrailingBlanks(ncm)].append(code);
}

void ClassificationIndex::ReadIfStale() {
    if (read_.Find(kTable))
        return;
    codes_.clear();
    TargetQuery query(database_);
    query.SetSQL(QStringLiteral("SELECT CODCLASFIS, CODIGONCM FROM CLASFISC"));
    query.SearchesOnly(kTable);
    // A pharmacy holds thousands of classifications: read as they come, each costs the index
    // alone, not a copy of the whole table besides.
    query.OpenEach([this, &query] {
        const TargetField& ncm = query.FieldByName(QStringLiteral("CODIGONCM"));
        if (!ncm.IsNull())
            codes_[WithoutTrailingBlanks(ncm.AsString())].append(
                query.FieldByName(QStringLiteral("CODCLASFIS")).AsString());
    });
    read_.Remember(kTable, {});
}

} // namespace vorlanda
