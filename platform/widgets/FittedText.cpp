#include "platform/widgets/FittedText.h"

#include "platform/runtime/Utf16.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quendal {

namespace {

constexpr char16_t LineFeed = u'\n';
constexpr char32_t Space = U' ';

// The units [Begin, End) of the text.
struct Span {
    std::size_t Begin;
    std::size_t End;
};

// Only the lines that are shown are ever measured, so the work is bounded by
// the size of the text area, however long the text.
class Fitter {
public:
    Fitter(std::u16string_view text, TextArea area, const AdvanceOf& advance)
        : text_(text), width_(area.Width),
          lines_(static_cast<std::size_t>(std::max(area.Lines, 1))), advance_(advance) {}

    std::u16string Fit() const {
        std::vector<Span> head;
        std::size_t next = 0;
        while (head.size() < lines_) {
            const std::size_t end = LineEnd(next);
            head.push_back({next, end});
            if (end == text_.size()) {
                return Joined(head, std::nullopt, {});
            }
            next = AfterLineFeed(end);
        }
        return Shortened(std::move(head));
    }

private:
    Utf16CodePoint At(std::size_t index) const { return CodePointAt(text_, index); }

    Utf16CodePoint Before(std::size_t index) const { return CodePointBefore(text_, index); }

    long long Advance(char32_t codePoint) const { return std::max(advance_(codePoint), 1); }

    std::size_t AfterLineFeed(std::size_t index) const {
        return index < text_.size() && text_[index] == LineFeed ? index + 1 : index;
    }

    // The end of the line that starts at begin: after the last space that
    // fits when a word would cross the edge, else after the last code point
    // that fits, but at least one code point. A space at the edge may hang
    // past it, as it does in the toolkits' own line breaking.
    std::size_t LineEnd(std::size_t begin) const {
        std::size_t end = begin;
        std::size_t afterSpace = begin;
        long long width = 0;
        while (end < text_.size() && text_[end] != LineFeed) {
            const Utf16CodePoint next = At(end);
            width += Advance(next.Value);
            if (width > width_ && end > begin) {
                if (next.Value == Space) {
                    return end + 1;
                }
                return afterSpace > begin ? afterSpace : end;
            }
            if (next.Value == Space && end > begin) {
                afterSpace = end + 1;
            }
            end += next.Units;
        }
        return end;
    }

    // The start of the line that ends at end, by the same rule read from the
    // right, never before floor.
    std::size_t LineStart(std::size_t end, std::size_t floor) const {
        std::size_t begin = end;
        std::size_t afterSpace = end;
        long long width = 0;
        while (begin > floor && text_[begin - 1] != LineFeed) {
            const Utf16CodePoint previous = Before(begin);
            width += Advance(previous.Value);
            if (width > width_ && begin < end) {
                if (previous.Value == Space) {
                    return begin;
                }
                return afterSpace < end ? afterSpace : begin;
            }
            if (previous.Value == Space && begin < end) {
                afterSpace = begin;
            }
            begin -= previous.Units;
        }
        return begin;
    }

    // True when the span has no line feed and fits on one line.
    bool FitsOneLine(Span span) const {
        long long width = 0;
        for (std::size_t index = span.Begin; index < span.End;) {
            const Utf16CodePoint next = At(index);
            width += Advance(next.Value);
            if (next.Value == LineFeed || width > width_) {
                return false;
            }
            index += next.Units;
        }
        return true;
    }

    // The first and last lines around a middle line that holds as much of
    // the rest as fits: its start and its end around the ellipsis.
    std::u16string Shortened(std::vector<Span> head) const {
        const std::size_t headLines = (lines_ - 1) / 2;
        const std::size_t tailLines = lines_ - 1 - headLines;
        head.resize(headLines);
        const std::size_t middleBegin = head.empty() ? 0 : AfterLineFeed(head.back().End);
        std::vector<Span> tail;
        std::size_t middleEnd = text_.size();
        while (tail.size() < tailLines) {
            const std::size_t begin = LineStart(middleEnd, middleBegin);
            tail.insert(tail.begin(), Span{begin, middleEnd});
            if (begin == middleBegin) {
                return Joined(head, std::nullopt, tail); // read from the right, it all fits
            }
            middleEnd = text_[begin - 1] == LineFeed ? begin - 1 : begin;
        }
        const Span middle{middleBegin, middleEnd};
        if (FitsOneLine(middle)) {
            return Joined(
                head, std::u16string(text_.substr(middle.Begin, middle.End - middle.Begin)), tail);
        }
        return Joined(head, MiddleLine(middle), tail);
    }

    std::u16string MiddleLine(Span middle) const {
        const long long room = width_ - Advance(Ellipsis);
        long long width = 0;
        std::size_t leftEnd = middle.Begin;
        while (leftEnd < middle.End && text_[leftEnd] != LineFeed) {
            const Utf16CodePoint next = At(leftEnd);
            if (width + Advance(next.Value) > room / 2) {
                break;
            }
            width += Advance(next.Value);
            leftEnd += next.Units;
        }
        std::size_t rightBegin = middle.End;
        while (rightBegin > leftEnd && text_[rightBegin - 1] != LineFeed) {
            const Utf16CodePoint previous = Before(rightBegin);
            if (width + Advance(previous.Value) > room) {
                break;
            }
            width += Advance(previous.Value);
            rightBegin -= previous.Units;
        }
        std::u16string line(text_.substr(middle.Begin, leftEnd - middle.Begin));
        line.push_back(Ellipsis);
        line.append(text_.substr(rightBegin, middle.End - rightBegin));
        return line;
    }

    // The lines one after another, each line break a line feed.
    std::u16string Joined(const std::vector<Span>& head,
                          const std::optional<std::u16string>& middle,
                          const std::vector<Span>& tail) const {
        std::vector<std::u16string_view> lines;
        lines.reserve(head.size() + 1 + tail.size());
        for (const Span span : head) {
            lines.push_back(text_.substr(span.Begin, span.End - span.Begin));
        }
        if (middle) {
            lines.emplace_back(*middle);
        }
        for (const Span span : tail) {
            lines.push_back(text_.substr(span.Begin, span.End - span.Begin));
        }
        std::u16string joined;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (index > 0) {
                joined.push_back(LineFeed);
            }
            joined.append(lines[index]);
        }
        return joined;
    }

    std::u16string_view text_;
    long long width_;
    std::size_t lines_;
    const AdvanceOf& advance_;
};

} // namespace

TextArea ErrorBoxTextArea(const ErrorBoxMeasures& box) {
    constexpr int WidestBoxAt96PixelsPerInch = 500;
    // Scaled as Windows' MulDiv scales it: rounded to the nearest pixel.
    const int widestScaled = (WidestBoxAt96PixelsPerInch * box.PixelsPerInch + 48) / 96;
    const int widest = std::min(box.ScreenWidth / 2, widestScaled);
    return {std::max(1, std::min(widest - box.BesideText, box.TextColumn)),
            std::max(1, static_cast<int>(box.ScreenHeight / 2.0 / box.LineHeight))};
}

std::u16string FittedText(std::u16string_view text, TextArea area, const AdvanceOf& advance) {
    return Fitter(text, area, advance).Fit();
}

namespace {

// The widest line of a text as drawn, trailing spaces included.
int WidestLine(std::u16string_view text, const LineWidthOf& lineWidth) {
    int widest = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(LineFeed, begin), text.size());
        widest = std::max(widest, lineWidth(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return widest;
}

} // namespace

std::u16string FittedBoxText(std::u16string_view text, TextArea area, const AdvanceOf& measure,
                             const LineWidthOf& lineWidth, int narrowStep) {
    // Few distinct code points are measured, each many times (a line of characters of no
    // width holds hundreds): each is asked of the toolkit once.
    std::unordered_map<char32_t, int> advances;
    // A code point of no width (a combining mark, a zero-width space) counts as half a
    // narrow character: thousands of them in a line would cost the box their shaping, and
    // a line of marks only shows the one character they sit on.
    const int leastAdvance = std::max(1, narrowStep / 2);
    const AdvanceOf advance = [&measure, &advances, leastAdvance](char32_t codePoint) {
        const auto [entry, added] = advances.try_emplace(codePoint, 0);
        if (added) {
            entry->second = std::max(measure(codePoint), leastAdvance);
        }
        return entry->second;
    };
    const int width = area.Width;
    area.Width -= advance(Space);
    std::u16string shown;
    // Measured one code point at a time a line can come out wider when shaped
    // as a whole (a space takes the width of the script around it). Should a
    // line still be too wide, the box wraps it once more by itself.
    for (int attempt = 0; attempt < 3; ++attempt) {
        shown = FittedText(text, area, advance);
        const int excess = WidestLine(shown, lineWidth) - width;
        if (excess <= 0) {
            break;
        }
        area.Width -= std::max(excess, narrowStep);
    }
    return shown;
}

} // namespace quendal
