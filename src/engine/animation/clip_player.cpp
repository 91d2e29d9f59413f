#include "engine/animation/clip_player.h"

#include <ranges>

#include "engine/core/service.h"

namespace lodestone {

/// Advances the enabled players, in the order in which they were enabled.
class AnimationPhase final : public Service {
 public:
  void Add(ClipPlayer& player) {
    if (!std::exchange(player.scheduled_, true)) players_.emplace_back(player);
  }

 private:
  void Animate() override {
    // An event may enable further players.
    for (size_t i = 0; i < players_.size(); ++i) {
      ClipPlayer* player = players_[i];
      if (player && player->activeAndEnabled()) {
        player->Guarded([player] { player->Advance(Time::delta()); });
      }
    }
    std::erase_if(players_, [](ClipPlayer* player) {
      if (player) player->scheduled_ = player->activeAndEnabled();
      return !player || !player->scheduled_;
    });
  }

  std::vector<Handle<ClipPlayer>> players_;
};

void ClipPlayer::OnEnable() { GetService<AnimationPhase>().Add(*this); }

std::vector<Handle<Entity>> ClipPlayer::BindTracks(const AnimationClip& clip) {
  std::vector<Handle<Entity>> targets;
  for (const AnimationClip::Track& track : clip.tracks()) {
    Object* found = object().Find(track.path);
    targets.emplace_back(found ? track.channel.Bind(*found) : nullptr);
    if (!targets.back()) {
      ReportFault(fmt::format("{}: the track finds nothing at \"{}\"", track.where, track.path));
    }
  }
  return targets;
}

void ClipPlayer::RaiseEvents(const AnimationClip& clip, float from, float to, bool looping) {
  const float length = clip.length();
  if (clip.events().empty()) return;
  looping = looping && length > 0;
  if (looping) {
    // Into the first round. However fast the clip plays, a frame passes over one round at most.
    const float step = Clamp(to - from, -length, length);
    const auto wrap = [&](float time) {
      return step < 0 ? length - Repeat(-time, length) : Repeat(time, length);
    };
    const float end = wrap(to);
    from = wrap(from);
    const bool wrapped = step > 0 ? end <= from : step < 0 && end >= from;
    if (wrapped) {
      RaiseEvents(clip, from, step > 0 ? length : 0, false);
      from = step > 0 ? 0 : length;
    }
    to = end;
  } else {
    from = Clamp(from, 0, length);
    to = Clamp(to, 0, length);
  }

  // An event belongs to the step that starts at it, or that stops at an end of the clip on it.
  if (from < to) {
    for (const AnimationClip::Event& event : clip.events()) {
      if (event.time >= from && (event.time < to || to == length)) Raise(event);
    }
  } else if (from > to) {
    for (const AnimationClip::Event& event : clip.events() | std::views::reverse) {
      if (event.time <= from && (event.time > to || to == 0)) Raise(event);
    }
  }
}

void ClipPlayer::Raise(const AnimationClip::Event& event) {
  if (destroyed()) return;
  Object* receiver = object().Find(event.path);
  if (receiver && !receiver->activeInHierarchy()) return;
  if (!receiver || !receiver->SendMessage(event.method, event.argument)) {
    ReportFault(fmt::format("{}: nothing answers \"{}\"", event.where, event.method));
  }
}

}  // namespace lodestone
