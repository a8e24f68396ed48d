#pragma once
// What assistive technology reads and edits of the Qt backend's edit box.

namespace quendal::qt {

/** @brief Registers, once, the accessibility of the edit box with Qt. */
void InstallLineEditAccessibility();

} // namespace quendal::qt
