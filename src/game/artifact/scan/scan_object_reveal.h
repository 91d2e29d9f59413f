#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "game/framework/component_with_late_awake.h"
#include "game/framework/localized_string.h"

namespace lodestone {

class Renderer;
class StateMachine;
class TextRenderer;

/// An object that the player reveals by sweeping the scan beam over it. The beam paints a mask that
/// lies over the world x-y face of the object's bounds. Until it is scanned, it flickers now and
/// then while the player is near. Without a start mask and a material template it is inert.
class ScanObjectReveal final : public ComponentWithLateAwake {
 public:
  enum class State { kIdle, kRevealed, kScanning, kAttract, kAttractCoolDown };

  static void Describe(Type<ScanObjectReveal>& type);

  /// One frame's hit of the beam, at a point of the world.
  void RayCastHit(Vec3 point);
  bool IsRevealed() const { return percentDone >= scanPercent; }
  /// How far the scan has come towards the threshold, from 0 to 100.
  int WholePercent() const;
  State CurState() const { return curState; }
  /// From the world into the scan camera's clip space.
  void UpdateProjection(const Mat4& matrix);
  void EnableScanCursor();
  void DisableScanCursor();
  void EnableScanShader();
  void DisableScanShader();
  /// Restarts `broadcastFSM` and the count; what has been painted stays painted.
  void Reset();

  void CheckPointSave(ComponentCheckPointData& data) override;

  bool SHOW_SCAN_MESSAGE = true;
  /// Pixels whose red is 0 are still to be scanned.
  Handle<Texture> startMaskTex;
  /// The fraction of all the mask's pixels at which the target is revealed.
  float scanPercent = 0.66f;
  Handle<StateMachine> broadcastFSM;
  Handle<TextRenderer> uiText;
  float percentDone = 0;
  std::string UIscanPercent = "UI_Helmet_Scan_Percent";
  Handle<Material> materialTemplate;
  Color OutlineScannedShipIt{0.39607844f, 0.23921569f, 0.972549f, 1};
  LocalizedString ScanMessage;
  bool EnablePulseingEmissive = false;
  bool OverrideScanPercentMin = false;
  /// False for a target so low that a touch of the beam reveals it: no percentage is shown.
  bool IsScanable = false;
  Handle<Object> uiTextObject;

 private:
  void LateAwake() override;
  void Start() override;
  void Update() override;

  void ChooseThreshold();
  void FindHelmetText();
  void SetUpMaterial();
  void RefreshBounds();
  void PaintBand(Vec3 point);
  void ShowProgress();
  void SetState(State state);
  void SetKeyword(PropertyId keyword, bool enabled);
  void Success();
  Routine FadeGrid();

  float percentDoneLastFrame = 0;
  float totalPixels = 0;
  float pixelCounter = 0;
  PropertyId gridLayerID;
  PropertyId percentDoneID;
  std::unique_ptr<Texture> maskTex;
  Handle<Material> material;
  float alertDistSqr = 0;
  Handle<Renderer> render;
  Bounds objectBounds;
  // The rows painted by the hit before. At first they lie so that the first band stands alone.
  int lastStart = -32786;
  int lastEnd = 32768;
  int scanLineOffset = 2;
  float randThresh = 0.1f;
  float attractTime = 0.5f;
  float attractCoolDown = 0;
  State curState = State::kAttract;
};

}  // namespace lodestone
