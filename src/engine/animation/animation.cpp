/*
 * Moves the playhead of one clip at a time and writes the sampled values to the animated objects.
 * The playheads are made on first use, and playing_ points into their vector, so that vector must
 * not grow or be rebuilt while a clip plays. Advance moves the time, poses, ends a finished clip
 * and raises its events, in that order.
 */
#include "engine/animation/animation.h"

namespace lodestone {

LODESTONE_REGISTER(Animation);
void Animation::Describe(Type<Animation>& type) {
  type.WakeFirst();
  type.Field("clip", &Animation::clip);
  type.Field("clips", &Animation::clips);
  type.Field("playAutomatically", &Animation::playAutomatically);
  type.Method("Play", &Animation::PlayDefault);
  type.Method("Play", &Animation::Play);
  type.Method("Stop", &Animation::Stop);
  type.Method("isPlaying", &Animation::isPlaying);
}

std::span<AnimationState> Animation::states() {
  if (states_.empty()) {
    if (clip) states_.emplace_back(*clip);
    for (const Handle<AnimationClip>& further : clips) {
      if (further && further != clip) states_.emplace_back(*further);
    }
  }
  return states_;
}

AnimationState* Animation::State(std::string_view clipName) {
  for (AnimationState& state : states()) {
    if (state.name() == clipName) return &state;
  }
  return nullptr;
}

bool Animation::Play(std::string_view clipName) {
  AnimationState* state = clipName.empty() ? defaultState() : State(clipName);
  if (!state) return false;
  // Playing the current clip again goes on from its present time.
  if (state != playing_) Stop();
  playing_ = state;
  return true;
}

void Animation::Stop() {
  if (playing_) std::exchange(playing_, nullptr)->time = 0;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return playing_ && playing_->name() == clipName;
}

void Animation::Sample(AnimationState& state) {
  const std::vector<AnimationClip::Track>& tracks = state.clip().tracks();
  // Targets are looked up at the first sample and then kept.
  if (state.targets_.empty()) state.targets_ = BindTracks(state.clip());
  const float time = state.wrapMode == WrapMode::kLoop ? Repeat(state.time, state.length())
                                                       : Clamp(state.time, 0, state.length());
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (Entity* target = state.targets_[i]) tracks[i].channel.Set(*target, tracks[i].Sample(time));
  }
}

void Animation::OnEnable() {
  ClipPlayer::OnEnable();
  if (playAutomatically && !playing_) Play();
}

void Animation::Advance(float seconds) {
  if (!playing_) return;
  AnimationState& state = *playing_;
  const bool looping = state.wrapMode == WrapMode::kLoop;
  // Clamp returns the bound itself, so the exact comparisons for atEnd work: in a clip of 2
  // seconds, 1.9 + 0.2 gives exactly 2.
  const auto confined = [&](float time) { return looping ? time : Clamp(time, 0, state.length()); };
  const float from = confined(state.time);
  const float to = confined(from + state.speed * seconds);
  if (!IsFinite(to)) return Stop();

  state.time = to;
  Sample(state);
  const bool atEnd = (state.speed > 0 && to == state.length()) || (state.speed < 0 && to == 0);
  // Posing may run game code that starts another clip, which must not be stopped here. Stopping
  // comes before the events, so a clip that an event starts is left playing.
  if (atEnd && state.wrapMode == WrapMode::kOnce && playing_ == &state) Stop();
  RaiseEvents(state.clip(), from, to, looping);
}

}  // namespace lodestone
