#include "measure/Stopwatch.h"

#include "platform/runtime/CalendarTime.h"

#include <array>
#include <optional>

namespace quendal {

Tick StartTime = 0;
Tick EndTime = 0;
std::uint32_t ElapsedTime = 0;

namespace {

constexpr std::uint32_t TimerPeriodMs = 1;

// The wall clock as the last Start read it: the end time of day is counted on from it.
std::optional<TSystemTime> startReading;

// The end reading shown: the start reading moved on by the counter's interval, so that end less
// start is the elapsed count, while the clock read now lies within the timer's tolerance of it
// (the two clocks are cut to the ms apart); the clock as read when it lies further: it was set.
TSystemTime EndReading(const TSystemTime& now, std::uint32_t elapsedMs, std::uint32_t toleranceMs) {
    if (!startReading) {
        return now;
    }
    const std::int64_t counted = CalendarMilliseconds(*startReading) + elapsedMs;
    const std::int64_t offBy = CalendarMilliseconds(now) - counted;
    const auto tolerance = static_cast<std::int64_t>(toleranceMs);
    return offBy >= -tolerance && offBy <= tolerance ? CalendarTimeAt(counted) : now;
}

void AppendTwoDigits(std::u16string& text, unsigned value) {
    text.push_back(static_cast<char16_t>(u'0' + value / 10 % 10));
    text.push_back(static_cast<char16_t>(u'0' + value % 10));
}

} // namespace

std::u16string TimeOfDayText(const TSystemTime& reading, const TFormatSettings& settings) {
    std::u16string text;
    text.reserve(12);
    AppendTwoDigits(text, reading.wHour);
    AppendSeparator(text, settings.TimeSeparator);
    AppendTwoDigits(text, reading.wMinute);
    AppendSeparator(text, settings.TimeSeparator);
    AppendTwoDigits(text, reading.wSecond);
    // The full stop before the milliseconds is a literal, not the decimal separator.
    text.push_back(u'.');
    text.push_back(static_cast<char16_t>(u'0' + reading.wMilliseconds / 100 % 10));
    AppendTwoDigits(text, reading.wMilliseconds % 100u);
    return text;
}

std::u16string ElapsedText(std::uint32_t milliseconds, const TFormatSettings& settings) {
    std::array<char16_t, 10> digits{};
    std::size_t count = 0;
    // Runs at least once, so 0 still gives one digit.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + milliseconds % 10);
        milliseconds /= 10;
    } while (milliseconds != 0);

    std::u16string text;
    text.reserve(count + count / 3 + 5);
    for (std::size_t i = count; i-- > 0;) {
        text.push_back(digits[i]);
        // i is the number of digits still to come: 1234567 gets a separator at i = 6 and i = 3,
        // none after the last digit.
        if (i != 0 && i % 3 == 0) {
            AppendSeparator(text, settings.ThousandSeparator);
        }
    }
    text.append(u" msec");
    return text;
}

void StopwatchStart(ITimerServices& timer, const CaptionSetter& setStartText) {
    timer.timeBeginPeriod(TimerPeriodMs);
    StartTime = timer.timeGetTime();
    startReading = timer.GetLocalTime();
    setStartText(TimeOfDayText(*startReading, FormatSettings));
}

void StopwatchStop(ITimerServices& timer, const CaptionSetter& setEndText,
                   const CaptionSetter& setElapsedText) {
    EndTime = timer.timeGetTime();
    const TSystemTime now = timer.GetLocalTime();
    const auto elapsed = static_cast<std::uint32_t>(EndTime - StartTime);
    // Asked while the period request is still held: the tolerance depends on it.
    const TSystemTime end = EndReading(now, elapsed, timer.WallClockToleranceMs());
    setEndText(TimeOfDayText(end, FormatSettings));
    ElapsedTime = elapsed;
    timer.timeEndPeriod(TimerPeriodMs);
    setElapsedText(ElapsedText(ElapsedTime, FormatSettings));
}

} // namespace quendal
