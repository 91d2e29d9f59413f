/*
 * Declares the component that carries a body's links to the wells around it, written by trigger
 * callbacks and by the wells' messages.
 */
#pragma once

#include "engine/core/component.h"

namespace lodestone {

class GravityWell;
class Rigidbody;

/// Lets gravity wells act on an ordinary rigid body.
class GravityWellObject final : public Component {
 public:
  static void Describe(Type<GravityWellObject>& type);

  void OnTrappedEnter(GravityWell* gw);
  void OnTrappedExit(GravityWell* gw);

  Handle<GravityWell> TrappedInWell;
  // The well that reported last; where fields overlap, leaving another one keeps it.
  Handle<GravityWell> ActiveGravityWell;
  bool NOXZForceApplied = false;
  bool NOYForceApplied = false;

 private:
  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Handle<Rigidbody> body;
};

}  // namespace lodestone
