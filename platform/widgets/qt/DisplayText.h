#pragma once
// What the edit box draws for its text. Private to the backend.

#include <QString>

namespace quendal::qt {

/** @brief The text as a single-line box shows it: every control character but Tab, the line
 *  and paragraph separators and the object replacement character drawn as blanks, as Qt 6.4's
 *  line edit draws them (fonts have no glyph for them and would show boxes). */
[[nodiscard]] QString DisplayText(QString text);

} // namespace quendal::qt
