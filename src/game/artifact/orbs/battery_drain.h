#pragma once

#include <string>

#include "game/artifact/orbs/orb_system.h"
#include "game/framework/component_with_check_point.h"

namespace lodestone {

class AudioClip;
class GravityWell;
class Material;
class PressurePlate;
class Renderer;
class StateMachine;

/// A battery that takes orbs from the player, one by one, while its plate is held. Once full it
/// opens the gate among its children; a fill that is cut short drains back and costs nothing.
class BatteryDrain final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<BatteryDrain>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  /// Starts a fill, unless the battery is full or filling.
  void Trigger();
  bool isDone() const { return done; }
  /// Also true for a battery without plates.
  bool pressurePlatePressed() const;

  void DumpDustStart();
  void DumpDustEnd();
  void playSoundEffect(AudioClip* clip);
  void playLoopingSoundEffect(AudioClip* clip);
  void stopLoopAudio();
  void sendFsmEvent();

  bool debug = false;
  Handle<Renderer> DrainerRenderer;  ///< The power bar.
  int OrbsNeeded = 100;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
  Handle<PressurePlate> PressurePlateButton, PressurePlatePlayerTrigger;
  Color FinishedColor{0, 1, 0, 1};
  Handle<GvrAudioSource> MainAudioSource, LoopAudioSource;
  Handle<AudioClip> SFX_DrainStart, SFX_DrainLoop, SFX_DrainComplete, SFX_DrainReject,
      SFX_DrainFlash;
  Handle<Material> drainerMaterial;
  Handle<GravityWell> drainerGW;  ///< The first among the children if missing.
  Handle<Object> DustVFX, DustSource, DustDest;

 private:
  void Start() override;

  void FindBarMaterial();
  Routine Fill();
  Routine Complete();
  Routine EndDustWhenSpent();
  Routine DrainBack(int fillAmount);
  void ShowOrbs(int count);
  void ShowFull();
  void ShowLevel(float level);
  void ShowColor(Color color);

  OrbSystem orbs;
  RoutineId fill;
  Color defaultColor;
  float mainAudioVolume = 1, loopAudioVolume = 1;
  bool done = false;
  bool dustStarted = false;
};

}  // namespace lodestone
