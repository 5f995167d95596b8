#include "cli/TargetCredentials.h"

#include "cli/CommandLine.h"

namespace vorlanda {

namespace {

QString Chosen(const std::optional<QString>& option, const char* variable, const QString& fixed) {
    if (option)
        return *option;
    // The connection always names a user and a password, so the client library would never
    // fall back on its own variables: they are read here, an empty one counting as unset.
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? fixed : fromEnvironment;
}

} // namespace

TargetLogin TargetLoginFor(const ConvertOptions& options) {
    return {options.target, Chosen(options.targetUser, "ISC_USER", kFixedTargetUser),
            Chosen(options.targetPassword, "ISC_PASSWORD", kFixedTargetPassword)};
}

} // namespace vorlanda
