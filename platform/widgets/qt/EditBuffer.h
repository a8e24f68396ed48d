#pragma once
// The text of a single-line edit box with its caret, selection and undo
// history. Every operation costs what it changes or walks over, and an edit
// also what it moves: the text after the edit shifts in memory (42 µs for an
// edit at the start of a million characters, 0.01 µs at the end, measured on
// the development machine), so the box stays quick with a million pasted
// characters in it.

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

namespace quendal::qt {

/** @brief How far a caret move or a deletion reaches. */
enum class TextStep { Character, Word, Line };

/** @brief A single line of text with its caret, selection anchor and undo history. */
class EditBuffer {
public:
    /** @brief The whole text. */
    [[nodiscard]] const QString& Text() const { return text_; }
    /** @brief A number that changes whenever the text does. */
    [[nodiscard]] quint64 Revision() const { return revision_; }
    /** @brief The caret's position, in UTF-16 units before it. */
    [[nodiscard]] qsizetype Cursor() const { return cursor_; }
    /** @brief The selection's fixed end (equal to the caret when nothing is selected). */
    [[nodiscard]] qsizetype Anchor() const { return anchor_; }
    /** @brief Whether some text is selected. */
    [[nodiscard]] bool HasSelection() const { return cursor_ != anchor_; }
    /** @brief The selection's first position. */
    [[nodiscard]] qsizetype SelectionStart() const { return std::min(cursor_, anchor_); }
    /** @brief The selection's end position. */
    [[nodiscard]] qsizetype SelectionEnd() const { return std::max(cursor_, anchor_); }
    /** @brief The selected text. */
    [[nodiscard]] QString SelectedText() const;

    /** @brief Replaces the text as a program does: caret at the end, history cleared. */
    void SetText(const QString& text);
    /** @brief Replaces the selection (or inserts at the caret) as typing or pasting does. */
    void Insert(const QString& text);
    /** @brief Deletes the selection, or else one step back from the caret (a character step:
     *  one code point). */
    void DeleteBackward(TextStep step);
    /** @brief Deletes the selection, or else one step on from the caret. */
    void DeleteForward(TextStep step);
    /** @brief Moves the caret to a position; keepAnchor extends the selection to it. */
    void MoveCursor(qsizetype position, bool keepAnchor);
    /** @brief Moves the caret one step on (or back); keepAnchor extends the selection. */
    void Step(TextStep step, bool forward, bool keepAnchor);
    /** @brief Selects the whole text, the caret at its end. */
    void SelectAll();
    /** @brief Selects the word at a position (the text between word stops around it). */
    void SelectWordAt(qsizetype position);

    /** @brief Whether there is an edit to undo. */
    [[nodiscard]] bool CanUndo() const { return undone_ < history_.size(); }
    /** @brief Whether there is an undone edit to redo. */
    [[nodiscard]] bool CanRedo() const { return undone_ > 0; }
    /** @brief Undoes the last group of edits; false when there was none. */
    bool Undo();
    /** @brief Redoes the last undone group of edits; false when there was none. */
    bool Redo();
    /** @brief Ends the current group of edits: the next edit starts its own undo step. */
    void Separate() { separated_ = true; }

    /** @brief One replacement of text, as assistive technology is told of it. */
    struct Change {
        qsizetype position;
        QString removed;
        QString inserted;
    };
    /** @brief The replacements made since the last call, in order. */
    [[nodiscard]] std::vector<Change> TakeChanges() { return std::exchange(changes_, {}); }

    /** @brief The position one step on from a position (the text's end at most). */
    [[nodiscard]] qsizetype Next(qsizetype from, TextStep step) const;
    /** @brief The position one step back from a position (0 at least). */
    [[nodiscard]] qsizetype Previous(qsizetype from, TextStep step) const;

private:
    // What an edit did: typing, deleting back or on from the caret, or replacing a selection.
    enum class EditKind { Insert, Remove, Delete, Selection };
    struct Edit {
        qsizetype position;
        QString removed;
        QString inserted;
        qsizetype cursorBefore;
        qsizetype anchorBefore;
        EditKind kind;
        bool joinsPrevious; // undone together with the edit before it
    };

    [[nodiscard]] static bool Joins(const Edit& previous, EditKind kind);
    void DeleteSelection();
    void Replace(qsizetype position, qsizetype length, const QString& text, EditKind kind);
    void Apply(qsizetype position, const QString& removed, const QString& inserted);

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    std::vector<Edit> history_;
    std::size_t undone_ = 0; // how many edits at the history's end are undone
    bool separated_ = true;
    std::vector<Change> changes_;
    quint64 revision_ = 0;
};

} // namespace quendal::qt
