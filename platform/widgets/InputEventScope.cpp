#include "platform/widgets/InputEventScope.h"

#include "platform/widgets/InputTime.h"

namespace quendal {

InputEventScope::InputEventScope(std::optional<Tick> eventTime, Tick counterAtDispatch)
    : outer_(ReplaceDispatchedInputTime(UsableInputTime(eventTime, counterAtDispatch))) {}

InputEventScope::~InputEventScope() {
    ReplaceDispatchedInputTime(outer_);
}

} // namespace quendal
