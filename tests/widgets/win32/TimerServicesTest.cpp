/*
 * Checks SystemTimerServices against the Windows calls for the same clocks, and its bookkeeping of
 * timer period requests. The clock tests take a system reading before and after the one under
 * test, which must lie between them, so they need no fixed tolerance.
 */
#include "platform/widgets/TimerServices.h"

#include "platform/widgets/win32/WinApi.h"
#include "tests/support/LayerAccess.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// Joins the two halves into one 64-bit count of 100-nanosecond steps, so that times compare as
// plain numbers across any change of hour, day or year.
std::uint64_t FileTimeOf(const SYSTEMTIME& time) {
    FILETIME file{};
    EXPECT_NE(SystemTimeToFileTime(&time, &file), FALSE);
    return (static_cast<std::uint64_t>(file.dwHighDateTime) << 32U) | file.dwLowDateTime;
}

// The day of the week stays zero, as SystemTimeToFileTime ignores it.
SYSTEMTIME AsSystemTime(const TSystemTime& reading) {
    SYSTEMTIME time{};
    time.wYear = reading.wYear;
    time.wMonth = reading.wMonth;
    time.wDay = reading.wDay;
    time.wHour = reading.wHour;
    time.wMinute = reading.wMinute;
    time.wSecond = reading.wSecond;
    time.wMilliseconds = reading.wMilliseconds;
    return time;
}

TEST(Win32TimerServices, ReadsTheMultimediaCounter) {
    SystemTimerServices timer;
    const DWORD before = ::timeGetTime();
    // Should the counter wrap, with before at 0xFFFFFFFE, reading at 1 and after at 3, the
    // differences are 3 and 5 and the check still holds.
    const Tick reading = timer.timeGetTime();
    const DWORD after = ::timeGetTime();
    // Differences modulo 2^32, so a wrap between the readings changes nothing.
    EXPECT_LE(static_cast<Tick>(reading - before), static_cast<Tick>(after - before));
}

TEST(Win32TimerServices, ReadsTheLocalTimeOfDay) {
    SystemTimerServices timer;
    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    const TSystemTime reading = timer.GetLocalTime();
    SYSTEMTIME after{};
    ::GetLocalTime(&after);
    const std::uint64_t at = FileTimeOf(AsSystemTime(reading));
    EXPECT_LE(FileTimeOf(before), at);
    EXPECT_LE(at, FileTimeOf(after));
}

TEST(Win32TimerServices, BalancesPeriodRequests) {
    SystemTimerServices timer;
    timer.timeBeginPeriod(1);
    timer.timeBeginPeriod(1);
    // Two requests for the same period count separately, so each needs its own end.
    EXPECT_EQ(test::OutstandingPeriodRequests(timer), 2);
    timer.timeEndPeriod(1);
    timer.timeEndPeriod(1);
    timer.timeEndPeriod(1); // one too many: the system ignores it, and so does the count
    EXPECT_EQ(test::OutstandingPeriodRequests(timer), 0);
}

TEST(Win32TimerServices, ARefusedPeriodLeavesTheToleranceOfTheSystemTick) {
    SystemTimerServices timer;
    timer.timeBeginPeriod(0); // below every timer's finest period: refused
    // The refused request must not narrow the tolerance.
    EXPECT_EQ(timer.WallClockToleranceMs(), 17U);
    timer.timeEndPeriod(0);
}

} // namespace
} // namespace quendal
