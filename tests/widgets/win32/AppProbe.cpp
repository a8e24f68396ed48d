// A small program on the window layer for the Win32 application tests: one
// form with one button, run as the real program runs its main window.
//
//   win32_app_probe            runs until the window closes (or the session ends)
//   win32_app_probe fail       the form cannot be built: last-resort box, exit code 1
//   win32_app_probe raise      OnCreate raises an error: the error box, then runs

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Application.h"

#include <cstring>

namespace {

using namespace quendal;

class ProbeForm final : public TForm {
public:
    explicit ProbeForm(const char* mode) {
        if (std::strcmp(mode, "fail") == 0) {
            throw Exception(FormatMessage(MessageText(MessageId::ResourceNotFound), u"TProbeForm"));
        }
        SetCaption(u"Quendal probe");
        SetClientSize(240, 120);
        auto& end = CreateControl<TButton>("bEnd");
        end.SetCaption(u"End");
        end.SetBounds(80, 40, 73, 33);
        end.OnClick = [this](TObject*) { Close(); };
        if (std::strcmp(mode, "raise") == 0) {
            OnCreate = [](TObject*) { throw EConvertError(u"'x' は浮動小数点数ではありません"); };
        }
    }
};

ProbeForm* probe = nullptr;

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(probe, mode);
    Application->Run();
}
