/*
 * Keeps an object waiting until it touches a trigger volume, then sets it riding along its mover's
 * path. Awake and Start hold the mover disabled, Start can also create or place the volume, and
 * parentToSpline ends the wait. That method is registered too, so a ride can begin without a
 * contact.
 */
#include "game/world/riders/parent_to_spline.h"

#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace lodestone {

LODESTONE_REGISTER(ParentToSpline);
void ParentToSpline::Describe(Type<ParentToSpline>& type) {
  type.Field("moveAlongPath", &ParentToSpline::moveAlongPath);
  type.Field("TriggerTransform", &ParentToSpline::TriggerTransform);
  type.Field("CreateTrigger", &ParentToSpline::CreateTrigger);
  type.Field("PositionTriggerAtEndOfSpline", &ParentToSpline::PositionTriggerAtEndOfSpline);
  type.Field("TriggerVolumeSize", &ParentToSpline::TriggerVolumeSize);
  type.Method("parentToSpline", &ParentToSpline::parentToSpline);
}

void ParentToSpline::Awake() {
  moveAlongPath = GetComponent<PathSpeedMover>();
  if (moveAlongPath) moveAlongPath->SetEnabled(false);
}

void ParentToSpline::Start() {
  if (moveAlongPath) moveAlongPath->SetEnabled(false);
  object().SetLocalPosition(kZero);
  if (!path()) return;
  if (CreateTrigger && !TriggerTransform) createTrigger();
  // An assigned volume is moved only on request; a created one is in place by now.
  if (PositionTriggerAtEndOfSpline && TriggerTransform) setTriggerPosition();
}

void ParentToSpline::OnTriggerEnter(Collider& other) {
  if (TriggerTransform == &other.object()) parentToSpline();
}

Path* ParentToSpline::path() const { return moveAlongPath ? moveAlongPath->path.get() : nullptr; }

void ParentToSpline::createTrigger() {
  TriggerTransform = Object::Create("TRG_SplineParent");
  setTriggerPosition();
  auto& sphere = TriggerTransform->AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(TriggerVolumeSize);
  auto& body = TriggerTransform->AddComponent<Rigidbody>();
  // Kinematic and without gravity, the body leaves the volume where it was put.
  body.SetKinematic(true);
  body.SetUseGravity(false);
}

void ParentToSpline::setTriggerPosition() {
  // Callers must have checked path(). As a child the volume moves along with the path's object,
  // and its world position is set after the parent so that it holds.
  TriggerTransform->SetParent(&path()->object());
  TriggerTransform->SetPosition(path()->firstPoint());
}

void ParentToSpline::parentToSpline() {
  if (!path()) return;
  moveAlongPath->SetEnabled(true);
  object().SetParent(&path()->object());
  // The volume is spent after one use, so later contacts do not start the ride again.
  Collider* volume = TriggerTransform ? TriggerTransform->GetComponent<Collider>() : nullptr;
  if (volume) volume->SetEnabled(false);
}

}  // namespace lodestone
