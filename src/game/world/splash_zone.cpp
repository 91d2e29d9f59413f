/*
 * Fills a pool with switched-off copies of the splash template, then answers trigger entries by
 * tag: a free copy is moved to the fallen object, scaled and given its clip to play. A routine
 * switches the copy off once the clip's length has passed. No separate list says which copies are
 * in use, since getSplash and HandBack both go by the active state alone.
 */
#include "game/world/splash_zone.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/physics/collider.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

constexpr float kBirdSplashScale = 4;

}  // namespace

LODESTONE_REGISTER(SplashZone);

void SplashZone::Describe(Type<SplashZone>& type) {
  type.Field("SplashTemplate", &SplashZone::SplashTemplate);
  type.Field("PoolSize", &SplashZone::PoolSize);
  type.Field("SFX_ArtifactSplash", &SplashZone::SFX_ArtifactSplash);
  type.Field("SFX_BirdSplash", &SplashZone::SFX_BirdSplash);
}

void SplashZone::Awake() {
  if (SplashTemplate) createObjectPool(*SplashTemplate, splashPool);
}

void SplashZone::createObjectPool(const Template& splash, std::vector<Handle<Object>>& pool) {
  for (int i = 0; i < PoolSize; ++i) {
    Object* copy = splash.Instantiate(&object());
    // A failed copy ends the filling, so the pool can hold fewer than PoolSize entries.
    if (!copy) return;
    copy->SetActive(false);
    pool.emplace_back(copy);
  }
}

void SplashZone::OnTriggerEnter(Collider& other) {
  const Object& faller = other.object();
  if (faller.HasTag("Artifact")) playArtifactSplash(faller.position());
  if (faller.HasTag("Bird00")) playBirdSplash(faller.position() - kForward);
}

void SplashZone::playArtifactSplash(Vec3 position) { Splash(position, 1, SFX_ArtifactSplash); }

void SplashZone::playBirdSplash(Vec3 position) {
  Splash(position, kBirdSplashScale, SFX_BirdSplash);
}

Object* SplashZone::getSplash() {
  for (Object* splash : splashPool) {
    if (!splash || splash->activeInHierarchy()) continue;
    splash->SetActive(true);
    return splash;
  }
  return nullptr;
}

void SplashZone::Splash(Vec3 position, float scale, AudioClip* clip) {
  Object* splash = getSplash();
  // With no free copy the new splash is dropped, sound included, and those already showing run on
  // undisturbed.
  if (!splash) return;
  splash->SetPosition(position);
  splash->SetLocalScale(kOne * scale);
  SoundManager::PlayClip(splash->GetComponent<GvrAudioSource>(), clip);
  // A null clip gives a wait of 0, which HandBack skips.
  StartRoutine(HandBack(splash, clip ? clip->length() : 0));
}

Routine SplashZone::HandBack(Handle<Object> splash, float waitTime) {
  if (waitTime > 0) co_await Seconds(waitTime);
  // Tested after the wait, because the object may have been destroyed in the meantime.
  if (splash) splash->SetActive(false);
}

}  // namespace lodestone
