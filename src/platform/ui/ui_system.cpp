#include "platform/ui/ui_system.h"

namespace thumparo {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

void UiSystem::DispatchPointer() {}

}  // namespace thumparo
