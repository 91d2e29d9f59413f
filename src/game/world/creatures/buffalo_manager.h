#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class BuffaloController;

/// Lists a level's buffalo and holds their sounds.
class BuffaloManager final : public Component {
 public:
  static inline Handle<BuffaloManager> Instance;
  static void Describe(Type<BuffaloManager>& type);

  /// Null when none is within reach. Of two equally near, the one listed first.
  BuffaloController* FindNearestBuffalo(Vec3 pos) const;
  /// Does nothing while any buffalo follows or charges. The charge itself aims at the artifact.
  void TellNearestBuffaloToChargeAt(Object* obj);
  int NumberOfBuffaloInFollowState() const;

  bool debug = false;
  /// When content lists none: the parent of every active object tagged "Buffalo00".
  std::vector<Handle<BuffaloController>> Buffalo;
  Handle<AudioClip> UnrollSFX;
  Handle<AudioClip> ChargeLoopSFX;
  std::vector<Handle<AudioClip>> FootstepSFX;
  std::vector<Handle<AudioClip>> IdleSFX;
  std::vector<Handle<AudioClip>> ScreamSFX;
  std::vector<Handle<AudioClip>> ShakeSFX;

 private:
  void Awake() override;
};

}  // namespace lodestone
