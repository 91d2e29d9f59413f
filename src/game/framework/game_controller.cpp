/*
 * Sets up the single persistent controller and runs the screen fades. Awake turns away a second
 * copy, then reads the stored options, prepares device, fonts and language, and finally deals with
 * checkpoint progress. FadeIn and FadeOut only record a state, a colour and a time; the loop begun
 * in Start polls these and awaits the fade component, so fades run one after another and callers
 * watch the state to learn when one has ended.
 */
#include "game/framework/game_controller.h"

#include "engine/device/devices.h"
#include "engine/render/material.h"
#include "engine/text/localisation.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/check_point.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr std::string_view kHelmetKey = "HelmetOn";
constexpr std::string_view kReticleKey = "ReticleOn";
constexpr const char* kActKeys[] = {"WAD_ACT1_000", "WAD_ACT2_000", "WAD_ACT3_000", "WAD_ACT4_000",
                                    "WAD_ACT5_000"};
constexpr int kFirstQueue = 999;
constexpr int kLastQueue = 4010;
constexpr float kFadeTick = 0.03333f;

int StoredHelmetMode() {
  constexpr int kDefault = static_cast<int>(PlayerController::HelmetMode::kIris2);
  constexpr int kCount = static_cast<int>(PlayerController::HelmetMode::kNumModes);
  const int mode = Devices::Get().preferences.GetInt(kHelmetKey, kDefault);
  // The stored number may be out of range: -1 or kNumModes itself falls back to kIris2.
  return mode >= 0 && mode < kCount ? mode : kDefault;
}

void SetRenderQueue(const std::vector<Handle<Material>>& materials, int queue) {
  for (Material* material : materials) {
    if (material) material->SetRenderQueue(queue);
  }
}

void ResetLocalPose(Object* object) {
  if (!object) return;
  object->SetLocalPosition(kZero);
  object->SetLocalRotation(kIdentity);
}

bool StreamerHoldsFade() { return WadLoader::Instance && WadLoader::Instance->Faded(); }

}  // namespace

void GameController::localOptions::SetReticleEnabled(bool enabled) {
  ReticleEnabled = enabled;
  Devices::Get().preferences.SetInt(kReticleKey, enabled ? 1 : 0);
}

bool GameController::IsLeftHanded() const { return PlayerInput::IsLeftHanded(); }

PlayerController* GameController::PlayerController() const { return PlayerController::Instance; }

void GameController::Awake() {
  // The whole tree of the second copy goes, not just this component, and the first keeps its
  // state.
  if (Instance) return DestroyImmediate(&object().root());
  Log::SetEnabled(false);
  Instance = this;
  object().MakePersistent();

  InitOptions();
  InitPlatformConfig();
  // The first lookup loads the text table; here that costs no frame of play.
  Localisation::Get().Translate("XXX");
  InitFonts();
  SetLanguage();
  PlayerInput::SetPlatform(PlayerInput::Platform::kGearVR);
  SetRenderQueue(RenderFirst, kFirstQueue);
  SetRenderQueue(RenderLast, kLastQueue);
  ResetLocalPose(&object());
  ResetLocalPose(object().parent());
  fadeScript = GetComponent<fade>();
  sustainMode = !SustainedPerformanceMode;  // So that the headset is told once.
  UpdateRenderSettings();
  InitProgress();
}

void GameController::InitOptions() {
  // Resets each option to its default, so the stored choices have to be read after it.
  // InitProgress relies on the result and therefore runs later in Awake.
  LocalOptions = {};
  LocalOptions.HelmetMode = StoredHelmetMode();
  LocalOptions.ReticleEnabled = Devices::Get().preferences.GetInt(kReticleKey) != 0;
}

void GameController::InitProgress() {
  if (LocalOptions.ClearCheckPointData) {
    CheckPoint::InitCheckPointInfo();
  } else {
    CheckPoint::RestoreLastCPInfo();
  }
  if (LocalOptions.ClearActUnlockState) {
    for (const char* key : kActKeys) Devices::Get().preferences.SetString(key, "");
  }
}

void GameController::Start() { StartRoutine(FadeLoop()); }

void GameController::Update() {
  GvrAudioSource::StaticUpdate();
  if (StreamerHoldsFade() && PlayerController()) PlayerController()->DisableHeadTracking();
}

bool GameController::IsFadedIn() const {
  // kReady speaks only for this controller's own fades; the streamer's hold is tracked apart from
  // curState.
  return curState == GameState::kReady && !StreamerHoldsFade();
}

void GameController::FadeIn(fade::FadeColors colour) {
  // A request made during a fade out is dropped, not queued, so wait for IsFaded before asking.
  if (!IsFaded()) return;
  curState = GameState::kFadeIn;
  fadeColor = colour;
  fadeTime = FadeInTime;
}

void GameController::FadeIn(float time, fade::FadeColors colour) {
  FadeIn(colour);
  // Must follow the call above, which sets the time to FadeInTime.
  fadeTime = time;
}

void GameController::FadeOut(fade::FadeColors colour) { FadeOut(FadeOutTime, colour); }

void GameController::FadeOut(float time, fade::FadeColors colour) {
  // Accepted in any state, unlike a fade in. If a fade in is running, the loop is still awaiting
  // it and serves this request afterwards.
  curState = GameState::kFadeOut;
  fadeColor = colour;
  fadeTime = time;
}

void GameController::PopToFaded() {
  if (fadeScript) fadeScript->InitFade();
  // Set even without a fade component, so code that polls for kFaded still goes on.
  curState = GameState::kFaded;
}

Routine GameController::FadeLoop() {
  for (;;) {
    if (curState == GameState::kFadeIn) {
      if (fadeScript) co_await fadeScript->FadeIn(fadeTime, fadeColor);
      // A FadeOut requested during the await has already changed the state; writing kReady over it
      // would lose that request.
      if (curState != GameState::kFadeOut) curState = GameState::kReady;
    } else if (curState == GameState::kFadeOut) {
      if (fadeScript) co_await fadeScript->FadeOut(fadeTime, fadeColor);
      // No such check is needed for FadeIn, which is refused until this line has run.
      curState = GameState::kFaded;
    }
    // Reached on every pass; without it, a pass in kReady would loop again without ever yielding.
    co_await Seconds(kFadeTick);
  }
}

}  // namespace lodestone
