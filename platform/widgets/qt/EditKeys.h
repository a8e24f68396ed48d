#pragma once
// The edit box's keys: what each editing key does, and which keys the box keeps from the
// window's shortcuts, from one table. Private to the backend.

#include "platform/widgets/qt/EditBuffer.h"

class QKeyEvent;

namespace quendal::qt {

/** @brief Where pasted text comes from. */
enum class PasteSource { Clipboard, PrimarySelection };

/** @brief What an editing key asks of the box. */
struct EditCommand {
    enum class Kind {
        None, ///< not an editing key: it belongs to the window
        Step, ///< moves the caret (step, forward, select)
        SelectAll,
        Copy,
        Undo,
        Redo,
        Cut,
        Paste,          ///< from source
        DeleteBackward, ///< the selection, or one step back (step)
        DeleteForward,  ///< the selection, or one step on (step)
        CutToEnd,       ///< deletes to the text's end, copying what it deletes
        CutAll,         ///< deletes the whole text, copying it
        Type,           ///< inserts the key's text
    };
    Kind kind = Kind::None;
    TextStep step = TextStep::Character;
    bool forward = false; ///< in the text's order; a right-to-left paragraph reverses it
    bool select = false;
    PasteSource source = PasteSource::Clipboard;
};

/** @brief What a key does in the box, as in Qt 6.4's line edit. */
[[nodiscard]] EditCommand CommandFor(const QKeyEvent& event);

/** @brief Whether the box keeps a key from the window's shortcuts (its answer to a
 *  ShortcutOverride), as Qt 6.4's line edit keeps it. */
[[nodiscard]] bool KeptFromShortcuts(const QKeyEvent& event);

} // namespace quendal::qt
