#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;

/// Holds the sounds of a level's birds.
class BirdManager final : public Component {
 public:
  static inline Handle<BirdManager> Instance;
  static void Describe(Type<BirdManager>& type);

  // Null when the list is empty.
  AudioClip* GetRandomTalkSound() const;
  AudioClip* GetRandomDeathSound() const;
  AudioClip* GetRandomFlapSound() const;

  Handle<AudioClip> OilSplashSFX;
  std::vector<Handle<AudioClip>> DeathSFX;
  std::vector<Handle<AudioClip>> TalkSFX;
  std::vector<Handle<AudioClip>> WingFlapSFX;

 private:
  void Awake() override;
};

}  // namespace lodestone
