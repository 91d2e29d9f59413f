#pragma once

#include "engine/core/reflection.h"

namespace lodestone {

class Object;

/// Cuts an object's meshes into pieces and throws them apart as bodies of the `FragmentPool`.
/// A component derives from it and calls `DescribeBase`, or holds one as a field.
class Shatterer {
 public:
  static void Describe(Type<Shatterer>& type) { DescribeBase(type); }
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Field("fragmentCount", &Shatterer::fragmentCount);
    type.Field("force", &Shatterer::force);
    type.Field("deactivateOriginal", &Shatterer::deactivateOriginal);
  }

  /// Does ahead of time what would lengthen the frame of the first break. Optional.
  void Prepare() const;
  /// Shatters what the enabled mesh renderers on and below `object` show, and gives the number of
  /// fragments. An inactive object, or one that shows nothing, is left alone.
  int Shatter(Object& object) const;

  int fragmentCount = 12;
  float force = 3;  ///< The speed at which the pieces fly apart.
  /// Otherwise the object stays active: its own mesh renderer and colliders are disabled, and the
  /// children that were shattered with it are deactivated.
  bool deactivateOriginal = true;
};

}  // namespace lodestone
