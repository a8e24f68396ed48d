#pragma once
// Pure text rules of the application shell: the error box text, the text its
// copy key copies, and the application title derived from the executable's file name.

#include "platform/runtime/SysUtils.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendal {

/** @brief The text the error box shows for an error: its message, or the innermost inner
 *  error's message when that is not empty, with "." appended by the full-stop rule. */
std::u16string ErrorBoxText(const Exception& error);

/** @brief Appends "." when the text is not empty and its last UTF-16 unit lies above ".". */
std::u16string WithFullStop(std::u16string_view text);

/** @brief True when WithFullStop appends "." to the text. */
bool TakesFullStop(std::u16string_view text);

/** @brief Writes "caption: message" (by the full-stop rule) and a line end to the standard
 *  error stream, as UTF-8, without allocating: the report where no box can be shown. */
void ReportOnStandardError(std::u16string_view caption, std::u16string_view message) noexcept;

/** @brief A message box's text as the system's own box copies it: the caption, the message
 *  and the button row, each closed by a rule of dashes, every line ended by lineEnd. */
std::u16string BoxCopyText(std::u16string_view caption, std::u16string_view message,
                           std::u16string_view buttonRow, std::u16string_view lineEnd);

/** @brief The button row of a box's copied text: each caption as shown, followed by three
 *  spaces. In a caption "&&" shows as "&", and a single "&" marks the next letter as the
 *  access key and is not shown. */
std::u16string ButtonRowText(const std::vector<std::u16string>& captions);

/** @brief The title for an executable path: the name after the last '/' or '\\', cut at its
 *  first '.', every character after the first in lower case. */
std::u16string TitleFromExecutablePath(std::u16string_view path);

} // namespace quendal
