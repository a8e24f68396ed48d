#pragma once
// Code points in UTF-16 text, read forwards or backwards and written, also as
// UTF-8. Texts here may hold a lone surrogate (a beat text is whatever the
// user typed or pasted): read, it stands for itself as one unit.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quendal {

/** @brief True for U+D800..U+DBFF, the first unit of a surrogate pair. */
constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

/** @brief True for U+DC00..U+DFFF, the second unit of a surrogate pair. */
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

namespace utf16detail {
inline constexpr char32_t FirstSupplementary = 0x10000;

constexpr char32_t Combined(char16_t high, char16_t low) {
    return FirstSupplementary + ((static_cast<char32_t>(high) - 0xD800U) << 10U) +
           (static_cast<char32_t>(low) - 0xDC00U);
}
} // namespace utf16detail

/** @brief One code point of a UTF-16 text and how many units (1 or 2) it takes. */
struct Utf16CodePoint {
    char32_t Value;
    std::size_t Units;
};

/** @brief The code point that starts at text[index] (index < text.size()); a surrogate not in
 *  a pair is a code point of one unit. */
constexpr Utf16CodePoint CodePointAt(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        return {utf16detail::Combined(unit, text[index + 1]), 2};
    }
    return {unit, 1};
}

/** @brief The code point that ends just before text[index] (0 < index <= text.size()), by the
 *  same rule read from the right. */
constexpr Utf16CodePoint CodePointBefore(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index - 1];
    if (IsLowSurrogate(unit) && index >= 2 && IsHighSurrogate(text[index - 2])) {
        return {utf16detail::Combined(text[index - 2], unit), 2};
    }
    return {unit, 1};
}

/** @brief Appends a code point of at most U+10FFFF: one unit below U+10000, else a pair. */
inline void AppendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint < utf16detail::FirstSupplementary) {
        text.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    const char32_t offset = codePoint - utf16detail::FirstSupplementary;
    text.push_back(static_cast<char16_t>(0xD800U + (offset >> 10U)));
    text.push_back(static_cast<char16_t>(0xDC00U + (offset & 0x3FFU)));
}

/** @brief Writes a code point of at most U+10FFFF as UTF-8 at out (room for 4 bytes); a
 *  surrogate becomes U+FFFD. Returns the number of bytes written, 1 to 4. */
constexpr std::size_t EncodeUtf8(char32_t codePoint, char* out) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        codePoint = 0xFFFD;
    }
    const auto put = [out](std::size_t at, char32_t value) { out[at] = static_cast<char>(value); };
    if (codePoint < 0x80) {
        put(0, codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        put(0, 0xC0U | (codePoint >> 6U));
        put(1, 0x80U | (codePoint & 0x3FU));
        return 2;
    }
    if (codePoint < utf16detail::FirstSupplementary) {
        put(0, 0xE0U | (codePoint >> 12U));
        put(1, 0x80U | ((codePoint >> 6U) & 0x3FU));
        put(2, 0x80U | (codePoint & 0x3FU));
        return 3;
    }
    put(0, 0xF0U | (codePoint >> 18U));
    put(1, 0x80U | ((codePoint >> 12U) & 0x3FU));
    put(2, 0x80U | ((codePoint >> 6U) & 0x3FU));
    put(3, 0x80U | (codePoint & 0x3FU));
    return 4;
}

/** @brief Hands the text to write as UTF-8, piece after piece, allocating nothing: the way to
 *  report something when memory has run out. */
template <class Write> void WriteUtf8Pieces(std::u16string_view text, Write&& write) {
    std::array<char, 256> piece{};
    std::size_t used = 0;
    for (std::size_t index = 0; index < text.size();) {
        if (used + 4 > piece.size()) {
            write(std::string_view(piece.data(), used));
            used = 0;
        }
        const Utf16CodePoint next = CodePointAt(text, index);
        used += EncodeUtf8(next.Value, piece.data() + used);
        index += next.Units;
    }
    if (used > 0) {
        write(std::string_view(piece.data(), used));
    }
}

} // namespace quendal
