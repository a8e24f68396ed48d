// The message texts compiled into the program, for systems without
// executable resources.

#include "platform/runtime/Messages.h"

namespace quendal {

std::u16string_view MessageTextView(MessageId id) {
    switch (id) {
#define QUENDAL_MESSAGE(name, number, text)                                                        \
    case MessageId::name:                                                                          \
        return u##text;
#include "platform/runtime/Messages.def"
#undef QUENDAL_MESSAGE
    }
    return {};
}

} // namespace quendal
