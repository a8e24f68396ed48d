#pragma once
// Qt's start-up made to end in the program's own way out: Qt does not survive
// memory running out while it starts (it crashes in its image code, or waits
// for a thread it could not make), so the memory it will take is made sure of
// first; and Qt's fatal message (no display, no platform plugin) ends the
// program with a message and exit code 1 instead of aborting it.

namespace quendal::qt {

/** @brief Before the Qt application is made: ends start-up (FailStartup, "メモリが不足しています")
 *  unless the process could still map what Qt's start-up takes. */
void EnsureMemoryForQt() noexcept;

/** @brief After the Qt application is made: the same for the rest of start-up, until the main
 *  window is shown with its icon. */
void EnsureMemoryForWindows() noexcept;

/** @brief Qt's start-up begins: from now on Qt's fatal messages end the program through the
 *  layer's way out, while Qt starts with "ディスプレイに接続できません", later with Qt's own
 *  text. Every other message goes where it went before. */
void BeginQtStartup() noexcept;

/** @brief Qt's start-up is over: Qt is up, with memory enough for the windows. */
void EndQtStartup() noexcept;

/** @brief True between the two: Qt may have no display yet, and a box must not be asked of it. */
[[nodiscard]] bool QtStartingUp() noexcept;

} // namespace quendal::qt
