#include "db/internal/FirebirdApi.h"

#include <ibase.h>

namespace vorlanda::fb {

Firebird::IMaster* Master() {
    static Firebird::IMaster* const master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    return Master()->getUtilInterface();
}

void Raise(const Firebird::FbException& failure, const QString& sql) {
    char text[2048];
    Util()->formatStatus(text, sizeof text, failure.getStatus());
    // The vector holds clusters of an argument's kind and its value; a counted string has its
    // length in between. The values after a code are the ones it names.
    ErrorStatus status;
    const auto argument = [&status](const QString& value) {
        if (!status.parts.empty())
            status.parts.back().arguments.append(value);
    };
    for (const intptr_t* at = failure.getStatus()->getErrors(); *at != isc_arg_end;) {
        switch (at[0]) {
        case isc_arg_gds:
            status.parts.push_back({static_cast<long>(at[1]), {}});
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
            argument(QString::fromUtf8(reinterpret_cast<const char*>(at[1])));
            break;
        case isc_arg_cstring:
            argument(QString::fromUtf8(reinterpret_cast<const char*>(at[2]),
                                       static_cast<qsizetype>(at[1])));
            ++at;
            break;
        case isc_arg_number:
            argument(QString::number(static_cast<long>(at[1])));
            break;
        case isc_arg_unix:
            if (status.systemError == 0)
                status.systemError = static_cast<int>(at[1]);
            break;
        default:
            break;
        }
        at += 2;
    }
    // The engine works the SQLSTATE out from the codes; the vector does not carry it.
    char sqlState[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(sqlState, failure.getStatus()->getErrors());
    status.sqlState = QString::fromLatin1(sqlState);
    throw Error(QString::fromUtf8(text).trimmed(), std::move(status), sql);
}

Status::Status() : status_(Master()->getStatus()), wrapper_(status_) {}

Status::~Status() {
    status_->dispose();
}

} // namespace vorlanda::fb
