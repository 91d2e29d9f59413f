/*
 * Passes a component's requests on to the world, which refreshes and destroys components, and to
 * its scheduler, which runs routines and timed calls. Methods called by name are looked up in the
 * component's type information.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace lodestone {

void Component::SetEnabled(bool enabled) {
  OnSetEnabled(enabled);
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before `Awake` only the flag is stored.
  if (awoken_) World::Get().Refresh(*this);
}

RoutineId Component::StartRoutine(std::string_view name, Routine routine) {
  return World::Get().scheduler().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
  // An empty name is ignored here because the scheduler takes it to mean every routine, as
  // `StopAllRoutines` uses it.
  if (!name.empty()) World::Get().scheduler().Stop(*this, name);
}

void Component::StopAllRoutines() { World::Get().scheduler().Stop(*this, {}); }

void Component::CallEvery(std::string_view method, float firstDelay, float interval) {
  // Looked up now, so a wrong name is reported at once and not when the call falls due.
  if (const MethodInfo* found = type_->FindMethod(method)) {
    World::Get().scheduler().AddCall(*this, *found, firstDelay, interval);
  } else {
    ReportFault(fmt::format("there is no method \"{}\" to call", method));
  }
}

void Component::CancelCalls(std::string_view method) {
  World::Get().scheduler().CancelCalls(*this, method);
}

bool Component::IsCallPending(std::string_view method) const {
  return World::Get().scheduler().HasCall(*this, method);
}

std::optional<Value> Component::Call(std::string_view method, std::span<const Value> arguments) {
  const MethodInfo* found = type_->FindMethod(method, arguments);
  if (!found) return std::nullopt;
  // Starts as an empty `Value`, so a call cut short by a `MissingReference` still returns one.
  // `nullopt` means only that no method matched.
  std::optional<Value> result = Value();
  Guarded([&] { result = found->Call(InstanceOf(*this), arguments); });
  return result;
}

void Component::ReportFault(std::string_view message) {
  if (faulted_) return;
  faulted_ = true;
  Log::Error("{} on \"{}\" in {}: {}", type_->name, object_->path(), object_->scene().name(),
             message);
}

void Destroy(Component* component, float delay) {
  if (component) World::Get().DestroyLater(*component, delay);
}

void DestroyImmediate(Component* component) {
  if (component) World::Get().DestroyNow(*component);
}

}  // namespace lodestone
