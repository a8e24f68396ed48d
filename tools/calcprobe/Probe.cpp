#include "tools/calcprobe/Probe.h"

#include "measure/Stopwatch.h"
#include "measure/Tempo.h"
#include "platform/runtime/Utf16.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace quendal::probe {

namespace {

using nlohmann::json;

// JSON has no way to carry a lone surrogate, yet a beat text may hold one.
// On the way in, a lone \uD800-\uDFFF escape is swapped for a code point of
// the last private-use block (U+10F800 + the surrogate's low 11 bits) before
// parsing, and swapped back in the UTF-16 text; on the way out the same
// code points are written as \uDxxx escapes again. Texts that really hold
// U+10F800..U+10FFFF are therefore not supported by the probe.
constexpr char32_t SurrogateStandIn = 0x10F800;

// The first digit must be D; the range given for the second tells the halves apart, 8 to B for
// high surrogates and C to F for low ones. Fewer than six characters left is no match, so callers
// may pass a position past the end.
bool IsSurrogateEscapeAt(std::string_view s, std::size_t at, char firstHexDigitMin,
                         char firstHexDigitMax) {
    if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') {
        return false;
    }
    const char d = s[at + 2];
    const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(s[at + 3])));
    return (d == 'D' || d == 'd') && e >= firstHexDigitMin && e <= firstHexDigitMax;
}

std::string StandInEscape(std::string_view escape) {
    const auto surrogate =
        static_cast<char32_t>(std::stoul(std::string(escape.substr(2, 4)), nullptr, 16));
    std::u16string pair;
    AppendUtf16(pair, SurrogateStandIn + (surrogate & 0x7FF));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04X\\u%04X", static_cast<unsigned>(pair[0]),
                  static_cast<unsigned>(pair[1]));
    return buffer;
}

std::string ReplaceLoneSurrogateEscapes(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] != 'u') {
            out.append(line.substr(i, 2)); // keeps "\\" pairs from starting a false match
            i += 2;
            continue;
        }
        const bool high = IsSurrogateEscapeAt(line, i, '8', 'B');
        const bool low = IsSurrogateEscapeAt(line, i, 'C', 'F');
        if (high && IsSurrogateEscapeAt(line, i + 6, 'C', 'F')) {
            out.append(line.substr(i, 12));
            i += 12;
        } else if (high || low) {
            out += StandInEscape(line.substr(i, 6));
            i += 6;
        } else {
            out.push_back(line[i++]);
        }
    }
    return out;
}

std::u16string RestoreLoneSurrogates(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf16CodePoint next = CodePointAt(text, i);
        // Offsets run from 0 to 0x7FF, so the result stays within D800 to DFFF: U+10F801 gives
        // back 0xD801.
        if (next.Units == 2 && next.Value >= SurrogateStandIn) {
            out.push_back(static_cast<char16_t>(0xD800 + (next.Value - SurrogateStandIn)));
        } else {
            out.append(text.substr(i, next.Units));
        }
        i += next.Units;
    }
    return out;
}

// Lone surrogates become stand-ins so that the text is valid UTF-8.
std::string ToUtf8WithStandIns(std::u16string_view text) {
    std::u16string safe;
    for (std::size_t i = 0; i < text.size();) {
        const Utf16CodePoint next = CodePointAt(text, i);
        const char16_t unit = text[i];
        // A surrogate read as a single unit has no partner. The mapping is the one StandInEscape
        // uses: 0xDC05 becomes U+10FC05.
        if (next.Units == 1 && (IsHighSurrogate(unit) || IsLowSurrogate(unit))) {
            AppendUtf16(safe, SurrogateStandIn + (unit - 0xD800U));
        } else {
            safe.append(text.substr(i, next.Units));
        }
        i += next.Units;
    }
    return ToUtf8(safe);
}

// Works on the dumped text, not on the JSON values, because dumping would escape the backslash of
// an escape put there earlier.
std::string WriteStandInsAsEscapes(const std::string& dumped) {
    // U+10F800..U+10FFFF in UTF-8: F4 8F [A0-BF] [80-BF].
    std::string out;
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(dumped[i + k]); };
        if (i + 3 < dumped.size() && b(0) == 0xF4 && b(1) == 0x8F && b(2) >= 0xA0) {
            const unsigned cp =
                ((b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu)) + 0x100000;
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", 0xD800 + (cp - SurrogateStandIn));
            out += buffer;
            // The loop's own increment skips the fourth byte.
            i += 3;
        } else {
            out.push_back(dumped[i]);
        }
    }
    return out;
}

std::string Dump(const json& answer) {
    return WriteStandInsAsEscapes(answer.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A type of its own lets Answer tell a faulty request from errors of the calculation.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reference points into the request and is valid only as long as that lives.
const json& Field(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end()) {
        throw InputError(std::string("missing field \"") + name + "\"");
    }
    return *it;
}

std::u16string TextField(const json& request, const char* name) {
    const json& value = Field(request, name);
    if (!value.is_string()) {
        throw InputError(std::string("field \"") + name + "\" must be a string");
    }
    // Surrogates are restored only after the conversion to UTF-16, since valid UTF-8 cannot hold
    // them.
    return RestoreLoneSurrogates(FromUtf8(value.get<std::string>()));
}

char16_t SeparatorField(const json& request, const char* name) {
    const std::u16string text = TextField(request, name);
    // Counts UTF-16 units: an empty text or a character above U+FFFF is refused, while a lone
    // surrogate passes.
    if (text.size() != 1) {
        throw InputError(std::string("field \"") + name + "\" must be one UTF-16 character");
    }
    return text[0];
}

std::uint32_t UnsignedField(const json& request, const char* name, std::uint32_t maximum) {
    const json& value = Field(request, name);
    // The parser stores -1 as signed and 5.0 as floating point, so both are refused. Comparing in
    // 64 bits before narrowing makes 4294967296 an error instead of a wrapped 0.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > maximum) {
        throw InputError(std::string("field \"") + name + "\" must be a whole number from 0 to " +
                         std::to_string(maximum));
    }
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

const char* ErrorClassName(const Exception& error) {
    if (dynamic_cast<const EConvertError*>(&error) != nullptr) {
        return "EConvertError";
    }
    if (dynamic_cast<const EOverflow*>(&error) != nullptr) {
        return "EOverflow";
    }
    if (dynamic_cast<const EZeroDivide*>(&error) != nullptr) {
        return "EZeroDivide";
    }
    if (dynamic_cast<const EInvalidOp*>(&error) != nullptr) {
        return "EInvalidOp";
    }
    // Any other type derived from Exception is reported under this name too.
    return "Exception";
}

json Ok(const std::u16string& text) {
    return json{{"ok", ToUtf8WithStandIns(text)}};
}

// The fields are read outside the try block, so a missing or bad one is answered as an input
// error; the block covers only the calculation, whose exceptions are reported by class name and
// message.
json AnswerCalc(const json& request) {
    TFormatSettings settings;
    settings.DecimalSeparator = SeparatorField(request, "decimal");
    const std::u16string text = TextField(request, "text");
    const std::uint32_t elapsed = UnsignedField(request, "elapsed", UINT32_MAX);
    try {
        return Ok(CalcRateText(text, elapsed, settings));
    } catch (const Exception& error) {
        return json{{"error", ErrorClassName(error)},
                    {"message", ToUtf8WithStandIns(error.Message)}};
    }
}

json AnswerElapsed(const json& request) {
    TFormatSettings settings;
    settings.ThousandSeparator = SeparatorField(request, "thousand");
    return Ok(ElapsedText(UnsignedField(request, "value", UINT32_MAX), settings));
}

json AnswerTime(const json& request) {
    TFormatSettings settings;
    settings.TimeSeparator = SeparatorField(request, "sep");
    TSystemTime time;
    // The maximum given to each field also guarantees that narrowing to 16 bits loses nothing.
    time.wHour = static_cast<std::uint16_t>(UnsignedField(request, "h", 23));
    time.wMinute = static_cast<std::uint16_t>(UnsignedField(request, "m", 59));
    time.wSecond = static_cast<std::uint16_t>(UnsignedField(request, "s", 59));
    time.wMilliseconds = static_cast<std::uint16_t>(UnsignedField(request, "ms", 999));
    return Ok(TimeOfDayText(time, settings));
}

json AnswerRequest(const json& request) {
    // Looking up a field in a non-object finds nothing, so without this check a request like []
    // would be reported as missing "op".
    if (!request.is_object()) {
        throw InputError("a request must be a JSON object");
    }
    // An "op" that is not a string equals none of the names and ends in the unknown-op error.
    const json& op = Field(request, "op");
    if (op == "calc") {
        return AnswerCalc(request);
    }
    if (op == "elapsed") {
        return AnswerElapsed(request);
    }
    if (op == "time") {
        return AnswerTime(request);
    }
    throw InputError("unknown op: expected \"calc\", \"elapsed\" or \"time\"");
}

json InputErrorAnswer(const std::string& message) {
    return json{{"error", "input"}, {"message", message}};
}

} // namespace

std::string Answer(std::string_view requestLine) {
    try {
        // Positions in a parse error refer to the rewritten line, where each lone escape has grown
        // from 6 to 12 characters.
        const json request = json::parse(ReplaceLoneSurrogateEscapes(requestLine));
        return Dump(AnswerRequest(request));
    } catch (const json::exception& error) {
        return Dump(InputErrorAnswer(std::string("not valid JSON: ") + error.what()));
    } catch (const InputError& error) {
        return Dump(InputErrorAnswer(error.what()));
    }
}

} // namespace quendal::probe
