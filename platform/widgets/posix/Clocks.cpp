#include "platform/widgets/posix/Clocks.h"

#include <ctime>

namespace quendal::posix {

namespace {

constexpr long NanosecondsPerMillisecond = 1000000;

// The wall clock as it read ageMs ago.
timespec WallClockBefore(std::uint32_t ageMs) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= static_cast<time_t>(ageMs / 1000U);
    now.tv_nsec -= static_cast<long>(ageMs % 1000U) * NanosecondsPerMillisecond;
    if (now.tv_nsec < 0) {
        now.tv_nsec += 1000 * NanosecondsPerMillisecond;
        --now.tv_sec;
    }
    return now;
}

} // namespace

Tick MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
    return static_cast<Tick>(ms); // wraps modulo 2^32 like the counter it stands for
}

TSystemTime LocalTimeBefore(Tick ageMs) {
    const timespec now = WallClockBefore(ageMs);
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
    reading.wMilliseconds = static_cast<std::uint16_t>(now.tv_nsec / NanosecondsPerMillisecond);
    return reading;
}

} // namespace quendal::posix
