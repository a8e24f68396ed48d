#pragma once
// The desktop entry the package installs (its file is <id>.desktop), which
// names the program's icon for docks.

namespace quendal {

/** @brief The desktop entry's id, as the build names it. */
inline constexpr char DesktopEntryId[] = QUENDAL_APP_ID;

} // namespace quendal
