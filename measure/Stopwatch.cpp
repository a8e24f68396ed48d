/*
 * Times the span between a Start and a Stop and writes the results as label texts. Start leaves
 * its counter reading in StartTime, where Stop picks it up, so Start has to run first; the pair
 * also brackets the timer period request and its release. The elapsed value comes from the counter
 * alone, while the wall clock feeds the time-of-day texts.
 */
#include "measure/Stopwatch.h"

#include <array>

namespace quendal {

Tick StartTime = 0;
Tick EndTime = 0;
std::uint32_t ElapsedTime = 0;

namespace {

constexpr std::uint32_t TimerPeriodMs = 1;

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
    const TSystemTime now = timer.GetLocalTime();
    setStartText(TimeOfDayText(now, FormatSettings));
}

void StopwatchStop(ITimerServices& timer, const CaptionSetter& setEndText,
                   const CaptionSetter& setElapsedText) {
    // Read first, so that the clock call and the label update do not lengthen the measured span.
    EndTime = timer.timeGetTime();
    const TSystemTime now = timer.GetLocalTime();
    setEndText(TimeOfDayText(now, FormatSettings));
    // Stays right across one wrap of a 32-bit counter: 0xFFFFFFF0 to 0x10 gives 32.
    ElapsedTime = static_cast<std::uint32_t>(EndTime - StartTime);
    timer.timeEndPeriod(TimerPeriodMs);
    setElapsedText(ElapsedText(ElapsedTime, FormatSettings));
}

} // namespace quendal
