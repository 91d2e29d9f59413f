/*
 * Registers the component and offers `ExplodeObject` by name, beside what `DescribeBase` adds.
 */
#include "game/artifact/props/exploder_object.h"

namespace lodestone {

LODESTONE_REGISTER(ExploderObject);

void ExploderObject::Describe(Type<ExploderObject>& type) {
  DescribeBase(type);
  type.Method("ExplodeObject", &ExploderObject::ExplodeObject);
}

}  // namespace lodestone
