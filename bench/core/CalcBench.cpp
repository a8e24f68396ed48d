// The Calc operation and its two text routines, each beside the C library
// routine that does the nearest job: strtold for reading, snprintf for writing.

#include "measure/Tempo.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using quendal::TFormatSettings;

// Typical and harder inputs; each benchmark cycles through all of them.
const char16_t* const beatTexts[] = {u"8", u"7.3", u"  16  ", u"-0.5", u"3.4028235e38", u"1e-4999"};
const char* const beatTextsAscii[] = {"8", "7.3", "  16  ", "-0.5", "3.4028235e38", "1e-4999"};
const long double rates[] = {119.99L, 0.5L, 12857143085348571.4L, 3600.0L, 6.00000012024526E21L,
                             -0.05L};
constexpr std::size_t Count = std::size(rates);

void BM_CalcRateText(benchmark::State& state) {
    const TFormatSettings settings;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quendal::CalcRateText(beatTexts[i], 4000, settings));
        i = (i + 1) % (Count - 2); // the two last texts end in errors
    }
}
BENCHMARK(BM_CalcRateText);

void BM_ReadBeatText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quendal::ReadBeatText(beatTexts[i], u'.'));
        i = (i + 1) % Count;
    }
}
BENCHMARK(BM_ReadBeatText);

void BM_Baseline_strtold(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(beatTextsAscii[i], nullptr));
        i = (i + 1) % Count;
    }
}
BENCHMARK(BM_Baseline_strtold);

void BM_RateText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quendal::RateText(rates[i], u'.'));
        i = (i + 1) % Count;
    }
}
BENCHMARK(BM_RateText);

void BM_Baseline_snprintf_2Lf(benchmark::State& state) {
    std::size_t i = 0;
    char buffer[80];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2Lf", rates[i]));
        benchmark::DoNotOptimize(std::string(buffer));
        i = (i + 1) % Count;
    }
}
BENCHMARK(BM_Baseline_snprintf_2Lf);

} // namespace

BENCHMARK_MAIN();
