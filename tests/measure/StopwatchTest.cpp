// Start and Stop against a scripted clock: the order of the timing steps,
// the wrap-around subtraction, the end time counted on from the start time
// and the two text rules.

#include "measure/Stopwatch.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quendal {
namespace {

/** Hands out scripted readings and logs every call in order. */
class ScriptedTimer : public ITimerServices {
public:
    // One reading is taken from the front for each call, and front() on an empty deque is
    // undefined, so a test has to queue a tick and a clock time for every reading that Start and
    // Stop will make.
    std::deque<Tick> ticks;
    std::deque<TSystemTime> clock;
    // Tests pick entries by position. A start followed by a stop fills 0 to 8, with Label1 at 3,
    // Label2 at 6 and Label3 at 8, provided the log was empty before.
    std::vector<std::string> log;
    // Begin calls less end calls: 1 between a start and its stop, 0 once they balance.
    int periodsHeld = 0;
    std::uint32_t toleranceMs = 1;
    // Stays -1 until the tolerance is asked for, which keeps "not asked" apart from 0, "asked with
    // no period held".
    int periodsHeldWhenAsked = -1;

    void timeBeginPeriod(std::uint32_t period) override {
        log.push_back("begin " + std::to_string(period));
        ++periodsHeld;
    }
    void timeEndPeriod(std::uint32_t period) override {
        log.push_back("end " + std::to_string(period));
        --periodsHeld;
    }
    Tick timeGetTime() override {
        log.push_back("counter");
        const Tick tick = ticks.front();
        ticks.pop_front();
        return tick;
    }
    TSystemTime GetLocalTime() override {
        log.push_back("clock");
        const TSystemTime now = clock.front();
        clock.pop_front();
        return now;
    }
    // A question with no effect on the timers: not one of the logged steps.
    std::uint32_t WallClockToleranceMs() override {
        periodsHeldWhenAsked = periodsHeld;
        return toleranceMs;
    }
};

// Leaves the date fields unset. Cases whose outcome depends on the day use On instead.
TSystemTime At(std::uint16_t h, std::uint16_t m, std::uint16_t s, std::uint16_t ms) {
    TSystemTime time;
    time.wHour = h;
    time.wMinute = m;
    time.wSecond = s;
    time.wMilliseconds = ms;
    return time;
}

class StopwatchTest : public ::testing::Test {
protected:
    // FormatSettings is global and one test changes its separators, so it is reset on both sides
    // of each test to keep them from reaching the next.
    void SetUp() override { FormatSettings = DefaultFormatSettings; }
    void TearDown() override { FormatSettings = DefaultFormatSettings; }

    // Captions go into the same log as the timer calls, so one vector shows the order between the
    // two. The setter keeps this and the bare label pointer, so it must not outlive the fixture
    // and the label must outlive it, as a literal does.
    CaptionSetter Recorder(const char* label) {
        return [this, label](const std::u16string& text) {
            timer.log.push_back(std::string(label) + " " + ToUtf8(text));
        };
    }

    // The clock readings are one second apart whatever the ticks are, so count and clock agree
    // only when end - start is about 1000. The log is not cleared, so after a second call the
    // fixed positions still show the first measurement.
    void Measure(Tick start, Tick end) {
        timer.ticks = {start, end};
        timer.clock = {At(10, 51, 28, 350), At(10, 51, 29, 350)};
        StopwatchStart(timer, Recorder("Label1"));
        StopwatchStop(timer, Recorder("Label2"), Recorder("Label3"));
    }

    ScriptedTimer timer;
};

// Label3 comes after "end 1": the elapsed text is shown only once the timer period has been
// released.
TEST_F(StopwatchTest, StepsRunInOrderWithEachCounterReadFirst) {
    Measure(5000, 6000);
    const std::vector<std::string> expected = {"begin 1",
                                               "counter",
                                               "clock",
                                               "Label1 10:51:28.350",
                                               "counter",
                                               "clock",
                                               "Label2 10:51:29.350",
                                               "end 1",
                                               "Label3 1,000 msec"};
    EXPECT_EQ(timer.log, expected);
    EXPECT_EQ(timer.periodsHeld, 0);
}

// For 4294967000 to 704 the counter runs 296 up to 2^32 and 704 beyond it, which makes 1000. Equal
// ticks give 0, and an end one below the start gives the largest count, 4294967295.
TEST_F(StopwatchTest, ElapsedWrapsModulo2To32) {
    struct Case {
        Tick start, end;
        std::uint32_t elapsed;
    };
    const Case cases[] = {{4294967000u, 704u, 1000u},
                          {77u, 77u, 0u},
                          {1u, 0u, 4294967295u},
                          {0u, 4294967295u, 4294967295u}};
    for (const Case& c : cases) {
        Measure(c.start, c.end);
        EXPECT_EQ(StartTime, c.start);
        EXPECT_EQ(EndTime, c.end);
        EXPECT_EQ(ElapsedTime, c.elapsed);
    }
}

TSystemTime On(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t h,
               std::uint16_t m, std::uint16_t s, std::uint16_t ms) {
    // Filled by position, so this relies on TSystemTime declaring its fields in exactly this
    // order; a field inserted among them would shift the values.
    return {year, month, day, h, m, s, ms};
}

// The end text is start plus count when the clock at stop lies within the tolerance of that sum,
// limit included, and the clock's own time otherwise. From 10:51:28.350 a count of 1000 gives
// 29.350: with tolerance 2, a clock at 29.352 still yields 29.350, but 29.353 is shown as it
// stands.
TEST_F(StopwatchTest, EndTimeIsTheStartTimeMovedOnByTheElapsedCountWhileTheClockAgrees) {
    struct Case {
        const char* name;
        TSystemTime start;
        Tick startTick, endTick;
        TSystemTime clockAtStop;
        std::uint32_t toleranceMs;
        const char* endText;
    };
    const TSystemTime base = On(2024, 5, 17, 10, 51, 28, 350);
    // The cases around midnight, month, leap day and year ends need the date carried along:
    // 23:59:59.999 and 00:00:00.000 are 1 ms apart only when the day is compared too.
    const Case cases[] = {
        {"clock on the count", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 350), 1,
         "10:51:29.350"},
        {"clock 1 ms ahead", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 351), 1, "10:51:29.350"},
        {"clock 1 ms behind", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 349), 1,
         "10:51:29.350"},
        {"ahead by the tolerance", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 352), 2,
         "10:51:29.350"},
        {"ahead by 1 ms more", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 353), 2,
         "10:51:29.353"},
        {"behind by the tolerance", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 348), 2,
         "10:51:29.350"},
        {"behind by 1 ms more", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 347), 2,
         "10:51:29.347"},
        {"no tolerance", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 351), 0, "10:51:29.351"},
        {"a coarse tick's tolerance", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 367), 17,
         "10:51:29.350"},
        {"beyond a coarse tick's", base, 5000, 6000, On(2024, 5, 17, 10, 51, 29, 368), 17,
         "10:51:29.368"},
        {"clock set on an hour", base, 5000, 6000, On(2024, 5, 17, 11, 51, 29, 350), 1,
         "11:51:29.350"},
        {"clock set back an hour", base, 5000, 6000, On(2024, 5, 17, 9, 51, 29, 350), 1,
         "09:51:29.350"},
        {"clock set back by the interval", base, 5000, 6000, base, 1, "10:51:28.350"},
        {"across midnight", On(2024, 5, 17, 23, 59, 59, 500), 0, 1000,
         On(2024, 5, 18, 0, 0, 0, 501), 1, "00:00:00.500"},
        {"clock behind across midnight", On(2024, 5, 17, 23, 59, 59, 0), 0, 1000,
         On(2024, 5, 17, 23, 59, 59, 999), 1, "00:00:00.000"},
        {"clock ahead across midnight", On(2024, 5, 17, 23, 59, 58, 999), 0, 1000,
         On(2024, 5, 18, 0, 0, 0, 0), 1, "23:59:59.999"},
        {"into a leap day", On(2024, 2, 28, 23, 59, 59, 999), 0, 1, On(2024, 2, 29, 0, 0, 0, 1), 1,
         "00:00:00.000"},
        {"across a month's end", On(2024, 4, 30, 23, 59, 59, 999), 0, 1, On(2024, 5, 1, 0, 0, 0, 1),
         1, "00:00:00.000"},
        {"across a year's end", On(2024, 12, 31, 23, 59, 59, 990), 0, 20,
         On(2025, 1, 1, 0, 0, 0, 9), 1, "00:00:00.010"},
        {"counter wraps", base, 4294967000U, 704, On(2024, 5, 17, 10, 51, 29, 351), 1,
         "10:51:29.350"},
        // 2^32 + 10 ms by the clock: the counter's count is 10, the clock's text the clock's.
        {"longer than the counter's wrap", base, 0, 10, On(2024, 7, 6, 3, 54, 15, 656), 1,
         "03:54:15.656"},
    };
    for (const Case& c : cases) {
        // Without this, entry 6 would still be the first case's Label2 text.
        timer.log.clear();
        timer.ticks = {c.startTick, c.endTick};
        timer.clock = {c.start, c.clockAtStop};
        timer.toleranceMs = c.toleranceMs;
        StopwatchStart(timer, Recorder("Label1"));
        StopwatchStop(timer, Recorder("Label2"), Recorder("Label3"));
        EXPECT_EQ(timer.log[6], std::string("Label2 ") + c.endText) << c.name;
        EXPECT_EQ(ElapsedTime, static_cast<std::uint32_t>(c.endTick - c.startTick)) << c.name;
    }
}

TEST_F(StopwatchTest, ToleranceIsAskedWhileThePeriodIsHeld) {
    Measure(5000, 6000);
    // A 1 rules out both -1, never asked, and 0, asked after timeEndPeriod.
    EXPECT_EQ(timer.periodsHeldWhenAsked, 1);
}

// Start replaces StartTime alone. Until the next stop, EndTime and ElapsedTime belong to the
// earlier measurement (350 - 100 = 250), and the period stays held.
TEST_F(StopwatchTest, NewStartLeavesThePreviousElapsedTime) {
    Measure(100, 350);
    timer.ticks = {9000};
    timer.clock = {At(0, 0, 0, 0)};
    StopwatchStart(timer, Recorder("Label1"));
    EXPECT_EQ(StartTime, 9000u);
    EXPECT_EQ(EndTime, 350u);
    EXPECT_EQ(ElapsedTime, 250u);
    EXPECT_EQ(timer.periodsHeld, 1);
}

TEST_F(StopwatchTest, TextsUseTheSettingsInForceWhenBuilt) {
    timer.ticks = {0, 1234567};
    // 1234567 ms is 20 min 34.567 s, which takes 23:59:59.999 to 00:20:34.566. The count and the
    // clock thus give the same time of day, and the expected text holds whichever is used.
    timer.clock = {At(23, 59, 59, 999), At(0, 20, 34, 566)};
    StopwatchStart(timer, Recorder("Label1"));
    FormatSettings.TimeSeparator = u'.';
    FormatSettings.ThousandSeparator = u'.';
    StopwatchStop(timer, Recorder("Label2"), Recorder("Label3"));
    // Label1 was built before the separators changed and keeps its colons.
    EXPECT_EQ(timer.log[3], "Label1 23:59:59.999");
    EXPECT_EQ(timer.log[6], "Label2 00.20.34.566");
    EXPECT_EQ(timer.log[8], "Label3 1.234.567 msec");
}

// The separator stands only between hours, minutes and seconds; the dot before the milliseconds is
// fixed. A null separator is left out rather than written, so 7:05:03.009 becomes 070503.009, with
// the zero padding kept.
TEST(TimeOfDayText, SeparatorsAndFields) {
    struct Case {
        TSystemTime time;
        char16_t separator;
        const char16_t* expected;
    };
    const Case cases[] = {
        {At(10, 51, 28, 350), u':', u"10:51:28.350"},
        {At(10, 51, 28, 350), u'.', u"10.51.28.350"},
        {At(0, 0, 0, 0), u':', u"00:00:00.000"},
        {At(23, 59, 59, 999), u':', u"23:59:59.999"},
        {At(7, 5, 3, 9), u'\0', u"070503.009"},
        {At(7, 5, 3, 90), u'\u2236', u"07\u223605\u223603.090"},
    };
    for (const Case& c : cases) {
        TFormatSettings settings;
        settings.TimeSeparator = c.separator;
        EXPECT_EQ(ToUtf8(TimeOfDayText(c.time, settings)), ToUtf8(c.expected));
    }
}

// Groups are counted from the right with no leading separator, so 100000 gives 100,000, and a null
// separator turns grouping off.
TEST(ElapsedText, GroupsThousands) {
    struct Case {
        std::uint32_t ms;
        char16_t separator;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0, u',', u"0 msec"},
        {999, u',', u"999 msec"},
        {1000, u',', u"1,000 msec"},
        {1234567, u',', u"1,234,567 msec"},
        {4294967295u, u',', u"4,294,967,295 msec"},
        {1234567, u'.', u"1.234.567 msec"},
        {1234567, u'\0', u"1234567 msec"},
        {1234567, u'\u202F', u"1\u202F234\u202F567 msec"},
        {100000, u',', u"100,000 msec"},
    };
    for (const Case& c : cases) {
        // Local settings are passed in, so this test needs neither the global FormatSettings nor
        // the fixture that resets it.
        TFormatSettings settings;
        settings.ThousandSeparator = c.separator;
        EXPECT_EQ(ToUtf8(ElapsedText(c.ms, settings)), ToUtf8(c.expected));
    }
}

} // namespace
} // namespace quendal
