// The error box: the page's own modal dialog with the caption, the error
// icon, the message and OK. The page cannot wait for it: it is shown and the
// handler's caller goes on, while the dialog keeps every other element of the
// page from input until OK, then gives the focus back to where it was.

#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/web/Native.h"

#include <string_view>

namespace quendal {

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    // Ctrl+C copies the whole box as the other systems' boxes do.
    const std::u16string copy =
        BoxCopyText(request.Caption, request.Text, ButtonRowText({u"OK"}), u"\n");
    quendal_page_show_error_box(request.Caption.data(), web::Length(request.Caption),
                                request.Text.data(), web::Length(request.Text), copy.data(),
                                web::Length(copy));
}

// On the browser's console, as the standard error stream; the page itself says that the
// program has ended, and with which status.
void ReportWithoutAllocating(std::u16string_view caption, std::u16string_view message) noexcept {
    ReportOnStandardError(caption, message);
}

} // namespace quendal
