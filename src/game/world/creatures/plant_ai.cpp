/*
 * Releases a gas cloud when the player or the artifact touches the plant, and destroys it when the
 * timer on the same object ends. `curGasCloud` holds the cloud that is out, and while it is set a
 * touch starts no other. The player's presence in the trigger volume also plays a loop,
 * independently of the cloud.
 */
#include "game/world/creatures/plant_ai.h"

#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/artifact/props/gas_cloud.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/framework/timer.h"

namespace lodestone {

LODESTONE_REGISTER(PlantAi);

void PlantAi::Describe(Type<PlantAi>& type) {
  type.Field("gasCloudTemplate", &PlantAi::gasCloudTemplate);
  type.Field("gasCloudScale", &PlantAi::gasCloudScale);
  type.Field("PlantEmitGasSrc", &PlantAi::PlantEmitGasSrc);
  type.Field("PlantLoopSrc", &PlantAi::PlantLoopSrc);
  type.Field("PlantLoopClip", &PlantAi::PlantLoopClip);
  type.Field("PlantEmitGasClip", &PlantAi::PlantEmitGasClip);
  type.Field("pitchRandomization", &PlantAi::pitchRandomization);
  type.Field("gasCloudSpawnDist", &PlantAi::gasCloudSpawnDist);
  type.Field("maxGasCloudLifeSpan", &PlantAi::maxGasCloudLifeSpan);
  type.Field("curGasCloud", &PlantAi::curGasCloud);
  type.Field("curGasCloudLifeSpan", &PlantAi::curGasCloudLifeSpan);
  type.Field("emitGasVolume", &PlantAi::emitGasVolume);
  type.Method("SpawnGasCloud", &PlantAi::SpawnGasCloud);
  type.Method("PlaySound", &PlantAi::PlaySound);
  type.Method("SetRandomPitchAndPlay", &PlantAi::SetRandomPitchAndPlay);
}

void PlantAi::Start() {
  // The object must carry a `Timer`, since it is used without a check from here on.
  gasCloudLifespanTimer = GetComponent<Timer>();
  gasCloudLifespanTimer->masterTimer = maxGasCloudLifeSpan;
}

void PlantAi::Update() {
  if (gasCloudLifespanTimer->timerEnded) {
    // Clears the ended flag, so that the next frame does not come here again. Emptying the handle
    // lets the next touch release a new cloud.
    gasCloudLifespanTimer->ResetTimer();
    Destroy(std::exchange(curGasCloud, nullptr));
  }
  if (!Input::Held(Key::kSpace)) return;  // A developer key.
  if (curGasCloud) {
    gasCloudLifespanTimer->ResetTimer();
  } else {
    SpawnGasCloud();
  }
}

void PlantAi::OnCollisionEnter(const Collision& collision) { OnTouched(collision.object()); }

void PlantAi::OnTriggerEnter(Collider& other) {
  if (other.object().HasTag("Player")) PlaySound(PlantLoopSrc, PlantLoopClip, true);
  OnTouched(other.object());
}

void PlantAi::OnTriggerExit(Collider& other) {
  if (other.object().HasTag("Player")) SoundManager::StopClip(PlantLoopSrc);
}

// Shared by solid contacts and trigger contacts, so both kinds follow the same rule.
void PlantAi::OnTouched(const Object& toucher) {
  if (!curGasCloud && (toucher.HasTag("Player") || toucher.HasTag("Artifact"))) SpawnGasCloud();
}

// Callers check first that no cloud is out. A second one would replace the handle, and the timer
// would then no longer remove the first.
void PlantAi::SpawnGasCloud() {
  const Vec3 position = object().position() + object().forward() * gasCloudSpawnDist;
  curGasCloud = gasCloudTemplate->Instantiate(position, kIdentity, &object());
  gasCloudComp = curGasCloud->GetComponent<GasCloud>();
  SetRandomPitchAndPlay();
  gasCloudComp->SetScale(gasCloudScale);
  gasCloudLifespanTimer->StartTimer();
}

void PlantAi::SetRandomPitchAndPlay() {
  if (!PlantEmitGasSrc) return;
  // With an empty list the source keeps the pitch it has.
  if (!pitchRandomization.empty()) PlantEmitGasSrc->SetPitch(Random().Pick(pitchRandomization));
  PlaySound(PlantEmitGasSrc, Random().Pick(PlantEmitGasClip), false);
}

void PlantAi::PlaySound(GvrAudioSource* source, AudioClip* clip, bool shouldLoop) {
  // Whatever the source is playing ends first, so a loop gives way to the new clip.
  SoundManager::StopClip(source);
  SoundManager::PlayClip(source, clip, 1, shouldLoop);
}

}  // namespace lodestone
