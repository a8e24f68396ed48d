#pragma once
// The desktop session manager's connection (XSMP over ICE), which Qt opens
// when the session names one: its loss must not end the program.

namespace quendal::qt {

/** @brief From now on a session manager that goes away (killed, crashed) leaves the program
 *  running without one, where the ICE library's default would end the process; a logout
 *  still closes it, as Qt handles the manager's requests. Set before Qt connects. */
void OutliveTheSessionManager() noexcept;

} // namespace quendal::qt
