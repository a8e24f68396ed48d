#pragma once
// Small value types shared by the window layer: event signatures, colours,
// alignment, fonts, the shift state and the virtual-key codes handlers receive.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace quendal {

/** @brief The root of everything that raises events; handlers receive it as Sender. */
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

/** @brief A handler taking only the sender (OnClick, OnCreate). */
using TNotifyEvent = std::function<void(TObject* Sender)>;

/** @brief The modifier keys and mouse buttons held during a key event. */
enum class TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32
};

/** @brief A set of TShiftFlag values. */
class TShiftState {
public:
    constexpr TShiftState() = default;
    /** @brief A set holding exactly the given flags. */
    constexpr explicit TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (const auto flag : flags) {
            Include(flag);
        }
    }
    /** @brief Adds a flag to the set. */
    constexpr void Include(TShiftFlag flag) {
        bits_ = static_cast<std::uint8_t>(bits_ | static_cast<std::uint8_t>(flag));
    }
    /** @brief True when the flag is in the set. */
    [[nodiscard]] constexpr bool Contains(TShiftFlag flag) const {
        return (bits_ & static_cast<std::uint8_t>(flag)) != 0;
    }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
    std::uint8_t bits_ = 0;
};

/** @brief A key-down handler: Key is the virtual-key code, passed by reference so it can be
 *  cleared (0 stops the key there). */
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

/** @brief Virtual-key codes of the keys the window cares about. */
namespace vk {
inline constexpr std::uint16_t Back = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Space = 32;
inline constexpr std::uint16_t Shift = 16;
inline constexpr std::uint16_t Control = 17;
inline constexpr std::uint16_t Menu = 18; ///< Alt
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
} // namespace vk

/** @brief The colours the layout uses; system colours follow the desktop palette. */
enum class TColor { clBtnFace, clWindow, clWindowText, clRed, clBlue };

/** @brief Horizontal alignment of a control's text. */
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

/** @brief How a font's glyphs are smoothed. */
enum class TFontQuality { fqDefault, fqClearTypeNatural };

/** @brief A font: face, character (em) height in pixels, weight, colour and quality. */
struct TFont {
    std::u16string Name;
    int Height = 0;
    bool Bold = false;
    TColor Color = TColor::clWindowText;
    TFontQuality Quality = TFontQuality::fqDefault;
    friend bool operator==(const TFont&, const TFont&) = default;
};

/** @brief Why a control receives the focus: keyboard navigation selects an edit box's text. */
enum class TFocusReason { Keyboard, Other };

/** @brief Bounds of a control in its parent's client area. */
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

/** @brief Width and height in pixels. */
struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

} // namespace quendal
