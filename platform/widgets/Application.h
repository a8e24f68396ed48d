#pragma once
// The application object: start-up, the main form, the message loop, the
// error display and shutdown. One per process, reached through Application.
// The toolkit's own application object is a peer, NativeApplication, that the
// backend defines (Backend.h lists what a backend provides).

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Types.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quendal {

class NativeApplication;
namespace test {
struct LayerAccess;
} // namespace test

/** @brief Destroys the application's peer. Backend: Application.cpp. */
struct NativeApplicationDeleter {
    void operator()(NativeApplication* native) const noexcept;
};

/** @brief Show commands a process can be started with; every other value shows normally. */
namespace showcommand {
inline constexpr int Normal = 1;
inline constexpr int Maximized = 3;
inline constexpr int MinimizedNoActivate = 7;
} // namespace showcommand

/** @brief The show state for a start-up show command: 3 maximised, 7 minimised, else normal. */
TShowState ShowStateForCommand(int showCommand);

/** @brief What an error box shows. */
struct ErrorBoxRequest {
    std::u16string Caption;
    std::u16string Text;
    TForm* Owner = nullptr; ///< the active form, or nullptr
    /** @brief The application's icon resource (TApplication::SetIcon), for a system whose
     *  box shows the program's icon; Windows' message box shows none. */
    std::string Icon;
};

/** @brief Shows the system's error box: error icon, one OK button, modal, owned by Owner; the
 *  focus returns to where it was afterwards. Where the system can show no box (no display, the
 *  toolkit not running), the message goes to the standard error stream instead (on Windows
 *  also to the debugger's output). Backend: ErrorBox.cpp. */
void ShowErrorBoxModal(const ErrorBoxRequest& request);

/** @brief Tells the user "caption: message" (with the box's full stop) allocating nothing: the
 *  last way to say anything. On Windows in the system's box where one can be shown (it waits
 *  for OK), else as ShowErrorBoxModal does without a box. Backend: ErrorBox.cpp. */
void ReportWithoutAllocating(std::u16string_view caption, std::u16string_view message) noexcept;

/** @brief The one way out of a start-up that cannot go on, for the error being caught (or the
 *  one given): the last-resort box, captioned "アプリケーションエラー", or its message where
 *  ShowErrorBoxModal can show no box; then the process ends with exit code 1. */
[[noreturn]] void FailStartup() noexcept;
/** @brief The same for an error that is not being caught. */
[[noreturn]] void FailStartup(const Exception& error) noexcept;

/** @brief Runs a step of start-up before the main form exists; an error it raises ends
 *  start-up through FailStartup. */
template <std::invocable Step> void StartupStep(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (...) {
        FailStartup();
    }
}

/** @brief The process's application object. */
class TApplication {
public:
    /** @brief Start-up: the toolkit (unless a test made it already), floating-point convention,
     *  title, start-up show command and format settings. Backend: Application.cpp. */
    TApplication();
    /** @brief Destroys every form, then shuts the toolkit down. Backend: Application.cpp. */
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /** @brief The application object if it has been created, else nullptr. */
    static TApplication* Current();

    /** @brief Prepares the application; nothing is left to do after start-up. */
    void Initialize();

    /** @brief Creates a form; the first one becomes the main form. OnCreate runs before it is
     *  shown. If construction fails the last-resort box is shown and the process exits with 1. */
    template <class T, class... Args> void CreateForm(T*& reference, Args&&... args) {
        try {
            auto form = std::make_unique<T>(std::forward<Args>(args)...);
            reference = form.get();
            Adopt(std::move(form));
        } catch (...) {
            reference = nullptr;
            FailConstruction();
        }
    }

    /** @brief Shows the main form by the start-up show command and runs the message loop until
     *  Terminate; then destroys every form. */
    void Run();
    /** @brief Ends the message loop (or keeps it from starting). */
    void Terminate();
    /** @brief True once Terminate has been called. */
    [[nodiscard]] bool Terminated() const { return terminated_; }
    /** @brief Destroys every form created by CreateForm and forgets the main form. */
    void ReleaseForms();

    /** @brief Handles the exception being caught: drops EAbort, otherwise OnException or
     *  ShowException; memory running out is shown as "メモリが不足しています", with the reserve
     *  kept for the display given back first. Where the display itself fails, the message is
     *  told as ReportWithoutAllocating tells it and the process ends with exit code 1. Must be
     *  called inside a catch block. */
    void HandleException(TObject* Sender) noexcept;
    /** @brief Shows the error box for an error, owned by the active form. */
    void ShowException(const Exception& error);

    /** @brief Names the application's own icon among the program's icon resources, as
     *  TForm::SetIcon names a window's; the error boxes show it. */
    void SetIcon(std::string_view resourceName) { icon_ = resourceName; }
    /** @brief Names the desktop entry the program's windows belong to, for a system that ties
     *  windows to one (Qt: their Wayland app id, so that docks show the entry's icon; Windows
     *  has none). Given before the first window is shown. Backend: Application.cpp. */
    void SetDesktopEntry(std::string_view desktopId);

    /** @brief The title, derived once from the executable's file name. */
    [[nodiscard]] const std::u16string& Title() const { return title_; }
    /** @brief The first form created, or nullptr. */
    [[nodiscard]] TForm* MainForm() const { return mainForm_; }
    /** @brief The form whose window is active, or nullptr. Backend: Application.cpp. */
    [[nodiscard]] TForm* ActiveForm() const;
    /** @brief Notes that a form is gone. */
    void FormDestroyed(const TForm* form);

    /** @brief Sets the show command Run uses; start-up reads the process's own. */
    void SetStartupShowCommand(int showCommand) { showCommand_ = showCommand; }
    /** @brief The show command Run uses. */
    [[nodiscard]] int StartupShowCommand() const { return showCommand_; }

    /** @brief Fills the format settings again from the user's locale. */
    void UpdateFormatSettings();

    /** @brief When true, the main form carries the taskbar button itself. */
    bool MainFormOnTaskBar = false;
    /** @brief Replaces the error box for every error when assigned. */
    std::function<void(TObject* Sender, const Exception& error)> OnException;

    /** @brief The application's peer (see NativeApplication). */
    [[nodiscard]] NativeApplication& Native() const { return *native_; }

private:
    friend struct test::LayerAccess;    // the tests' error box presenter
    friend void FailStartup() noexcept; // gives back the reserve when memory ran out
    static void SetCurrent(TApplication* application);
    static std::unique_ptr<char[]> ReserveForDisplay() noexcept;
    void Adopt(std::unique_ptr<TForm> form);
    [[noreturn]] void FailConstruction() noexcept;
    void GiveBackReserveIfOutOfMemory() noexcept;
    void Display(TObject* Sender, const Exception& error);
    void DisplayOutOfMemory(TObject* Sender) noexcept;
    [[noreturn]] void EndWithErrorUnshown() const noexcept;
    void Present(const ErrorBoxRequest& request);
    void ShowMainForm();
    // Backend: Application.cpp. The toolkit's message loop and its teardown.
    void RunMessageLoop();
    void QuitMessageLoop();
    void ShutDown();

    /** @brief Memory kept untouched for showing that memory has run out. */
    std::unique_ptr<char[]> displayReserve_ = ReserveForDisplay();
    std::unique_ptr<NativeApplication, NativeApplicationDeleter> native_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::u16string title_;
    std::string icon_;
    std::function<void(const ErrorBoxRequest&)> presenter_; ///< a test's, else the system's box
    int showCommand_ = showcommand::Normal;
    bool terminated_ = false;
    bool running_ = false;
};

/** @brief Reaches the one application object, creating it on first use. */
class TApplicationHandle {
public:
    /** @brief The application object. */
    TApplication* operator->() const;
    /** @brief The application object. */
    TApplication& operator*() const;
};

/** @brief The process's application object. */
extern const TApplicationHandle Application;

} // namespace quendal
