#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class Template;

/// A trigger volume over a pool, which splashes when the artifact or a bird falls in. Splashes come
/// from a small stock, and go back to it when their sound has played.
class SplashZone final : public Component {
 public:
  static void Describe(Type<SplashZone>& type);

  /// It carries a `GvrAudioSource`.
  Handle<Template> SplashTemplate;
  int PoolSize = 4;
  Handle<AudioClip> SFX_ArtifactSplash;
  Handle<AudioClip> SFX_BirdSplash;

 private:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  void createObjectPool(const Template& splash, std::vector<Handle<Object>>& pool);
  void playArtifactSplash(Vec3 position);
  void playBirdSplash(Vec3 position);
  /// Activates a free splash. Null when all are showing.
  Object* getSplash();
  void Splash(Vec3 position, float scale, AudioClip* clip);
  Routine HandBack(Handle<Object> splash, float waitTime);

  std::vector<Handle<Object>> splashPool;
};

}  // namespace lodestone
