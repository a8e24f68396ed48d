// The Calc operation and its two text routines on the x87 path and the
// software path, each beside the C library routine that does the nearest job:
// strtold for reading, snprintf for writing. The whole Calc runs once per
// class of input, and once cycling through all of them.

#include "measure/RateText.h"
#include "measure/Tempo.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if !QUENDAL_X87_LONG_DOUBLE
#error "the core benchmark compares the software path with the x87 path and needs an x87"
#endif

namespace {

using namespace quendal;

// The name becomes the last part of the benchmark's name; the text and the interval in
// milliseconds go to the Calc unchanged.
struct CalcInput {
    const char* name;
    const char16_t* text;
    std::uint32_t elapsedMs;
};

// One input of each class the Calc meets; the last one ends in an error.
const CalcInput calcInputs[] = {
    {"short_integer", u"8", 4000}, {"long_fraction", u"7.30000000000000000000012345678", 3650},
    {"exponent", u"1.5e12", 7},    {"huge_rate", u"3.4028235e38", 1000},
    {"error", u"8 beats", 4000},
};

// The texts differ in how much work they need. The last has more than 19 significant digits, so
// BeatLexemeValue leaves its integer shortcut and goes on in T. For 1e-4999, ApplyScale splits
// 4999 into 7 + 12 * 32 + 9 * 512 and divides three times, the last step underflowing to zero.
const char16_t* const beatTexts[] = {u"8",
                                     u"7.3",
                                     u"  16  ",
                                     u"-0.5",
                                     u"3.4028235e38",
                                     u"1e-4999",
                                     u"0.000012345",
                                     u"7.30000000000000000000012345678"};
// The same texts in the same order as beatTexts, as char for strtold; a change to one list belongs
// in both, or the two cycles no longer read equal input.
const char* const beatTextsAscii[] = {"8",
                                      "7.3",
                                      "  16  ",
                                      "-0.5",
                                      "3.4028235e38",
                                      "1e-4999",
                                      "0.000012345",
                                      "7.30000000000000000000012345678"};
const long double rateValues[] = {
    119.99L, 0.5L, 12857143085348571.4L, 3600.0L, 6.00000012024526E21L, -0.05L};

// The catch sits inside the loop, so an input that ends in an error is timed with its throw and
// catch, and the next iteration still runs.
template <class T> void CalcOne(benchmark::State& state, const CalcInput& input) {
    const TFormatSettings settings;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(CalcRateTextIn<T>(input.text, input.elapsedMs, settings));
        } catch (const Exception& error) {
            benchmark::DoNotOptimize(error.Message.size());
        }
    }
}

// Each iteration takes the next input, so the reported time is a mean over the five classes, with
// the throwing one making up a fifth of the calls.
template <class T> void CalcCycle(benchmark::State& state) {
    const TFormatSettings settings;
    std::size_t i = 0;
    for (auto _ : state) {
        const CalcInput& input = calcInputs[i];
        try {
            benchmark::DoNotOptimize(CalcRateTextIn<T>(input.text, input.elapsedMs, settings));
        } catch (const Exception& error) {
            benchmark::DoNotOptimize(error.Message.size());
        }
        i = (i + 1) % std::size(calcInputs);
    }
}

template <class T> void ReadCycle(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadBeatTextIn<T>(beatTexts[i], u'.'));
        i = (i + 1) % std::size(beatTexts);
    }
}

// No locale is set here, so strtold expects the '.' that ReadCycle passes explicitly. It also
// stops at the trailing spaces of "  16  " without checking them.
void StrtoldCycle(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(beatTextsAscii[i], nullptr));
        i = (i + 1) % std::size(beatTextsAscii);
    }
}

// The rates as bits, so the software path can take them too.
template <class T> std::vector<T> Rates() {
    std::vector<T> rates;
    for (const long double rate : rateValues) {
        // Going through the bits avoids any rounding, so both paths format identical values.
        rates.push_back(ExtendedTraits<T>::FromBits(ExtendedTraits<long double>::Bits(rate)));
    }
    return rates;
}

// The rates are converted before the loop and stay out of the timing; taking the bits of each rate
// is inside it.
template <class T> void RateTextCycle(benchmark::State& state) {
    const std::vector<T> rates = Rates<T>();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RateTextOfBits(ExtendedTraits<T>::Bits(rates[i]), u'.'));
        i = (i + 1) % rates.size();
    }
}

void SnprintfCycle(benchmark::State& state) {
    std::size_t i = 0;
    char buffer[80];
    for (auto _ : state) {
        // The longest output is that of 6.00000012024526E21: 22 digits, the point and two decimals
        // make 25 characters, well within the buffer.
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2Lf", rateValues[i]));
        benchmark::DoNotOptimize(std::string(buffer));
        i = (i + 1) % std::size(rateValues);
    }
}

template <class T> void RegisterPath(const std::string& path) {
    for (const CalcInput& input : calcInputs) {
        // The lambda runs only later, from RunSpecifiedBenchmarks; holding a reference is sound
        // because calcInputs lasts as long as the program.
        benchmark::RegisterBenchmark(
            ("Calc/" + path + "/" + input.name).c_str(),
            [&input](benchmark::State& state) { CalcOne<T>(state, input); });
    }
    benchmark::RegisterBenchmark(("Calc/" + path + "/all_classes").c_str(), CalcCycle<T>);
    benchmark::RegisterBenchmark(("ReadBeatText/" + path).c_str(), ReadCycle<T>);
    benchmark::RegisterBenchmark(("RateText/" + path).c_str(), RateTextCycle<T>);
}

} // namespace

int main(int argc, char** argv) {
    // Registration has to precede RunSpecifiedBenchmarks, which runs only what is registered by
    // then.
    RegisterPath<long double>("x87");
    RegisterPath<SoftExtended>("software");
    benchmark::RegisterBenchmark("Baseline/strtold", StrtoldCycle);
    benchmark::RegisterBenchmark("Baseline/snprintf_2Lf", SnprintfCycle);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
