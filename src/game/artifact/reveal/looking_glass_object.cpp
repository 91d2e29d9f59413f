/*
 * Rendering drives the discovery of a hidden object: when a camera that counts as the glass is
 * about to draw it, OnWillRenderObject runs lookTimer down, then calls Blink until BlinkCount is
 * reached, and at last starts VFXFadeIn and calls SetDiscoverd. The trigger callbacks only enter
 * the object in PlayerInput's active record or take it out. Init winds the search back to its
 * beginning, whether called from LateAwake, through Reset or by a checkpoint.
 */
#include "game/artifact/reveal/looking_glass_object.h"

#include "engine/core/random.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/borrow_shader.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr std::string_view kLookCamTag = "LookingGlassCam";
constexpr size_t kDiscoveredSlot = 0;
constexpr int kAppearSteps = 8;
constexpr float kRevealStart = 1;
constexpr float kRevealEnd = 2;
constexpr float kBlinkReveal = 1.25f;

const PropertyId kReveal = "_Reveal";
const PropertyId kMeshBounds = "_MeshBounds";
const PropertyId kTransformEffect = "TRANSFORM_EFFECT_ON";

float LongBlink() { return Random().Range(0.3f, 0.7f); }
float ShortBlink() { return Random().Range(0.15f, 0.2f); }

}  // namespace

LODESTONE_REGISTER(LookingGlassObject);

void LookingGlassObject::Describe(Type<LookingGlassObject>& type) {
  type.Field("Discovered", &LookingGlassObject::Discovered);
  type.Field("LookCam", &LookingGlassObject::LookCam);
  type.Field("BlinkCount", &LookingGlassObject::BlinkCount);
  type.Field("InitialLookTime", &LookingGlassObject::InitialLookTime);
  type.Field("Reset", &LookingGlassObject::Reset);
  type.Field("EventDiscovered", &LookingGlassObject::EventDiscovered);
  type.Field("LureSoundInterval", &LookingGlassObject::LureSoundInterval);
  type.Field("audioSource", &LookingGlassObject::audioSource);
  type.Field("SFXVolume", &LookingGlassObject::SFXVolume);
  type.Method("SetDiscoverd", &LookingGlassObject::SetDiscoverd);
  type.Method("Init", &LookingGlassObject::Init);
  type.Method("ClearActive", &LookingGlassObject::ClearActive);
  type.Method("UpdateMeshBounds", &LookingGlassObject::UpdateMeshBounds);
  type.Method("AppearInSceneFX", &LookingGlassObject::AppearInSceneFX);
  type.Method("VFXFadeIn", &LookingGlassObject::VFXFadeIn);
}

void LookingGlassObject::LateAwake() {
  curLayer = DefaultLayer;
  LookCam = Object::FindWithTag(kLookCamTag);
  rend = GetComponent<MeshRenderer>();
  material = rend ? rend->material() : nullptr;
  if (material) {
    BorrowArtifactShader();
    material->DisableKeyword(kTransformEffect);
    material->SetFloat(kReveal, kRevealStart);
    UpdateMeshBounds(*rend);
  }
  // A checkpoint can come before a deferred set-up, which must not undo it.
  if (!restored) Init();
}

// With no artifact, or none with a material, the object keeps its own shader.
void LookingGlassObject::BorrowArtifactShader() {
  const Throwable* artifact = Throwable::Instance;
  if (!artifact || !artifact->ArtifactMaterial) return;
  BorrowShader(*material, *artifact->ArtifactMaterial);
  material->SetTexture("_NoiseTex", artifact->ArtifactMaterial->GetTexture("_NoiseTex"));
}

// Clearing Reset here makes Update's request a single one; otherwise the search would start afresh
// every frame.
void LookingGlassObject::Init() {
  Discovered = false;
  Reset = false;
  lookTimer = InitialLookTime;
  object().SetLayer(LookGlassLayer);
  pass = 0;
}

void LookingGlassObject::Start() {
  audioSource = GetComponent<GvrAudioSource>();
  if (!audioSource) audioSource = object().AddComponent<GvrAudioSource>();
}

void LookingGlassObject::Update() {
  if (Reset) Init();
}

void LookingGlassObject::OnLateDisable() { ClearActive(); }

void LookingGlassObject::OnTriggerStay(Collider& other) {
  if (!PlayerController::IsPlayer(other)) return;
  if (Discovered) {
    ClearActive();
  } else if (!PlayerInput::ActiveObject().IsLookGlass()) {
    PlayerInput::SetActiveObject(WorldObjectType::kLookGlass, &object());
  }
}

void LookingGlassObject::OnTriggerExit(Collider& other) {
  if (PlayerController::IsPlayer(other)) ClearActive();
}

// The check on the owner keeps one object from wiping the entry of another.
void LookingGlassObject::ClearActive() {
  if (PlayerInput::ActiveObject().GO() == &object()) PlayerInput::ClearActive();
}

void LookingGlassObject::UpdateMeshBounds(Renderer& renderer) {
  if (!material) return;
  const Bounds box = renderer.bounds();
  const Vec3 size = box.size();
  // Lets a shader map x and z to 0..1 across the box: with min.x 2 and size.x 4 the scale is 0.25,
  // and x = 3 gives (3 - 2) * 0.25 = 0.25. A flat side gets scale 0 instead of a division by zero.
  material->SetVector(kMeshBounds,
                      {box.min.x, box.min.z, DivideOr(1, size.x, 0), DivideOr(1, size.z, 0)});
}

void LookingGlassObject::OnWillRenderObject(Camera& camera) {
  if (Discovered || !material) return;
  // A material is only ever taken from `rend`, so having one means the renderer was found. The
  // bounds are refreshed for other cameras too, before the look is judged.
  UpdateMeshBounds(*rend);
  if (!CountsAsLooking(camera)) return;
  // Only Init refills the timer, so looking away pauses the count and glances add up: two looks of
  // 1.25 s use up the default 2.5 s.
  lookTimer -= Time::delta();
  if (lookTimer > 0) return;

  // With BlinkCount 10, passes 0 to 9 blink, and the next counted frame ends the search without
  // waiting for passTimer.
  if (pass >= BlinkCount) {
    material->SetFloat(kReveal, kRevealStart);
    StartRoutine(VFXFadeIn());
    SetDiscoverd();
  } else {
    passTimer -= Time::delta();
    if (passTimer < 0) Blink();
  }
}

bool LookingGlassObject::CountsAsLooking(const Camera& camera) {
  // Each hand has a glass of its own, and the player can change hands.
  if (camera.object().HasTag(kLookCamTag)) LookCam = camera.object();
  const PlayerController* player = PlayerController::Instance;
  return LookCam == &camera.object() || (player && player->LookAtTransform == &camera.object());
}

void LookingGlassObject::Blink() {
  // Applies the layer chosen by the blink before, then chooses the next. From a fresh start the
  // object goes to DefaultLayer, WorldLayer, LookGlassLayer, WorldLayer and so on.
  object().SetLayer(curLayer);
  curLayer = curLayer == WorldLayer ? LookGlassLayer : WorldLayer;
  passTimer = curLayer == DefaultLayer ? LongBlink() : ShortBlink();
  material->EnableKeyword(kTransformEffect);
  material->SetFloat(kReveal, passTimer + kBlinkReveal);
  ++pass;
}

void LookingGlassObject::SetDiscoverd() {
  object().SetLayer(DefaultLayer);
  Discovered = true;
  // Must follow the setting of Discovered, or a later OnTriggerStay could enter the object again.
  ClearActive();
  if (auto* volume = GetComponent<BoxCollider>()) volume->SetEnabled(false);
  if (auto* machine = GetComponent<StateMachine>()) machine->SendEvent(EventDiscovered);
}

Routine LookingGlassObject::VFXFadeIn() {
  if (!material) co_return;
  for (float reveal = kRevealStart; reveal < kRevealEnd;) {
    reveal += Time::delta();
    // The value is raised before the wait and written after it, so the last write is at or just
    // past kRevealEnd. From 1 to 2 at one unit a second, the fade lasts about a second.
    co_await EndOfFrame();
    material->SetFloat(kReveal, reveal);
  }
  material->DisableKeyword(kTransformEffect);
}

Routine LookingGlassObject::AppearInSceneFX(Handle<Object> target) {
  // Eight steps of 0.3 to 0.7 s take 2.4 to 5.6 s. The target is tested again after each wait,
  // since it can vanish meanwhile. The last step leaves it on LookGlassLayer, hence the final
  // SetLayer.
  for (int step = 0; step < kAppearSteps && target; ++step) {
    target->SetLayer(step % 2 == 0 ? DefaultLayer : LookGlassLayer);
    co_await Seconds(LongBlink());
  }
  if (target) target->SetLayer(DefaultLayer);
}

void LookingGlassObject::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kDiscoveredSlot] = Discovered;
}

void LookingGlassObject::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  restored = true;
  // Init first, so that a save made before the discovery hides the object again. A saved discovery
  // then goes through SetDiscoverd, which sends EventDiscovered once more but skips the blinks and
  // the fade.
  Init();
  if (data->boolData[kDiscoveredSlot]) SetDiscoverd();
}

}  // namespace lodestone
