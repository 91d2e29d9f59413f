#pragma once

// One step of a level script:
//
//   class SetGlow final : public Action {
//    public:
//     static void Describe(Type<SetGlow>& type) {
//       type.Field("amount", &SetGlow::amount);  // `SetGlow: 2` fills the first field.
//       type.Field("lamp", &SetGlow::lamp);
//       type.Field("doneEvent", &SetGlow::doneEvent);
//     }
//
//     Param<float> amount = 1.0f;
//     Target<Lamp> lamp;
//     ActionEvent doneEvent;
//
//    private:
//     void OnEnter() override {
//       if (Lamp* found = lamp.Get()) found->glow = amount.Get();
//       Send(doneEvent);
//       Finish();
//     }
//   };
//   LODESTONE_REGISTER(SetGlow);

#include "engine/fsm/parameter.h"

namespace lodestone {

class StateMachine;

class Action : public Entity {
 public:
  StateMachine& machine() const { return *machine_; }
  /// The object that carries the machine.
  Object& owner() const;
  /// Entered, and neither finished nor left.
  bool running() const { return phase_ == Phase::kRunning; }

 protected:
  /// Reports the action done. It does nothing unless the action is running.
  void Finish();
  /// Sends an event to the action's own machine. A state change that follows waits until the
  /// current callback has returned, and the state's other actions are then skipped.
  void Send(const ActionEvent& event) const;
  /// For a `gameObject` parameter: the owner, unless content gave something.
  Object* ObjectOrOwner(const Target<Object>& target) const;
  /// The component of type `T` on that object.
  template <class T>
  T* ComponentOn(const Target<Object>& target) const {
    Object* object = ObjectOrOwner(target);
    return object ? object->GetComponent<T>() : nullptr;
  }

 private:
  friend class StateMachine;
  enum class Phase { kIdle, kRunning, kFinished };

  /// After the fields have been read from the map `parameters`, to check them against each other.
  virtual void OnRead(const Node& /*parameters*/, Reader&) {}
  /// Once, before the machine first starts.
  virtual void OnSetUp() {}
  virtual void OnEnter() {}
  // These three come only while the action is running.
  virtual void OnUpdate() {}
  /// Only after `StateMachine::EnableFixedUpdate`.
  virtual void OnFixedUpdate() {}
  virtual void OnEvent(std::string_view /*event*/) {}
  /// The state is being left, whether or not the action has finished.
  virtual void OnExit() {}

  StateMachine* machine_ = nullptr;
  Phase phase_ = Phase::kIdle;
};

}  // namespace lodestone
