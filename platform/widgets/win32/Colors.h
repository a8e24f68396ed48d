#pragma once
// The layer's colours on Win32: the user's system colours, or fixed ones.

#include "platform/widgets/Types.h"
#include "platform/widgets/win32/WinApi.h"

namespace quendal::win32 {

/** @brief The colour a TColor stands for, as a COLORREF. */
COLORREF ColorRefOf(TColor color);

/** @brief The brush of a colour; the backend keeps it for the life of the process. */
HBRUSH BrushOf(TColor color);

} // namespace quendal::win32
