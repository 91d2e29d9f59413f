#pragma once

#include <string>
#include <vector>

#include "engine/animation/channel.h"
#include "engine/content/asset.h"

namespace lodestone {

/// What a clip does at its ends. Content spells these `once`, `loop` and `hold`.
enum class WrapMode {
  kOnce,  ///< Stops at either end. The time returns to 0 and the pose stays.
  kLoop,  ///< The time keeps growing.
  kHold,  ///< Keeps playing with its time held at the end that it reached.
};

/// Keyed values and timed method calls, for the object that plays the clip and those below it.
class AnimationClip final : public Asset {
 public:
  enum class Ease { kLinear, kSmooth, kIn, kOut, kStep };

  struct Key {
    float time = 0;
    Value value;
    Ease ease = Ease::kLinear;  ///< Of the way to the next key.
  };

  struct Track {
    Value Sample(float time) const;

    std::string path;
    Channel channel;
    std::vector<Key> keys;  ///< At least one, in order of time.
    std::string where;      ///< "file:line".
  };

  // NOLINTNEXTLINE(bugprone-exception-escape): moving a `Value` throws nothing.
  struct Event {
    float time = 0;
    std::string path;
    std::string method;
    Value argument;
    std::string where;
  };

  static void Describe(Type<AnimationClip>& type);
  void Read(const Node& node, Reader& reader);

  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  /// In order of time.
  const std::vector<Event>& events() const { return events_; }

 private:
  float length_ = 0;
  WrapMode wrapMode_ = WrapMode::kOnce;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace lodestone
