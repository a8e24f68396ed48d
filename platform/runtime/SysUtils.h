#pragma once
// Runtime basics shared by every layer: the error hierarchy, the message
// pattern rule and the process-wide format settings. No GUI dependency.

#include <exception>
#include <memory>
#include <string>

namespace quendal {

/** @brief Root of the error hierarchy: a UTF-16 message and an optional inner error. */
class Exception : public std::exception {
public:
    explicit Exception(std::u16string message,
                       std::shared_ptr<const Exception> inner = nullptr) noexcept;
    ~Exception() override;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    /** @brief The message as UTF-8, for logs and std::exception handlers. */
    const char* what() const noexcept override;

    std::u16string Message;
    std::shared_ptr<const Exception> InnerException;

private:
    std::shared_ptr<const std::string> whatUtf8;
};

/** @brief A text could not be read as a number. */
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/** @brief An error that the processor would signal. */
class EExternal : public Exception {
public:
    using Exception::Exception;
};

/** @brief A floating-point error. */
class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

/** @brief Invalid floating-point operation (0/0 and the like). */
class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
};

/** @brief Floating-point division of a non-zero value by zero. */
class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};

/** @brief Floating-point overflow. */
class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};

/** @brief A silent error: it ends a handler but is never shown. */
class EAbort : public Exception {
public:
    using Exception::Exception;
};

/** @brief Replaces the single "%s" of a message pattern with the argument, taken literally. */
std::u16string FormatMessage(std::u16string_view pattern, std::u16string_view argument);

/** @brief Separators used when texts are written and numbers are read; NUL means "left out". */
struct TFormatSettings {
    char16_t TimeSeparator = u':';
    char16_t ThousandSeparator = u',';
    char16_t DecimalSeparator = u'.';

    friend bool operator==(const TFormatSettings&, const TFormatSettings&) = default;
};

/** @brief Appends a separator to a text being built; a NUL separator is left out. */
inline void AppendSeparator(std::u16string& text, char16_t separator) {
    if (separator != u'\0') {
        text.push_back(separator);
    }
}

/** @brief The defaults used when the locale gives no usable value (US English). */
inline constexpr TFormatSettings DefaultFormatSettings{};

/** @brief The process-wide format settings, filled from the user's locale at start-up. */
extern TFormatSettings FormatSettings;

/** @brief UTF-16 to UTF-8; a lone surrogate becomes U+FFFD. */
std::string ToUtf8(std::u16string_view text);

/** @brief UTF-8 to UTF-16; malformed bytes become U+FFFD. */
std::u16string FromUtf8(std::string_view text);

} // namespace quendal
