/*
 * Lower-cases UTF-16 text through QString, whose toLower ignores the user's locale.
 */
#include "platform/widgets/Text.h"

#include "platform/widgets/qt/Strings.h"

namespace quendal {

std::u16string LowerCase(std::u16string_view text) {
    return qt::ToQString(text).toLower().toStdU16String();
}

} // namespace quendal
