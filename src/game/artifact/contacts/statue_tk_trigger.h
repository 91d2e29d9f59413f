#pragma once

#include "engine/core/component.h"

namespace lodestone {

class LaserStatue;
class Rigidbody;

/// The socket of a guardian statue's head: a trigger volume. Pulling the head out of it puts the
/// statue out of action.
class StatueTKTrigger final : public Component {
 public:
  static void Describe(Type<StatueTKTrigger>& type);

  /// Takes the statue's own head for the one in the socket.
  void Reset();

  Handle<LaserStatue> StatueMain;  ///< The nearest above if missing.
  Handle<Object> StatueHead;       ///< The first "TKObject" to enter if missing.
  bool HeadAttached = true;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void TakeHead(Object* head);
  void SetAttached(bool attached);

  Handle<Rigidbody> headRB;
};

}  // namespace lodestone
