#pragma once

#include <string>

#include "engine/core/layers.h"
#include "game/framework/component_with_late_awake.h"

namespace lodestone {

class GvrAudioSource;
class Material;
class Renderer;

/// An object that only the looking glass shows. Its trigger volume lets the player open the glass;
/// once it has been looked at for long enough it blinks, and then joins the ordinary world.
class LookingGlassObject final : public ComponentWithLateAwake {
 public:
  static void Describe(Type<LookingGlassObject>& type);

  void SetDiscoverd();
  /// Hides the object again.
  void Init();
  /// Empties the active record if it holds this object.
  void ClearActive();
  void UpdateMeshBounds(Renderer& renderer);
  /// Blinks `target` between the two worlds, and leaves it in the ordinary one.
  Routine AppearInSceneFX(Handle<Object> target);
  Routine VFXFadeIn();

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  bool Discovered = false;
  Handle<Object> LookCam;
  int BlinkCount = 10;
  float InitialLookTime = 2.5f;
  /// Set it to hide the object again in the next frame.
  bool Reset = false;
  std::string EventDiscovered = "Discovered";
  // For level scripts to read.
  float LureSoundInterval = 2;
  Handle<GvrAudioSource> audioSource;
  float SFXVolume = 1;

 private:
  void LateAwake() override;
  void Start() override;
  void Update() override;
  void OnLateDisable() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnWillRenderObject(Camera& camera) override;

  void BorrowArtifactShader();
  bool CountsAsLooking(const Camera& camera);
  void Blink();

  int LookGlassLayer = LayerNamed("LookingGlass");
  int DefaultLayer = kDefaultLayer;
  int WorldLayer = LayerNamed("World");
  int curLayer = 0;  // Where the next blink puts the object.
  int pass = 0;
  float passTimer = 0;
  float lookTimer = 0;
  bool restored = false;
  Handle<Material> material;
  Handle<Renderer> rend;
};

}  // namespace lodestone
