#pragma once
// Reads a running Quendal window from outside its process: the window's own
// state and every control in it, one JSON object each.

#include "platform/widgets/win32/WinApi.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quendal::inspect {

/** @brief Which top-level window to read. */
struct WindowQuery {
    std::wstring Caption = L"Quendal";     ///< the window's exact caption
    std::optional<std::wstring> ClassName; ///< its window class, when given
    std::optional<DWORD> ProcessId;        ///< the process owning it, when given
};

/** @brief The first top-level window that matches, shown ones first; nullptr when none. */
HWND FindWindowOf(const WindowQuery& query);

/** @brief The window's state, then one object per control, each with its control id (its
 *  parent's for the control it sits in, 0 for the window itself). The program gives its
 *  controls ids in creation order, so that they follow the layout table's rows. */
std::vector<nlohmann::json> Describe(HWND window);

} // namespace quendal::inspect
