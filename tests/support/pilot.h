#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/fake_devices.h"

namespace lodestone {

/// Plays as a person would. It watches the game, but acts only through the headset. Points are in
/// the world, and every verb runs the frames that it takes.
class Pilot {
 public:
  enum class Turn { kLeft, kRight, kAround };

  /// `step` runs one frame.
  Pilot(FakeHeadset& headset, std::function<void()> step);
  virtual ~Pilot() = default;

  static Vec3 Eye();
  static Vec3 Feet();

  void Wait(float seconds);
  [[nodiscard]] virtual bool WaitUntil(const std::function<bool()>& done, float maxSeconds = 10);
  /// Waits until `seen` says the cue shows, then for as long as the player takes to act on it.
  /// False if it never shows in time.
  [[nodiscard]] virtual bool AwaitCue(const std::function<bool()>& seen, float maxSeconds = 30);

  /// Turns the head, and the controller with it, and rests until the gaze has found what is there.
  virtual void LookAt(Vec3 point);
  /// The same in the room's own frame, without resting: it runs no frame.
  void Face(float pitch, float yaw);
  /// Turns the head and the controller, from the next frame on: it runs no frame.
  virtual void GlanceAt(Vec3 point);
  /// Aims the forearm, and so the laser, and leaves the head as it is.
  void PointAt(Vec3 point);

  /// Straight there, on the level, and then stops. False if it does not arrive in time.
  [[nodiscard]] virtual bool WalkTo(Vec3 point, float maxSeconds = 30);
  /// `pad` is where the thumb rests: (0, 1) is straight ahead.
  virtual void Walk(Vec2 pad, float seconds);
  /// Keeps the thumb at `pad` until `seen` says the cue shows, and lifts it as the player acts on
  /// it. False if it never shows in time.
  [[nodiscard]] virtual bool WalkUntil(Vec2 pad, const std::function<bool()>& seen,
                                       float maxSeconds = 30);
  /// Straight up.
  virtual void Fly(float seconds);
  /// Waits for a full tank, burns for as long as it takes and glides down onto the point. False
  /// unless it lands there.
  [[nodiscard]] virtual bool FlyTo(Vec3 point, float maxSeconds = 30);
  /// Waits for the turn to end.
  virtual void SnapTurn(Turn turn);

  /// Both wait first, if need be, so that the game does not take it for part of an earlier click.
  virtual void Click(Button button = Button::kTrigger);
  virtual void DoubleClick(Button button = Button::kTrigger);
  /// The same care, but the button stays down.
  virtual void Hold(Button button = Button::kTrigger);
  virtual void Release(Button button = Button::kTrigger);

  /// An underarm swing, let go at `speed`. The artifact flies to the targeted well, or else on an
  /// arc through the point that is `speed` metres ahead.
  virtual void Throw(float speed = 14);
  /// Looks at the point and throws just hard enough to hit it.
  virtual void ThrowAt(Vec3 point);
  /// False unless the artifact comes back to the hand. Waits until it can be used again.
  [[nodiscard]] virtual bool Recall();

  /// Takes hold of the object at the point by telekinesis.
  [[nodiscard]] virtual bool Grab(Vec3 point);
  /// Steers the held object over the point, on the level, with the touchpad.
  [[nodiscard]] virtual bool CarryTo(Vec3 point, float maxSeconds = 20);
  /// Lifts or lowers the held object by pitching the arm.
  [[nodiscard]] virtual bool RaiseTo(float height, float maxSeconds = 10);
  virtual void LetGo();

  /// Looks at the light on the wrist until a double click opens the in-game menu.
  [[nodiscard]] virtual bool OpenMenu();
  /// Each row's label and value as they are drawn, down to the last row that is not empty.
  std::vector<std::string> ReadMenu();
  /// Looks at the row that starts with `label`, the controller parallel to the gaze.
  void HoverRow(std::string_view label);
  void ChooseRow(std::string_view label);
  /// Moves the controller to the other hand, as it is.
  void SwitchHands();

 protected:
  /// How far from a flight's end the feet may come down, and the height above it to climb to: a
  /// margin, and so much for each metre still to go.
  static constexpr float kLandingRadius = 0.75f;
  static constexpr float kLandingClearance = 1;
  static constexpr float kGlideSlope = 0.5f;

  static float LevelDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }
  /// How far the player would still rise if the thrust ended now.
  static float Coast();
  /// The tank is full and the jetpack may fire again.
  static bool JetpackRested();

  void Step(int frames = 1);
  /// Waits until a press of the button can no longer be taken for part of an earlier click.
  void AwaitFreshPress(Button button);
  double& LastPress(Button button) { return lastPress_[static_cast<size_t>(button)]; }

 private:
  void Aim(Vec3 point);
  void Settle(int frames);
  void Tap(Button button);
  /// Sets the pad for one frame's way towards the point, and gives the level distance to it.
  float SteerTo(Vec3 point);

  FakeHeadset& headset_;
  std::function<void()> step_;
  double lastPress_[3] = {-kInfinity, -kInfinity, -kInfinity};  // By `Button`.
};

}  // namespace lodestone
