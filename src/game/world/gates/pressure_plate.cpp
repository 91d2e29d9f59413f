/*
 * Turns contacts into press and release, and passes each on to a state machine, a target object,
 * an animation and a sound. PlayerTrigger decides which contacts count: those of objects, or those
 * of the player. Both kinds end in plateTriggered, which does nothing while the plate's other half
 * is pressed, so that the two halves do not both send a message for one press. Start fills in the
 * references that content left empty.
 */
#include "game/world/gates/pressure_plate.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/collision.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

// Sent as messages to the target, where they have to match the method names that the gates
// register. They also choose the state machine's event.
constexpr std::string_view kPress = "Trigger";
constexpr std::string_view kRelease = "UnTrigger";
/// Where in the clip a release from rest begins, in seconds.
constexpr float kPressedTime = 1;

}  // namespace

LODESTONE_REGISTER(PressurePlate);

void PressurePlate::Describe(Type<PressurePlate>& type) {
  type.Field("debug", &PressurePlate::debug);
  type.Field("TriggerObject", &PressurePlate::TriggerObject);
  type.Field("Animation", &PressurePlate::Animation);
  type.Field("FSM", &PressurePlate::FSM);
  type.Field("OnPressEvent", &PressurePlate::OnPressEvent);
  type.Field("OnReleaseEvent", &PressurePlate::OnReleaseEvent);
  type.Field("platePressed", &PressurePlate::platePressed);
  type.Field("myAudioSrc", &PressurePlate::myAudioSrc);
  type.Field("PushPlateInSnd", &PressurePlate::PushPlateInSnd);
  type.Field("PushPlateOutSnd", &PressurePlate::PushPlateOutSnd);
  type.Field("otherPressurePlateComponent", &PressurePlate::otherPressurePlateComponent);
  type.Method("PlatePressed", &PressurePlate::PlatePressed);
  type.Method("PlayerTrigger", &PressurePlate::PlayerTrigger);
  type.Method("pressAnim", &PressurePlate::pressAnim);
  type.Method("plateTriggered", &PressurePlate::plateTriggered);
  type.Method("checkIfOtherPlateIsTriggered", &PressurePlate::checkIfOtherPlateIsTriggered);
  type.Method("sendMessageToTriggerObject", &PressurePlate::sendMessageToTriggerObject);
  type.Method("SendEvent", &PressurePlate::SendEvent);
  type.Method("playPressAnimation", &PressurePlate::playPressAnimation);
  type.Method("playPushPlateInSound", &PressurePlate::playPushPlateInSound);
  type.Method("playPushPlateOutSound", &PressurePlate::playPushPlateOutSound);
}

void PressurePlate::Start() {
  // The class name is qualified because the field Animation hides it inside this class.
  if (!Animation) Animation = GetComponent<lodestone::Animation>();
  if (!FSM) FSM = object().GetComponentInParent<StateMachine>();
  if (!myAudioSrc) myAudioSrc = GetComponent<GvrAudioSource>();
  if (myAudioSrc) audioSrcVolume = myAudioSrc->volume();
  if (!otherPressurePlateComponent) otherPressurePlateComponent = FindOtherHalf();
}

PressurePlate* PressurePlate::FindOtherHalf() const {
  // The search starts at the parent so that it reaches siblings. A plate without a parent searches
  // only its own object and what is below it.
  const Object& top = object().parent() ? *object().parent() : object();
  for (PressurePlate* plate : top.GetComponentsInChildren<PressurePlate>()) {
    // The search finds this plate too, so it is passed over. With more than two plates the first
    // other one is taken.
    if (plate != this) return plate;
  }
  return nullptr;
}

void PressurePlate::ObjectContact(const Collision& collision, bool begins) {
  // Contacts with objects on the ignore-raycast layer do not count, neither to press nor to
  // release.
  if (!PlayerTrigger() && collision.collider.object().layer() != kIgnoreRaycastLayer) {
    plateTriggered(begins);
  }
}

void PressurePlate::PlayerContact(const Collider& other, bool begins) {
  if (PlayerTrigger() && other.object().HasTag("Player")) plateTriggered(begins);
}

void PressurePlate::plateTriggered(bool triggered) {
  // This comes before everything else, so an ignored contact leaves platePressed unchanged as
  // well.
  if (checkIfOtherPlateIsTriggered()) return;
  sendMessageToTriggerObject(triggered ? kPress : kRelease);
  playPressAnimation(!triggered);
  triggered ? playPushPlateInSound() : playPushPlateOutSound();
  // Written last: while the message is being sent, platePressed still has its earlier value.
  platePressed = triggered;
}

bool PressurePlate::checkIfOtherPlateIsTriggered() const {
  // A plate without another half is never held back.
  return otherPressurePlateComponent && otherPressurePlateComponent->PlatePressed();
}

void PressurePlate::sendMessageToTriggerObject(std::string_view message) {
  // The state machine hears of the change before the target object does. A message other than
  // these two raises no event but still reaches the target.
  if (message == kPress) SendEvent(OnPressEvent);
  if (message == kRelease) SendEvent(OnReleaseEvent);
  if (TriggerObject) TriggerObject->object().SendMessage(message);
}

void PressurePlate::SendEvent(std::string_view name) {
  if (FSM) FSM->SendEvent(name);
}

std::string_view PressurePlate::pressAnim() const {
  if (Animation && Animation->clip) return Animation->clip->name();
  // The fallback lets State look the clip up by name when the animation has no default clip.
  return "pressurePlate_Press";
}

void PressurePlate::playPressAnimation(bool reverse) {
  AnimationState* state = Animation ? Animation->State(pressAnim()) : nullptr;
  if (!state) return;
  state->speed = reverse ? -1 : 1;
  // From rest, a press starts at 0 and a release at 1 second, running backwards. A plate let go
  // 0.4 seconds into its press keeps that time and turns back from there, without a jump.
  if (!Animation->isPlaying()) state->time = reverse ? kPressedTime : 0;
  Animation->Play(pressAnim());
}

void PressurePlate::playPushPlateInSound() { PlaySound(PushPlateInSnd); }
void PressurePlate::playPushPlateOutSound() { PlaySound(PushPlateOutSnd); }

void PressurePlate::PlaySound(AudioClip* clip) {
  // Looked up again for a sound that comes before Start, or for a source that was added after it.
  // Such a source plays at the audioSrcVolume already held, for only Start reads the volume.
  if (!myAudioSrc) myAudioSrc = GetComponent<GvrAudioSource>();
  SoundManager::PlayClip(myAudioSrc, clip, audioSrcVolume);
}

}  // namespace lodestone
