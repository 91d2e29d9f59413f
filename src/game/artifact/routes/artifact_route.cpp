/*
 * Gives the level scripts their common steps: taking the artifact from the player, switching wells
 * by name and going through the clips in turn. Derived classes supply the wells' parent and the
 * way a clip is played, and can extend Drop, which RecallThenDrop calls at its end.
 */
#include "game/artifact/routes/artifact_route.h"

#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kLongestRecall = 10;
constexpr float kPauseInHand = 0.35f;

}  // namespace

GvrAudioSource* ArtifactRoute::ArtifactSource() {
  return Throwable::Instance ? Throwable::Instance->ExternalAudio() : nullptr;
}

bool ArtifactRoute::ArtifactInHand() { return Throwable::Instance->PlayerHolding(); }

void ArtifactRoute::Drop() {
  Throwable::Instance->TriggerDrop();
  PlayerInput::EnableRecall(false);
}

Routine ArtifactRoute::RecallThenDrop() {
  Throwable::Instance->TriggerRecall();
  // The wait has a limit, so an artifact that never reaches the hand cannot stall the level; after
  // ten seconds it is dropped from wherever it is.
  const double giveUpAt = Time::now() + kLongestRecall;
  while (!ArtifactInHand() && Time::now() <= giveUpAt) co_await NextFrame();
  co_await Seconds(kPauseInHand);
  Drop();
}

void ArtifactRoute::ReturnArtifact() {
  // Undoes the ban that Drop put on recall.
  PlayerInput::EnableRecall(true);
  Throwable::Instance->TriggerRecall();
}

void ArtifactRoute::SetUpWells() {
  if (!wellsParent()) return;
  for (Object* well : wellsParent()->children()) well->SetActive(!well->children().empty());
}

Object* ArtifactRoute::FindWell(std::string_view name) const {
  return wellsParent() && !name.empty() ? wellsParent()->Find(name) : nullptr;
}

void ArtifactRoute::SwitchWell(std::string_view name, bool on) {
  if (Object* well = FindWell(name)) well->SetActive(on);
}

void ArtifactRoute::EnableGravityWell(std::string_view name) {
  SwitchWell(name, true);
  PlayArtifactAudio();
}

void ArtifactRoute::DisableGravityWellWithVis(std::string_view name) {
  const Object* found = FindWell(name);
  // The well's object stays active, which keeps its children in view; only the component is told
  // to stop.
  if (auto* well = found ? found->GetComponent<GravityWell>() : nullptr) well->SetInactive(true);
}

AudioClip* ArtifactRoute::NextClip() {
  if (ArtifactAudio.empty()) return nullptr;
  // Wraps round: three clips play as 0, 1, 2, 0.
  return ArtifactAudio[audioCounter++ % ArtifactAudio.size()];
}

}  // namespace lodestone
