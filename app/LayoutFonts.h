#pragma once
// The files of the main window's face, for a system that lacks it.

namespace quendal {

/** @brief Makes the main window's face available where the system has no face of its name,
 *  from the files the package depends on. Needs the application object. */
void AddLayoutFonts();

} // namespace quendal
