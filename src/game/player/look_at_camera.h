#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// Turns its object about the vertical until its z axis points at a target, and grows it with the
/// distance. The target is the main camera unless one is set.
class Billboard : public Component {
 public:
  void doSmoothLookAt();
  void scaleOnDistance();

  bool debug = false;
  /// Two names for the target: content may set either.
  Handle<Object> TargetTransform;
  Handle<Object> TargetObject;
  bool ScaleOnDistance = true;
  float minDistance = 8;
  float maxDistance = 14;
  float minScale = 1;
  float maxScale = 2;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type);

 private:
  void Start() override;
  void LateUpdate() override;
  virtual float ScaleAt(float distance) const = 0;
};

/// Reaches `maxScale` at `maxDistance` beyond `minDistance`.
class LookAtCamera final : public Billboard {
 public:
  static void Describe(Type<LookAtCamera>& type);

 private:
  float ScaleAt(float distance) const override;
};

/// Reaches `maxScale` at `maxDistance`.
class LookAtCamera2 final : public Billboard {
 public:
  static void Describe(Type<LookAtCamera2>& type);

 private:
  float ScaleAt(float distance) const override;
};

}  // namespace lodestone
