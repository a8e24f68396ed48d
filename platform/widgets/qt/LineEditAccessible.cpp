/*
 * Answers an assistive tool's questions about a LineEdit and passes its edits on. The adapter
 * keeps no text or caret of its own: queries read the box's EditBuffer and geometry afresh, and
 * changes go through Select and ReplaceRange. The item queries share one path, where ItemAt finds
 * a range around an offset and Item turns it into text plus its two ends.
 * InstallLineEditAccessibility has to run before Qt can find the factory that makes these
 * adapters.
 */
#include "platform/widgets/qt/LineEditAccessible.h"

#include "platform/widgets/qt/LineEdit.h"

#include <QAccessibleWidget>
#include <algorithm>

namespace quendal::qt {

namespace {

/** @brief The edit box as an editable text: its text, caret and selection, read and set. */
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(LineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The caller gets a bare void*, so each cast must first pick the matching base: with several
    // bases, their addresses inside the object differ.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? Edit().Text() : QAccessibleWidget::text(type);
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        const EditBuffer& buffer = Edit().Buffer();
        const bool exists = index == 0 && buffer.HasSelection();
        *start = exists ? Offset(buffer.SelectionStart()) : 0;
        *end = exists ? Offset(buffer.SelectionEnd()) : 0;
    }

    [[nodiscard]] int selectionCount() const override {
        return Edit().Buffer().HasSelection() ? 1 : 0;
    }

    // The box holds a single selection, so adding one replaces whatever was selected, and the
    // caret lands at end.
    void addSelection(int start, int end) override { Edit().Select(start, end); }

    void removeSelection(int index) override {
        if (index == 0) {
            Edit().Select(Edit().Buffer().Cursor(), Edit().Buffer().Cursor());
        }
    }

    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit().Select(start, end);
        }
    }

    [[nodiscard]] int cursorPosition() const override { return Offset(Edit().Buffer().Cursor()); }

    void setCursorPosition(int position) override { Edit().Select(position, position); }

    // A negative end means the end of the text, and other values are clamped so that a reversed
    // range is empty. In "hello", 2 to -1 gives "llo", while 3 to 1 becomes 3 to 3.
    [[nodiscard]] QString text(int start, int end) const override {
        const QString& all = Edit().Text();
        const qsizetype from = std::clamp<qsizetype>(start, 0, all.size());
        const qsizetype to = end < 0 ? all.size() : std::clamp<qsizetype>(end, from, all.size());
        return all.mid(from, to - from);
    }

    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int* start, int* end) const override {
        return Item(ItemAt(offset, boundary), start, end);
    }

    // Finds the item at the offset, then the one a step before its start. In "abc" with
    // characters, offset 2 gives the range 2 to 3, the step back lands on 1, and the answer is
    // "b".
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* start, int* end) const override {
        const Range at = ItemAt(offset, boundary);
        if (at.from <= 0) {
            return Item({0, 0}, start, end);
        }
        const TextStep step =
            boundary == QAccessible::CharBoundary ? TextStep::Character : TextStep::Word;
        return Item(ItemAt(Offset(Edit().Buffer().Previous(at.from, step)), boundary), start, end);
    }

    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int* start, int* end) const override {
        const Range at = ItemAt(offset, boundary);
        const qsizetype length = Edit().Text().size();
        // An offset past the end comes back from ItemAt as {0, 0}, which the second test catches;
        // the answer is then an empty range at the text's end.
        if (at.to >= length || at.to <= offset) {
            return Item({length, length}, start, end);
        }
        return Item(ItemAt(Offset(at.to), boundary), start, end);
    }

    [[nodiscard]] int characterCount() const override { return Offset(Edit().Text().size()); }

    [[nodiscard]] QRect characterRect(int offset) const override {
        QRect box = Edit().CharacterRect(offset);
        // Only the corner is mapped to the screen; the size stays, so the empty box of a character
        // out of view remains empty.
        box.moveTo(Edit().mapToGlobal(box.topLeft()));
        return box;
    }

    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
        return Offset(Edit().PositionAt(Edit().mapFromGlobal(point)));
    }

    // Works by moving the caret, which the view follows, so an existing selection is dropped. The
    // start comes last because the caret must finish there.
    void scrollToSubstring(int start, int end) override {
        Edit().Select(end, end);
        Edit().Select(start, start);
    }

    [[nodiscard]] QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset; // no text attributes
        return {};
    }

    void deleteText(int start, int end) override { Edit().ReplaceRange(start, end, {}); }

    void insertText(int offset, const QString& text) override {
        Edit().ReplaceRange(offset, offset, text);
    }

    void replaceText(int start, int end, const QString& text) override {
        Edit().ReplaceRange(start, end, text);
    }

private:
    // Half-open: to is the position after the last character, so equal ends mean no text.
    struct Range {
        qsizetype from;
        qsizetype to;
    };

    // Characters and words are found around the offset; a single line is its own line,
    // sentence and paragraph.
    [[nodiscard]] Range ItemAt(int offset, QAccessible::TextBoundaryType boundary) const {
        const EditBuffer& buffer = Edit().Buffer();
        const qsizetype length = buffer.Text().size();
        if (offset < 0 || offset > length) {
            return {0, 0};
        }
        if (boundary == QAccessible::CharBoundary) {
            return {offset, buffer.Next(offset, TextStep::Character)};
        }
        if (boundary == QAccessible::WordBoundary) {
            // Steps back from one past the offset, so that a word starting right at the offset is
            // found rather than the one before it. In "one two", offset 4 searches back from 5 and
            // stays at 4.
            const qsizetype from =
                buffer.Previous(std::min<qsizetype>(offset + 1, length), TextStep::Word);
            return {from, buffer.Next(from, TextStep::Word)};
        }
        return {0, length};
    }

    [[nodiscard]] QString Item(Range range, int* start, int* end) const {
        *start = Offset(range.from);
        *end = Offset(range.to);
        return text(*start, *end);
    }

    [[nodiscard]] LineEdit& Edit() const { return *static_cast<LineEdit*>(widget()); }

    static int Offset(qsizetype position) { return static_cast<int>(position); }
};

// Goes by the object's real type, as LineEdit has no Q_OBJECT and Qt therefore reports the class
// name of QWidget. Null tells Qt that this factory does not serve the object; a returned adapter
// belongs to Qt.
QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
    auto* edit = dynamic_cast<LineEdit*>(object);
    return edit == nullptr ? nullptr : new LineEditAccessible(edit);
}

} // namespace

void InstallLineEditAccessibility() {
    // The initialiser of a local static runs on the first call only, so repeated calls install
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace quendal::qt
