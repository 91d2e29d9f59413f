#pragma once

#include <functional>
#include <optional>

#include "desktop/desktop_input.h"
#include "desktop/gesture.h"
#include "desktop/view_mark.h"
#include "engine/device/devices.h"

namespace lodestone {

/// Plays the headset and its controller from the mouse and keyboard: the mouse turns the head, and
/// the hand points at what the head looks at. README.md has the table of controls.
class Simulator final : public Headset {
 public:
  /// With `debugKeys`, the keyboard and mouse also reach the game's developer tools.
  explicit Simulator(bool debugKeys = false) : debugKeys_(debugKeys) {}

  /// How far a pixel of the mouse turns the head.
  static constexpr float kDegreesPerPixel = 0.12f;

  InputSample Sample(float frameTime) override;
  HeadsetType type() const override { return HeadsetType::kGearVR; }
  std::string phoneModel() const override { return "generic desktop"; }
  // A desktop has neither a thermal budget nor lenses.
  void SetSustainedPerformance(bool) override {}
  void SetFoveation(Foveation) override {}

  /// What the next sample is made from.
  DesktopInput input;
  /// Whether the game now takes the walking keys' touch for steering what the player holds,
  /// rather than for walking. A key held when that changes does nothing until it is pressed again,
  /// so that the key that pushed a stone does not walk the player once the stone is let go.
  std::function<bool()> keysSteer;

 private:
  bool Pressed(Key key) const;
  void StartRequestedGesture();
  void MoveHead(const Beat& beat, float frameTime);
  void MoveArm(const Beat& beat, float frameTime);
  /// Moves the arm by one step of a throwing swing.
  void Swing(float frameTime);
  /// How far a throw should carry: as far as what the middle of the view is on, within reach.
  float ThrowRange();
  Vec3 Elbow() const;
  /// The forearm's angles that point it at the line of sight, that far from the eye.
  Vec2 AimAlongGaze(float distance) const;
  /// The forearm's angles that hold the middle of the looking glass on the line of sight.
  Vec2 GlassOnGaze() const;
  /// Where the thumb is on the way to `aim`, the touch that the keys ask for.
  Vec2 SlideThumb(Vec2 aim, float frameTime);
  ControllerSample WorkButtons(const Beat& beat, float frameTime);

  /// The walking keys, less those held since the keys last changed what they move.
  DesktopInput WalkingKeys(bool trigger);

  bool debugKeys_;
  std::bitset<256> lastKeys_;
  bool steering_ = false;
  /// Keys held across such a change, until they are let go of.
  std::bitset<256> spent_;
  Hand hand_ = Hand::kRight;
  Gesture gesture_;
  std::optional<Gesture::Kind> requested_;
  /// Escape cancelled the opening of the menu, and is not Back until it is let go of.
  bool escapeHeldBack_ = false;
  /// Escape came once the light was clicked: Back closes the menu as soon as it is open.
  bool backAfterOpening_ = false;
  bool padDown_ = false;
  bool triggerDown_ = false;
  float sincePadPress_ = kInfinity;

  // Pitch (x, down) and yaw (y, right) in degrees.
  Vec2 look_;            // Where the mouse has put the head.
  Vec2 head_;            // Where it is: elsewhere during a glance at the wrist.
  Vec2 arm_;             // The forearm, its yaw relative to the head's.
  Vec2 armSwing_;        // What the mouse has added to the aim, with the right button down.
  float glance_ = 0;     // From 0 at `look_` to 1 at the wrist.
  Vec2 thumb_;           // On the touchpad.
  float swingDown_ = 0;  // How far a throw has the arm below the line of sight, in degrees.
  float swingWay_ = 1;   // Down, or -1 for up.
  std::optional<Vec3> lastEye_;
  ViewMark viewMark_;
};

}  // namespace lodestone
