// What content can reach of the rig.

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"
#include "game/menus/fade_message.h"
#include "game/player/jetpack_fuel_meter.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

using Rig = PlayerController;

// The string is the name content uses and the pointer is the member behind it, so a renamed member
// should keep its string. Speeds and forces here mostly count per tick, while timers count in
// seconds.
void DescribeTuning(Type<Rig>& type) {
  // Ticks per second. Ticks() multiplies it by the frame time, so a rate of 60 and a frame of 0.02
  // seconds give 1.2 ticks.
  type.Field("SimulationRate", &Rig::SimulationRate);
  // UpdateMovement scales this by a tenth, by the ticks of the frame and by MoveScaleMultiplier
  // before adding it to the throttle.
  type.Field("Acceleration", &Rig::Acceleration);
  // Divides the throttle by one plus this value per tick. With 0.2 and one tick, a throttle of 0.6
  // falls to 0.5. A higher value lowers top speed as well as shortening the glide after the stick
  // is released.
  type.Field("Damping", &Rig::Damping);
  // Scales sideways and backward input but not forward. At 0.5 a pad of (1, -1) counts as (0.5,
  // -0.5), while full forward stays 1.
  type.Field("BackAndSideDampen", &Rig::BackAndSideDampen);
  type.Field("MoveScaleMultiplier", &Rig::MoveScaleMultiplier);
  // Added to one when in the air: 0 gives the same acceleration as on the ground, and -1 takes
  // away all steering.
  type.Field("AirSpeedModifier", &Rig::AirSpeedModifier);
  type.Field("JetpackFuelMax", &Rig::JetpackFuelMax);
  // Fuel used per tick of thrust, so a full tank lasts JetpackFuelMax divided by this many ticks.
  type.Field("JetpackBurnRate", &Rig::JetpackBurnRate);
  type.Field("JetpackRefillRate", &Rig::JetpackRefillRate);
  type.Field("JetpackRefillRateAir", &Rig::JetpackRefillRateAir);
  // Seconds without jetpack input before refilling may begin. Each frame with the input held
  // starts the wait again.
  type.Field("JetpackCoolDownValue", &Rig::JetpackCoolDownValue);
  // The basic gain in vertical force per tick. It is part of all three cases in Thrust, with a
  // boost added in two of them.
  type.Field("JetpackForceValue", &Rig::JetpackForceValue);
  // Caps ordinary thrust only. If the ground boost has gone higher, the first ordinary step cuts
  // the force down to this value at once.
  type.Field("JetpackForceMax", &Rig::JetpackForceMax);
  // Force lost per tick while falling. It also scales the landing cushion, so raising it
  // strengthens both.
  type.Field("JetpackForceLower", &Rig::JetpackForceLower);
  // The lowest force the steady pull in Fall can reach, so it has to be negative for the player to
  // sink.
  type.Field("JetpackForceLowerMax", &Rig::JetpackForceLowerMax);
  // Extra gain while the force is still negative, so that thrust breaks a fall sooner than it
  // builds a climb.
  type.Field("JetpackForceLowerBoost", &Rig::JetpackForceLowerBoost);
  type.Field("JetpackInitBoostForce", &Rig::JetpackInitBoostForce);
  // Replaces JetpackForceMax as the cap while the ground boost lasts.
  type.Field("JetpackInitBoostForceMax", &Rig::JetpackInitBoostForceMax);
  // Seconds of ground boost. Refill restores the full amount on the ground, and it runs down only
  // while boosted thrust is in use.
  type.Field("JetpackBoosterCoolDownValue", &Rig::JetpackBoosterCoolDownValue);
  // Length of the ray that Fall casts from the bottom of the capsule. The landing cushion starts
  // from nothing at this distance and is full at contact.
  type.Field("fallCheckDistance", &Rig::fallCheckDistance);
  // How far the head may drift from the capsule before FollowHead starts to move the capsule after
  // it.
  type.Field("moveCapsule6DOFLimit", &Rig::moveCapsule6DOFLimit);
  // Speed of that catching up, in units per second rather than per tick.
  type.Field("move6DOFSpeed", &Rig::move6DOFSpeed);
  // Average seconds between footsteps at full stride. At half that speed the wait doubles.
  type.Field("FootDownTime", &Rig::FootDownTime);
  type.Field("ElbowOrientAngle", &Rig::ElbowOrientAngle);
  type.Field("ElbowYawOffset", &Rig::ElbowYawOffset);
  type.Field("ArmGazeRotationOffset", &Rig::ArmGazeRotationOffset);
  type.Field("axes", &Rig::axes);
  type.Field("minimumY", &Rig::minimumY);
  type.Field("maximumY", &Rig::maximumY);
  type.Field("RunModifier", &Rig::RunModifier);
  type.Field("FaceLookAtDirSpeed", &Rig::FaceLookAtDirSpeed);
  type.Field("fallSpeedModifier", &Rig::fallSpeedModifier);
  type.Field("RotationScaleMultiplier", &Rig::RotationScaleMultiplier);
  type.Field("SkipMouseRotation", &Rig::SkipMouseRotation);
  type.Field("mouseSensitivityX", &Rig::mouseSensitivityX);
  type.Field("mouseSensitivityY", &Rig::mouseSensitivityY);
  type.Field("joySensitivityX", &Rig::joySensitivityX);
  type.Field("joySensitivityY", &Rig::joySensitivityY);
  type.Field("minimumX", &Rig::minimumX);
  type.Field("maximumX", &Rig::maximumX);
}

void DescribeParts(Type<Rig>& type) {
  // FollowHead reads this local position on every capsule move without a null check, so it must be
  // set. The worn helmet is also parented to it.
  type.Field("LookAtTransform", &Rig::LookAtTransform);
  type.Field("CameraRoot", &Rig::CameraRoot);
  // May be left empty: walking then uses the direction of the player object itself.
  type.Field("ForwardDirection", &Rig::ForwardDirection);
  type.Field("AnimRig", &Rig::AnimRig);
  // This point and the next work as a pair. If either is missing, the lock pull leaves out its
  // helmet correction.
  type.Field("AnimRigAttachHelmetOn", &Rig::AnimRigAttachHelmetOn);
  type.Field("AnimRigAttachHelmetOff", &Rig::AnimRigAttachHelmetOff);
  type.Field("LeftElbow", &Rig::LeftElbow);
  type.Field("RightElbow", &Rig::RightElbow);
  type.Field("ArtifactAttachLeft", &Rig::ArtifactAttachLeft);
  type.Field("ArtifactAttachRight", &Rig::ArtifactAttachRight);
  type.Field("LeftArmLight", &Rig::LeftArmLight);
  type.Field("RightArmLight", &Rig::RightArmLight);
  type.Field("LeftArmLightAttach", &Rig::LeftArmLightAttach);
  type.Field("RightArmLightAttach", &Rig::RightArmLightAttach);
  type.Field("animator", &Rig::animator);
  type.Field("ControllerLeft", &Rig::ControllerLeft);
  type.Field("ControllerRight", &Rig::ControllerRight);
  type.Field("Helmet", &Rig::Helmet);
  type.Field("HelmetIris", &Rig::HelmetIris);
  // Expected to carry both the qvReticle that gaze input points with and the MeshRenderer that is
  // switched on and off.
  type.Field("Reticle", &Rig::Reticle);
  type.Field("ArtifactGO", &Rig::ArtifactGO);
  type.Field("ArtifactSphere", &Rig::ArtifactSphere);
  type.Field("InGameMenu", &Rig::InGameMenu);
  type.Field("JetpackFuelMeter", &Rig::JetpackFuelMeter);
  type.Field("ScanBeam", &Rig::ScanBeam);
  type.Field("ScanCam", &Rig::ScanCam);
  type.Field("ScanMessageTemplate", &Rig::ScanMessageTemplate);
  type.Field("ScanMessage", &Rig::ScanMessage);
  type.Field("ScanMessageFader", &Rig::ScanMessageFader);
  type.Field("ScanPercentRig", &Rig::ScanPercentRig);
  type.Field("ScanPercentageText", &Rig::ScanPercentageText);
  type.Field("ScanPercentageProgressBar", &Rig::ScanPercentageProgressBar);
  // Serves two purposes: parts of the rig wearing one of these are hidden with the body, and each
  // of these receives the player light. Adding a material changes both.
  type.Field("playerMaterials", &Rig::playerMaterials);
  // Without a light UpdateLighting returns early, and the materials keep the values they last had.
  type.Field("playerLight", &Rig::playerLight);
}

void DescribeSounds(Type<Rig>& type) {
  type.Field("SFXLoopDelay", &Rig::SFXLoopDelay);
  type.Field("SFXMasterVolume", &Rig::SFXMasterVolume);
  type.Field("SFXJetpackVolume", &Rig::SFXJetpackVolume);
  type.Field("SFXScanVolume", &Rig::SFXScanVolume);
  type.Field("SFXTKVolume", &Rig::SFXTKVolume);
  type.Field("SFXFootStepVolume", &Rig::SFXFootStepVolume);
  type.Field("SFXDeadVolume", &Rig::SFXDeadVolume);
  type.Field("AudioMenuOn", &Rig::AudioMenuOn);
  type.Field("AudioMenuOff", &Rig::AudioMenuOff);
  type.Field("AudioMenuItemClick", &Rig::AudioMenuItemClick);
  type.Field("AudioMenuHover", &Rig::AudioMenuHover);
  type.Field("AudioJetpackStart", &Rig::AudioJetpackStart);
  type.Field("AudioJetpackStop", &Rig::AudioJetpackStop);
  type.Field("AudioJetpackLoop", &Rig::AudioJetpackLoop);
  type.Field("AudioJetpackHiss", &Rig::AudioJetpackHiss);
  type.Field("AudioJetpackNoFuel", &Rig::AudioJetpackNoFuel);
  type.Field("AudioPlayerFalling", &Rig::AudioPlayerFalling);
  type.Field("AudioPlayerDead", &Rig::AudioPlayerDead);
  type.Field("AudioScanStart", &Rig::AudioScanStart);
  type.Field("AudioScanStop", &Rig::AudioScanStop);
  type.Field("AudioScanLoop", &Rig::AudioScanLoop);
  type.Field("AudioScanComplete", &Rig::AudioScanComplete);
  type.Field("AudioTKStart", &Rig::AudioTKStart);
  type.Field("AudioTKStop", &Rig::AudioTKStop);
  type.Field("AudioTKLoop", &Rig::AudioTKLoop);
  // A set of clips for each foot. One is picked at random for each step, and the feet take turns.
  type.Field("AudioLeftFoot", &Rig::AudioLeftFoot);
  type.Field("AudioRightFoot", &Rig::AudioRightFoot);
}

void DescribeStatus(Type<Rig>& type) {
  type.Field("WarpOnLoad", &Rig::WarpOnLoad);
  type.Field("OrbCount", &Rig::OrbCount);
  // Thrust stops it at zero and Refill cuts it back to JetpackFuelMax, so a larger amount written
  // by content lasts only until the next refill step.
  type.Field("JetpackFuel", &Rig::JetpackFuel);
  type.Field("JetpackStateDebug", &Rig::JetpackStateDebug);
  // Stops stick input and the warp lock pull together, since UpdateMovement returns before either.
  // Throttle already built up is left to MoveCapsule.
  type.Field("HaltUpdateMovement", &Rig::HaltUpdateMovement);
  type.Field("PlayerElbowEnabled", &Rig::PlayerElbowEnabled);
  type.Field("ForwardDirectionLocked", &Rig::ForwardDirectionLocked);
}

void DescribeOperations(Type<Rig>& type) {
  type.Method("CurState", &Rig::CurState);
  type.Method("SetState", &Rig::SetState);
  type.Method("StandingOnGround", &Rig::StandingOnGround);
  type.Method("Die", &Rig::Die);
  type.Method("ReSpawn", &Rig::ReSpawn);
  type.Method("LockPlayer", &Rig::LockPlayer);
  type.Method("UnlockPlayer", &Rig::UnlockPlayer);
  type.Method("TriggerTK", &Rig::TriggerTK);
  type.Method("StopTK", &Rig::StopTK);
  type.Method("OnWadLoadStart", &Rig::OnWadLoadStart);
  type.Method("SignalWarped", &Rig::SignalWarped);
  type.Method("WarpToSpawnPoint", &Rig::WarpToSpawnPoint);
  type.Method("SetMainMenuMode", &Rig::SetMainMenuMode);
  type.Method("Warp", &Rig::Warp);
  type.Method("UnParentPlayer", &Rig::UnParentPlayer);
  type.Method("ActiveScene", &Rig::ActiveScene);
  type.Method("PlaySFX", &Rig::PlaySFX);
  type.Method("PlaySFXDelayed", &Rig::PlaySFXDelayed);
  type.Method("Stop", &Rig::Stop);
  type.Method("ChangeHeight", &Rig::ChangeHeight);
  type.Method("GetPlayerHeight", &Rig::GetPlayerHeight);
  type.Method("SetMoveScaleMultiplier", &Rig::SetMoveScaleMultiplier);
  type.Method("SetRotationScaleMultiplier", &Rig::SetRotationScaleMultiplier);
  type.Method("SetSkipMouseRotation", &Rig::SetSkipMouseRotation);
  type.Method("SetHaltUpdateMovement", &Rig::SetHaltUpdateMovement);
  type.Method("SnapRotate", &Rig::SnapRotate);
  type.Method("EnableSnapRotate", &Rig::EnableSnapRotate);
  type.Method("Recenter", &Rig::Recenter);
  type.Method("GlobalForwardYaw", &Rig::GlobalForwardYaw);
  type.Method("AppHeadArmAlignment", &Rig::AppHeadArmAlignment);
  type.Method("MouseAndJoystickLook", &Rig::MouseAndJoystickLook);
  type.Method("DisableHeadTracking", &Rig::DisableHeadTracking);
  // Answers from the stored option, so it can differ from a mode that content has applied with
  // SetHelemetMode.
  type.Method("HelmetEnabled", &Rig::HelmetEnabled);
  type.Method("SetHelemetMode", &Rig::SetHelemetMode);
  // Content has no menu entry to hand to these.
  type.Method("NextHelmetMode", &Rig::WithoutEntry<&Rig::NextHelmetMode>);
  type.Method("ToggleHelmeOnOff", &Rig::WithoutEntry<&Rig::ToggleHelmeOnOff>);
  type.Method("ToggleReticle", &Rig::WithoutEntry<&Rig::ToggleReticle>);
  type.Method("ForceHelmetOff", &Rig::ForceHelmetOff);
  type.Method("ResetHelmet", &Rig::ResetHelmet);
  type.Method("ForceReticleOn", &Rig::ForceReticleOn);
  type.Method("ResetReticle", &Rig::ResetReticle);
  type.Method("HideBody", &Rig::HideBody);
  type.Method("ShowBody", &Rig::ShowBody);
  type.Method("DisableLaserPointers", &Rig::DisableLaserPointers);
  type.Method("TriggerAnimation", &Rig::TriggerAnimation);
  type.Method("FadeIn", &Rig::FadeIn);
  type.Method("FadeOut", &Rig::FadeOut);
  type.Method("doFadeIn", &Rig::doFadeIn);
  type.Method("doFadeOut", &Rig::doFadeOut);
}

}  // namespace

LODESTONE_REGISTER(PlayerController);

void PlayerController::Describe(Type<PlayerController>& type) {
  // Content knows states by these strings, so a new enumerator needs its own pair here before
  // content can name it.
  type.Enum<Rig::State>({{"kOnGround", Rig::State::kOnGround},
                         {"kJetPack", Rig::State::kJetPack},
                         {"kFalling", Rig::State::kFalling},
                         {"kTK", Rig::State::kTK},
                         {"kScanning", Rig::State::kScanning},
                         {"kScanRevealed", Rig::State::kScanRevealed},
                         {"kLocked", Rig::State::kLocked},
                         {"kWarpLocked", Rig::State::kWarpLocked},
                         {"kDead", Rig::State::kDead},
                         {"kInGameMenu", Rig::State::kInGameMenu},
                         {"kMainMenu", Rig::State::kMainMenu},
                         {"kWaitForWarp", Rig::State::kWaitForWarp},
                         {"kWaitForGround", Rig::State::kWaitForGround},
                         {"kNotInitialized", Rig::State::kNotInitialized}});
  type.Enum<Rig::HelmetMode>({{"kOff", Rig::HelmetMode::kOff},
                              {"kLocked", Rig::HelmetMode::kLocked},
                              {"kIris2", Rig::HelmetMode::kIris2}});
  type.Enum<Rig::RotationAxes>({{"MouseXAndY", Rig::RotationAxes::MouseXAndY},
                                {"MouseX", Rig::RotationAxes::MouseX},
                                {"MouseY", Rig::RotationAxes::MouseY}});
  DescribeTuning(type);
  DescribeParts(type);
  DescribeSounds(type);
  DescribeStatus(type);
  DescribeOperations(type);
}

}  // namespace lodestone
