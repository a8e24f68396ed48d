#pragma once
// 128-bit products and quotients of 64-bit words for the software extended
// type: the compiler's unsigned __int128 where it has one, otherwise the
// portable forms below, which give the same results.

#include <cstdint>

namespace quendal::wide {

/** @brief A 128-bit unsigned value as two words. */
struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

/** @brief A quotient word and its remainder. */
struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

/** @brief a * b from 32-bit halves. */
U128 MultiplyPortable(std::uint64_t a, std::uint64_t b);

/** @brief (high:low) / divisor by 32-bit digits; needs high < divisor and the top bit of
 *  divisor set. */
QuotientRemainder DividePortable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor);

/** @brief a * b. */
inline U128 Multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return MultiplyPortable(a, b);
#endif
}

/** @brief (high:low) / divisor; needs high < divisor and the top bit of divisor set. */
inline QuotientRemainder Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#ifdef __SIZEOF_INT128__
    const unsigned __int128 dividend = static_cast<unsigned __int128>(high) << 64 | low;
    return {static_cast<std::uint64_t>(dividend / divisor),
            static_cast<std::uint64_t>(dividend % divisor)};
#else
    return DividePortable(high, low, divisor);
#endif
}

} // namespace quendal::wide
