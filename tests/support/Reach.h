#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// How a test reaches its target database: opened by the embedded engine in the test's own
// process, or through the private Firebird server of the test run, as a pharmacy whose ERP
// holds the file reaches it.
enum class Reach { Embedded, Server };

inline void PrintTo(Reach reach, std::ostream* os) {
    *os << (reach == Reach::Embedded ? "Embedded" : "Server");
}

// For INSTANTIATE_TEST_SUITE_P(Reaches, Suite, EveryReach(), ReachName): one run of each test
// per reach, named after it.
inline auto EveryReach() {
    return ::testing::Values(Reach::Embedded, Reach::Server);
}

inline std::string ReachName(const ::testing::TestParamInfo<Reach>& info) {
    return ::testing::PrintToString(info.param);
}
