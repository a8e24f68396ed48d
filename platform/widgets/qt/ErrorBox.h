#pragma once
// Qt's message box as the error box.

#include <string_view>

class QWidget;

namespace quendal::qt {

/** @brief The error box: the text as given (never interpreted), the caption, the error icon
 *  and one OK button, application-modal over the owner (or over no window), with the window
 *  icon of that resource (ResourceIcon); the focus returns to where it was. */
void ShowErrorBox(QWidget* owner, std::u16string_view caption, std::u16string_view text,
                  std::string_view iconResource);

} // namespace quendal::qt
