#pragma once

#include "engine/core/component.h"

namespace lodestone {

class StateMachine;

/// A fixed beam that ends at whatever "TKObject" is put into it. It sends "Blocked" in every
/// physics step while that lasts, and "Unblocked" once its way is clear again.
class LaserBeamScale final : public Component {
 public:
  static void Describe(Type<LaserBeamScale>& type);

  void SendEvent(std::string_view name);
  void SetOriginalScale() { SetLengthScale(initialScaleX); }

  /// The beam's origin; its x scale is the beam's length.
  Handle<Object> LaserParent;
  /// The way there is fixed before the first frame.
  Handle<Object> LaserBeamEndPoint;
  Handle<StateMachine> FSM;  ///< One on this object takes its place.
  float CurHitDistance = 0;

 private:
  void Start() override;
  void FixedUpdate() override;

  void SetLengthScale(float scale);

  Vec3 raycastVec;
  float initialScaleX = 0;
  float beamLength = 0;
  float scaleFactor = 0;
  bool fullyExtended = true;
};

}  // namespace lodestone
