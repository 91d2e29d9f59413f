#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class LaserStatue;

/// Above a group of guardian statues: keeps their sweeps in step and holds the clips they share.
class LaserStatueManager final : public Component {
 public:
  static void Describe(Type<LaserStatueManager>& type);

  /// How far the first sweeping statue has got; 0 when none is sweeping.
  float GetAnimationTime() const;
  void SyncStatueAnimations(float normalizedTime);
  void ResetAllStatues();
  std::string_view defaultScanAnimClip() const;
  /// Null when there is no such clip.
  AudioClip* GetRandomShootSound() const;
  AudioClip* GetRandomProjectileHitSound() const;

  /// The active statues at and below this object, found before the first frame.
  std::vector<Handle<LaserStatue>> Statues;
  Handle<AudioClip> SFX_HeadExplode;
  std::vector<Handle<AudioClip>> SFX_Shoot, SFX_ProjectileHit;

 private:
  void Start() override;
};

}  // namespace lodestone
