#pragma once
// The layer's UTF-16 texts as Qt's strings.

#include <QString>
#include <string_view>

namespace quendal::qt {

/** @brief A UTF-16 view as a QString. */
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quendal::qt
