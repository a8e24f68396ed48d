#pragma once
// Short conversions for the Qt tests' expectations: UTF-16 literals to QString, and QString to
// UTF-8 for GoogleTest's messages.

#include <QString>
#include <string>

namespace quendal::test {

/** @brief A UTF-16 literal as a QString. */
inline QString Q(const char16_t* text) {
    return QString::fromUtf16(text);
}

/** @brief A QString as UTF-8, which GoogleTest prints readably. */
inline std::string S(const QString& text) {
    return text.toStdString();
}

} // namespace quendal::test
