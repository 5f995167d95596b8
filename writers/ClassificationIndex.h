#pragma once

#include "writers/LookupMemo.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vorlanda {

class TargetDatabase;

// The fiscal classifications of CLASFISC by their NCM, read once and kept current by the
// conversion's own writes, so that finding a classification costs no search on the server for
// every row, and a row written a moment ago need not be sent to be found. Read again after a
// rollback, which may have taken written rows away.
class ClassificationIndex {
public:
    explicit ClassificationIndex(TargetDatabase& database) : database_(database), read_(database) {}

    // The codes of the classifications whose CODIGONCM the server finds equal to `digits`, a
    // text of digits alone, in the order they were read or written. The server ignores trailing
    // blanks when it compares texts, and digits compare alike in every collation.
    const QStringList& CodesOf(const QString& digits);
    // A classification the conversion wrote, as CLASFISC holds it.
    void Added(const QString& code, const QString& ncm);

private:
    void ReadIfStale();

    TargetDatabase& database_;
    LookupMemo read_; // whether codes_ holds what CLASFISC holds
    QHash<QString, QStringList> codes_;
};

} // namespace vorlanda
