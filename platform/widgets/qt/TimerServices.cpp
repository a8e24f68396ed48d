#include "platform/widgets/TimerServices.h"

#include <ctime>

namespace quendal {

void SystemTimerServices::timeBeginPeriod(std::uint32_t /*periodMs*/) {
    // Linux timers already have sub-millisecond resolution: there is nothing to ask the
    // kernel for, but the request is tracked so that its balance can be checked.
    ++outstanding_;
}

void SystemTimerServices::timeEndPeriod(std::uint32_t /*periodMs*/) {
    if (outstanding_ > 0) {
        --outstanding_;
    }
}

Tick SystemTimerServices::timeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
    return static_cast<Tick>(ms); // wraps modulo 2^32 like the counter it stands for
}

TSystemTime SystemTimerServices::GetLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    TSystemTime reading;
    reading.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
    reading.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
    reading.wDay = static_cast<std::uint16_t>(local.tm_mday);
    reading.wHour = static_cast<std::uint16_t>(local.tm_hour);
    reading.wMinute = static_cast<std::uint16_t>(local.tm_min);
    // A leap second (tm_sec 60) is shown as the last second of the minute.
    reading.wSecond = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    reading.wMilliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
    return reading;
}

SystemTimerServices& SystemTimer() {
    static SystemTimerServices timer;
    return timer;
}

} // namespace quendal
