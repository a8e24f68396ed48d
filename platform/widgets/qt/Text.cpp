/*
 * Lowercases by way of QString, whose mapping does not depend on the locale.
 */
#include "platform/widgets/Text.h"

#include "platform/widgets/qt/Native.h"

namespace quendal {

std::u16string LowerCase(std::u16string_view text) {
    return ToQString(text).toLower().toStdU16String();
}

} // namespace quendal
