#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/framework/fade.h"
#include "game/framework/platform_configuration.h"

namespace lodestone {

class AudioMixer;
class Font;
class GravityWell;
class Material;
class PlayerController;
class TextSettings;

/// The root of the running game: options, device configuration, languages, shared tuning values
/// and the screen-fade state machine. Its object tree survives scene loads.
class GameController final : public Component {
 public:
  enum class GameState { kFadeIn, kFadeOut, kReady, kFaded };
  enum class Language {
    kEnglish,
    kSpanishMexico,
    kUKEnglish,
    kCanadianFrench,
    kGerman,
    kSpanishSpain,
    kFrench,
    kChineseTradional,
    kKorean,
    kJapanese,
    kCredits,  ///< Not a language: it selects the font of the credits.
    kItalian,
    kRussian,
    kHindi,
    kNum
  };
  static constexpr size_t kLanguageCount = static_cast<size_t>(Language::kNum);

  struct localOptions {
    /// Also stores the choice as "ReticleOn".
    void SetReticleEnabled(bool enabled);

    bool DebugMenuEnabled = false;
    bool FPSDisplayEnabled = false;
    /// A `PlayerController::HelmetMode`, as it is stored under "HelmetOn".
    int HelmetMode = 1;
    bool ReticleEnabled = false;
    bool AutoHideVFS = true;
    bool ClearCheckPointData = false;
    bool ClearActUnlockState = false;
    bool EnableLateAwake = true;
    bool FastMove = false;
    Language LocalLanguage = Language::kEnglish;
  };

  static inline Handle<GameController> Instance;
  static void Describe(Type<GameController>& type);

  bool IsLeftHanded() const;
  lodestone::PlayerController* PlayerController() const;
  bool DebugMenuEnabled() const { return LocalOptions.DebugMenuEnabled; }
  void SetDebugMenuEnabled(bool enabled) { LocalOptions.DebugMenuEnabled = enabled; }
  bool FPSDisplayEnabled() const { return LocalOptions.FPSDisplayEnabled; }
  void SetFPSDisplayEnabled(bool enabled) { LocalOptions.FPSDisplayEnabled = enabled; }

  // Fades. A request is served within a tick of the fade loop; poll for its end.
  GameState CurrentState() const { return curState; }
  void SetGameState(GameState state) { curState = state; }
  bool IsFaded() const { return curState == GameState::kFaded; }
  /// No fade is under way, and no blocking load holds the screen.
  bool IsFadedIn() const;
  /// Ignored unless the screen is faded.
  void FadeIn(fade::FadeColors colour);
  void FadeIn(float time, fade::FadeColors colour);
  void FadeOut(fade::FadeColors colour);
  void FadeOut(float time, fade::FadeColors colour);
  /// Makes the view black at once.
  void PopToFaded();

  // The device.
  static bool IsOculusGo();
  PlatformDevices CurrentPlatformConfig() const { return currentPlatformConfig; }
  void InitPlatformConfig();
  void UpdateRenderSettings();
  void SetSustainedPerformance(bool enabled);
  /// Stops the main camera from sending mouse events to scene objects.
  static void InitMouseDisable();
  void AddGvrControllerInputScript();

  // Languages.
  static const std::array<std::string_view, kLanguageCount> LanguageNames;
  /// The system's locale as a code such as "en-GB"; "ERROR" when the query fails.
  static std::string GetSystemLanguage();
  static Language LangISOCodeToEnum(std::string_view code);
  static std::string_view LangEnumToISOCode(Language language);
  /// Chooses the language from the system's locale.
  void SetLanguage();
  void InitFonts();
  /// The font of the current language; null when content gave none.
  lodestone::Font* Font() const;

  localOptions LocalOptions;
  /// The gravity well that a throw would aim at, as the pointing module last chose it.
  Handle<GravityWell> ThrowTarget;

  Handle<lodestone::TextSettings> TextSettings;
  Handle<AudioMixer> GvrAudioMixer;
  /// By `PlatformDevices`.
  std::array<Handle<PlatformConfiguration>, static_cast<size_t>(PlatformDevices::kNumDevices)>
      Configurations;
  Vec2 DeadZoneCenter;
  Vec2 DeadZoneEdge;
  float RenderScale = 0.5f;
  std::vector<Handle<Material>> RenderFirst;
  std::vector<Handle<Material>> RenderLast;
  bool TargetFrameRate60 = true;
  bool VSyncEnabled = false;
  bool SustainedPerformanceMode = true;
  float FadeInTime = 1;
  float FadeOutTime = 0.5f;
  /// The player rig takes it under its head camera.
  Handle<Object> FadeSphere;
  Handle<lodestone::Font> FontEnglish, FontSpanishMexico, FontUKEnglish, FontCanadianFrench,
      FontGerman, FontSpanishSpain, FontFrench, FontChinese, FontKorean, FontJapanese, FontRussian,
      FontItalian, FontHindi, FontCredits;

  // Tuning of the player rig and the pointing module.
  float WarpLockRotationSpeed = 50;
  float WarpLockMoveSpeed = 3;
  float SpecialTKMoveSpeed = 0.5f;
  bool ThrowAssist = true;
  float ThrowAssistLaunchOffset = 10;
  float SlideScale = 1;
  float MaxGazeDist = 16;

  // Tuning of the artifact and of gaze objects.
  float timeToRecall = 0.25f;
  float ThrowCoolDown = 0.33f;
  float LedgeHitSpeed = 10;
  bool AimAssist = true;
  bool debugThrow = true;
  Vec3 ThrowElbowOffset;
  float ThrowArmLength = 0.6f;
  float ThrowableGravity = 8;
  float minThrowVelocity = 1;
  float StopThrowGravMultiple = 350;
  float UpperThrowCorrectAngle = 30;
  float LowerThrowCorrectAngle = -45;
  float AutoRecallSpeed = 0.65f;
  float TKMoveDamp = 3;
  float TKMoveAccel = 6;
  float TKMoveAccelY = 8;
  Color TKActiveHighlightColor = Color::White();
  float ProximityAlertDist = 10;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  void InitOptions();
  void InitProgress();
  Routine FadeLoop();

  /// By `Language`.
  std::array<Handle<lodestone::Font>, kLanguageCount> fonts;
  Language lastLang = Language::kEnglish;
  PlatformDevices currentPlatformConfig = PlatformDevices::kInvalid;
  bool sustainMode = true;
  Handle<fade> fadeScript;
  GameState curState = GameState::kReady;
  fade::FadeColors fadeColor = fade::FadeColors::kBlack;
  float fadeTime = 0;
};

}  // namespace lodestone
