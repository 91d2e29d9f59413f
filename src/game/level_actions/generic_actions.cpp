// Level-script actions that know nothing of the game.

#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace lodestone {
namespace {

/// Does its work on entering. Then it finishes, or does it again in every frame.
class RepeatableAction : public Action {
 protected:
  // Protected, and registered by each subclass in its own `Describe`, so that scripts see it as a
  // field of the concrete action.
  bool everyFrame = false;

 private:
  // Final, so subclasses supply only `OnUpdate`. With `everyFrame` false the work is done once,
  // here, and the action ends. With it true this first run is followed by one in each update, and
  // nothing here ends the action.
  void OnEnter() final {
    OnUpdate();
    if (!everyFrame) Finish();
  }
  void OnUpdate() override = 0;
};

/// Looks at the object's own flag, whatever its parents' are.
class GameObjectIsActive final : public RepeatableAction {
 public:
  static void Describe(Type<GameObjectIsActive>& type) {
    type.Field("gameObject", &GameObjectIsActive::gameObject);
    type.Field("trueEvent", &GameObjectIsActive::trueEvent);
    type.Field("falseEvent", &GameObjectIsActive::falseEvent);
    type.Field("storeResult", &GameObjectIsActive::storeResult);
    type.Field("everyFrame", &GameObjectIsActive::everyFrame);
  }

  Target<Object> gameObject;
  ActionEvent trueEvent, falseEvent;
  Output<bool> storeResult;

 private:
  // The flag is stored before the event goes out, so whatever the event sets off finds the new
  // value. With no object neither happens, but an action that does not repeat still finishes. With
  // `everyFrame` an event goes out on each run, not only when the flag changes.
  void OnUpdate() override {
    const Object* object = ObjectOrOwner(gameObject);
    if (!object) return;
    storeResult.Set(object->activeSelf());
    Send(object->activeSelf() ? trueEvent : falseEvent);
  }
};
LODESTONE_REGISTER(GameObjectIsActive);

class FloatSubtractStore final : public RepeatableAction {
 public:
  static void Describe(Type<FloatSubtractStore>& type) {
    type.Field("floatVariable", &FloatSubtractStore::floatVariable);
    type.Field("subtract", &FloatSubtractStore::subtract);
    type.Field("toStore", &FloatSubtractStore::toStore);
    type.Field("everyFrame", &FloatSubtractStore::everyFrame);
    type.Field("perSecond", &FloatSubtractStore::perSecond);
  }

  Param<float> floatVariable, subtract;
  Output<float> toStore;
  bool perSecond = false;

 private:
  void OnUpdate() override {
    // 10 less 3 stores 7. With `perSecond` and a frame delta of 0.02 it stores 10 - 3 * 0.02 =
    // 9.94. The loss does not build up from frame to frame unless the script binds `floatVariable`
    // and `toStore` to the same variable.
    toStore.Set(floatVariable.Get() - subtract.Get() * (perSecond ? Time::delta() : 1));
  }
};
LODESTONE_REGISTER(FloatSubtractStore);

/// A plane of 0 or less is left as it is.
class SetCameraClippingPlanes final : public RepeatableAction {
 public:
  static void Describe(Type<SetCameraClippingPlanes>& type) {
    type.Field("gameObject", &SetCameraClippingPlanes::gameObject);
    type.Field("nearClipPlane", &SetCameraClippingPlanes::nearClipPlane);
    type.Field("farClipPlane", &SetCameraClippingPlanes::farClipPlane);
    type.Field("everyFrame", &SetCameraClippingPlanes::everyFrame);
  }

  Target<Object> gameObject;
  Param<float> nearClipPlane = 0.15f;
  Param<float> farClipPlane = 2500.0f;

 private:
  void OnUpdate() override {
    Camera* camera = ComponentOn<Camera>(gameObject);
    if (!camera) return;
    // Each plane has its own test, so a near plane of 0 with a far plane of 500 changes the far
    // plane alone.
    if (nearClipPlane.Get() > 0) camera->nearClipPlane = nearClipPlane.Get();
    if (farClipPlane.Get() > 0) camera->farClipPlane = farClipPlane.Get();
  }
};
LODESTONE_REGISTER(SetCameraClippingPlanes);

/// Switching it on never finishes, and keeps it on.
class SetCameraHDR final : public Action {
 public:
  static void Describe(Type<SetCameraHDR>& type) {
    type.Field("gameObject", &SetCameraHDR::gameObject);
    type.Field("hdr", &SetCameraHDR::hdr);
  }

  Target<Object> gameObject;
  bool hdr = false;

 private:
  void OnEnter() override {
    OnUpdate();
    if (!hdr) Finish();
  }
  void OnUpdate() override {
    // The camera is looked up again on each call. While HDR is being held on, a camera that turns
    // up later still gets the flag.
    if (Camera* camera = ComponentOn<Camera>(gameObject)) camera->allowHdr = hdr;
  }
};
LODESTONE_REGISTER(SetCameraHDR);

class RigidBodyMoveRotation final : public Action {
 public:
  static void Describe(Type<RigidBodyMoveRotation>& type) {
    type.Field("gameObject", &RigidBodyMoveRotation::gameObject);
    type.Field("rotation", &RigidBodyMoveRotation::rotation);
    type.Field("everyFrame", &RigidBodyMoveRotation::everyFrame);
  }

  Target<Object> gameObject;
  Param<Quat> rotation;
  bool everyFrame = true;

 private:
  // The rotation is applied in `OnFixedUpdate`, in step with the physics, so the machine is asked
  // for fixed updates beforehand.
  void OnSetUp() override { machine().EnableFixedUpdate(); }
  void OnEnter() override {
    // Found once per entry and kept. A change of `gameObject` while the state runs has no effect
    // until the action is entered again.
    body = ComponentOn<Rigidbody>(gameObject);
    if (body) return;
    // The second lookup only chooses the message: an object without the component, or no object at
    // all.
    machine().WriteError(ObjectOrOwner(gameObject) ? "Missing Rigidbody component"
                                                   : "Missing gameObject target");
  }
  void OnFixedUpdate() override {
    // `rotation` is read at each fixed step, so a script can steer the body by changing the
    // variable.
    if (body) body->MoveRotation(rotation.Get());
    if (!everyFrame) Finish();
  }

  Handle<Rigidbody> body;
};
LODESTONE_REGISTER(RigidBodyMoveRotation);

class QV_EnableParticleSystem final : public Action {
 public:
  static void Describe(Type<QV_EnableParticleSystem>& type) {
    type.Field("Particle", &QV_EnableParticleSystem::Particle);
    type.Field("Enable", &QV_EnableParticleSystem::Enable);
  }

  Target<ParticleSystem> Particle;
  bool Enable = false;

 private:
  void OnEnter() override {
    // A missing system is passed over, and the action finishes all the same.
    if (ParticleSystem* system = Particle.Get()) Enable ? system->Play() : system->Stop();
    Finish();
  }
};
LODESTONE_REGISTER(QV_EnableParticleSystem);

}  // namespace
}  // namespace lodestone
