#include "db/Error.h"

#include <algorithm>

namespace vorlanda {

Error::Error(const QString& message, long code, QString sql)
    : Error(message, code == 0 ? std::vector<long>{} : std::vector<long>{code}, 0, std::move(sql)) {
}

Error::Error(const QString& message, std::vector<long> codes, int systemError, QString sql)
    : std::runtime_error(message.toStdString()), codes_(std::move(codes)),
      systemError_(systemError), sql_(std::move(sql)) {}

bool Error::Has(long code) const noexcept {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

} // namespace vorlanda
