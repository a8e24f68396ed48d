#pragma once
// The one way the Win32 backend includes the system headers: wide-character
// API, no min/max macros, and none of the headers' macros that would rename
// our own functions.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif

// <mmsystem.h> needs the types of <windows.h> first.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

// <windows.h> maps FormatMessage to FormatMessageW, which would rename the runtime's own
// quendal::FormatMessage in every file that sees both.
#undef FormatMessage
