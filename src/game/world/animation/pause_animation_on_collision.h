#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

class Animation;
class Animator;
class Gate;

/// Holds a gate, or else a clip and an animator, while an object with a tag touches this one.
class PauseAnimationOnCollision final : public Component {
 public:
  static void Describe(Type<PauseAnimationOnCollision>& type);

  std::string_view animClipName() const;

  Handle<Animation> AnimationComponent;
  Handle<Animator> AnimatorComponent;
  Handle<Gate> GateComponent;
  float defaultAnimationSpeed = 1;
  /// Reacts to trigger contacts instead of collisions.
  bool Trigger = false;
  /// Empty stands for objects without a tag.
  std::string Tag;

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Hold(const Collider& other, bool hold);
};

}  // namespace lodestone
