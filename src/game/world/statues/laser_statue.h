#pragma once

#include <string>

#include "engine/core/layers.h"
#include "game/framework/component_with_check_point.h"

namespace lodestone {

class Animation;
class AudioClip;
class BoxCollider;
class GravityWell;
class GvrAudioSource;
class LaserStatueHead;
class LaserStatueManager;
class ParticleSystem;
class StateMachine;
class Template;
class Throwable;

/// A guardian statue. It sweeps a fan of lasers; once it has seen the player it turns, charges and
/// fires until they are dead or out of sight. Losing its head puts it out of action.
class LaserStatue final : public ComponentWithCheckPoint {
 public:
  struct ScanColliderSettings {
    Vec3 Center, Size;
  };

  static constexpr std::string_view kDefaultScanClip = "LaserStatueAnimation_Default";

  static void Describe(Type<LaserStatue>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  void Activate();
  /// Stops the statue, tells `FSM`, and recalls the artifact a moment later.
  void DeActivate();
  /// Puts the head back and resumes the sweep.
  void Reset();
  void brokenStatue();

  void Scan(bool isScanning, float animationTime);
  void ReturnToScanning();
  std::string_view scanningAnimClip() const;
  std::string_view scanAnimationClipName() const { return scanningAnimClip(); }

  /// Attacks if the player's head is in sight. Which part of the player was met does not matter.
  void CheckPlayer(Object* player);
  void CheckArtifact(Object* artifact);
  void AttackMode(bool attacking);
  /// Fires one bolt.
  void attackPlayer();
  /// Also starts the charge sound when it is true.
  bool playerIsInSight();
  bool artifactIsInSight() const;
  bool playerIsDead() const;
  bool isAttacking() const { return attack; }
  bool isFollowingPlayer() const { return followingPlayer; }
  /// Whether an eye at that point would see the head: the sight test, from anywhere.
  bool SeesHeadFrom(Vec3 eye) const;
  bool isFollowingArtifact() const { return followingArtifact; }

  void SetChestGWInactive(bool inactive);
  void enableHeadTarget(bool enable);
  void disableTriggerCollider();
  void saveScanColliderSettings(BoxCollider& collider);
  void applyScanColliderSettings(BoxCollider& collider) const;
  Routine triggerRecall(float waitTime);
  void SendFsmEvent();

  void playSound(AudioClip* clip, GvrAudioSource* source, bool shouldLoop);
  void playShootSound();
  void playLaserChargeSound();
  void stopLaserChargeSound();
  void PlayDestroySound();
  void PlayHeadExplodeVFX();

  Handle<LaserStatueManager> StatueManager;
  Handle<Object> StatueHeadTransform;  ///< The child "statueHead" if missing.
  Handle<Object> LaserShootPoint;
  Handle<Object> BrokenLaserTarget;
  Handle<Template> LaserProjectileTemplate;
  Handle<Animation> ScanningAnimation;  ///< The statue's own if missing.
  Handle<BoxCollider> ScanCollider;     ///< The head's if missing.
  Handle<Object> ScanLasersParent;      ///< The head's if missing.
  Handle<Object> ShootTimerIndicator;
  Handle<Object> HeadGravityWell;        ///< The child "Head_GW" if missing.
  Handle<GravityWell> ChestGravityWell;  ///< On the child "Chest_GW" if missing.
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
  Handle<GvrAudioSource> PrimaryAudioSource;  ///< On the child "SND_StatueMain" if missing.
  Handle<GvrAudioSource> ChargeAudioSource;
  Handle<AudioClip> SFX_Charge;
  Handle<GvrAudioSource> FastLaserScanLoopSrc;
  Handle<AudioClip> FastLaserScanLoopClip;
  Handle<Object> LaserVFXParent;
  Handle<Object> VFX_LaserCharge;
  Handle<ParticleSystem> VFX_LaserBurst;
  Handle<ParticleSystem> VFX_HeadExplode;
  Handle<Throwable> ArtifactThrowable;
  Handle<Collider> triggerCollider;  ///< The statue's own first collider if missing.
  /// Despite the name, the layers that the sight rays do test. Left empty, the statue is blind.
  LayerMask IgnoreRaycastLayers;
  float ProjectileSpeed = 35;
  float ScanSpeed = 1;
  float AttackTime = 3;
  float ArtifactFollowTime = 5;
  bool TK_Head = false;  ///< The head sits in a `StatueTKTrigger`.
  bool Scanning = true;
  bool ReverseScanningAnimation = false;
  bool SyncAnimationTiming = true;
  bool Inactive = false;
  bool Broken = false;  ///< It fires at `BrokenLaserTarget` and never looks for the player.
  bool EnableHeadTargetOnTrigger = false;
  bool CanFollowArtifact = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void PlaySweep(float animationTime);
  void SetHeadWell(bool colliderEnabled, bool inactive);
  void Charge();
  void TrackArtifact();
  void FaceHorizontally(const Object* target);
  Vec3 Aim() const;
  void FireBolt();

  Handle<LaserStatueHead> statueHead;
  float gvrVolume = 1;
  ScanColliderSettings scanColliderSettings;
  Handle<Object> playerTransform, artifactTransform;
  bool attack = false;
  float attackTimer = 0;
  bool followingPlayer = false, followingArtifact = false;
  float artifactFollowTimer = 0;
  double artifactLastFollowTime = 0;  // 0 means never.
};

}  // namespace lodestone
