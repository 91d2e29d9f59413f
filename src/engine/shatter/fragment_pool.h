#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace lodestone {

class Material;
class Object;
struct Shard;

/// The pieces of shattered objects: a fixed number of rigid bodies that all breaks share. When they
/// run out the oldest are taken again. They vanish with the scene of the object they came from.
class FragmentPool final : public Service {
 public:
  static constexpr int kCapacity = 48;

  /// When a fragment disappears. Content spells these `Never`, `OutsideOfCamera` and `Timeout`.
  enum class Deactivate { kNever, kOutsideOfCamera, kTimeout };
  /// How it does so as its timeout ends. Content spells these `None`, `FadeAlpha` and `ScaleDown`.
  enum class FadeOut { kNone, kFadeAlpha, kScaleDown };

  /// For the `Describe` of a type with fields of these enumerations.
  static void DescribeOptions(auto& type) {
    type.template Enum<Deactivate>({{"Never", Deactivate::kNever},
                                    {"OutsideOfCamera", Deactivate::kOutsideOfCamera},
                                    {"Timeout", Deactivate::kTimeout}});
    type.template Enum<FadeOut>({{"None", FadeOut::kNone},
                                 {"FadeAlpha", FadeOut::kFadeAlpha},
                                 {"ScaleDown", FadeOut::kScaleDown}});
  }

  static FragmentPool& Get() { return GetService<FragmentPool>(); }
  FragmentPool();
  ~FragmentPool() override;

  /// Makes the fragments' objects ahead of the first break.
  void Reserve();
  /// Removes every fragment from the world.
  void DestroyFragments();
  /// Holds for the fragments that lie about too. At first they scale down after 10 seconds.
  void SetDeactivateOptions(Deactivate deactivate, FadeOut fadeOut, float timeout);
  Deactivate deactivate() const { return deactivate_; }
  FadeOut fadeOut() const { return fadeOut_; }
  float timeout() const { return timeout_; }

  /// The fragments that are in the world.
  std::vector<Object*> ActiveFragments() const;

  /// Puts a piece of `original` into the world. `shard` is in world space.
  void Launch(const Shard& shard, const Object& original, Material* material, Vec3 velocity,
              Vec3 spin);

 private:
  struct Fragment;

  void Animate() override;
  void Build(Fragment& fragment);
  void Age(Fragment& fragment);
  void StartShrinking(Fragment& fragment);
  void Settle(Fragment& fragment);

  std::vector<Fragment> fragments_;
  size_t next_ = 0;
  Deactivate deactivate_ = Deactivate::kTimeout;
  FadeOut fadeOut_ = FadeOut::kScaleDown;
  float timeout_ = 10;
};

}  // namespace lodestone
