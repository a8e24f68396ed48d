#pragma once
// The multimedia timer's functions, from winmm.dll loaded when first needed
// rather than when the program starts: under Wine the library brings its sound
// mapper and COM (msacm32, ole32, combase, rpcrt4) with it, and the window
// would wait for all five.

#include "platform/widgets/win32/WinApi.h"

namespace quendal::win32 {

/** @brief winmm.dll's timer functions. */
struct MultimediaTimer {
    decltype(&::timeBeginPeriod) BeginPeriod = nullptr;
    decltype(&::timeEndPeriod) EndPeriod = nullptr;
    decltype(&::timeGetTime) GetTime = nullptr;
};

/** @brief The functions, the library loaded from the system folder on the first call; throws
 *  std::system_error with the system's error when it cannot be (and tries again next time). */
const MultimediaTimer& Multimedia();

/** @brief Loads the library ahead of its first use, where nothing waits for it; a failure
 *  is left to that use to report. */
void PrepareMultimedia() noexcept;

} // namespace quendal::win32
