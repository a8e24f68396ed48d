// Ten thousand measurements through the real handlers: the period requests
// stay balanced and the process does not grow.

#include "MainFormFixture.h"
#include "tests/support/ProcessMemory.h"

using namespace quendal;
using namespace quendal::test;

namespace {

// Each cycle under Wine costs some 20 ms of X round trips: the Win32 run keeps the soak's
// shape at a tenth of the count; the Linux run does the full ten thousand.
#ifdef _WIN32
constexpr int Measurements = 1000;
#else
constexpr int Measurements = 10000;
#endif
constexpr int WarmUp = 200;

class MainFormSoakTest : public MainFormFixture {
protected:
    void Cycles(int count) {
        for (int i = 0; i < count; ++i) {
            Key(vk::Escape);
            timer.Advance(4000);
            Key(vk::Escape);
            Click(*form->bCalc);
        }
    }
};

TEST_F(MainFormSoakTest, ManyMeasurements) {
    form->Edit1->SetText(u"8");
    Cycles(WarmUp); // caches, glyphs, allocator pools
    const std::int64_t before = ResidentBytes();
    Cycles(Measurements);
    const std::int64_t grown = ResidentBytes() - before;
    EXPECT_EQ(timer.begun, WarmUp + Measurements);
    EXPECT_EQ(timer.ended, WarmUp + Measurements);
    EXPECT_EQ(form->Label10->Caption(), u"119.99");
    EXPECT_TRUE(boxes.empty());
    constexpr std::int64_t Bound = 2LL * 1024 * 1024;
    EXPECT_LT(grown, Bound) << "grew by " << grown << " bytes";
}

} // namespace
