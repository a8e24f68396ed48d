/*
 * Supplies the exception base's message handling, single-argument message patterns and conversion
 * between UTF-16 and UTF-8. Exception keeps its text in UTF-16 and uses ToUtf8 only when what() is
 * called. FormatSettings is process-wide state that starts with the struct's defaults.
 */
#include "platform/runtime/SysUtils.h"

#include "platform/runtime/Utf16.h"

namespace quendal {

TFormatSettings FormatSettings{};

// clang-tidy takes the moved inner error for an exception made but not thrown.
// NOLINTBEGIN(bugprone-throw-keyword-missing)
Exception::Exception(std::u16string message, std::shared_ptr<const Exception> inner) noexcept
    : Message(std::move(message)), InnerException(std::move(inner)) {}
// NOLINTEND(bugprone-throw-keyword-missing)

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    try {
        // The converted text is kept in the object so that the returned pointer outlives this
        // call; copies made later share it.
        if (!whatUtf8) {
            auto& self = const_cast<Exception&>(*this);
            self.whatUtf8 = std::make_shared<const std::string>(ToUtf8(Message));
        }
        return whatUtf8->c_str();
    } catch (...) {
        // Conversion may throw, for example when memory runs out, and what() must not, so a fixed
        // text is returned.
        return "Exception";
    }
}

std::u16string FormatMessage(std::u16string_view pattern, std::u16string_view argument) {
    // The search ends before the argument is inserted, so a "%s" inside the argument stays as it
    // is.
    const auto at = pattern.find(u"%s");
    if (at == std::u16string_view::npos) {
        return std::u16string(pattern);
    }
    std::u16string text;
    text.reserve(pattern.size() + argument.size());
    text.append(pattern.substr(0, at));
    text.append(argument);
    text.append(pattern.substr(at + 2));
    return text;
}

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    WriteUtf8Pieces(text, [&out](std::string_view piece) { out.append(piece); });
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07u;
            minimum = 0x10000;
        }
        // The length test comes first, so a sequence cut off at the end never reads past the text.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto trail = static_cast<unsigned char>(text[i + k]);
            valid = (trail & 0xC0) == 0x80;
            cp = (cp << 6) | (trail & 0x3Fu);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. E2 82 AC gives
        // 0x20AC and passes.
        valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            AppendUtf16(out, cp);
            i += length;
        } else {
            out.push_back(static_cast<char16_t>(ReplacementCharacter));
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // decoded.
            ++i;
        }
    }
    return out;
}

} // namespace quendal
