#pragma once

#include "engine/shatter/shatterer.h"
#include "game/framework/component_with_late_awake.h"

namespace lodestone {

/// Says how an object shatters, and prepares for it in an idle frame.
class ExploderObject final : public ComponentWithLateAwake, public Shatterer {
 public:
  static void Describe(Type<ExploderObject>& type);

  /// Works before the set-up too.
  void ExplodeObject(Object& target) { Shatter(target); }

 private:
  void LateAwake() override { Prepare(); }
};

}  // namespace lodestone
