#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act1() { return {}; }

}  // namespace lodestone::walkthrough
