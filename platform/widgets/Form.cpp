// The toolkit-free part of the form: its controls, the Tab cycle, dialog
// navigation, key preview and the close rule. Whatever touches the native
// window is in the backend's Form.cpp.

#include "platform/widgets/Form.h"

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dispatch.h"

#include <algorithm>
#include <iterator>

namespace quendal {

namespace {

bool IsTab(std::uint16_t key, TShiftState shift) {
    return key == vk::Tab && !shift.Contains(TShiftFlag::ssCtrl) &&
           !shift.Contains(TShiftFlag::ssAlt);
}

bool IsPlainEnter(std::uint16_t key, TShiftState shift) {
    return key == vk::Return && !shift.Contains(TShiftFlag::ssShift) &&
           !shift.Contains(TShiftFlag::ssCtrl) && !shift.Contains(TShiftFlag::ssAlt);
}

int ArrowDirection(std::uint16_t key) {
    switch (key) {
    case vk::Right:
    case vk::Down:
        return 1;
    case vk::Left:
    case vk::Up:
        return -1;
    default:
        return 0;
    }
}

// Siblings by TabOrder (stable, so creation order breaks ties), each container followed
// by its own children.
void AppendTabCycle(const TControl* parent, const std::vector<TControl*>& all,
                    std::vector<TControl*>& cycle) {
    std::vector<TControl*> siblings;
    std::copy_if(all.begin(), all.end(), std::back_inserter(siblings),
                 [parent](const TControl* c) { return c->Parent() == parent; });
    std::stable_sort(siblings.begin(), siblings.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    for (TControl* control : siblings) {
        cycle.push_back(control);
        AppendTabCycle(control, all, cycle);
    }
}

} // namespace

TForm::~TForm() {
    // Children first, so that no control outlives the native window it sits in.
    while (!controls_.empty()) {
        controls_.pop_back();
    }
    if (TApplication* application = TApplication::Current()) {
        application->FormDestroyed(this);
    }
}

std::vector<TControl*> TForm::Controls() const {
    std::vector<TControl*> controls;
    controls.reserve(controls_.size());
    for (const auto& control : controls_) {
        controls.push_back(control.get());
    }
    return controls;
}

TControl* TForm::FindControl(std::string_view name) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [name](const auto& c) { return c->Name() == name; });
    return found == controls_.end() ? nullptr : found->get();
}

void TForm::ThrowMissingControl(const char* name) {
    // The same failure as a form whose stored description lacks a part.
    throw Exception(FormatMessage(MessageText(MessageId::ResourceNotFound), FromUtf8(name)));
}

std::vector<TControl*> TForm::TabCycle() const {
    std::vector<TControl*> cycle;
    AppendTabCycle(nullptr, Controls(), cycle);
    return cycle;
}

TControl* TForm::ActiveControl() const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [](const auto& c) { return c->Focused(); });
    return found == controls_.end() ? nullptr : found->get();
}

void TForm::SelectNext(bool forward) {
    Step(ActiveControl(), forward);
}

void TForm::Step(const TControl* from, bool forward) {
    const auto cycle = TabCycle();
    if (cycle.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(cycle.size());
    const auto at = std::find(cycle.begin(), cycle.end(), from) - cycle.begin();
    // From the form itself (at == count) forward starts at the first control, backward at
    // the last one.
    std::ptrdiff_t index = at == count ? (forward ? -1 : count) : at;
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((index + (forward ? 1 : -1)) % count + count) % count;
        TControl* candidate = cycle[static_cast<std::size_t>(index)];
        if (candidate->CanTakeFocus()) {
            candidate->SetFocus(TFocusReason::Keyboard);
            return;
        }
    }
}

void TForm::FocusFirstOnActivation() {
    const TControl* last = ActiveControl();
    if (last == nullptr || !last->Enabled() || !last->Showing()) {
        Step(nullptr, true);
    }
}

bool TForm::DispatchKeyDown(std::uint16_t key, TShiftState shift) {
    return HandleDialogKey(key, shift) || PreviewKey(key, shift);
}

bool TForm::HandleDialogKey(std::uint16_t key, TShiftState shift) {
    if (IsTab(key, shift)) {
        SelectNext(!shift.Contains(TShiftFlag::ssShift));
        return true;
    }
    auto* button = dynamic_cast<TButton*>(ActiveControl());
    if (button == nullptr) {
        return false;
    }
    if (const int direction = ArrowDirection(key); direction != 0) {
        Step(button, direction > 0);
        return true;
    }
    if (IsPlainEnter(key, shift)) {
        GuardedCall(button, [button] { button->Click(); });
        return true;
    }
    return false;
}

bool TForm::PreviewKey(std::uint16_t key, TShiftState shift) {
    if (!KeyPreview || !OnKeyDown) {
        return false;
    }
    std::uint16_t virtualKey = key;
    GuardedCall(this, [&] { OnKeyDown(this, virtualKey, shift); });
    // A handler that clears the key keeps it from the focused control.
    return virtualKey == 0 && key != 0;
}

void TForm::AfterConstruction() {
    if (created_) {
        return;
    }
    created_ = true;
    if (OnCreate) {
        GuardedCall(this, [this] { OnCreate(this); });
    }
}

void TForm::Closed() {
    if (TApplication* application = TApplication::Current();
        application != nullptr && application->MainForm() == this) {
        application->Terminate();
    }
}

} // namespace quendal
