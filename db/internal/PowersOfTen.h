#pragma once

#include <cstddef>
#include <iterator>
#include <optional>

namespace vorlanda {

// The powers of ten a double holds exactly, as many as the scale of an exact number of 64 bits
// reaches. Dividing digits once by one of them is one correctly rounded division, the double
// the server itself makes of a scaled number.
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// 10 to the `places`, when a double holds it exactly.
inline std::optional<double> PowerOfTen(int places) {
    if (places < 0 || static_cast<std::size_t>(places) >= std::size(powersOfTen))
        return std::nullopt;
    return powersOfTen[places];
}

} // namespace vorlanda
