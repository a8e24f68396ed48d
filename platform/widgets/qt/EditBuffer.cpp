#include "platform/widgets/qt/EditBuffer.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <string_view>

namespace quendal::qt {

namespace {

// Grapheme clusters are found in a slice of the text around the caret, so that
// a move never classifies the whole text. A boundary within SliceContext of a
// cut edge may be the cut's own, so a search looks on past such an edge. (A
// rule that looks back further than that, an emoji then more than SliceContext
// marks then a joiner, is not followed.)
constexpr qsizetype SliceLength = 256;
constexpr qsizetype SliceContext = 32;

// Punctuation that makes a word of its own for word moves, as line edits do. It is all
// ASCII, looked up in a table: a word move may walk a million characters of one word.
constexpr std::array<bool, 128> SeparatorTable = [] {
    std::array<bool, 128> table{};
    for (const char16_t c : std::u16string_view(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\")) {
        table[c] = true;
    }
    return table;
}();

bool IsWordSeparator(QChar c) {
    return c.unicode() < SeparatorTable.size() && SeparatorTable[c.unicode()];
}

bool IsSpace(const QString& text, qsizetype at) {
    return text.at(at).isSpace();
}

bool IsSeparator(const QString& text, qsizetype at) {
    return IsWordSeparator(text.at(at));
}

bool IsWordCharacter(const QString& text, qsizetype at) {
    return !IsSpace(text, at) && !IsSeparator(text, at);
}

// The combining diacritical marks (U+0300 to U+036F) extend the cluster before them, whatever
// it holds: no cluster boundary ever lies before one.
bool IsCombiningDiacritic(QChar c) {
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

// A position inside the cluster that starts at from, past the run of combining diacriticals
// that may follow a letter or digit there: a letter under a million accents is crossed
// without asking the rules a million times. (After a control character the rules do break
// before a mark.) Where no such run follows, from itself.
qsizetype PastCombiningRun(const QString& text, qsizetype from) {
    if (from >= text.size() || !text.at(from).isLetterOrNumber()) {
        return from;
    }
    const qsizetype first = from + 1;
    qsizetype at = first;
    while (at < text.size() && IsCombiningDiacritic(text.at(at))) {
        ++at;
    }
    return at > first ? at - 1 : from; // before the run's last mark: inside the cluster
}

// The same backwards: a position inside the cluster that ends at from, before a run of
// combining diacriticals that ends there; else from itself.
qsizetype BeforeCombiningRun(const QString& text, qsizetype from) {
    qsizetype at = from;
    while (at > 0 && IsCombiningDiacritic(text.at(at - 1))) {
        --at;
    }
    return at < from ? at + 1 : from; // after the run's first mark: inside the cluster
}

qsizetype NextGrapheme(const QString& text, qsizetype from) {
    for (qsizetype at = PastCombiningRun(text, from);;) {
        const qsizetype begin = std::max<qsizetype>(0, at - SliceContext);
        const qsizetype end = std::min(text.size(), at + SliceLength);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + begin,
                                   end - begin);
        finder.setPosition(at - begin);
        const qsizetype next = begin + finder.toNextBoundary();
        // Near the slice's end a boundary may come from the cut (a split surrogate pair, a
        // joiner whose emoji is cut off): only one before that margin is the text's own.
        const qsizetype trusted = end == text.size() ? end : end - SliceContext;
        if (next <= trusted) {
            return next;
        }
        at = trusted; // a cluster longer than the slice: look on from the margin
    }
}

qsizetype PreviousGrapheme(const QString& text, qsizetype from) {
    for (qsizetype at = BeforeCombiningRun(text, from);;) {
        const qsizetype begin = std::max<qsizetype>(0, at - SliceLength);
        const qsizetype end = std::min(text.size(), at + SliceContext);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + begin,
                                   end - begin);
        finder.setPosition(at - begin);
        const qsizetype previous = begin + std::max<qsizetype>(0, finder.toPreviousBoundary());
        // The slice's start always reads as a boundary, and the rules lack what lies before
        // it: only a boundary past that margin is the text's own.
        const qsizetype trusted = begin == 0 ? 0 : begin + SliceContext;
        if (previous >= trusted) {
            return previous;
        }
        at = trusted; // a cluster longer than the slice: look back from the margin
    }
}

// Backspace deletes one code point, not the whole cluster, as in Qt 6.4's line edit: after a
// letter and its accents it takes the last accent only, so a typist corrects a mark alone.
qsizetype PreviousCodePoint(const QString& text, qsizetype from) {
    const bool pair =
        from >= 2 && text.at(from - 1).isLowSurrogate() && text.at(from - 2).isHighSurrogate();
    return from - (pair ? 2 : 1);
}

// A word move skips the word (or the run of punctuation) the caret is in, then the blanks
// after it: it stops at the start of the next word.
qsizetype NextWord(const QString& text, qsizetype at) {
    const qsizetype length = text.size();
    if (at < length && IsSeparator(text, at)) {
        while (at < length && IsSeparator(text, at)) {
            ++at;
        }
    } else {
        while (at < length && IsWordCharacter(text, at)) {
            ++at;
        }
    }
    while (at < length && IsSpace(text, at)) {
        ++at;
    }
    return at;
}

qsizetype PreviousWord(const QString& text, qsizetype at) {
    while (at > 0 && IsSpace(text, at - 1)) {
        --at;
    }
    if (at > 0 && IsSeparator(text, at - 1)) {
        while (at > 0 && IsSeparator(text, at - 1)) {
            --at;
        }
    } else {
        while (at > 0 && IsWordCharacter(text, at - 1)) {
            --at;
        }
    }
    return at;
}

} // namespace

QString EditBuffer::SelectedText() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditBuffer::SetText(const QString& text) {
    text_ = text;
    ++revision_;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    changes_.clear();
    undone_ = 0;
    separated_ = true;
}

void EditBuffer::Insert(const QString& text) {
    Replace(SelectionStart(), SelectionEnd() - SelectionStart(), text,
            HasSelection() ? EditKind::Selection : EditKind::Insert);
}

void EditBuffer::DeleteBackward(TextStep step) {
    if (!HasSelection() && cursor_ > 0) {
        if (step == TextStep::Character) {
            const qsizetype from = PreviousCodePoint(text_, cursor_);
            Replace(from, cursor_ - from, {}, EditKind::Remove);
            return;
        }
        MoveCursor(Previous(cursor_, step), true);
    }
    DeleteSelection();
}

void EditBuffer::DeleteForward(TextStep step) {
    if (!HasSelection() && cursor_ < text_.size()) {
        if (step == TextStep::Character) {
            Replace(cursor_, Next(cursor_, step) - cursor_, {}, EditKind::Delete);
            return;
        }
        MoveCursor(Next(cursor_, step), true);
    }
    DeleteSelection();
}

// A word or the rest of the line is deleted as a selection of it, which undo selects again.
void EditBuffer::DeleteSelection() {
    Replace(SelectionStart(), SelectionEnd() - SelectionStart(), {}, EditKind::Selection);
}

void EditBuffer::MoveCursor(qsizetype position, bool keepAnchor) {
    const qsizetype to = std::clamp<qsizetype>(position, 0, text_.size());
    if (to != cursor_) {
        separated_ = true;
    }
    cursor_ = to;
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
}

void EditBuffer::Step(TextStep step, bool forward, bool keepAnchor) {
    if (HasSelection() && !keepAnchor && step == TextStep::Character) {
        // An arrow key collapses a selection to the side it points to.
        MoveCursor(forward ? SelectionEnd() : SelectionStart(), false);
        return;
    }
    MoveCursor(forward ? Next(cursor_, step) : Previous(cursor_, step), keepAnchor);
}

void EditBuffer::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    separated_ = true;
}

void EditBuffer::SelectWordAt(qsizetype position) {
    const qsizetype next = std::min(position + 1, text_.size());
    const qsizetype start = PreviousWord(text_, next);
    qsizetype end = NextWord(text_, start);
    while (end > std::max(position, start) && IsSpace(text_, end - 1)) {
        --end;
    }
    MoveCursor(start, false);
    MoveCursor(end, true);
}

qsizetype EditBuffer::Next(qsizetype from, TextStep step) const {
    if (from >= text_.size()) {
        return text_.size();
    }
    switch (step) {
    case TextStep::Character:
        return NextGrapheme(text_, from);
    case TextStep::Word:
        return NextWord(text_, from);
    case TextStep::Line:
        break;
    }
    return text_.size();
}

qsizetype EditBuffer::Previous(qsizetype from, TextStep step) const {
    if (from <= 0) {
        return 0;
    }
    switch (step) {
    case TextStep::Character:
        return PreviousGrapheme(text_, from);
    case TextStep::Word:
        return PreviousWord(text_, from);
    case TextStep::Line:
        break;
    }
    return 0;
}

bool EditBuffer::Undo() {
    if (!CanUndo()) {
        return false;
    }
    bool joined = true;
    while (joined && CanUndo()) {
        const Edit& edit = history_[history_.size() - 1 - undone_];
        Apply(edit.position, edit.inserted, edit.removed);
        cursor_ = edit.cursorBefore;
        anchor_ = edit.anchorBefore;
        joined = edit.joinsPrevious;
        ++undone_;
    }
    return true;
}

bool EditBuffer::Redo() {
    if (!CanRedo()) {
        return false;
    }
    do {
        --undone_;
        const Edit& edit = history_[history_.size() - 1 - undone_];
        Apply(edit.position, edit.removed, edit.inserted);
        cursor_ = anchor_ = edit.position + edit.inserted.size();
    } while (CanRedo() && history_[history_.size() - undone_].joinsPrevious);
    return true;
}

// Undo steps as in Qt 6.4's line edit: a run of typing, of deleting back or of deleting on is one
// step, and a change from one to another starts the next. An edit of a selection starts a
// step of its own, which what follows joins: typing after a selection is deleted, and more
// typing after typing over one.
bool EditBuffer::Joins(const Edit& previous, EditKind kind) {
    if (kind == EditKind::Selection) {
        return false;
    }
    if (previous.kind == EditKind::Selection) {
        return previous.inserted.isEmpty() || kind == EditKind::Insert;
    }
    return previous.kind == kind;
}

void EditBuffer::Replace(qsizetype position, qsizetype length, const QString& text, EditKind kind) {
    if (length == 0 && text.isEmpty()) {
        return;
    }
    history_.resize(history_.size() - undone_); // a new edit forgets what was undone
    undone_ = 0;
    const bool joins = !separated_ && !history_.empty() && Joins(history_.back(), kind);
    history_.push_back(
        {position, text_.mid(position, length), text, cursor_, anchor_, kind, joins});
    separated_ = false;
    Apply(position, history_.back().removed, text);
    cursor_ = anchor_ = position + text.size();
}

void EditBuffer::Apply(qsizetype position, const QString& removed, const QString& inserted) {
    text_.replace(position, removed.size(), inserted);
    ++revision_;
    changes_.push_back({position, removed, inserted});
}

} // namespace quendal::qt
