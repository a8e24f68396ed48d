#include "platform/runtime/Fpu.h"
#include "platform/widgets/win32/Fonts.h"
#include "tests/widgets/win32/TestWindow.h"

#include <gtest/gtest.h>

namespace quendal::win32 {
namespace {

// The convention is set once at start-up and must survive what the system does on the GUI
// thread afterwards: making, painting and destroying windows and measuring text.
TEST(Win32FpuConvention, HoldsAcrossWindowCreationPaintingAndFonts) {
    SetFpuConvention();
    {
        const testing::TestWindow window;
        (void)RedrawWindow(window.Handle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const FontHandle font = MakeFont(u"Tahoma", 16, true, TFontQuality::fqClearTypeNatural);
        EXPECT_GT(TextExtent(font.get(), u"Input Beat !").Width, 0);
        testing::PumpPendingMessages();
    }
    testing::PumpPendingMessages();
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
    EXPECT_FALSE(FpuErrorFlagsPending());
}

} // namespace
} // namespace quendal::win32
