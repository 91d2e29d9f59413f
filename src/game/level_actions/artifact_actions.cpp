// Level-script actions on the artifact, gravity wells and gazeable objects.

#include "engine/fsm/action.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

// Falls back to the singleton when the given target yields nothing. The result is null when there
// is no artifact at all, so callers must test it.
Throwable* GivenOrSingleton(const Target<Throwable>& given) {
  Throwable* artifact = given.Get();
  return artifact ? artifact : Throwable::Instance.get();
}

class QV_TriggerRecall final : public Action {
  void OnEnter() override {
    // Without an artifact the action still finishes, so the script is not held up.
    if (Throwable::Instance) Throwable::Instance->TriggerRecall();
    Finish();
  }
};
LODESTONE_REGISTER(QV_TriggerRecall);

class QV_SetArtifactParent final : public Action {
 public:
  static void Describe(Type<QV_SetArtifactParent>& type) {
    type.Field("ParentGameObject", &QV_SetArtifactParent::ParentGameObject);
    type.Field("parentTransform", &QV_SetArtifactParent::parentTransform);
  }

  Target<Object> ParentGameObject;
  Handle<Object> parentTransform;

 private:
  void OnEnter() override {
    // If the target yields nothing, both parentTransform and the artifact's parent stay as they
    // were.
    if (Object* parent = ParentGameObject.Get()) {
      parentTransform = parent;
      if (Throwable::Instance) Throwable::Instance->SetExternalParent(parent);
    }
    Finish();
  }
};
LODESTONE_REGISTER(QV_SetArtifactParent);

/// Sends its event once for each entry, and never finishes.
class QV_CheckArtifactRecall final : public Action {
 public:
  static void Describe(Type<QV_CheckArtifactRecall>& type) {
    type.Field("onRecall", &QV_CheckArtifactRecall::onRecall);
    type.Field("ArtifactThrowable", &QV_CheckArtifactRecall::ArtifactThrowable);
  }

  Target<Throwable> ArtifactThrowable;
  ActionEvent onRecall;

 private:
  void OnEnter() override { sent = false; }
  void OnUpdate() override {
    const Throwable* artifact = GivenOrSingleton(ArtifactThrowable);
    // Tests the state in each update rather than a change of state, so a recall already under way
    // on entry counts too. A missing artifact is looked for again in the next update.
    if (sent || !artifact || artifact->ArtifactState() != Throwable::State::kRecall) return;
    // Marked before sending: should the event enter this action again at once, the reset in
    // OnEnter must not be overwritten afterwards.
    sent = true;
    Send(onRecall);
  }

  bool sent = false;
};
LODESTONE_REGISTER(QV_CheckArtifactRecall);

/// Never finishes.
class QV_GetArtifactState final : public Action {
 public:
  static void Describe(Type<QV_GetArtifactState>& type) {
    type.Field("ArtifactState", &QV_GetArtifactState::ArtifactState);
    type.Field("ArtifactThrowable", &QV_GetArtifactState::ArtifactThrowable);
    type.Field("isTrue", &QV_GetArtifactState::isTrue);
    type.Field("isFalse", &QV_GetArtifactState::isFalse);
  }

  Target<Throwable> ArtifactThrowable;
  Throwable::State ArtifactState = Throwable::State::kInvalid;
  ActionEvent isTrue, isFalse;

 private:
  void OnEnter() override {
    // Compares once, on entry. Without an artifact neither event is sent.
    if (const Throwable* artifact = GivenOrSingleton(ArtifactThrowable)) {
      Send(artifact->ArtifactState() == ArtifactState ? isTrue : isFalse);
    }
  }
};
LODESTONE_REGISTER(QV_GetArtifactState);

// Switches one gravity well to attract, repel or inactive. The well found through GravityWellGO is
// kept in GravityWell, so later entries reuse it while it stays enabled.
class QV_SetGravityWellState final : public Action {
 public:
  enum class GravityWellState { kAttract, kRepel, kInactive };

  static void Describe(Type<QV_SetGravityWellState>& type) {
    type.Enum<GravityWellState>({{"kAttract", GravityWellState::kAttract},
                                 {"kRepel", GravityWellState::kRepel},
                                 {"kInactive", GravityWellState::kInactive}});
    type.Field("GravityWellGO", &QV_SetGravityWellState::GravityWellGO);
    type.Field("GravityWell", &QV_SetGravityWellState::GravityWell);
    type.Field("GW_State", &QV_SetGravityWellState::GW_State);
  }

  Target<Object> GravityWellGO;
  // The member hides the type of the same name within the class, hence the qualified name.
  Handle<lodestone::GravityWell> GravityWell;
  GravityWellState GW_State = GravityWellState::kAttract;

 private:
  void OnEnter() override {
    const Object* object = GravityWellGO.Get();
    // A kept well takes precedence over the object. It is looked up again only when it is gone or
    // disabled, and then only on an object that is active in the hierarchy.
    if (!haveWell() && object && object->activeInHierarchy()) {
      GravityWell = object->GetComponent<lodestone::GravityWell>();
    }
    // Tested again because the lookup can yield no well or a disabled one; either is left alone.
    if (haveWell()) Apply(*GravityWell);
    Finish();
  }

  bool haveWell() const { return GravityWell && GravityWell->enabled(); }
  void Apply(lodestone::GravityWell& well) const {
    // Returns before SetAttract, so going inactive passes no direction to the well.
    if (GW_State == GravityWellState::kInactive) return well.SetInactive(true);
    // An inactive well is woken before it gets its direction; kRepel ends up as SetAttract(false).
    if (well.Inactive) well.SetInactive(false);
    well.SetAttract(GW_State == GravityWellState::kAttract);
  }
};
LODESTONE_REGISTER(QV_SetGravityWellState);

class QV_ChangeWorldObjectType final : public Action {
 public:
  static void Describe(Type<QV_ChangeWorldObjectType>& type) {
    type.Field("SetObjectType", &QV_ChangeWorldObjectType::SetObjectType);
    type.Field("GO", &QV_ChangeWorldObjectType::GO);
    type.Field("OutlineOnGazeComponent", &QV_ChangeWorldObjectType::OutlineOnGazeComponent);
  }

  WorldObjectType SetObjectType = WorldObjectType::kInvalid;
  Target<Object> GO;
  Target<OutlineOnGaze> OutlineOnGazeComponent;

 private:
  void OnEnter() override {
    if (Object* object = GO.Get()) ChangeType(*object);
    Finish();
  }

  void ChangeType(Object& object) const {
    // The given component wins, even if it belongs to another object; otherwise the object's own
    // is used. With neither, nothing changes.
    OutlineOnGaze* outline = OutlineOnGazeComponent.Get();
    if (!outline) outline = object.GetComponent<OutlineOnGaze>();
    if (!outline) return;
    outline->ObjectType = SetObjectType;
    // Comes after the new type is stored, so that an object already under the player's gaze is
    // told of it again with that type in place. The comparison is with the object from GO, not
    // with the owner of the outline.
    if (PlayerInput::GazeObject().GO() == &object) outline->SetGazedAt(true);
  }
};
LODESTONE_REGISTER(QV_ChangeWorldObjectType);

}  // namespace
}  // namespace lodestone
