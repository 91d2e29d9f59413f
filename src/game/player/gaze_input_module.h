#pragma once

#include <string>

#include "engine/ui/event_system.h"

namespace lodestone {

class GravityWell;
class qvReticle;

/// Decides what the player points at, sends it pointer events, and picks the game controller's
/// `ThrowTarget`. It casts one ray a frame.
///
/// By head gaze, a *sweep* tries the centre of the view, then the corners of a small box, then
/// those of a wider one, and stops as soon as it has found something: after 2, 6 or 10 frames. By
/// the arm's laser, each frame is a whole sweep.
class qvGazeInputModule final : public InputModule {
 public:
  enum class State {
    kCastCenter,
    kCastLeftTop,
    kCastRightTop,
    kCastLeftBottom,
    kCastRightBottom,
    kProcessCastResults,
  };

  static void Describe(Type<qvGazeInputModule>& type);

  /// Scales the height on screen of every ray.
  static inline float GazeOffsetY = 1;
  static inline Handle<qvReticle> gazePointer;
  /// Point with the arm's laser instead of the head.
  static inline bool CastFromHand = false;
  /// The name of what the last sweep found, or "None".
  static inline std::string CurrentGazeObject;

  void Process() override;
  bool IsPointerOverObject(int pointerId) const override;
  bool ShouldActivate() override;
  void Deactivate() override;

  void DisableGazePointer();
  Ray GetLastRay() const;
  Vec3 GetIntersectionPosition() const;
  void HandleDrag();
  static Vec2 NormalizedCartesianToSpherical(Vec3 v);

  /// When set, the module never activates.
  bool vrModeOnly = false;
  /// Half the size of the first box and of the wider one, in half screens.
  float offsetX0 = 0.05f;
  float offsetY0 = 0.09f;
  float offsetX1 = 0.125f;
  float offsetY1 = 0.125f;

 private:
  void BeginSweep();
  void EndSweepOrWiden();
  void CastCorner(Vec2 corner, State next);
  void Cast(Vec2 factors);
  Vec2 LaserScreenPoint();
  void UpdateResultCache();
  Object* GazedObject() const;
  void SendEvents();
  void UpdateSelection();
  void UpdateReticle();
  void HandlePress();
  void HandlePendingClick();

  Pointer pointerData;
  State curState = State::kCastCenter;
  Handle<Object> gazeObjectPrevious;
  Handle<Object> gazeObjectCur;

  // The sweep so far.
  Vec2 boxHalfSize;
  int retryCount = 0;
  PointerHit lastCast;
  PointerHit selectedRay;
  bool foundEventHandler = false;
  Handle<GravityWell> gravWell;
  float gravWellDist = kInfinity;
  bool clickButtonDown = false;

  // The laser.
  Ray rayFromHand;
  Vec3 gazeHitPosWorld;
  Handle<Camera> cam;
};

}  // namespace lodestone
