/*
 * Replaces characters one for one, so "a\nb" is drawn as "a b" and positions in the drawn text
 * match those in the original.
 */
#include "platform/widgets/qt/DisplayText.h"

namespace quendal::qt {

namespace {

bool ShownBlank(QChar c) {
    return (c.unicode() < u' ' && c != u'\t') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}

} // namespace

QString DisplayText(QString text) {
    for (QChar& c : text) {
        if (ShownBlank(c)) {
            c = u' ';
        }
    }
    return text;
}

} // namespace quendal::qt
