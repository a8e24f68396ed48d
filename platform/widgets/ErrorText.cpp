/*
 * Builds the text of an error report for the box, for its copy key and for standard error, and
 * derives a title from an executable path. One full-stop test decides the ending both in the box
 * and on standard error, so the two agree. Each function works from its arguments alone and keeps
 * no state between calls.
 */
#include "platform/widgets/ErrorText.h"

#include "platform/runtime/Utf16.h"
#include "platform/widgets/Text.h"

#include <cstdio>

namespace quendal {

// "Done?" takes a stop because ? (0x3F) lies above . (0x2E); "Stop!" (0x21) does not.
bool TakesFullStop(std::u16string_view text) {
    // The comparison is on the raw code unit, so "。" (U+3002) gets one too.
    return !text.empty() && static_cast<std::uint16_t>(text.back()) > u'.';
}

void ReportOnStandardError(std::u16string_view caption, std::u16string_view message) noexcept {
    const auto write = [](std::string_view piece) {
        (void)std::fwrite(piece.data(), 1, piece.size(), stderr);
    };
    WriteUtf8Pieces(caption, write);
    write(": ");
    WriteUtf8Pieces(message, write);
    // Only tests the message: WithFullStop would allocate, and could throw out of this noexcept
    // function.
    write(TakesFullStop(message) ? ".\n" : "\n");
    (void)std::fflush(stderr);
}

std::u16string WithFullStop(std::u16string_view text) {
    std::u16string stopped;
    // Room for the stop from the start: a message quoting a million characters is copied
    // once, not once more when the stop would outgrow it.
    stopped.reserve(text.size() + 1);
    stopped.append(text);
    if (TakesFullStop(text)) {
        stopped.push_back(u'.');
    }
    return stopped;
}

std::u16string ErrorBoxText(const Exception& error) {
    const Exception* innermost = &error;
    while (innermost->InnerException) {
        innermost = innermost->InnerException.get();
    }
    // An empty innermost message falls back to the outermost error's, not to one in between.
    const std::u16string& message = innermost->Message.empty() ? error.Message : innermost->Message;
    return WithFullStop(message);
}

std::u16string BoxCopyText(std::u16string_view caption, std::u16string_view message,
                           std::u16string_view buttonRow, std::u16string_view lineEnd) {
    const std::u16string rule = u"---------------------------" + std::u16string(lineEnd);
    std::u16string text = rule;
    for (const std::u16string_view part : {caption, message, buttonRow}) {
        text.append(part).append(lineEnd).append(rule);
    }
    return text;
}

std::u16string ButtonRowText(const std::vector<std::u16string>& captions) {
    std::u16string row;
    for (const std::u16string& caption : captions) {
        for (std::size_t index = 0; index < caption.size(); ++index) {
            // "&&" leaves its second "&", a single "&" nothing.
            if (caption[index] == u'&') {
                // Steps to the unit after the &, so "A&&B" gives "A&B"; a trailing & steps past
                // the end, hence the check below.
                ++index;
            }
            if (index < caption.size()) {
                row.push_back(caption[index]);
            }
        }
        row.append(u"   ");
    }
    return row;
}

std::u16string TitleFromExecutablePath(std::u16string_view path) {
    const auto lastSeparator = path.find_last_of(u"/\\");
    std::u16string_view name =
        lastSeparator == std::u16string_view::npos ? path : path.substr(lastSeparator + 1);
    // Without a dot, find returns npos and the whole name stays; ".profile" leaves an empty name.
    name = name.substr(0, name.find(u'.'));
    if (name.empty()) {
        return {};
    }
    std::u16string title(1, name.front());
    title.append(LowerCase(name.substr(1)));
    return title;
}

} // namespace quendal
