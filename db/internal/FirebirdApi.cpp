#include "db/internal/FirebirdApi.h"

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
    // length in between.
    std::vector<long> codes;
    int systemError = 0;
    for (const intptr_t* at = failure.getStatus()->getErrors(); *at != isc_arg_end;) {
        switch (at[0]) {
        case isc_arg_gds:
            codes.push_back(static_cast<long>(at[1]));
            break;
        case isc_arg_unix:
            if (systemError == 0)
                systemError = static_cast<int>(at[1]);
            break;
        case isc_arg_cstring:
            ++at;
            break;
        default:
            break;
        }
        at += 2;
    }
    throw Error(QString::fromUtf8(text).trimmed(), std::move(codes), systemError, sql);
}

Status::Status() : status_(Master()->getStatus()), wrapper_(status_) {}

Status::~Status() {
    status_->dispose();
}

} // namespace vorlanda::fb
