#include "platform/widgets/win32/MultimediaTimer.h"

#include <string>
#include <system_error>

namespace quendal::win32 {

namespace {

constexpr char LibraryName[] = "winmm.dll";

[[noreturn]] void ThrowLastError() {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), LibraryName);
}

// By its full path: a library named without one would be looked for beside the program too.
std::wstring LibraryPath() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) { // the length it needs, terminator included
        folder.resize(length);
        length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length >= folder.size()) {
        ThrowLastError();
    }
    folder.resize(length);
    return folder + L"\\winmm.dll";
}

template <typename Function> Function Resolve(HMODULE module, const char* name) {
    const FARPROC address = GetProcAddress(module, name);
    if (address == nullptr) {
        ThrowLastError();
    }
    // Through the generic function type: FARPROC is one, of another signature.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Loaded for the life of the process, as a library the program imported would be.
MultimediaTimer Load() {
    const HMODULE module = LoadLibraryW(LibraryPath().c_str());
    if (module == nullptr) {
        ThrowLastError();
    }
    MultimediaTimer timer;
    timer.BeginPeriod = Resolve<decltype(timer.BeginPeriod)>(module, "timeBeginPeriod");
    timer.EndPeriod = Resolve<decltype(timer.EndPeriod)>(module, "timeEndPeriod");
    timer.GetTime = Resolve<decltype(timer.GetTime)>(module, "timeGetTime");
    return timer;
}

} // namespace

const MultimediaTimer& Multimedia() {
    static const MultimediaTimer timer = Load();
    return timer;
}

void PrepareMultimedia() noexcept {
    try {
        (void)Multimedia();
    } catch (...) {
        // The first Start says what went wrong, in the error box.
    }
}

} // namespace quendal::win32
