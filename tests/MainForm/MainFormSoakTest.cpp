// Ten thousand measurements through the real handlers: the period requests
// stay balanced and the process does not grow.

#include "MainFormFixture.h"
#include "tests/support/ProcessMemory.h"

using namespace quendal;
using namespace quendal::test;

namespace {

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

TEST_F(MainFormSoakTest, TenThousandMeasurements) {
    form->Edit1->SetText(u"8");
    Cycles(200); // warm-up: caches, glyphs, allocator pools
    const std::int64_t before = ResidentBytes();
    Cycles(10000);
    const std::int64_t grown = ResidentBytes() - before;
    EXPECT_EQ(timer.begun, 10200);
    EXPECT_EQ(timer.ended, 10200);
    EXPECT_EQ(form->Label10->Caption(), u"119.99");
    EXPECT_TRUE(boxes.empty());
    constexpr std::int64_t Bound = 2LL * 1024 * 1024;
    EXPECT_LT(grown, Bound) << "grew by " << grown << " bytes";
}

} // namespace
