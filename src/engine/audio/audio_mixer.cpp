/*
 * Holds the levels of mixer groups, which can fade over time, and reads mixers and snapshots from
 * content. Nothing is updated per frame: a group stores the two ends of a fade and its start, and
 * works out its levels from the audio clock when asked. A snapshot looks its groups up once, when
 * read, and later starts a fade on each.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio.h"

namespace lodestone {

LODESTONE_REGISTER(AudioMixer);
LODESTONE_REGISTER(AudioMixerSnapshot);

GroupLevels AudioMixerGroup::levels() const {
  const GroupLevels own = ownLevels();
  const GroupLevels above = parent_ ? parent_->levels() : GroupLevels();
  return {own.gain * above.gain, own.treble * above.treble};
}

GroupLevels AudioMixerGroup::ownLevels() const {
  const auto elapsed = static_cast<float>(Audio::Get().clock() - startedAt_);
  // A duration of 0 counts as finished, which also avoids dividing by it. Half a second into a 2 s
  // fade from gain 1 to 0.2, progress is 0.25 and the gain 0.8.
  const float progress = duration_ > 0 ? elapsed / duration_ : 1;
  return {Lerp(from_.gain, to_.gain, progress), Lerp(from_.treble, to_.treble, progress)};
}

void AudioMixerGroup::TransitionTo(GroupLevels target, float seconds) {
  // Read before the other fields change, so that an interrupted fade goes on from where it stands.
  // The parent's levels stay out, as `levels()` multiplies them in later.
  from_ = ownLevels();
  to_ = target;
  startedAt_ = Audio::Get().clock();
  duration_ = seconds;
}

void AudioMixer::Read(const Node& node, Reader&) {
  node.AllowOnly("a mixer", {"groups"});
  for (const Node& name : node.Require("groups").AsList()) {
    // The first group finds the list empty and has no parent; the later ones get the first. The
    // pointer stays good while the vector grows, because the groups are allocated one by one.
    const AudioMixerGroup* master = groups_.empty() ? nullptr : groups_.front().get();
    groups_.push_back(std::make_unique<AudioMixerGroup>(name.AsString(), master));
  }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  const auto found = std::ranges::find(groups_, name, &AudioMixerGroup::name);
  return found == groups_.end() ? nullptr : found->get();
}

void AudioMixerSnapshot::Describe(Type<AudioMixerSnapshot>& type) { type.Folder("snapshots"); }

void AudioMixerSnapshot::Read(const Node& node, Reader& reader) {
  constexpr float kLoudestDb = 20;
  node.AllowOnly("a snapshot", {"mixer", "groups"});
  Handle<AudioMixer> mixer;
  ReadField(node.Require("mixer"), reader, mixer);
  if (!mixer) node.Fail("a snapshot needs a mixer");
  // Groups that the file leaves out are entered too, so a transition brings them back to full
  // level.
  for (const auto& group : mixer->groups()) levels_.emplace_back(group.get(), GroupLevels());

  const Node* groups = node.Find("groups");
  if (!groups) return;
  for (const Node& entry : groups->AsMap()) {
    const auto named = std::ranges::find_if(
        levels_, [&](const auto& each) { return each.first->name() == entry.key; });
    if (named == levels_.end()) entry.Fail("the mixer has no group \"" + entry.key + "\"");
    entry.AllowOnly("a group", {"volumeDb", "treble"});
    if (const Node* volume = entry.Find("volumeDb")) {
      named->second.gain = DecibelsToAmplitude(std::min(volume->AsFloat(), kLoudestDb));
    }
    if (const Node* treble = entry.Find("treble"))
      named->second.treble = Clamp01(treble->AsFloat());
  }
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
  for (const auto& [group, levels] : levels_) group->TransitionTo(levels, seconds);
}

}  // namespace lodestone
