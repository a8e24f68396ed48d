#pragma once
// An input method's composition in the edit box: the text it is composing at the caret, its
// own caret in it and the formats it draws it in. Private to the backend.

#include <QList>
#include <QString>
#include <QTextLayout>

class QFont;
class QInputMethodEvent;

namespace quendal::qt {

/** @brief The text an input method is composing, not yet part of the box's text. */
class Composition {
public:
    /** @brief Whether a composition is running. */
    [[nodiscard]] bool Active() const { return !text_.isEmpty(); }
    /** @brief The text being composed (empty when none is). */
    [[nodiscard]] const QString& Text() const { return text_; }
    /** @brief Where the input method's caret stands in the composed text. */
    [[nodiscard]] int Cursor() const { return cursor_; }
    /** @brief Whether the input method hides the caret while it composes. */
    [[nodiscard]] bool CaretHidden() const { return Active() && caretHidden_; }
    /** @brief The input method's formats, counted from the composition's start. */
    [[nodiscard]] const QList<QTextLayout::FormatRange>& Formats() const { return formats_; }
    /** @brief How far the input method's caret stands into the composition, in pixels. */
    [[nodiscard]] qreal WidthToCursor(const QFont& font) const;

    /** @brief Takes the composition an input method's event carries (none ends it). */
    void Take(const QInputMethodEvent& event);
    /** @brief Asks the input method to commit where it was typed; true when one was running.
     *  An input method that does not answer loses it, as in Qt 6.4's line edit. */
    bool Commit();
    /** @brief Abandons a running composition: the input method starts afresh. */
    void Reset();
    /** @brief Forgets the composition. */
    void Clear();

private:
    QString text_;
    int cursor_ = 0;
    bool caretHidden_ = false;
    QList<QTextLayout::FormatRange> formats_;
};

} // namespace quendal::qt
