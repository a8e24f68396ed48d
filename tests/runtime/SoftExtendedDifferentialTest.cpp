// The software extended type against the x87 itself, bit for bit: every
// operation over random operands from each class that decides a result
// (zeros, subnormals, the edges of the normal range, short significands that
// make exact ties, the powers of ten of the reading tables, operand pairs
// aimed at overflow and underflow, infinities and NaNs). QUENDAL_DIFFERENTIAL_OPERATIONS sets how
// many operations run; the default is the quick run of the normal suite.

#include "platform/runtime/Extended.h"
#include "platform/runtime/Fpu.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

#if QUENDAL_X87_LONG_DOUBLE

namespace quendal {
namespace {

#include "measure/PowersOfTen.inc"

using Soft = ExtendedTraits<SoftExtended>;
using Hard = ExtendedTraits<long double>;

constexpr int Bias = 16383;
constexpr int MaxBiased = 32766;

// Sanitizers slow every operation down tenfold or more: a tenth of them there.
#ifdef __SANITIZE_ADDRESS__
constexpr std::uint64_t DefaultOperations = 400'000;
#else
constexpr std::uint64_t DefaultOperations = 4'000'000;
#endif

std::uint64_t OperationCount() {
    const char* text = std::getenv("QUENDAL_DIFFERENTIAL_OPERATIONS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : DefaultOperations;
}

std::string Hex(ExtendedBits bits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04X:%016llX", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return buffer;
}

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Word() { return random_(); }
    unsigned Below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }

    // A significand with its integer bit: random, short (exact products and
    // ties), all ones, a lone bit, or a run of ones ending anywhere.
    std::uint64_t Significand() {
        const std::uint64_t top = std::uint64_t{1} << 63;
        switch (Below(6)) {
        case 0:
            return top | (Word() << (1 + Below(63)));
        case 1:
            return ~std::uint64_t{0};
        case 2:
            return top;
        case 3:
            return ~std::uint64_t{0} << Below(64);
        default:
            return top | Word();
        }
    }

    // A finite value with this unbiased exponent, subnormal or zero below the range.
    SoftExtended WithExponent(int exponent, bool negative) {
        const std::uint16_t sign = negative ? 0x8000 : 0;
        std::uint64_t significand = Significand();
        int biased = exponent + Bias;
        if (biased > MaxBiased) {
            biased = MaxBiased;
        }
        if (biased <= 0) {
            const int shift = 1 - biased;
            significand = shift >= 64 ? 0 : significand >> shift;
            biased = 0;
        }
        return SoftExtended::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
    }

    SoftExtended Any() {
        const bool negative = Below(2) == 0;
        const std::uint16_t sign = negative ? 0x8000 : 0;
        switch (Below(12)) {
        case 0:
            return SoftExtended::FromBits(0, sign);
        case 1:
            return SoftExtended::FromBits(Significand() >> (1 + Below(63)), sign);
        case 2:
            return WithExponent(1 - Bias + static_cast<int>(Below(70)), negative);
        case 3:
            return WithExponent(static_cast<int>(Below(140)) - 70, negative);
        case 4:
            return WithExponent(MaxBiased - Bias - static_cast<int>(Below(70)), negative);
        case 5:
            return PowerOfTen(negative);
        case 6:
            return Soft::FromUnsigned(Word() >> Below(64));
        case 7:
            return Soft::FromFloat(RandomFloat());
        case 8:
            return Below(20) == 0 ? Special(sign)
                                  : WithExponent(static_cast<int>(Below(64)), negative);
        default:
            return WithExponent(static_cast<int>(Below(MaxBiased)) + 1 - Bias, negative);
        }
    }

    // A second operand whose exponent aims the result at a range edge.
    SoftExtended Partner(SoftExtended first, char operation) {
        if (Below(3) != 0) {
            return Any();
        }
        const int exponent = (first.SignExponent() & 0x7FFF) - Bias;
        const int targets[] = {MaxBiased - Bias, 1 - Bias, 1 - Bias - 63, 1 - Bias - 65, 0};
        const int target = targets[Below(5)] + static_cast<int>(Below(5)) - 2;
        const bool negative = Below(2) == 0;
        switch (operation) {
        case '*':
            return WithExponent(target - exponent, negative);
        case '/':
            return WithExponent(exponent - target, negative);
        default:
            return WithExponent(exponent - static_cast<int>(Below(140)), negative);
        }
    }

    // Any single, the exponent field all ones (infinities, NaNs) now and then.
    float RandomFloat() {
        auto bits = static_cast<std::uint32_t>(Word());
        if (Below(16) == 0) {
            bits |= 0x7F800000U;
        }
        return std::bit_cast<float>(bits);
    }

private:
    // An infinity, a quiet NaN or a signalling NaN.
    SoftExtended Special(std::uint16_t sign) {
        const std::uint64_t top = std::uint64_t{1} << 63;
        const std::uint64_t payload = Below(3) == 0 ? 0 : Word() >> (1 + Below(2));
        return SoftExtended::FromBits(payload == 0 ? top : top | payload,
                                      static_cast<std::uint16_t>(sign | 0x7FFF));
    }

    SoftExtended PowerOfTen(bool negative) {
        const ExtendedBits* const tables[] = {PowersOfTenLow, PowersOfTenMid, PowersOfTenHigh};
        const std::size_t sizes[] = {std::size(PowersOfTenLow), std::size(PowersOfTenMid),
                                     std::size(PowersOfTenHigh)};
        const unsigned table = Below(3);
        const SoftExtended value =
            Soft::FromBits(tables[table][Below(static_cast<unsigned>(sizes[table]))]);
        return negative ? -value : value;
    }

    std::mt19937_64 random_;
};

bool SameBits(SoftExtended soft, long double hard) {
    const ExtendedBits expected = Hard::Bits(hard);
    return soft.Significand() == expected.significand &&
           soft.SignExponent() == expected.signExponent;
}

struct Tally {
    std::uint64_t operations = 0;
    std::uint64_t mismatches = 0;
};

void Check(Tally& tally, bool same, const char* operation, SoftExtended a, SoftExtended b) {
    ++tally.operations;
    if (!same && ++tally.mismatches <= 20) {
        ADD_FAILURE() << operation << " differs for " << Hex(Soft::Bits(a)) << ", "
                      << Hex(Soft::Bits(b));
    }
}

TEST(SoftExtendedDifferential, EveryOperationMatchesTheX87BitForBit) {
    SetFpuConvention();
    const std::uint64_t wanted = OperationCount();
    OperandSource source(0x5EED0009);
    Tally tally;
    while (tally.operations < wanted && tally.mismatches == 0) {
        const SoftExtended a = source.Any();
        const long double x = Hard::FromBits(Soft::Bits(a));
        for (const char operation : {'+', '-', '*', '/'}) {
            const SoftExtended b = source.Partner(a, operation);
            const long double y = Hard::FromBits(Soft::Bits(b));
            switch (operation) {
            case '+':
                Check(tally, SameBits(a + b, x + y), "sum", a, b);
                break;
            case '-':
                Check(tally, SameBits(a - b, x - y), "difference", a, b);
                break;
            case '*':
                Check(tally, SameBits(a * b, x * y), "product", a, b);
                break;
            default:
                Check(tally, SameBits(a / b, x / y), "quotient", a, b);
                break;
            }
            Check(tally, (a < b) == (x < y) && (a == b) == (x == y) && (a <= b) == (x <= y),
                  "comparison", a, b);
        }
        Check(tally, SameBits(Trunc(a), Hard::Truncated(x)), "truncation", a, a);
        Check(tally, SameBits(Abs(a), Hard::Magnitude(x)) && SameBits(-a, -x), "sign", a, a);
        Check(tally,
              std::bit_cast<std::uint32_t>(a.ToFloat()) ==
                  std::bit_cast<std::uint32_t>(Hard::ToFloat(x)),
              "narrowing", a, a);
        const float single = source.RandomFloat();
        Check(tally, SameBits(Soft::FromFloat(single), Hard::FromFloat(single)), "widening", a, a);
        const std::uint64_t integer = source.Word() >> source.Below(64);
        Check(tally, SameBits(Soft::FromUnsigned(integer), Hard::FromUnsigned(integer)), "integer",
              a, a);
    }
    ResetFpuState();
    std::printf("compared %llu operations\n", static_cast<unsigned long long>(tally.operations));
    RecordProperty("operations", std::to_string(tally.operations));
    EXPECT_EQ(tally.mismatches, 0U);
}

} // namespace
} // namespace quendal

#endif
