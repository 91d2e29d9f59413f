// The artifact as a ledge, a dagger and a blocker.

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/artifact/props/exploder_object.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kFullReveal = 2;
/// From here on a shape counts as whole, and is drawn without the effect.
constexpr float kNearlyRevealed = 1.95f;
constexpr float kSmashSpeed = 20;
/// A well moves the artifact to its centre in the physics step after the ledge has formed.
constexpr int kLedgeSettleFrame = 2;

}  // namespace

// The parent is stored on every call, even for a hit too slow to form a ledge. It must be stored
// before SetState, because EnterLedge runs inside that call and hands LedgeParent to FixShape.
void Throwable::LedgeHit(Object* hitTrans, const Collision& hit) {
  LedgeParent = hitTrans;
  const bool hardEnough = Length(hit.relativeVelocity) >= GameController::Instance->LedgeHitSpeed;
  if (hardEnough && inFlight()) SetState(State::kLedge);
}

void Throwable::SetBlockerState(Object* parentTrans) {
  if (!inFlight()) return;
  BlockerParent = parentTrans;
  SetState(State::kBlocker);
}

void Throwable::SetDaggerState() {
  if (curState == State::kThrown) SetState(State::kDagger);
}

// A well calls this just after trapping the artifact, so kTrapped is accepted as well as flight.
// Offset, orientation and kinematic flag wait in members for EnterDagger, which uses them once.
// Without a parent nothing changes, and a shape other than dagger or ledge only clears
// BlockerParent.
void Throwable::Morph(MorphShape shape, Object* parent, Vec3 offset, Vec3 orient) {
  if (!parent || !(inFlight() || curState == State::kTrapped)) return;
  BlockerParent = nullptr;
  if (shape == MorphShape::kDagger) {
    morphOffset = offset;
    morphOrient = orient;
    daggerIsKinematic = true;
    SetState(State::kDagger);
  } else if (shape == MorphShape::kLedge) {
    LedgeParent = parent;
    SetState(State::kLedge);
  }
}

void Throwable::VFXSlamDown(const Collision& hit, Object& brkObject) {
  const float speed = Length(hit.relativeVelocity);
  // A relative speed of exactly 0 passes as well as one above the limit: 0 and 21 go on to the tag
  // check, 20 does not.
  if ((speed != 0 && speed <= kSmashSpeed) || !brkObject.HasTag("Exploder")) return;
  if (slamDownVFX) slamDownVFX->Instantiate(object().position(), object().rotation());
  if (auto* exploder = brkObject.GetComponent<ExploderObject>()) exploder->ExplodeObject(brkObject);
}

// Relies on ResetForNewState having run first. That shows the sphere and puts the reveal at its
// end; this hides the sphere again and restarts the reveal at 0 for StepReveal to advance.
void Throwable::FormShape(Object& shape, AudioClip* sound, Bank bank) {
  shape.SetActive(true);
  ShowSphere(false);
  revealCurTime = 0;
  PlaySFX(sound, SFXTransformVolume, bank, false, SFXTransformMin, SFXTransformMax);
}

// With no surface the shape stays a child of the artifact, where ResetForNewState put it. The
// position is set after the change of parent, since the kept local pose would otherwise place the
// shape relative to the surface.
void Throwable::FixShape(Object& shape, Object* surface) {
  if (surface) shape.SetParent(surface, Keep::kLocalPose);
  shape.SetPosition(object().position());
}

void Throwable::EnterLedge() {
  object().SetLayer(LedgeLayer);
  // Comes before the check for Ledge, so an artifact without one still stops here, with its sphere
  // showing.
  body->SetKinematic(true);
  if (!Ledge) return;
  FixShape(*Ledge, LedgeParent);
  FormShape(*Ledge, AudioLedge, kBodyBank);
}

void Throwable::EnterBlocker() {
  body->SetKinematic(true);
  if (!Blocker) return;
  FixShape(*Blocker, BlockerParent);
  FormShape(*Blocker, AudioBlock, kBodyBank);
}

void Throwable::EnterDagger() {
  KillVelocity();
  // The exchanges use up what Morph left behind, so a later dagger from SetDaggerState is free to
  // move and has no offset.
  body->SetKinematic(std::exchange(daggerIsKinematic, false));
  const Vec3 orient = std::exchange(morphOrient, kZero), offset = std::exchange(morphOffset, kZero);
  object().SetLocalRotation(kIdentity);
  body->FreezeRotation(Axes::kAll);
  if (!Dagger) return;
  Dagger->SetLocalEulerAngles(orient);
  Dagger->SetLocalPosition(offset);
  FormShape(*Dagger, AudioDagger, kSphereBank);
}

void Throwable::UpdateLedge() {
  HoldShapeStill();
  // A ledge hung on a surface does not follow the artifact, so it is put back on it once. If
  // HoldShapeStill has just started a recall, the count is 0 again and this is skipped.
  if (stateFrameCount == kLedgeSettleFrame && Ledge) Ledge->SetPosition(object().position());
  UpdateMeshBounds(LedgeRenderer);
}

void Throwable::UpdateBlocker() {
  HoldShapeStill();
  UpdateMeshBounds(BlockerRenderer);
}

void Throwable::UpdateDagger() {
  if (PlayerInput::Recall()) SetState(State::kRecall);
  StepReveal();
}

void Throwable::HoldShapeStill() {
  if (PlayerInput::Recall()) SetState(State::kRecall);
  body->SetUseGravity(false);
  KillVelocity();
  SetActive(Trails, false);
  StepReveal();
}

void Throwable::StepReveal() {
  revealCurTime = Clamp(revealCurTime + Time::delta(), 0, revealEndTime);
  const float reveal = Clamp(RevealAnimation.Evaluate(revealCurTime), 0, kFullReveal);
  SetReveal(reveal);
  if (!ArtifactMaterial) return;

  static const PropertyId kFlatEffect("TRANSFORM_EFFECT_ON");
  static const PropertyId kUprightEffect("TRANSFORM_EFFECT_ON_XY");
  // A ledge at reveal 1 gets the flat effect and a blocker the upright one. At 1.95 or more, and
  // for a dagger at any value, both are switched off.
  if (reveal < kNearlyRevealed && curState != State::kDagger) {
    ArtifactMaterial->EnableKeyword(curState == State::kBlocker ? kUprightEffect : kFlatEffect);
  } else {
    ArtifactMaterial->DisableKeyword(kFlatEffect);
    ArtifactMaterial->DisableKeyword(kUprightEffect);
  }
}

void Throwable::SetReveal(float value) {
  static const PropertyId kReveal("_Reveal");
  if (ArtifactMaterial) ArtifactMaterial->SetFloat(kReveal, value);
}

void Throwable::UpdateMeshBounds(const Renderer* rend) {
  if (!rend || !ArtifactMaterial) return;
  static const PropertyId kMeshBounds("_MeshBounds");
  const Bounds bounds = rend->bounds();
  const Vec3 size = bounds.size();
  const int second = curState == State::kBlocker ? 1 : 2;  // A blocker grows in y, a ledge in z.
  // Packs the lower corner and the inverse size. A ledge spanning x 1 to 3 and z 5 to 9 gives (1,
  // 5, 0.5, 0.25); a side of no length gives 0 instead of a division by zero.
  ArtifactMaterial->SetVector(kMeshBounds, {bounds.min.x, bounds.min[second],
                                            DivideOr(1, size.x, 0), DivideOr(1, size[second], 0)});
}

}  // namespace lodestone
