#pragma once
// How the process was asked to show its first window.

namespace quendal::win32 {

/** @brief The show command of the process's start-up information; SW_SHOWNORMAL (1) when
 *  the starter gave none. */
int StartupShowCommand();

} // namespace quendal::win32
