#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace lodestone {

/// What a mixer group does to the sounds that pass through it.
struct GroupLevels {
  float gain = 1;
  float treble = 1;  ///< The share of the high frequencies that is left.
};

class AudioMixerGroup final : public Entity {
 public:
  AudioMixerGroup(std::string name, const AudioMixerGroup* parent)
      : name_(std::move(name)), parent_(parent) {}

  const std::string& name() const { return name_; }
  /// Just now, with the master group's levels worked in.
  GroupLevels levels() const;
  void TransitionTo(GroupLevels target, float seconds);

 private:
  GroupLevels ownLevels() const;

  std::string name_;
  const AudioMixerGroup* parent_;
  GroupLevels from_, to_;
  double startedAt_ = 0;
  float duration_ = 0;
};

/// A file under "mixers": `groups: [Master, Music]`. The others feed into the first.
class AudioMixer final : public Asset {
 public:
  static void Describe(Type<AudioMixer>& type) { type.Folder("mixers"); }
  void Read(const Node& node, Reader& reader);

  /// The first group of that name, or null.
  AudioMixerGroup* FindGroup(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

/// A setting of a whole mixer, in a file under "snapshots". Groups left out are at full level.
///
///   mixer: mixers/GvrAudioMixer.yaml
///   groups: {Master: {treble: 0.2}, Music: {volumeDb: -12}}
class AudioMixerSnapshot final : public Asset {
 public:
  static void Describe(Type<AudioMixerSnapshot>& type);
  void Read(const Node& node, Reader& reader);

  /// Moves the mixer here from wherever it is now.
  void TransitionTo(float seconds) const;

 private:
  std::vector<std::pair<Handle<AudioMixerGroup>, GroupLevels>> levels_;
};

}  // namespace lodestone
