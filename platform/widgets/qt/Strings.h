#pragma once
// The layer's UTF-16 texts as Qt's strings.

#include <QString>
#include <string>
#include <string_view>

namespace quendal::qt {

/** @brief A UTF-16 view as a QString. */
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

/** @brief A QString as the layer's UTF-16 text. */
inline std::u16string FromQString(const QString& text) {
    return text.toStdU16String();
}

} // namespace quendal::qt
