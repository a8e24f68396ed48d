// Fuzz target over the beat-text reading and the whole Calc operation.
// Input: 4 bytes elapsed milliseconds (little endian), 2 bytes decimal
// separator (UTF-16LE), then the beat text as UTF-16LE, lone surrogates and all.
//
// Checked on every input: no crash or sanitizer report; only the four
// documented errors; a well-formed rate text; no floating-point error flag
// left behind; and, where the x87 is present, the reading equals strtold's
// where the nearest value is promised (at most 19 significant digits, scale
// within +-27), and the software path gives the x87 path's text or error.

#include "measure/BeatText.h"
#include "measure/Tempo.h"
#include "platform/runtime/Fpu.h"
#include "platform/runtime/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace {

using namespace quendal;

[[noreturn]] void Fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

char16_t ReadU16(const std::uint8_t* p) {
    return static_cast<char16_t>(std::uint16_t{p[0]} | std::uint16_t{p[1]} << 8);
}

#if QUENDAL_X87_LONG_DOUBLE
std::size_t SignificantDigits(const BeatLexeme& lexeme) {
    std::string digits;
    for (const char16_t c : lexeme.integerDigits) {
        digits.push_back(static_cast<char>(c));
    }
    for (const char16_t c : lexeme.fractionDigits) {
        digits.push_back(static_cast<char>(c));
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.size() - first;
}

// Beside strtold, where the reading promises the nearest extended value.
void CheckAgainstStrtold(std::u16string_view text, char16_t separator) {
    const auto lexeme = LexBeatText(text, separator);
    if (!lexeme) {
        return;
    }
    const long long scale = static_cast<long long>(lexeme->exponent) -
                            static_cast<long long>(lexeme->fractionDigits.size());
    if (SignificantDigits(*lexeme) > 19 || scale < -27 || scale > 27) {
        return;
    }
    std::string plain;
    if (lexeme->negative) {
        plain.push_back('-');
    }
    for (const auto run : {lexeme->integerDigits, lexeme->fractionDigits}) {
        for (const char16_t c : run) {
            plain.push_back(static_cast<char>(c));
        }
    }
    if (plain.empty() || plain == "-") {
        plain += '0';
    }
    plain.push_back('e');
    plain.append(std::to_string(scale));
    const auto ours = ReadBeatText(text, separator);
    if (!ours) {
        Fail("a text within the exact domain was rejected");
    }
    const ExtendedBits got = ExtendedTraits<Extended>::Bits(*ours);
    const ExtendedBits expected =
        ExtendedTraits<long double>::Bits(std::strtold(plain.c_str(), nullptr));
    if (got.significand != expected.significand || got.signExponent != expected.signExponent) {
        Fail("reading differs from strtold within the exact domain");
    }
}

// The text, or the error's class and message, of one arithmetic path.
template <class T>
std::u16string Outcome(std::u16string_view text, std::uint32_t elapsed,
                       const TFormatSettings& settings) {
    try {
        return u"ok " + CalcRateTextIn<T>(text, elapsed, settings);
    } catch (const Exception& error) {
        return FromUtf8(typeid(error).name()) + u" " + error.Message;
    }
}

void CheckPathsAgree(std::u16string_view text, std::uint32_t elapsed,
                     const TFormatSettings& settings) {
    if (Outcome<long double>(text, elapsed, settings) !=
        Outcome<SoftExtended>(text, elapsed, settings)) {
        Fail("the software path differs from the x87 path");
    }
}
#endif

void CheckRateText(const std::u16string& rate, char16_t separator) {
    if (rate.empty()) {
        Fail("empty rate text");
    }
    for (const char16_t c : rate) {
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'-' || c == u'E' || c == separator;
        if (!allowed) {
            Fail("unexpected character in rate text");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) {
        return 0;
    }
    SetFpuConvention();
    const std::uint32_t elapsed = ReadU32(data);
    const char16_t separator = ReadU16(data + 4);
    std::u16string text;
    for (std::size_t i = 6; i + 1 < size; i += 2) {
        text.push_back(ReadU16(data + i));
    }
    TFormatSettings settings;
    settings.DecimalSeparator = separator;

#if QUENDAL_X87_LONG_DOUBLE
    CheckAgainstStrtold(text, separator);
    CheckPathsAgree(text, elapsed, settings);
#endif
    try {
        CheckRateText(CalcRateText(text, elapsed, settings), separator);
    } catch (const EConvertError& error) {
        if (error.Message != FormatMessage(MessageText(MessageId::InvalidFloat), text)) {
            Fail("conversion error does not quote the text");
        }
    } catch (const EOverflow&) {
    } catch (const EZeroDivide&) {
        if (elapsed != 0) {
            Fail("zero divide with a non-zero interval");
        }
    } catch (const EInvalidOp&) {
        if (elapsed != 0) {
            Fail("invalid operation with a non-zero interval");
        }
    }
    if (FpuErrorFlagsPending() || Get8087CW() != ConventionControlWord) {
        Fail("floating-point state left behind");
    }
    return 0;
}
