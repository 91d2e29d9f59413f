/*
 * Turns a scene object into a self-contained record and writes such a record back onto an object.
 * Construction captures the pose, a list of flags, animation state, path distance and whatever the
 * checkpoint components add; `Restore` applies the same groups. The flags carry no labels, so both
 * directions depend on `FlaggedComponents` giving the same components in the same order. The uid
 * that leads a record back to its object is hashed from names, so renaming an object or a hashed
 * ancestor breaks the link to older saves.
 */
#include "game/framework/saves/game_object_data.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_trigger.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/component_with_late_awake.h"
#include "game/framework/string_hash.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

/// In `componentsEnabled`: the active flag at the front, and a legacy animation's two at the back.
constexpr size_t kObjectFlags = 1;
constexpr size_t kAnimationFlags = 2;

// Unsigned, because `CalcHashCode` multiplies these hashes and relies on the product wrapping
// round.
uint32_t NameHashOf(const Object& object) {
  return static_cast<uint32_t>(StringHash(object.name()));
}

template <class... Kinds>
bool IsAnyOf(const Component& component) {
  return (dynamic_cast<const Kinds*>(&component) || ...);
}

/// A spatial source adds one when it wakes. Counted, it would keep a save from fitting an object
/// that has not woken yet.
bool IsHiddenSource(const Component& component) {
  return std::ranges::any_of(component.object().GetComponents<GvrAudioSource>(),
                             [&](auto* spatial) { return spatial->engineSource() == &component; });
}

/// The components whose enabled flags are saved, in the order of their entries.
std::vector<Component*> FlaggedComponents(const Object& object) {
  std::vector<Component*> flagged;
  for (Collider* collider : object.GetComponents<Collider>()) flagged.push_back(collider);
  if (auto* renderer = object.GetComponent<MeshRenderer>()) flagged.push_back(renderer);
  // Behaviours are found by exclusion, so a new kind of component is counted unless it is listed
  // here. Changing either list changes the number of flags, and older records then restore the
  // pose only.
  for (Component* component : object.components()) {
    const bool isBehaviour = !IsAnyOf<Collider, Renderer, Rigidbody, ParticleSystem>(*component);
    const bool exempt = IsAnyOf<EventTrigger, GvrAudioSource>(*component) ||
                        (IsAnyOf<AudioSource>(*component) && IsHiddenSource(*component));
    if (isBehaviour && !exempt) flagged.push_back(component);
  }
  return flagged;
}

/// A component saved as disabled while it waited for its wake-up would be switched off for good.
bool EnabledFlag(const Component& component) {
  const auto* deferred = dynamic_cast<const ComponentWithLateAwake*>(&component);
  return deferred ? deferred->EnabledOnceAwake() : component.enabled();
}

void CapturePose(GameObjectData& data, const Object& object) {
  if (const Object* parent = object.parent()) {
    data.parented = true;
    data.ParentName = parent->name();
    // The parent's pose is kept in world space beside the object's local one, so that
    // `RestorePose` can still work out where the object stood if it has lost its parent by then.
    data.parentPos.Set(parent->position());
    data.parentRot.Set(parent->rotation());
  }
  data.localPosition.Set(object.localPosition());
  data.localRotation.Set(object.localRotation());
  data.scale.Set(object.localScale());
}

void RestorePose(const GameObjectData& data, Object& object) {
  Vec3 position = data.localPosition.Init();
  Quat rotation = data.localRotation.Init();
  // An object saved without a parent has a local pose that is also its world pose, so it must be
  // detached before that pose is applied.
  if (object.parent() && !data.parented) {
    // The player, saved ashore and restored from aboard a boat, must still outlive the scene.
    const PlayerController* player = PlayerController::Instance;
    object.SetParent(nullptr);
    if (player && player->object().IsWithin(object)) object.MakePersistent();
  } else if (!object.parent() && data.parented) {
    // The parent is gone, so the saved local pose is turned into a world pose. With an unrotated
    // parent at (10, 0, 0) and a local position of (1, 2, 0), the object lands at (11, 2, 0).
    position = data.parentRot.Init() * position + data.parentPos.Init();
    rotation = data.parentRot.Init() * rotation;
  }
  object.SetLocalPosition(position);
  object.SetLocalRotation(rotation);
  object.SetLocalScale(data.scale.Init());
}

void CaptureAnimation(GameObjectData& data, Animation& animation) {
  data.componentsEnabled.push_back(animation.enabled());
  data.componentsEnabled.push_back(animation.isPlaying());
  // Only the first state is recorded. Without states the name stays empty and the time 0.
  if (animation.states().empty()) return;
  data.animationName = animation.states().front().name();
  data.animationTime = animation.states().front().time;
}

void RestoreAnimation(const GameObjectData& data, Animation& animation) {
  // The two flags are read from the back, at size - 2 and size - 1. That is in range only because
  // `Restore` has already checked the size.
  const bool enabled = data.componentsEnabled[data.componentsEnabled.size() - kAnimationFlags];
  const bool playing = data.componentsEnabled.back();
  animation.SetEnabled(false);
  animation.SetEnabled(enabled);
  if (!playing) animation.Stop();
  AnimationState* state = animation.State(data.animationName);
  if (!enabled || !playing || !state) return;
  animation.Play(data.animationName);
  state->time = data.animationTime;
}

void CaptureAnimator(GameObjectData& data, const Animator& animator) {
  using enum AnimatorParameter::Kind;
  // This replaces a time set by `CaptureAnimation`, so the constructor must capture the animator
  // second for its time to win.
  data.animationTime = animator.normalizedTime();
  data.animStateHash = animator.stateHash();
  if (animator.parameters().empty()) return;
  std::vector<AnimatorStateValue>& values = data.animatorStateParams.emplace();
  for (const AnimatorParameter& parameter : animator.parameters()) {
    // An entry is added whatever the parameter's kind, which keeps entry i matched to parameter i.
    AnimatorStateValue& value = values.emplace_back();
    if (parameter.kind == kFloat) value.fval = animator.GetFloat(parameter.hash);
    if (parameter.kind == kInt) value.ival = animator.GetInt(parameter.hash);
    if (parameter.kind == kBool) value.bval = animator.GetBool(parameter.hash);
  }
}

void RestoreAnimator(const GameObjectData& data, Animator& animator) {
  using enum AnimatorParameter::Kind;
  // Parameters are matched by position, not by name or hash, and only as far as both lists reach:
  // five saved values and three current parameters restore three.
  const size_t saved = data.animatorStateParams ? data.animatorStateParams->size() : 0;
  for (size_t i = 0; i < std::min(saved, animator.parameters().size()); ++i) {
    const AnimatorParameter& parameter = animator.parameters()[i];
    const AnimatorStateValue& value = (*data.animatorStateParams)[i];
    if (parameter.kind == kFloat) animator.SetFloat(parameter.hash, value.fval);
    if (parameter.kind == kInt) animator.SetInt(parameter.hash, value.ival);
    if (parameter.kind == kBool) animator.SetBool(parameter.hash, value.bval);
  }
  animator.Play(data.animStateHash, data.animationTime);
}

}  // namespace

// Mixes names into a wrapping 32-bit hash: the object's own hash to the fourth power, XORed with
// the square of each ancestor's hash, which is complemented at every other level starting with the
// parent. Own hash 3 gives 81; a parent of 5 becomes ~5, that is -6, whose square 36 makes it 117;
// a grandparent of 2 adds 4 and makes it 113. The complement lets a parent and a grandparent swap
// names without the same result.
int32_t GameObjectData::CalcHashCode(const Object& object) {
  uint32_t hash = NameHashOf(object);
  hash *= hash;
  hash *= hash;

  const PlayerController* player = PlayerController::Instance;
  const bool isPlayer = player && (&player->object() == &object || player->PlayerRig == &object);
  bool complement = true;
  // Skipping the walk keeps the uid of the player and its rig the same when they are put under
  // another parent. Objects below them still mix in their whole chain of ancestors.
  for (const Object* above = object.parent(); above && !isPlayer; above = above->parent()) {
    const uint32_t name = complement ? ~NameHashOf(*above) : NameHashOf(*above);
    hash ^= name * name;
    complement = !complement;
  }
  return static_cast<int32_t>(hash);
}

GameObjectData::GameObjectData(const Object& object)
    : name(object.name()), uid(CalcHashCode(object)) {
  CapturePose(*this, object);
  componentsEnabled.push_back(object.activeSelf());
  for (const Component* component : FlaggedComponents(object)) {
    componentsEnabled.push_back(EnabledFlag(*component));
  }
  // The animation's flags must come after the component flags, since `RestoreAnimation` looks for
  // them at the back.
  if (auto* animation = object.GetComponent<Animation>()) CaptureAnimation(*this, *animation);
  if (auto* animator = object.GetComponent<Animator>()) CaptureAnimator(*this, *animator);
  if (auto* mover = object.GetComponent<PathMover>()) pathDistance = mover->distance();
  for (auto* component : object.GetComponents<ComponentWithCheckPoint>()) {
    component->Guarded([&] { component->CheckPointSave(AddComponent(component->type().name)); });
  }
}

void GameObjectData::Restore(Object& object) const {
  // The pose comes before the size check, so it is restored even when the flags no longer fit.
  RestorePose(*this, object);

  const std::vector<Component*> flagged = FlaggedComponents(object);
  auto* animation = object.GetComponent<Animation>();
  // Two colliders, a mesh renderer and one behaviour need 1 + 4 = 5 entries. The check compares
  // numbers, not types, and keeps the indexing below in range.
  if (componentsEnabled.size() !=
      kObjectFlags + flagged.size() + (animation ? kAnimationFlags : 0)) {
    return;
  }
  // `flagged` was collected before this call, so components that activation may add cannot shift
  // the indices.
  object.SetActive(componentsEnabled.front());
  for (size_t i = 0; i < flagged.size(); ++i)
    flagged[i]->SetEnabled(componentsEnabled[kObjectFlags + i]);

  if (animation) RestoreAnimation(*this, *animation);
  if (auto* mover = object.GetComponent<PathMover>()) mover->SetDistance(pathDistance);
  if (auto* animator = object.GetComponent<Animator>()) RestoreAnimator(*this, *animator);
  for (auto* component : object.GetComponents<ComponentWithCheckPoint>()) {
    // The record can be null: a component swapped for one of another type passes the size check
    // but has nothing saved under its name.
    component->Guarded([&] { component->CheckPointLoad(GetComponent(component->type().name)); });
  }
}

ComponentCheckPointData& GameObjectData::AddComponent(std::string_view typeName) {
  // The reference lasts only until the next record is added, so it must be filled at once.
  return componentData.emplace_back(typeName);
}

const ComponentCheckPointData* GameObjectData::GetComponent(std::string_view typeName) const {
  const auto record =
      std::ranges::find(componentData, StringHash(typeName), &ComponentCheckPointData::uid);
  return record == componentData.end() ? nullptr : &*record;
}

}  // namespace lodestone
