// What content can reach of the game controller.

#include "engine/audio/audio_mixer.h"
#include "engine/render/material.h"
#include "engine/text/font.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/game_controller.h"

namespace lodestone {

LODESTONE_REGISTER(GameController);

// Names are tied to members by pointer, so renaming a member breaks the build here, while the
// string, the name that content goes by, can stay as it is.
void GameController::Describe(Type<GameController>& type) {
  type.Enum<GameState>({{"kFadeIn", GameState::kFadeIn},
                        {"kFadeOut", GameState::kFadeOut},
                        {"kReady", GameState::kReady},
                        {"kFaded", GameState::kFaded}});
  // The numeric values matter beyond this list: kCodes, LanguageNames and the fonts array are
  // indexed by them. A new language needs an entry at the same position in those three, and
  // kLanguageCount has to grow with them.
  type.Enum<Language>({{"kEnglish", Language::kEnglish},
                       {"kSpanishMexico", Language::kSpanishMexico},
                       {"kUKEnglish", Language::kUKEnglish},
                       {"kCanadianFrench", Language::kCanadianFrench},
                       {"kGerman", Language::kGerman},
                       {"kSpanishSpain", Language::kSpanishSpain},
                       {"kFrench", Language::kFrench},
                       {"kChineseTradional", Language::kChineseTradional},
                       {"kKorean", Language::kKorean},
                       {"kJapanese", Language::kJapanese},
                       {"kCredits", Language::kCredits},
                       {"kItalian", Language::kItalian},
                       {"kRussian", Language::kRussian},
                       {"kHindi", Language::kHindi}});

  // GameTextSettings hands this to the text hooks while a game controller exists, and null
  // otherwise.
  type.Field("TextSettings", &GameController::TextSettings);
  type.Field("GvrAudioMixer", &GameController::GvrAudioMixer);
  // InitPlatformConfig looks first at the position equal to the PlatformDevices value, 1 for
  // kGearVR and 2 for kOculusGo, and then searches the whole list. An entry out of its position is
  // therefore still found, and null entries are passed over.
  type.Field("Configurations", &GameController::Configurations);
  // InitConfiguration overwrites both dead zones, RenderScale and TargetFrameRate60 with the
  // values of the headset's configuration. What is set here lasts only until then, or for good
  // where no configuration fits.
  type.Field("DeadZoneCenter", &GameController::DeadZoneCenter);
  type.Field("DeadZoneEdge", &GameController::DeadZoneEdge);
  type.Field("RenderScale", &GameController::RenderScale);
  type.Field("RenderFirst", &GameController::RenderFirst);
  type.Field("RenderLast", &GameController::RenderLast);
  type.Field("TargetFrameRate60", &GameController::TargetFrameRate60);
  type.Field("VSyncEnabled", &GameController::VSyncEnabled);
  // The wanted mode. UpdateRenderSettings compares it with sustainMode, the mode last sent to the
  // headset, and sends it only if they differ.
  type.Field("SustainedPerformanceMode", &GameController::SustainedPerformanceMode);
  type.Field("FadeInTime", &GameController::FadeInTime);
  type.Field("FadeOutTime", &GameController::FadeOutTime);
  type.Field("FadeSphere", &GameController::FadeSphere);
  // Font() does not read these fields but the array that InitFonts fills from them, so a font
  // replaced later shows up only after InitFonts has run again.
  type.Field("FontEnglish", &GameController::FontEnglish);
  type.Field("FontSpanishMexico", &GameController::FontSpanishMexico);
  type.Field("FontUKEnglish", &GameController::FontUKEnglish);
  type.Field("FontCanadianFrench", &GameController::FontCanadianFrench);
  type.Field("FontGerman", &GameController::FontGerman);
  type.Field("FontSpanishSpain", &GameController::FontSpanishSpain);
  type.Field("FontFrench", &GameController::FontFrench);
  type.Field("FontChinese", &GameController::FontChinese);
  type.Field("FontKorean", &GameController::FontKorean);
  type.Field("FontJapanese", &GameController::FontJapanese);
  // Russian precedes Italian here, while Language has Italian at 11 and Russian at 12. That does
  // no harm, as fields go by name and InitFonts puts the fonts in enum order.
  type.Field("FontRussian", &GameController::FontRussian);
  type.Field("FontItalian", &GameController::FontItalian);
  type.Field("FontHindi", &GameController::FontHindi);
  // The credits are a Language with a font but no locale code, so SetLanguage never selects them.
  // Font() returns this one only once LocalLanguage has been set to kCredits in some other way.
  type.Field("FontCredits", &GameController::FontCredits);

  type.Field("WarpLockRotationSpeed", &GameController::WarpLockRotationSpeed);
  type.Field("WarpLockMoveSpeed", &GameController::WarpLockMoveSpeed);
  type.Field("SpecialTKMoveSpeed", &GameController::SpecialTKMoveSpeed);
  type.Field("ThrowAssist", &GameController::ThrowAssist);
  type.Field("ThrowAssistLaunchOffset", &GameController::ThrowAssistLaunchOffset);
  type.Field("SlideScale", &GameController::SlideScale);
  type.Field("MaxGazeDist", &GameController::MaxGazeDist);
  type.Field("timeToRecall", &GameController::timeToRecall);
  type.Field("ThrowCoolDown", &GameController::ThrowCoolDown);
  type.Field("LedgeHitSpeed", &GameController::LedgeHitSpeed);
  type.Field("AimAssist", &GameController::AimAssist);
  type.Field("debugThrow", &GameController::debugThrow);
  type.Field("ThrowElbowOffset", &GameController::ThrowElbowOffset);
  type.Field("ThrowArmLength", &GameController::ThrowArmLength);
  type.Field("ThrowableGravity", &GameController::ThrowableGravity);
  type.Field("minThrowVelocity", &GameController::minThrowVelocity);
  type.Field("StopThrowGravMultiple", &GameController::StopThrowGravMultiple);
  type.Field("UpperThrowCorrectAngle", &GameController::UpperThrowCorrectAngle);
  type.Field("LowerThrowCorrectAngle", &GameController::LowerThrowCorrectAngle);
  type.Field("AutoRecallSpeed", &GameController::AutoRecallSpeed);
  type.Field("TKMoveDamp", &GameController::TKMoveDamp);
  type.Field("TKMoveAccel", &GameController::TKMoveAccel);
  type.Field("TKMoveAccelY", &GameController::TKMoveAccelY);
  type.Field("TKActiveHighlightColor", &GameController::TKActiveHighlightColor);
  type.Field("ProximityAlertDist", &GameController::ProximityAlertDist);
  type.Field("ThrowTarget", &GameController::ThrowTarget);

  using Fade = void (GameController::*)(fade::FadeColors);
  using TimedFade = void (GameController::*)(float, fade::FadeColors);
  // FadeIn and FadeOut are overloaded, so a bare member pointer would be ambiguous; the casts pick
  // the overload. Both share one name and differ only in the leading float.
  type.Method("FadeIn", static_cast<Fade>(&GameController::FadeIn));
  type.Method("FadeIn", static_cast<TimedFade>(&GameController::FadeIn));
  type.Method("FadeOut", static_cast<Fade>(&GameController::FadeOut));
  type.Method("FadeOut", static_cast<TimedFade>(&GameController::FadeOut));
  type.Method("PopToFaded", &GameController::PopToFaded);
  type.Method("IsFaded", &GameController::IsFaded);
  type.Method("IsFadedIn", &GameController::IsFadedIn);
  type.Method("CurrentState", &GameController::CurrentState);
  type.Method("SetGameState", &GameController::SetGameState);
  type.Method("IsLeftHanded", &GameController::IsLeftHanded);
  // Static, so this passes a plain function pointer, and InitConfiguration can ask without an
  // instance.
  type.Method("IsOculusGo", &GameController::IsOculusGo);
  type.Method("CurrentPlatformConfig", &GameController::CurrentPlatformConfig);
  type.Method("SetSustainedPerformance", &GameController::SetSustainedPerformance);
  type.Method("UpdateRenderSettings", &GameController::UpdateRenderSettings);
  type.Method("AddGvrControllerInputScript", &GameController::AddGvrControllerInputScript);
  type.Method("InitMouseDisable", &GameController::InitMouseDisable);
  // Takes no argument because the language comes from the device's locale. A call replaces
  // whatever LocalLanguage held before.
  type.Method("SetLanguage", &GameController::SetLanguage);
}

}  // namespace lodestone
