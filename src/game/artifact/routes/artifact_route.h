#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace lodestone {

class GvrAudioSource;

/// What the level scripts share that take the artifact from the player and lead it from one gravity
/// well to the next. Wells go by the names of the children of one parent; an unknown name is
/// ignored.
class ArtifactRoute : public Component {
 public:
  /// Allows recall again, and recalls the artifact.
  void ReturnArtifact();
  /// Also plays the next clip.
  void EnableGravityWell(std::string_view name);
  void DisableGravityWell(std::string_view name) { SwitchWell(name, false); }
  /// The well stays in sight, but lets go and pulls no more.
  void DisableGravityWellWithVis(std::string_view name);
  /// Plays the next of `ArtifactAudio`.
  virtual void PlayArtifactAudio() = 0;

  bool debug = false;
  std::vector<Handle<AudioClip>> ArtifactAudio;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Field("debug", &ArtifactRoute::debug);
    type.Field("ArtifactAudio", &ArtifactRoute::ArtifactAudio);
    type.Method("ReturnArtifact", &ArtifactRoute::ReturnArtifact);
    type.Method("EnableGravityWell", &ArtifactRoute::EnableGravityWell);
    type.Method("DisableGravityWell", &ArtifactRoute::DisableGravityWell);
    type.Method("DisableGravityWellWithVis", &ArtifactRoute::DisableGravityWellWithVis);
    type.Method("PlayArtifactAudio", &ArtifactRoute::PlayArtifactAudio);
  }

  static GvrAudioSource* ArtifactSource();
  static bool ArtifactInHand();
  /// Lets go of the artifact and forbids its recall.
  virtual void Drop();
  Routine RecallThenDrop();

  /// Wells with children, which can be seen, start on; the bare ones between them start off.
  void SetUpWells();
  void SwitchWell(std::string_view name, bool on);
  /// Null when there are no clips.
  AudioClip* NextClip();

 private:
  virtual Object* wellsParent() const = 0;
  Object* FindWell(std::string_view name) const;

  size_t audioCounter = 0;
};

}  // namespace lodestone
