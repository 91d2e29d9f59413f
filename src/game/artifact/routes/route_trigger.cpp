/*
 * Turns bodies entering and leaving a volume into calls, by method name, on the object that holds
 * its manager. The physics callbacks go through NotePresence, which filters by layer and keeps
 * track of who is inside, and then through CallEntry or CallExit to Send. Read checks the
 * configured names as the fields come in, and Start looks up a manager where none was given. The
 * two concrete classes differ in their kind of manager, and AR_Trigger also lets others make the
 * calls by name.
 */
#include "game/artifact/routes/route_trigger.h"

#include "engine/core/layers.h"
#include "engine/physics/collision.h"
#include "game/artifact/routes/artifact_follow_manager.h"
#include "game/artifact/routes/artifact_runaway_manager.h"

namespace lodestone {
namespace {

template <class Manager>
void FillWithFirst(Handle<Manager>& manager) {
  if (manager) return;
  const auto all = Object::FindAllComponents<Manager>();
  if (!all.empty()) manager = all.front();
}

}  // namespace

LODESTONE_REGISTER(AF_Trigger);
LODESTONE_REGISTER(AR_Trigger);

// The body can stay out of the header because both classes that use it are in this file; a use
// from another file would not link.
template <class T>
void RouteTrigger::DescribeBase(Type<T>& type) {
  type.Field("OnTriggerMessage", &RouteTrigger::OnTriggerMessage);
  type.Field("OnExitMessage", &RouteTrigger::OnExitMessage);
  type.Field("TriggerParameter", &RouteTrigger::TriggerParameter);
  type.Field("ExitParameter", &RouteTrigger::ExitParameter);
  type.Field("TriggerOnce", &RouteTrigger::TriggerOnce);
  type.Field("ArtifactTrigger", &RouteTrigger::ArtifactTrigger);
  type.Field("PlayerTrigger", &RouteTrigger::PlayerTrigger);
  type.Field("debug", &RouteTrigger::debug);
}

void RouteTrigger::Read(const Node& node, Reader& reader) {
  type().ReadFields(InstanceOf(*this), node, reader);
  CheckCall(node, "OnTriggerMessage", OnTriggerMessage, TriggerParameter);
  CheckCall(node, "OnExitMessage", OnExitMessage, ExitParameter);
}

// Its object's other components are all there, with their methods, though not yet their fields.
void RouteTrigger::CheckCall(const Node& fields, std::string_view key, const std::string& message,
                             const std::string& parameter) const {
  // Without a manager in the data there is nothing to check against, since FindManager runs only
  // in Start.
  const Component* receiver = manager();
  if (message.empty() || !receiver) return;
  const Value argument = parameter;
  const std::span arguments(&argument, parameter.empty() ? 0 : 1);
  const auto answers = [&](const Component* component) {
    return component->type().FindMethod(message, arguments) != nullptr;
  };
  // Any component of the object may answer, because Send addresses the whole object and not the
  // manager alone.
  if (std::ranges::any_of(receiver->object().components(), answers)) return;
  const Node* written = fields.Find(key);
  (written ? *written : fields)
      .Fail(fmt::format("nothing on \"{}\" takes \"{}\" with {}", receiver->object().name(),
                        message, ArgumentKinds(arguments)));
}

void RouteTrigger::Awake() {
  artifactLayer = LayerNamed("Artifact");
  playerLayer = LayerNamed("Player");
}

void RouteTrigger::Start() {
  FindManager();
  // The flags are only raised here, so that an entry noted earlier is kept.
  if (!PlayerTrigger) playerTriggered = true;
  if (!ArtifactTrigger) artifactTriggered = true;
}

// A body that is still inside counts as out until its next enter callback.
void RouteTrigger::Rearm() {
  triggered = false;
  artifactTriggered = !ArtifactTrigger;
  playerTriggered = !PlayerTrigger;
}

void RouteTrigger::OnTriggerEnter(Collider& other) {
  if (NotePresence(other, true)) CallEntry();
}

void RouteTrigger::OnTriggerExit(Collider& other) {
  if (NotePresence(other, false)) CallExit();
}

void RouteTrigger::OnCollisionEnter(const Collision& hit) { OnTriggerEnter(hit.collider); }

void RouteTrigger::OnCollisionExit(const Collision& hit) { OnTriggerExit(hit.collider); }

bool RouteTrigger::NotePresence(const Collider& other, bool inside) {
  const int layer = other.object().layer();
  if (ArtifactTrigger && layer == artifactLayer) {
    artifactTriggered = inside;
  } else if (PlayerTrigger && layer == playerLayer) {
    playerTriggered = inside;
  } else {
    return false;
  }
  return true;
}

void RouteTrigger::CallEntry() {
  // With TriggerOnce and both kinds counting, the artifact's entry sends a call and leaves the
  // volume armed. If the player then enters while the artifact is inside, a second call goes out
  // and is the last.
  if (TriggerOnce && triggered) return;
  Send(OnTriggerMessage, TriggerParameter);
  if (artifactTriggered && playerTriggered) triggered = true;
}

void RouteTrigger::CallExit() {
  if (TriggerOnce || OnExitMessage.empty()) return;
  Send(OnExitMessage, ExitParameter);
  triggered = false;
}

void RouteTrigger::Send(const std::string& message, const std::string& parameter) const {
  const Component* receiver = manager();
  if (receiver) receiver->object().SendMessage(message, parameter.empty() ? Value() : parameter);
}

void AF_Trigger::Describe(Type<AF_Trigger>& type) {
  DescribeBase(type);
  type.Field("AF_Manager", &AF_Trigger::AF_Manager);
}

void AF_Trigger::FindManager() { FillWithFirst(AF_Manager); }

Component* AF_Trigger::manager() const { return AF_Manager; }

void AR_Trigger::Describe(Type<AR_Trigger>& type) {
  DescribeBase(type);
  type.Field("AR_Manager", &AR_Trigger::AR_Manager);
  type.Method("Trigger", &AR_Trigger::Trigger);
  type.Method("UnTrigger", &AR_Trigger::UnTrigger);
}

void AR_Trigger::FindManager() { FillWithFirst(AR_Manager); }

Component* AR_Trigger::manager() const { return AR_Manager; }

}  // namespace lodestone
