/*
 * Turns the bits of an extended value into 18 decimal digits with integer arithmetic alone, so
 * nothing is lost before the final rounding. ToDecimal18 splits the value at the binary point and
 * sends each part through a one-word or a BigUnsigned routine. These feed one DigitCollector, most
 * significant digit first and integer part before fraction, because the collector works out the
 * decimal point from that order. It keeps 19 digits plus a flag for the rest, which is all Rounded
 * needs.
 */
#include "measure/DecimalDigits.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace quendal {

namespace {

constexpr int ExponentBias = 16383;
constexpr std::uint32_t ChunkBase = 1'000'000'000;
constexpr int ChunkDigits = 9;
// The widest number met: a fraction of 16445 bits times 10^9.
constexpr std::size_t Capacity = 520;
// Below this many fraction bits ten times the fraction fits in one word.
constexpr int SmallFractionBits = 60;

/** A non-negative integer in 32-bit words, least significant first. */
class BigUnsigned {
public:
    // value * 2^shift.
    BigUnsigned(std::uint64_t value, int shift) {
        const auto zeros = static_cast<std::size_t>(shift / 32);
        const int offset = shift % 32;
        for (std::size_t i = 0; i < zeros; ++i) {
            words_[i] = 0;
        }
        const std::uint64_t low = value << offset;
        // A 64-bit value moved by up to 31 bits touches three words. Offset 0 is handled apart
        // because a shift by 64 is undefined.
        const std::uint64_t high = offset == 0 ? 0 : value >> (64 - offset);
        words_[zeros] = static_cast<std::uint32_t>(low);
        words_[zeros + 1] = static_cast<std::uint32_t>(low >> 32);
        words_[zeros + 2] = static_cast<std::uint32_t>(high);
        size_ = zeros + 3;
        Trim();
    }

    bool IsZero() const { return size_ == 0; }

    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            // The remainder stays below the divisor, so each quotient fits in 32 bits. Dividing by
            // 10^9 returns the lowest nine decimal digits and leaves the others.
            const std::uint64_t part = remainder << 32 | words_[i];
            words_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            // Cannot overflow: (2^32 - 1)^2 + 2^32 - 1 is below 2^64.
            const std::uint64_t part = std::uint64_t{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint32_t>(part);
            carry = part >> 32;
        }
        if (carry != 0) {
            words_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    // Removes and returns the bits from `bit` upward, which must fit in a word.
    std::uint32_t TakeAbove(int bit) {
        const auto index = static_cast<std::size_t>(bit / 32);
        const int offset = bit % 32;
        if (index >= size_) {
            return 0;
        }
        std::uint64_t above = words_[index] >> offset;
        if (index + 1 < size_ && offset != 0) {
            above |= std::uint64_t{words_[index + 1]} << (32 - offset);
        }
        words_[index] &= (std::uint32_t{1} << offset) - 1;
        size_ = index + 1;
        Trim();
        return static_cast<std::uint32_t>(above);
    }

private:
    // Keeps the top word non-zero, or size_ at 0 for the number zero, which IsZero relies on.
    void Trim() {
        while (size_ > 0 && words_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, Capacity> words_;
    std::size_t size_ = 0;
};

/** Gathers the first 19 significant digits and whether any non-zero digit follows. */
class DigitCollector {
public:
    void PushInteger(unsigned digit) {
        ++pointPosition_;
        Push(digit);
    }

    void PushFraction(unsigned digit) {
        // Zeros ahead of the first significant digit only move the point: 0.00123 gives digits 123
        // and pointPosition -2. Once a digit is stored, as in 1.05, a zero is kept like any other
        // digit.
        if (count_ == 0 && digit == 0) {
            --pointPosition_;
            return;
        }
        Push(digit);
    }

    void NoteRest(bool nonZero) { sticky_ = sticky_ || nonZero; }
    bool NeedsMore() const { return count_ < Wanted; }

    Decimal18 Rounded(bool negative) const {
        Decimal18 decimal;
        decimal.negative = negative;
        decimal.pointPosition = pointPosition_;
        for (std::size_t i = 0; i < decimal.digits.size(); ++i) {
            decimal.digits[i] = digits_[i];
        }
        // The 19th digit, or 0 from the initialiser when fewer were pushed. With 5 here and
        // nothing after it, a last digit of 4 stays and 3 becomes 4; with the sticky flag set, 4
        // becomes 5.
        const unsigned next = digits_[Decimal18::Digits];
        const bool odd = (decimal.digits.back() & 1) != 0;
        if (next > 5 || (next == 5 && (sticky_ || odd))) {
            RoundUp(decimal);
        }
        return decimal;
    }

private:
    static constexpr int Wanted = Decimal18::Digits + 1;

    void Push(unsigned digit) {
        if (count_ < Wanted) {
            digits_[static_cast<std::size_t>(count_++)] = static_cast<unsigned char>(digit);
        } else {
            NoteRest(digit != 0);
        }
    }

    static void RoundUp(Decimal18& decimal) {
        for (std::size_t i = decimal.digits.size(); i-- > 0;) {
            if (decimal.digits[i] != 9) {
                ++decimal.digits[i];
                return;
            }
            decimal.digits[i] = 0;
        }
        // 9...9 became 10...0: one more integer digit.
        decimal.digits[0] = 1;
        ++decimal.pointPosition;
    }

    std::array<unsigned char, Wanted> digits_{};
    int count_ = 0;
    int pointPosition_ = 0;
    bool sticky_ = false;
};

void PushIntegerText(const char* first, const char* last, DigitCollector& collector) {
    for (const char* p = first; p != last; ++p) {
        collector.PushInteger(static_cast<unsigned>(*p - '0'));
    }
}

void PushWord(std::uint64_t value, DigitCollector& collector) {
    // 20 characters hold the largest 64-bit value. to_chars writes no terminator, so the returned
    // pointer marks the end.
    std::array<char, 20> text{};
    const char* last = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    PushIntegerText(text.data(), last, collector);
}

// Every digit of a large integer: 9-digit chunks from the low end, written
// from the high end.
void PushBigInteger(BigUnsigned value, DigitCollector& collector) {
    // A chunk removes just under 30 bits, so there can be more chunks than words: 520 full words
    // make 557.
    std::array<std::uint32_t, Capacity + 40> chunks;
    std::size_t count = 0;
    while (!value.IsZero()) {
        chunks[count++] = value.DivideBy(ChunkBase);
    }
    // Needs a non-zero value, since count - 1 would wrap otherwise. The top chunk goes out without
    // leading zeros, the lower ones padded to nine digits: 1000000005 is split into 5 and 1 and
    // written as 1, then 000000005.
    PushWord(chunks[count - 1], collector);
    for (std::size_t i = count - 1; i-- > 0;) {
        std::array<char, ChunkDigits> text{};
        std::uint32_t chunk = chunks[i];
        for (std::size_t d = text.size(); d-- > 0;) {
            text[d] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
        PushIntegerText(text.data(), text.data() + text.size(), collector);
    }
}

// Digits of fraction / 2^bits, fraction below 2^bits <= 2^60: one word suffices.
void PushSmallFraction(std::uint64_t fraction, int bits, DigitCollector& collector) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    while (fraction != 0 && collector.NeedsMore()) {
        // The bits above the point are the next digit. For 0.625 as 5 / 2^3: 50 gives 6 rest 2, 20
        // gives 2 rest 4, 40 gives 5 rest 0.
        fraction *= 10;
        collector.PushFraction(static_cast<unsigned>(fraction >> bits));
        fraction &= mask;
    }
    collector.NoteRest(fraction != 0);
}

// Nine digits a round: the fraction is below 1, so its product with 10^9 has a whole part below
// 10^9, which TakeAbove removes. Chunks of zeros are pushed as well, since they move the point.
void PushBigFraction(BigUnsigned fraction, int bits, DigitCollector& collector) {
    while (!fraction.IsZero() && collector.NeedsMore()) {
        fraction.MultiplyBy(ChunkBase);
        std::uint32_t chunk = fraction.TakeAbove(bits);
        std::array<unsigned, ChunkDigits> digits{};
        for (std::size_t d = digits.size(); d-- > 0;) {
            digits[d] = chunk % 10;
            chunk /= 10;
        }
        for (const unsigned digit : digits) {
            collector.PushFraction(digit);
        }
    }
    collector.NoteRest(!fraction.IsZero());
}

} // namespace

Decimal18 ToDecimal18(ExtendedBits bits) {
    const int biased = bits.signExponent & 0x7FFF;
    const bool negative = (bits.signExponent & 0x8000) != 0;
    // value = significand * 2^exponent exactly.
    const int exponent = (biased == 0 ? 1 : biased) - ExponentBias - 63;
    const std::uint64_t significand = bits.significand;
    DigitCollector collector;
    if (exponent >= 0) {
        PushBigInteger(BigUnsigned(significand, exponent), collector);
    } else if (exponent > -64) {
        // Between 1 and 63, so both shifts are defined. For 1.5 it is 63: integer 1, fraction
        // 2^62.
        const int fractionBits = -exponent;
        const std::uint64_t integer = significand >> fractionBits;
        const std::uint64_t fraction = significand & ((std::uint64_t{1} << fractionBits) - 1);
        // A pushed 0 would count as a significant digit and shift the point.
        if (integer != 0) {
            PushWord(integer, collector);
        }
        if (fractionBits <= SmallFractionBits) {
            PushSmallFraction(fraction, fractionBits, collector);
        } else {
            PushBigFraction(BigUnsigned(fraction, 0), fractionBits, collector);
        }
    } else {
        PushBigFraction(BigUnsigned(significand, 0), -exponent, collector);
    }
    return collector.Rounded(negative);
}

} // namespace quendal
