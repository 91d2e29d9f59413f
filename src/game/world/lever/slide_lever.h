#pragma once

#include "engine/core/component.h"

namespace lodestone {

class LerpScript;
class OutlineOnGaze;
class Rigidbody;

/// A lever that the player drags along its forward axis by telekinesis. Let go, it slides back.
/// Dragged far enough it locks, snaps to the end of its track, and rests there for a while.
class SlideLever final : public Component {
 public:
  static void Describe(Type<SlideLever>& type);

  /// Along the track.
  void SetVelocity(float newVelocity);
  /// Unlocks the lever and sends it back.
  void retractFromComplete();
  void retractSlider();
  void updateCurProgress();

  bool debug = false;
  Handle<Object> SliderEnd;
  float totalSlideDist = 0;
  /// Seconds that it rests at the end.
  float completeDelay = 8;
  float sliderCompleteThreshold = 0.7f;
  float snapSpeed = 10;
  /// Seconds that it takes to slide back over the whole track.
  float timer = 6;

  /// From 0 at the start to 1 at the end.
  float curSlideProgress = 0;
  bool shouldRetract = false;
  bool isBeingTkd = false;
  bool sliderCompleted = false;

 private:
  void Start() override;
  void Update() override;

  void FollowGrip();
  void Lock();
  void EndLastRest();
  void Rest();

  Handle<Rigidbody> rbodyComp;
  Handle<LerpScript> lerpComp;
  Handle<OutlineOnGaze> outGazeComp;
  Vec3 startPos;
  Vec3 slideVec;
  Vec3 localForward;
  float startLocalPosX = 0;
  float startLocalPosY = 0;
  float prevSlideProgress = 0;
  float sliderRetractVel = 0;
};

}  // namespace lodestone
