/*
 * Keeps a copy of the input method's latest preedit state. Take replaces all of it with each
 * event, while Commit and Reset first tell the input method and then clear the copy, so that
 * Active is false afterwards whether or not it answers.
 */
#include "platform/widgets/qt/Composition.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>

namespace quendal::qt {

qreal Composition::WidthToCursor(const QFont& font) const {
    return Active() ? QFontMetricsF(font).horizontalAdvance(text_.left(cursor_)) : 0;
}

void Composition::Take(const QInputMethodEvent& event) {
    text_ = event.preeditString();
    // Without a Cursor attribute the caret stands at the end, visible: after three composed
    // characters, at 3.
    cursor_ = static_cast<int>(text_.size());
    caretHidden_ = false;
    formats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            cursor_ = attribute.start;
            // Qt gives a Cursor attribute the length 0 to say that the caret is not to be shown.
            caretHidden_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                formats_.append({attribute.start, attribute.length, format});
            }
        }
    }
}

bool Composition::Commit() {
    if (!Active()) {
        return false;
    }
    QGuiApplication::inputMethod()->commit();
    Clear();
    return true;
}

void Composition::Reset() {
    if (Active()) {
        QGuiApplication::inputMethod()->reset();
        Clear();
    }
}

void Composition::Clear() {
    text_.clear();
    cursor_ = 0;
    caretHidden_ = false;
    formats_.clear();
}

} // namespace quendal::qt
