#include "app/LayoutFonts.h"

#include "MainForm/MainFormLayout.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Fonts.h"

namespace quendal {

void AddLayoutFonts() {
    // Debian's fonts-wine installs a metric-compatible Tahoma outside fontconfig's path; its
    // bold file has the bold advances but the regular outlines. Windows has Tahoma itself. A
    // step of start-up: an error here (memory running out) ends it as any other does.
    StartupStep([] {
        AddFontFiles({std::u16string(Form1Settings().FontName), "/usr/share/wine/fonts/tahoma.ttf",
                      "/usr/share/wine/fonts/tahomabd.ttf", true});
    });
}

} // namespace quendal
