#pragma once

// What follows a `SlideLever`, and what stops it. Each names the lever's object as `Slider`.

#include "engine/core/component.h"

namespace lodestone {

class Animator;
class LerpScript;
class SlideLever;

/// Stands as far along the way to `endMarker` as the lever is along its track.
class SlideReciever final : public Component {
 public:
  static void Describe(Type<SlideReciever>& type);

  Handle<Object> Slider;
  Handle<Object> endMarker;
  float fracJourney = 0;

 private:
  void Start() override;
  void FixedUpdate() override;

  Handle<SlideLever> sliderComp;
  Vec3 startPos;
};

/// Gives the lever's progress to its animator, as "SliderProgress".
class SliderRecieverAnimation final : public Component {
 public:
  static void Describe(Type<SliderRecieverAnimation>& type);

  Handle<Object> Slider;
  float sliderProgress = 0;

 private:
  void Start() override;
  void FixedUpdate() override;

  Handle<Animator> myAnimator;
  Handle<SlideLever> sliderComp;
};

/// Halts a lever that slides into it.
class SliderBlocker final : public Component {
 public:
  static void Describe(Type<SliderBlocker>& type);

  Handle<Object> Slider;

 private:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  Handle<SlideLever> slideComp;
};

/// A trigger volume that snaps an entering lever to its own position.
class SliderEndScript final : public Component {
 public:
  static void Describe(Type<SliderEndScript>& type);

  Handle<Object> Slider;
  float snapSpeed = 10;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Handle<SlideLever> slideComp;
  Handle<LerpScript> lerpComp;
};

}  // namespace lodestone
