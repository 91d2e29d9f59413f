#pragma once

#include <random>

#include "desktop/simulator.h"
#include "support/pilot.h"

namespace lodestone {

/// Plays as a person at a desktop: the same verbs as the pilot, done only with the keys and the
/// mouse of the desktop's simulated headset, moving the mouse by whole pixels and holding keys for
/// times. It aims and times no better than a person, with errors drawn from its seed: every look
/// and flight rests off by up to the aim error, every press and let-go of a key or button comes
/// early or late by up to the timing error, and what the player waited to see is acted on only
/// after a person's reaction.
class DesktopPilot final : public Pilot {
 public:
  /// How far off a person's aim may rest, in degrees.
  static constexpr float kAimError = 1.5f;
  /// How early or late a person may press or let go of a key, in seconds. Each press and let-go
  /// comes this much after the moment the verb is asked for, give or take as much.
  static constexpr float kTimingError = 0.15f;
  /// How long a person takes to act on what they have been waiting to see: a wait outside the
  /// verbs that ends when its condition comes true is such a cue, and the next verb answers it.
  static constexpr float kFastestReaction = 0.2f;
  static constexpr float kSlowestReaction = 1.0f;

  /// `step` runs one frame of the game; before it, the desktop's sample becomes the headset's.
  DesktopPilot(FakeHeadset& headset, std::function<void()> step, float frameTime, uint64_t seed);

  /// Lets go of every key and button.
  void LetGoOfEverything() { desktop_.input = {}; }
  /// Runs after each frame. It may throw, to end whatever verb is under way.
  std::function<void()> afterFrame;

  /// Every press of F so far.
  int throws = 0;

  /// Draws a number in [0, 1) from the seed's raw 64-bit output, so that a seed plays the same
  /// with any standard library.
  static float UnitFrom(std::mt19937_64& random);

  /// Marks a cue when it ends a wait that the walkthrough, not a verb, asked for.
  bool WaitUntil(const std::function<bool()>& done, float maxSeconds = 10) override;
  void LookAt(Vec3 point) override;
  void GlanceAt(Vec3 point) override;
  bool WalkTo(Vec3 point, float maxSeconds = 30) override;
  /// Then reacts after 0.2 to 1 s, as a person does.
  bool AwaitCue(const std::function<bool()>& seen, float maxSeconds = 30) override;
  void Walk(Vec2 pad, float seconds) override;
  /// Then lets go of the keys after 0.2 to 1 s.
  bool WalkUntil(Vec2 pad, const std::function<bool()>& seen, float maxSeconds = 30) override;
  /// Holds the keys for `pad`, as `Walk` does, until `seen` says the cue shows, and lets go of them
  /// `reaction` seconds later. False if it never shows in time.
  [[nodiscard]] bool WalkUntilAndReact(Vec2 pad, const std::function<bool()>& seen, float reaction,
                                       float maxSeconds = 30);
  void Fly(float seconds) override;
  bool FlyTo(Vec3 point, float maxSeconds = 30) override;
  void SnapTurn(Turn turn) override;
  void Click(Button button = Button::kTrigger) override;
  void DoubleClick(Button button = Button::kTrigger) override;
  void Hold(Button button = Button::kTrigger) override;
  void Release(Button button = Button::kTrigger) override;
  /// F has one strength: `speed` is not the desktop's to choose.
  void Throw(float speed = 14) override;
  void ThrowAt(Vec3 point) override;
  bool Recall() override;
  bool Grab(Vec3 point) override;
  bool CarryTo(Vec3 point, float maxSeconds = 20) override;
  bool RaiseTo(float height, float maxSeconds = 10) override;
  bool OpenMenu() override;

 private:
  /// While a verb runs, its own waits are no cues.
  struct Busy {
    explicit Busy(DesktopPilot& pilot) : pilot(pilot) { ++pilot.busy_; }
    ~Busy() { --pilot.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    DesktopPilot& pilot;
  };

  void Frame();
  void Set(Key key, bool down) { desktop_.input.keys[static_cast<size_t>(key)] = down; }
  void Tap(Key key);
  /// Holds the keys that walk, or carry a stone, along `way`, given in the walking frame; none for
  /// a zero way.
  void HoldWalkingKeys(Vec2 way);
  /// Pixels for the next frame that turn the view by these degrees of pitch (down) and yaw
  /// (right), keeping the fraction of a pixel for later.
  void MoveMouse(Vec2 degrees);
  /// Where the view points now, and where it should to look at the point, in the room's frame.
  static Vec2 ViewAngles();
  static Vec2 AnglesTo(Vec3 point);
  /// Where a person who looks at the point with the view off by `error` takes it to be: as far
  /// away, but that much aside and above or below.
  static Vec3 Misjudged(Vec3 point, Vec2 error);
  /// Where a person takes a point on a level floor to be, looking down at it with that error: the
  /// sight line off by it meets the floor nearer or farther.
  static Vec3 MisjudgedOnTheFloor(Vec3 point, Vec2 error);
  /// Moves the view there over a few frames, as a hand moves a mouse, and leaves it off by `error`.
  void SweepTo(Vec3 point, Vec2 error);
  /// Turns the view towards the level direction of the point by no more than a hand turns in a
  /// frame.
  void TurnTowards(Vec3 point);
  Vec2 AimError();
  float TimingError();
  float Unit();
  /// From seeing a cue to acting on it.
  float Reaction();
  /// Waits before a press or let-go: a person's reaction if a cue is waiting to be answered, else
  /// the timing error, early or late about a moment that comes that much after the verb's.
  void React();
  /// Puts the key or mouse button that works the controller's button down or up, for a frame.
  void Press(Button button, bool down);
  /// The same, with no error: within a verb that has already reacted.
  void PressNow(Button button);

  Simulator desktop_;
  FakeHeadset& headset_;
  std::function<void()> gameStep_;
  float frameTime_;
  std::mt19937_64 random_;
  Vec2 pixelsLeft_;
  int busy_ = 0;
  bool cueSeen_ = false;
  /// When the last `Walk` let go of its keys, and which way it walked, to tell a walk that goes on
  /// from one that starts again.
  double walkEnded_ = -kInfinity;
  Vec2 walkedWay_;
};

/// The mouse's move, in whole pixels, that turns the view from where it looks onto `point`. A
/// move by whole pixels may leave it a little off: call it again, a frame later, to close in.
Vec2 PixelsToLookAt(Vec3 point);

}  // namespace lodestone
