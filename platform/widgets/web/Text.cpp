#include "platform/widgets/Text.h"

#include "platform/widgets/web/Native.h"

namespace quendal {

// The browser's own Unicode tables, as String.prototype.toLowerCase applies them.
std::u16string LowerCase(std::u16string_view text) {
    return web::ReadPageText([text](char16_t* buffer, int capacity) {
        return quendal_page_lower_case(text.data(), web::Length(text), buffer, capacity);
    });
}

} // namespace quendal
