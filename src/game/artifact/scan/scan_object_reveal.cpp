/*
 * Lets a beam uncover an object by painting a private copy of its mask and counting the pixels
 * covered. LateAwake picks the threshold and builds the copy and the material; while `material` is
 * null, hits, updates and shader switches do nothing. Each RayCastHit then refreshes the bounds,
 * paints a band, shows the progress and, once the share of counted pixels reaches `scanPercent`,
 * runs Success, which sends the events and fades the grid. Update drives only the idle flicker,
 * and the first accepted hit ends that for good.
 */
#include "game/artifact/scan/scan_object_reveal.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/random.h"
#include "engine/fsm/state_machine.h"
#include "engine/render/renderer.h"
#include "engine/text/text_renderer.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

constexpr float kMinScanableHeight = 1;
constexpr float kTouchPercent = 0.01f;
constexpr float kMinScanPercent = 0.5f;
constexpr int kBandColumns = 4;
/// Red from here up is left alone, and a painted pixel has just that much.
constexpr float kPainted = 0.5f;
constexpr Color kFillColor{kPainted, kPainted, kPainted, kPainted};
constexpr float kGridFadeStep = 0.01f;  // Per frame.
constexpr size_t kRevealedSlot = 0;

// The ranges from which each flicker draws its length, its brightness and the pause after it.
const Vec2 kFlickerTime(0.05f, 0.2f);
const Vec2 kFlickerLevel(0.1f, 0.25f);
const Vec2 kFlickerPause(0, 4.5f);

const PropertyId kScanLook = "SCAN_OBJECT";
const PropertyId kScanCursor = "SCAN_CURSOR";
const PropertyId kMask = "_Mask";

float Draw(Vec2 range) { return Random().Range(range.x, range.y); }

}  // namespace

LODESTONE_REGISTER(ScanObjectReveal);

void ScanObjectReveal::Describe(Type<ScanObjectReveal>& type) {
  type.Field("SHOW_SCAN_MESSAGE", &ScanObjectReveal::SHOW_SCAN_MESSAGE);
  type.Field("startMaskTex", &ScanObjectReveal::startMaskTex);
  type.Field("scanPercent", &ScanObjectReveal::scanPercent);
  type.Field("broadcastFSM", &ScanObjectReveal::broadcastFSM);
  type.Field("uiText", &ScanObjectReveal::uiText);
  type.Field("percentDone", &ScanObjectReveal::percentDone);
  type.Field("UIscanPercent", &ScanObjectReveal::UIscanPercent);
  type.Field("materialTemplate", &ScanObjectReveal::materialTemplate);
  type.Field("OutlineScannedShipIt", &ScanObjectReveal::OutlineScannedShipIt);
  type.Field("ScanMessage", &ScanObjectReveal::ScanMessage);
  type.Field("EnablePulseingEmissive", &ScanObjectReveal::EnablePulseingEmissive);
  type.Field("OverrideScanPercentMin", &ScanObjectReveal::OverrideScanPercentMin);
  type.Field("IsScanable", &ScanObjectReveal::IsScanable);
  type.Field("uiTextObject", &ScanObjectReveal::uiTextObject);
  type.Field("scanLineOffset", &ScanObjectReveal::scanLineOffset);
  type.Field("randThresh", &ScanObjectReveal::randThresh);
  type.Method("RayCastHit", &ScanObjectReveal::RayCastHit);
  type.Method("IsRevealed", &ScanObjectReveal::IsRevealed);
  type.Method("EnableScanCursor", &ScanObjectReveal::EnableScanCursor);
  type.Method("DisableScanCursor", &ScanObjectReveal::DisableScanCursor);
  type.Method("EnableScanShader", &ScanObjectReveal::EnableScanShader);
  type.Method("DisableScanShader", &ScanObjectReveal::DisableScanShader);
  type.Method("Reset", &ScanObjectReveal::Reset);
}

// The order matters: the threshold needs the bounds, and SetUpMaterial needs the mask copy and
// both property ids.
void ScanObjectReveal::LateAwake() {
  render = GetComponent<Renderer>();
  if (render) objectBounds = render->bounds();
  ChooseThreshold();
  FindHelmetText();
  if (!startMaskTex) return;
  // Painting goes into a copy, so the start mask stays as it was and FadeGrid can put it back at
  // the end.
  maskTex = startMaskTex->Copy();
  maskTex->SetName("MASK TEXTURE");
  maskTex->repeats = true;
  totalPixels = static_cast<float>(maskTex->pixels().size());
  gridLayerID = "_GridLayer";
  percentDoneID = "_PercentDone";
  if (!materialTemplate) return;

  auto* outline = GetComponent<OutlineOnGaze>();
  if (!render) {
    SetEnabled(false);
    if (outline) outline->SetEnabled(false);
    return;
  }
  SetUpMaterial();
  if (outline) outline->InitMaterial(material);
}

// A target less than 1 unit high gets a threshold of 0.01, whatever was configured. A taller one
// gets at least 0.5, so 0.3 becomes 0.5 and 0.66 stays, unless OverrideScanPercentMin is set,
// which keeps the configured value.
void ScanObjectReveal::ChooseThreshold() {
  IsScanable = objectBounds.size().y >= kMinScanableHeight;
  if (!IsScanable) {
    OverrideScanPercentMin = true;
    scanPercent = kTouchPercent;
  } else if (!OverrideScanPercentMin) {
    scanPercent = std::max(kMinScanPercent, scanPercent);
  }
}

void ScanObjectReveal::FindHelmetText() {
  const Object* helmet = Object::FindInScenes("UI_Helmet_Scan_Percent");
  if (StateMachine* display = helmet ? StateMachine::Find(*helmet, "UI On or Off") : nullptr) {
    uiTextObject = display->variables().Get<Handle<Object>>("scanUIPercent");
  }
  if (uiTextObject) uiText = uiTextObject->GetComponent<TextRenderer>();
}

void ScanObjectReveal::SetUpMaterial() {
  if (!render->material()) render->AdoptMaterial(std::make_unique<Material>());
  material = render->material();
  const Material& values = *materialTemplate;
  material->SetName("SCAN MAT");
  material->SetShader(values.shader());
  material->SetTexture("_GridTex", values.GetTexture("_GridTex"));
  material->SetColor("_GridColor", values.GetColor("_GridColor"));
  material->SetTexture(kMask, maskTex.get());
  material->SetFloat("_TexelSizeX", 1 / static_cast<float>(maskTex->width()));
  material->SetFloat("_TexelSizeY", 1 / static_cast<float>(maskTex->height()));
  for (const char* name : {"_SINESPEED", "_SINEMAGNITUDE", "_SCANREPEAT", "_SCANSPREAD",
                           "_SCANFALLOFF", "_SCANSPEED"}) {
    material->SetFloat(name, values.GetFloat(name));
  }
  material->SetFloat("_Outline", 0);
  material->SetFloat(gridLayerID, 0);
  material->SetFloat(percentDoneID, percentDone);
  RefreshBounds();
  if (EnablePulseingEmissive) material->EnableKeyword("PULSING_EMISSIVE_ON");
}

void ScanObjectReveal::Start() {
  percentDone = percentDoneLastFrame = pixelCounter = 0;
  if (broadcastFSM) {
    // The field may point at any machine on the object; if one named "Scan - Complete" is there,
    // the events go to that one.
    StateMachine* named = StateMachine::Find(broadcastFSM->object(), "Scan - Complete");
    if (named) broadcastFSM = named;
  }
  if (const GameController* game = GameController::Instance) {
    // Squared once here, to be compared with DistanceSqrFrom in Update. Without a game controller
    // it stays 0, and no squared distance is below that, so no new flicker starts.
    alertDistSqr = game->ProximityAlertDist * game->ProximityAlertDist;
  }
}

void ScanObjectReveal::Reset() {
  if (broadcastFSM && broadcastFSM->enabled()) {
    broadcastFSM->SetEnabled(false);
    broadcastFSM->SetEnabled(true);
  }
  if (pixelCounter != 0) Start();
}

void ScanObjectReveal::Update() {
  if (!material) return;
  if (curState == State::kAttractCoolDown) {
    attractCoolDown -= Time::delta();
    if (attractCoolDown < 0) SetState(State::kIdle);
  } else if (curState == State::kAttract) {
    attractTime -= Time::delta();
    if (attractTime < 0) SetState(State::kAttractCoolDown);
  } else if (curState == State::kIdle) {
    const PlayerController* player = PlayerController::Instance;
    const bool near = player && player->DistanceSqrFrom(object()) < alertDistSqr;
    // Drawn anew in each idle frame, so the average wait depends on the frame rate.
    if (near && Random().Value() < randThresh) SetState(State::kAttract);
  }
}

void ScanObjectReveal::SetState(State state) {
  if (state == curState) return;
  // The flicker is undone before the new state acts. The other way round, entering kScanning would
  // switch the shader on and then straight off again.
  if (curState == State::kAttract) {
    material->SetFloat(gridLayerID, 0);
    DisableScanShader();
  }
  if (state == State::kAttract) {
    attractTime = Draw(kFlickerTime);
    EnableScanShader();
    material->SetFloat(gridLayerID, Draw(kFlickerLevel));
  } else if (state == State::kAttractCoolDown) {
    attractCoolDown = Draw(kFlickerPause);
  } else if (state != State::kIdle) {
    EnableScanShader();
  }
  curState = state;
}

void ScanObjectReveal::RayCastHit(Vec3 point) {
  if (!material || IsRevealed()) return;
  SetState(State::kScanning);
  // SetState does nothing if the scan is already on, so this brings the shader back when a caller
  // has switched it off between hits.
  EnableScanShader();
  // The mask is laid over the world bounds, which change as the object moves or turns, so they are
  // read again before the point is placed in them.
  RefreshBounds();
  const float countedBefore = pixelCounter;
  PaintBand(point);
  if (pixelCounter > countedBefore) ShowProgress();
  if (IsRevealed()) Success();
  percentDoneLastFrame = percentDone;
}

void ScanObjectReveal::RefreshBounds() {
  objectBounds = render->bounds();
  material->SetVector("_BoundsMin", {objectBounds.min, 0});
  material->SetVector("_BoundsSize", {objectBounds.size(), 0});
}

void ScanObjectReveal::PaintBand(Vec3 point) {
  const auto pixelAlong = [&](int axis, int pixels) {
    const float share = InverseLerp(objectBounds.min[axis], objectBounds.max[axis], point[axis]);
    return static_cast<int>(share * static_cast<float>(pixels));
  };
  // A point a quarter of the way across a mask 256 pixels wide gives pixel 64, and so columns 62
  // to 65.
  const int firstColumn = pixelAlong(0, maskTex->width()) - kBandColumns / 2;
  const int row = pixelAlong(1, maskTex->height());
  // The band reaches back to the one before it, so that a fast sweep leaves no gap. Content sets
  // the offset, so the sums are made wide enough for any of it.
  using Wide = int64_t;
  const auto narrow = [](Wide value) {
    return static_cast<int>(
        std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  // With an offset of 2, a first hit at row 4 paints rows 2 to 6. If the next is at row 10, start
  // is min(6, 8) = 6 and end is max(12, 2) = 12, so the bands meet. Back at row 4, start is
  // min(12, 2) = 2 and end is max(6, 6) = 6.
  const int start = narrow(std::min<Wide>(lastEnd, Wide{row} - scanLineOffset));
  const int end = narrow(std::max<Wide>(Wide{row} + scanLineOffset, lastStart));
  lastStart = start;
  lastEnd = end;

  // The mask repeats, so one round of its rows paints all that a taller band would.
  const Wide last = std::min<Wide>(end, Wide{start} + maskTex->height() - 1);
  for (Wide line = start; line <= last; ++line) {
    const int y = static_cast<int>(line);
    for (int x = firstColumn; x < firstColumn + kBandColumns; ++x) {
      const float red = maskTex->GetPixel(x, y).r;
      // A pixel counts only if its red was exactly 0 before the fill. One that starts between 0
      // and 0.5 is painted but adds nothing, and one painted by an earlier hit is not counted
      // again.
      if (red < kPainted) maskTex->SetPixel(x, y, kFillColor);
      if (red == 0) ++pixelCounter;
    }
  }
}

void ScanObjectReveal::ShowProgress() {
  maskTex->Upload();
  percentDone = Clamp01(pixelCounter / totalPixels);
  material->SetFloat(percentDoneID, percentDone);
  if (uiText && percentDone > percentDoneLastFrame) {
    uiText->SetText(fmt::format("{}%", WholePercent()));
  }
}

int ScanObjectReveal::WholePercent() const {
  // With percentDone at 0.33 and a threshold of 0.66 this gives 50. The cast drops the fraction,
  // so 99.9 becomes 99.
  return static_cast<int>(Clamp(DivideOr(percentDone, scanPercent, 1) * 100, 0, 100));
}

void ScanObjectReveal::Success() {
  DisableScanCursor();
  material->SetColor("_OutlineColor", OutlineScannedShipIt);
  maskTex->Upload();
  constexpr std::string_view kEvent = "ScanComplete";
  if (broadcastFSM) broadcastFSM->SendEvent(kEvent);
  if (auto* own = GetComponent<StateMachine>()) own->SendEvent(kEvent);
  StartRoutine(FadeGrid());
  // Entering kRevealed keeps the scan shader on for the fade; FadeGrid switches it off when it is
  // done.
  SetState(State::kRevealed);
}

Routine ScanObjectReveal::FadeGrid() {
  float level = 0;
  // Going up to 1 and back at 0.01 a frame takes about 200 frames. Each loop stops only after
  // passing its limit, so the level ends a little below 0 and is set to exactly 0 afterwards.
  for (const float step : {kGridFadeStep, -kGridFadeStep}) {
    while (step > 0 ? level <= 1 : level >= 0) {
      level += step;
      material->SetFloat(gridLayerID, level);
      co_await NextFrame();
    }
  }
  material->SetFloat(gridLayerID, 0);
  DisableScanShader();
  material->SetTexture(kMask, startMaskTex);
}

void ScanObjectReveal::UpdateProjection(const Mat4& matrix) {
  if (material) material->SetMatrix("_ScanProjection", matrix);
}

void ScanObjectReveal::EnableScanCursor() { SetKeyword(kScanCursor, true); }
void ScanObjectReveal::DisableScanCursor() { SetKeyword(kScanCursor, false); }
void ScanObjectReveal::EnableScanShader() { SetKeyword(kScanLook, true); }
void ScanObjectReveal::DisableScanShader() { SetKeyword(kScanLook, false); }

void ScanObjectReveal::SetKeyword(PropertyId keyword, bool enabled) {
  if (material) material->SetKeyword(keyword, enabled);
}

void ScanObjectReveal::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kRevealedSlot] = IsRevealed();
}

}  // namespace lodestone
