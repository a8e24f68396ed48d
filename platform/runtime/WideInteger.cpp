/*
 * Works out 128-bit products and quotients with 64-bit arithmetic alone, by treating each word as
 * two 32-bit digits. Multiplication sums four partial products; division runs two digit steps,
 * high digit first, passing the remainder along.
 */
#include "platform/runtime/WideInteger.h"

namespace quendal::wide {

namespace {

constexpr std::uint64_t HalfBase = std::uint64_t{1} << 32;
constexpr std::uint64_t HalfMask = HalfBase - 1;

// One 32-bit quotient digit of (remainder:nextDigit) / divisor, corrected the
// way long division corrects a digit estimated from the divisor's top half.
std::uint64_t QuotientDigit(std::uint64_t& remainder, std::uint64_t nextDigit,
                            std::uint64_t divisor) {
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & HalfMask;
    // With the divisor's top bit set, this estimate is never too small and at most two too large.
    std::uint64_t digit = remainder / divisorHigh;
    std::uint64_t rest = remainder - digit * divisorHigh;
    while (digit >= HalfBase || digit * divisorLow > (rest << 32 | nextDigit)) {
        --digit;
        rest += divisorHigh;
        // From here rest << 32 would lose bits, and the digit needs no further correction: digit *
        // divisorLow stays below 2^64.
        if (rest >= HalfBase) {
            break;
        }
    }
    // Modulo 2^64 the true remainder comes out, and it is below the divisor.
    remainder = (remainder << 32 | nextDigit) - digit * divisor;
    return digit;
}

} // namespace

U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & HalfMask;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & HalfMask;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    // Three terms below 2^32 cannot overflow; the carry goes into the high word. With both factors
    // 2^64 - 1, middle is 2^32 and carries 1.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & HalfMask) + (highLow & HalfMask);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & HalfMask)};
}

QuotientRemainder DividePortable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    std::uint64_t remainder = high;
    // Leaves remainder below divisor, as the next step requires for its digit to fit 32 bits.
    const std::uint64_t upper = QuotientDigit(remainder, low >> 32, divisor);
    const std::uint64_t lower = QuotientDigit(remainder, low & HalfMask, divisor);
    return {upper << 32 | lower, remainder};
}

} // namespace quendal::wide
