#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// Moves an object along a straight line at a steady speed.
class LerpScript final : public Component {
 public:
  static void Describe(Type<LerpScript>& type);

  /// Callers wait while `isLerpingPos` is set.
  void LerpTranslate(Object& gameObj, Vec3 startPos, Vec3 endPos, float lerpSpeed);

  bool isLerpingPos = false;

 private:
  void Update() override;

  Vec3 startPosition;
  Vec3 endPosition;
  float speed = 1;
  float journeyLength = 0;
  Handle<Object> gameObjToLerp;
  bool recordStartTime = false;
  double startTime = 0;
};

/// Moves its own object to `EndPos`, to try `LerpScript` out in a scene.
class LerpTest final : public Component {
 public:
  static void Describe(Type<LerpTest>& type);

  Vec3 EndPos;
  float speed = 5;

 private:
  void Start() override;

  Handle<LerpScript> myLerpComp;
  Vec3 startPos;
};

}  // namespace lodestone
