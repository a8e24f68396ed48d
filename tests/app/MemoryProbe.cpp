// The Windows program's main routine with memory made to run out on purpose:
// the probe's own operator new refuses the n-th allocation of the main
// routine (or of a Calc press) and every one after it, until a block of a
// megabyte or more is given back, as the error display's reserve is when
// memory runs out. Wine reserves address space for itself, so no limit set
// from outside would fail our allocations one by one.
//
//   quendal_memory_probe count         runs start-up and one Calc, prints how many
//                                      allocations each made ("start|n", "calc|n")
//   quendal_memory_probe start N       start-up runs out at its N-th allocation
//   quendal_memory_probe calc N        Calc (on a beat text that is no number) runs out
//                                      at its N-th allocation
//
// Every message box the probe shows is answered at once (BoxAnswerer: printed as
// "box|caption|text", OK pressed). Once start-up is done (and Calc pressed) the window
// is closed, so the probe ends with exit code 0 unless the program ended itself. Nothing here
// allocates while memory is made to run out: output goes through WriteFile from the stack.

#include "MainForm/MainForm.h"
#include "app/DesktopEntry.h"
#include "app/LayoutFonts.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Native.h"
#include "tests/support/win32/BoxAnswerer.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace {

// ---- the allocations ------------------------------------------------------------------------

struct Plan {
    bool counting = false;
    std::size_t made = 0;         ///< allocations since counting began
    std::size_t failFrom = 0;     ///< the first one to refuse, 0 for none
    bool givenBack = false;       ///< a large block came back: memory is there again
    std::array<void*, 8> large{}; ///< blocks of a megabyte or more, to notice their return
};

Plan plan;
constexpr std::size_t LargeBlock = std::size_t{1} << 20U;

void StartCounting(std::size_t failFrom) {
    plan.made = 0;
    plan.failFrom = failFrom;
    plan.givenBack = false;
    plan.counting = true;
}

void* Allocate(std::size_t size) noexcept {
    if (plan.counting) {
        ++plan.made;
        if (plan.failFrom != 0 && plan.made >= plan.failFrom && !plan.givenBack) {
            return nullptr;
        }
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && size >= LargeBlock) {
        for (void*& slot : plan.large) {
            if (slot == nullptr) {
                slot = block;
                break;
            }
        }
    }
    return block;
}

void Release(void* block) noexcept {
    for (void*& slot : plan.large) {
        if (block != nullptr && slot == block) {
            slot = nullptr;
            plan.givenBack = true;
        }
    }
    std::free(block);
}

// ---- output without allocating ------------------------------------------------------------

void Print(std::string_view text) {
    DWORD written = 0;
    (void)WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                    &written, nullptr);
}

void PrintCount(std::string_view name, std::size_t count) {
    std::array<char, 32> digits{};
    std::size_t at = digits.size();
    do {
        digits[--at] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count != 0);
    Print(name);
    Print("|");
    Print(std::string_view(digits.data() + at, digits.size() - at));
    Print("\n");
}

// ---- the scenario ----------------------------------------------------------------------------

enum class Mode { Count, Start, Calc };

Mode mode = Mode::Count;
std::size_t failAt = 0;

HWND WindowOf(quendal::TControl& control) {
    return control.Native().Window;
}

// A press of the button as the mouse makes it, through the form's own message handling.
void Press(quendal::TButton& button) {
    (void)SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
}

// Runs once the main window is up and takes input: a measurement, then Calc on a text that is
// no number. (A box runs a loop of its own, where the timer fires too, and disables the window.)
void CALLBACK AfterStartUp(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
    using quendal::Form1;
    if (Form1 == nullptr || IsWindowVisible(Form1->Native().Window()) == FALSE ||
        IsWindowEnabled(Form1->Native().Window()) == FALSE) {
        return;
    }
    (void)KillTimer(nullptr, id);
    if (mode == Mode::Count) {
        PrintCount("start", plan.made);
    }
    plan.counting = false;
    Press(*Form1->bStart);
    Press(*Form1->bStop);
    (void)SetWindowTextW(WindowOf(*Form1->Edit1), L"x");
    if (mode != Mode::Start) {
        StartCounting(mode == Mode::Calc ? failAt : 0);
    }
    Press(*Form1->bCalc);
    if (mode == Mode::Count) {
        PrintCount("calc", plan.made);
    }
    plan.counting = false;
    (void)PostMessageW(Form1->Native().Window(), WM_CLOSE, 0, 0);
}

} // namespace

void* operator new(std::size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return Allocate(size);
}

void operator delete(void* block) noexcept {
    Release(block);
}

void operator delete[](void* block) noexcept {
    Release(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    Release(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept {
    Release(block);
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "start") == 0) {
        mode = Mode::Start;
    } else if (argc > 1 && std::strcmp(argv[1], "calc") == 0) {
        mode = Mode::Calc;
    }
    failAt = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0;
    quendal::test::AnswerEveryMessageBox();
    (void)SetTimer(nullptr, 0, 10, &AfterStartUp);
    StartCounting(mode == Mode::Start ? failAt : 0);

    // The main routine's sequence, as app/main.cpp has it.
    using quendal::Application;
    Application->Initialize();
    Application->SetIcon("mainicon");
    Application->SetDesktopEntry(quendal::DesktopEntryId);
    quendal::AddLayoutFonts();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(quendal::Form1);
    Application->Run();
}
