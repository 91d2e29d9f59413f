/*
 * Runs a controller's states on the objects that their clips drive. Bind gathers each distinct
 * pair of target and channel into driven_, and AssignTracks points these at the tracks of the
 * current state. Each Advance then takes at most one transition, moves the time, poses and raises
 * events. Time is kept as a fraction of the clip, and an empty drivenByTrack_ means that nothing
 * is bound yet.
 */
#include "engine/animation/animator.h"

#include <algorithm>

namespace lodestone {
namespace {

bool Holds(const AnimatorController::Condition& condition, float value) {
  using Test = AnimatorController::Condition::Test;
  switch (condition.test) {
    case Test::kEqual:
      return value == condition.operand;
    case Test::kLess:
      return value < condition.operand;
    case Test::kGreater:
      return value > condition.operand;
    default:
      return value != condition.operand;
  }
}

// A state positioned by a parameter does not loop, so that a value of 1 shows the clip's end and
// does not wrap to its start.
bool Loops(const AnimatorController::State& state) {
  return state.clip && state.clip->wrapMode() == WrapMode::kLoop && !state.timeParameter;
}

}  // namespace

/// Lets content name states and parameters with plain texts.
template <auto kMethod, class... Rest>
void Animator::ByName(std::string_view name, Rest... rest) {
  (this->*kMethod)(name, rest...);
}

LODESTONE_REGISTER(Animator);
void Animator::Describe(Type<Animator>& type) {
  type.WakeFirst();
  type.Property("controller", &Animator::controller, &Animator::SetController);
  type.Field("speed", &Animator::speed);
  type.Method("SetFloat", &Animator::ByName<&Animator::SetFloat, float>);
  type.Method("SetInt", &Animator::ByName<&Animator::SetInt, int>);
  type.Method("SetBool", &Animator::ByName<&Animator::SetBool, bool>);
  type.Method("SetTrigger", &Animator::ByName<&Animator::SetTrigger>);
  type.Method("ResetTrigger", &Animator::ByName<&Animator::ResetTrigger>);
  type.Method("normalizedTime", &Animator::normalizedTime);
}

void Animator::SetController(AnimatorController* controller) {
  if (controller_ == controller) return;
  std::vector<float> values;
  if (controller) {
    for (const AnimatorParameter& parameter : controller->parameters) {
      // Looked up through the old controller, which is still in place, since the same parameter
      // may have another index there. One that the old controller lacks starts at 0.
      values.push_back(GetFloat(parameter.hash));
    }
  }
  // Must come before the switch: it zeroes the old values and poses the bound objects in the old
  // controller's default state. Clearing the bindings afterwards makes the next Advance bind
  // again.
  Reset();
  controller_ = controller;
  values_ = std::move(values);
  driven_.clear();
  drivenByTrack_.clear();
}

std::span<const AnimatorParameter> Animator::parameters() const {
  if (!controller_) return {};
  return controller_->parameters;
}

std::optional<size_t> Animator::FindParameter(NameHash parameter) const {
  const std::span<const AnimatorParameter> all = parameters();
  const auto found = std::ranges::find(all, parameter.value, &AnimatorParameter::hash);
  if (found == all.end()) return std::nullopt;
  return found - all.begin();
}

float Animator::GetFloat(NameHash parameter) const {
  const std::optional<size_t> index = FindParameter(parameter);
  return index ? values_[*index] : 0;
}

void Animator::SetFloat(NameHash parameter, float value) {
  const std::optional<size_t> index = FindParameter(parameter);
  // A value that is not finite is dropped and the former one stays, as a parameter may be used
  // directly as a state's time.
  if (index && IsFinite(value)) values_[*index] = value;
}

// The check for a controller matters because stateHash() is 0 without one, which a name's hash
// could equal.
bool Animator::Play(NameHash state) { return (controller_ && IsInState(state)) || Play(state, 0); }

bool Animator::Play(NameHash state, float normalizedTime) {
  if (!controller_ || !IsFinite(normalizedTime)) return false;
  const std::vector<AnimatorController::State>& states = controller_->states;
  const auto found = std::ranges::find(states, state.value, &AnimatorController::State::hash);
  if (found == states.end()) return false;
  Enter(found - states.begin(), 0);
  // Set after Enter, which puts the time back to 0.
  normalizedTime_ = normalizedTime;
  positioned_ = true;
  return true;
}

void Animator::Reset() {
  std::ranges::fill(values_, 0.0f);
  Enter(0, 0);
  // Poses at once if bound. Before that, nothing has been driven and there is nothing to put back.
  if (!drivenByTrack_.empty()) Pose();
}

int Animator::stateHash() const { return controller_ ? controller_->states[state_].hash : 0; }

void Animator::Advance(float seconds) {
  if (!controller_) return;
  if (drivenByTrack_.empty()) Bind();
  // This frame shows the requested time exactly: no transition is tried, no time passes and no
  // events are raised.
  if (std::exchange(positioned_, false)) return Pose();

  // Comes before the state is fetched, so a state entered now already receives this frame's time.
  TakeTransition();
  const AnimatorController::State& state = controller_->states[state_];
  const float from = normalizedTime_;
  const float to = normalizedTime_ = TimeAfter(seconds * speed);
  // The absolute value lets a blend move forward when the animator plays backwards; at speed 0 the
  // blend stands still too.
  blendElapsed_ += std::abs(seconds * speed);
  Pose();
  if (const AnimationClip* clip = state.clip) {
    // Events are timed in seconds: going from 0.5 to 0.75 in a clip of 2 seconds covers 1.0 to
    // 1.5.
    RaiseEvents(*clip, from * clip->length(), to * clip->length(), Loops(state));
  }
}

float Animator::TimeAfter(float seconds) const {
  const AnimatorController::State& state = controller_->states[state_];
  // Held at speed 0, a state that a parameter positions stays where it was, as any other does.
  if (state.timeParameter) return speed == 0 ? normalizedTime_ : values_[*state.timeParameter];
  // The parameter replaces the state's own speed and does not multiply it.
  const float rate = state.speedParameter ? values_[*state.speedParameter] : state.speed;
  // A state with no clip, or an instant one, counts as a second long.
  const float length = state.clip && state.clip->length() > 0 ? state.clip->length() : 1;
  // Half a second at rate 1 in a clip of 2 seconds adds 0.25.
  const float time = normalizedTime_ + seconds * rate / length;
  return IsFinite(time) ? time : normalizedTime_;
}

void Animator::Bind() {
  for (const AnimatorController::State& state : controller_->states) {
    // A state without a clip gets an empty list too, so that the lists line up with the
    // controller's states.
    std::vector<size_t>& indices = drivenByTrack_.emplace_back();
    if (!state.clip) continue;
    const std::vector<Handle<Entity>> targets = BindTracks(*state.clip);
    for (size_t i = 0; i < targets.size(); ++i) {
      const Channel& channel = state.clip->tracks()[i].channel;
      const auto known = std::ranges::find_if(driven_, [&](const Driven& driven) {
        return driven.target == targets[i] && *driven.channel == channel;
      });
      // For a new pair, `known` is the end, so this is the index that the push below fills. It has
      // to be taken first, because the push may invalidate the iterator.
      indices.push_back(known - driven_.begin());
      if (known != driven_.end()) continue;
      // `rest` is the value found before this binding poses anything, and is what the channel
      // returns to when a state does not drive it.
      driven_.push_back({targets[i], &channel, targets[i] ? channel.Get(*targets[i]) : Value()});
    }
  }
  // Enter skips this while nothing is bound, so the current state gets its tracks here.
  AssignTracks();
}

void Animator::Enter(size_t state, float blendSeconds) {
  state_ = state;
  normalizedTime_ = 0;
  blendSeconds_ = blendSeconds;
  blendElapsed_ = 0;
  if (!drivenByTrack_.empty()) AssignTracks();
}

void Animator::AssignTracks() {
  for (Driven& driven : driven_) {
    // Has to read the old track before it is cleared. Whatever the last state drove, or was still
    // bringing back, is now on its way to rest unless the new state takes it over below.
    driven.returning = driven.returning || driven.track;
    driven.track = nullptr;
    // Starts from the value as it stands now, so a blend that interrupts another one does not
    // jump.
    if (blendSeconds_ > 0 && driven.target) driven.blendFrom = driven.channel->Get(*driven.target);
  }
  const std::vector<size_t>& indices = drivenByTrack_[state_];
  for (size_t i = 0; i < indices.size(); ++i) {
    driven_[indices[i]].track = &controller_->states[state_].clip->tracks()[i];
  }
}

void Animator::TakeTransition() {
  for (const AnimatorController::Transition& transition : controller_->fromAnyState) {
    // Skipping the current state keeps a condition that stays true from entering it again each
    // frame. A state's own transitions may lead back to itself.
    if (transition.to != state_ && TryTransition(transition)) return;
  }
  for (const AnimatorController::Transition& transition : controller_->states[state_].transitions) {
    if (TryTransition(transition)) return;
  }
}

bool Animator::TryTransition(const AnimatorController::Transition& transition) {
  if (normalizedTime_ < transition.after) return false;
  for (const AnimatorController::Condition& condition : transition.conditions) {
    if (!Holds(condition, values_[condition.parameter])) return false;
  }
  // Triggers are used up in a second pass, once all conditions hold; a transition that fails
  // leaves them set.
  for (const AnimatorController::Condition& condition : transition.conditions) {
    if (controller_->parameters[condition.parameter].kind == AnimatorParameter::Kind::kTrigger) {
      values_[condition.parameter] = 0;
    }
  }
  Enter(transition.to, transition.blend);
  return true;
}

void Animator::Pose() {
  const AnimatorController::State& state = controller_->states[state_];
  // At 1.25, a looping state shows 0.25 of its clip and any other stays at the end.
  const float fraction = Loops(state) ? Repeat(normalizedTime_, 1) : Clamp01(normalizedTime_);
  const float time = state.clip ? fraction * state.clip->length() : 0;
  // With no blend the comparison fails and the weight is 1, which also avoids dividing by 0. After
  // 0.1 of 0.4 seconds it is 0.25.
  const float weight = blendElapsed_ < blendSeconds_ ? blendElapsed_ / blendSeconds_ : 1;
  // By index: driving something may run game code that changes the controller.
  for (size_t i = 0; i < driven_.size(); ++i) {
    Driven& driven = driven_[i];
    // What the current state does not drive, and is not returning, is left alone for other code to
    // set.
    if (!driven.target || !(driven.track || driven.returning)) continue;
    Value value = driven.track ? driven.track->Sample(time) : driven.rest;
    if (weight < 1) {
      value = driven.channel->Blend(driven.blendFrom, value, weight);
    } else {
      // The full value is still written below; a channel without a track then gets its rest value
      // one last time.
      driven.returning = false;
    }
    driven.channel->Set(*driven.target, value);
  }
}

}  // namespace lodestone
