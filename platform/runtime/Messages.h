#pragma once
// The message texts a user can see. On Windows they are resources of the
// executable, read from its string table when shown; elsewhere they are
// compiled in. Both come from the one list in Messages.def.

#include <string>
#include <string_view>

namespace quendal {

/** @brief Every message a user can see, numbered as in the executable's string table. */
enum class MessageId : unsigned {
#define QUENDAL_MESSAGE(name, number, text) name = (number),
#include "platform/runtime/Messages.def"
#undef QUENDAL_MESSAGE
};

/** @brief The message's text where the program keeps it, copied nowhere: for a report made
 *  when memory has run out. */
[[nodiscard]] std::u16string_view MessageTextView(MessageId id);

/** @brief The message's text exactly as the user sees it ("%s" still in place). */
[[nodiscard]] inline std::u16string MessageText(MessageId id) {
    return std::u16string(MessageTextView(id));
}

} // namespace quendal
