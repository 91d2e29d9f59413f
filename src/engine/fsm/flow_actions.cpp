// The stock actions that wait, send events, and switch objects and animations.

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"
#include "engine/fsm/trigger_sensor.h"

namespace lodestone {
namespace {

// The duration is read once, on entry, so a variable that changes later does not move the end.
// Even a wait of 0 seconds lasts until an update, since only `OnUpdate` finishes it.
class Wait final : public Action {
 public:
  static void Describe(Type<Wait>& type) {
    type.Field("seconds", &Wait::seconds_);
    type.Field("event", &Wait::event_);
  }

 private:
  void OnEnter() override { until_ = Time::now() + seconds_.Get(); }
  void OnUpdate() override {
    if (Time::now() < until_) return;
    Send(event_);
    Finish();
  }

  Param<float> seconds_ = 1.0f;
  ActionEvent event_;
  double until_ = 0;
};
LODESTONE_REGISTER(Wait);

class WaitFor final : public Action {
 public:
  static void Describe(Type<WaitFor>& type) { type.Field("event", &WaitFor::event_); }

 private:
  void OnRead(const Node& parameters, Reader&) override {
    machine().DeclareEvent(parameters.Require("event").AsString());
  }
  // The machine offers an event to its running actions only when neither the state's transitions
  // nor `on` take it, so one that leads to another state does not arrive here.
  void OnEvent(std::string_view event) override {
    if (event == event_) Finish();
  }

  std::string event_;
};
LODESTONE_REGISTER(WaitFor);

class WaitForTrigger final : public Action {
 public:
  static void Describe(Type<WaitForTrigger>& type) {
    type.Field("volume", &WaitForTrigger::volume_);
    type.Field("tag", &WaitForTrigger::tag_);
    type.Field("exit", &WaitForTrigger::exit_);
    type.Field("event", &WaitForTrigger::event_);
  }

 private:
  void OnRead(const Node& parameters, Reader&) override {
    // Only the owner's own sensor is required now. A volume that is given may still be absent, and
    // `OnUpdate` keeps looking for it.
    if (volume_.isNone() && !FindSensor()) parameters.Fail("this object needs a TriggerSensor");
  }
  void OnEnter() override {
    // The state can be entered again, and a match from the last stay must not count.
    sensed_ = false;
    Listen();
  }
  void OnUpdate() override {
    if (!sensor_) Listen();  // Its scene may have loaded since.
    // The signal only sets a flag; the event goes out from here, within the machine's own update.
    if (!sensed_) return;
    Send(event_);
    Finish();
  }
  void OnExit() override {
    // Finishing leaves the connection in place, so it is undone here, whether or not the action
    // has finished.
    if (sensor_) signal().Disconnect(*this);
  }

  TriggerSensor* FindSensor() const {
    return volume_.isNone() ? owner().GetComponent<TriggerSensor>() : volume_.Get();
  }
  // Needs a live `sensor_`; its callers check that first.
  Signal<Object&>& signal() const { return exit_ ? sensor_->left : sensor_->inside; }
  void Listen() {
    sensor_ = FindSensor();
    // `|=` keeps an earlier match when an object with another tag follows.
    if (sensor_) signal().Connect(*this, [this](Object& other) { sensed_ |= other.HasTag(tag_); });
  }

  Target<TriggerSensor> volume_;
  std::string tag_ = "Player";
  bool exit_ = false;
  ActionEvent event_;
  Handle<TriggerSensor> sensor_;
  bool sensed_ = false;
};
LODESTONE_REGISTER(WaitForTrigger);

// With neither `to` nor `machine` given, the event goes to the action's own machine, which also
// accepts a state's name. Otherwise it goes to the machines on the target object, narrowed to
// those called `machine` if that is given. With `machine` alone, the target is the owner.
class Send final : public Action {
 public:
  static void Describe(Type<Send>& type) {
    type.Field("event", &Send::event_);
    type.Field("to", &Send::to_);
    type.Field("machine", &Send::machineName_);
  }

 private:
  void OnRead(const Node& parameters, Reader& reader) override {
    const Node& event = parameters.Require("event");
    // The temporary is read only for its check of the name; `event_` holds the text already.
    if (toSelf()) return ActionEvent().Read(event, reader);
    // A target that is fetched at run time cannot be checked while reading.
    if (!to_.isNone() && !to_.isLiteral()) return;
    reader.Afterwards([this, event] {
      const auto listens = [&](StateMachine* receiver) { return receiver->ListensFor(event_); };
      // One listening receiver is enough. State names do not count here, because `SendEvent` does
      // not fall back on them as `SendOwn` does.
      if (std::ranges::none_of(Receivers(), listens)) {
        event.Fail(fmt::format("no machine there has an event \"{}\"", event_));
      }
    });
  }
  void OnEnter() override {
    if (toSelf()) {
      // Qualified, because this class's own name hides the inherited method.
      Action::Send({event_});
    } else {
      for (StateMachine* receiver : Receivers()) receiver->SendEvent(event_);
    }
    Finish();
  }

  bool toSelf() const { return to_.isNone() && machineName_.empty(); }
  std::vector<StateMachine*> Receivers() const {
    Object* object = ObjectOrOwner(to_);
    // With no object there are no receivers: nothing is sent, and the action still finishes.
    if (!object) return {};
    std::vector<StateMachine*> receivers = object->GetComponents<StateMachine>();
    if (!machineName_.empty()) {
      std::erase_if(receivers, [&](StateMachine* other) { return other->name() != machineName_; });
    }
    return receivers;
  }

  std::string event_;
  Target<Object> to_;
  std::string machineName_;
};
LODESTONE_REGISTER(Send);

/// One object, or a list of them.
struct Targets {
  void Read(const Node& node, Reader& reader) {
    // A lone value becomes a list of one, so users just loop over `all`.
    if (node.isList()) return ReadField(node, reader, all);
    all.emplace_back().Read(node, reader);
  }
  void CopyFrom(const Targets& other, const CopyMap& copies) { CopyField(all, other.all, copies); }

  std::vector<Target<Object>> all;
};

template <bool kActive>
class SetObjectsActive final : public Action {
 public:
  static void Describe(Type<SetObjectsActive>& type) {
    type.Field("objects", &SetObjectsActive::objects_);
  }

 private:
  // Without this, an action that names no objects would load and do nothing.
  void OnRead(const Node& parameters, Reader&) override { parameters.Require("objects"); }
  void OnEnter() override {
    for (const Target<Object>& target : objects_.all) {
      if (Object* object = target.Get()) object->SetActive(kActive);
    }
    Finish();
  }

  Targets objects_;
};
using Activate = SetObjectsActive<true>;
using Deactivate = SetObjectsActive<false>;
LODESTONE_REGISTER(Activate);
LODESTONE_REGISTER(Deactivate);

// A `state` selects the Animator, and `clip` is then ignored. Without one the clip plays on the
// Animation, where an empty name means the default clip. With `wait` the action runs until the
// playback is over; otherwise it finishes on entry.
class Play final : public Action {
 public:
  static void Describe(Type<Play>& type) {
    type.Field("clip", &Play::clip_);
    type.Field("state", &Play::state_);
    type.Field("target", &Play::target_);
    type.Field("speed", &Play::speed_);
    type.Field("wait", &Play::wait_);
  }

 private:
  void OnRead(const Node& parameters, Reader& reader) override {
    if (!target_.isNone() && !target_.isLiteral()) return;
    reader.Afterwards([this, parameters] {
      if (!(state_.empty() ? FindClip() != nullptr : HasState())) parameters.Fail(NothingToPlay());
    });
  }
  void OnEnter() override {
    const bool started = state_.empty() ? StartClip() : StartState();
    // A missing object is passed over silently; an object that lacks the clip or state is a fault.
    if (!started && ObjectOrOwner(target_)) machine().ReportFault(NothingToPlay());
    if (!started || !wait_) Finish();
  }
  void OnUpdate() override {
    if (state_.empty() ? ClipIsOver() : StateIsOver()) Finish();
  }

  std::string NothingToPlay() const {
    return state_.empty() ? fmt::format("the target has no Animation with a clip \"{}\"", clip_)
                          : fmt::format("the target has no Animator with a state \"{}\"", state_);
  }

  AnimationState* FindClip() const {
    Animation* animation = ComponentOn<Animation>(target_);
    if (!animation) return nullptr;
    return clip_.empty() ? animation->defaultState() : animation->State(clip_);
  }
  /// From the end that the speed leads away from, unless the clip is under way.
  bool StartClip() const {
    AnimationState* clip = FindClip();
    if (!clip) return false;
    Animation& animation = *ComponentOn<Animation>(target_);
    // An absent `speed` sets 1, so that the speed of an earlier play does not linger.
    clip->speed = speed_.isNone() ? 1 : speed_.Get();
    // At speed -1 a clip that is not playing starts from its end, normalized time 1. One that is
    // playing keeps its place, so a half-open door turns back from there.
    if (!animation.IsPlaying(clip->name())) clip->SetNormalizedTime(clip->speed < 0 ? 1 : 0);
    return animation.Play(clip_);
  }
  bool ClipIsOver() const {
    const AnimationState* clip = FindClip();
    // A clip that was stopped or has lost its target counts as over, or the action would wait for
    // it in vain.
    if (!clip || !ComponentOn<Animation>(target_)->IsPlaying(clip->name())) return true;
    // A clip of 2 seconds is over at 2 going forward and at 0 going backward.
    return clip->speed < 0 ? clip->time <= 0 : clip->time >= clip->length();
  }

  bool HasState() const {
    const Animator* animator = ComponentOn<Animator>(target_);
    if (!animator || !animator->controller()) return false;
    return std::ranges::count(animator->controller()->states, state_,
                              &AnimatorController::State::name);
  }
  bool StartState() const {
    Animator* animator = ComponentOn<Animator>(target_);
    // Unlike a clip's, the Animator's speed stays as it was when none is given.
    if (animator && !speed_.isNone()) animator->speed = speed_.Get();
    return animator && animator->Play(state_, 0);
  }
  bool StateIsOver() const {
    const Animator* animator = ComponentOn<Animator>(target_);
    // Leaving the state ends the wait too, even before the time has reached 1.
    return !animator || !animator->IsInState(state_) || animator->normalizedTime() >= 1;
  }

  std::string clip_;
  std::string state_;
  Target<Object> target_;
  Param<float> speed_;
  bool wait_ = false;
};
LODESTONE_REGISTER(Play);

}  // namespace
}  // namespace lodestone
