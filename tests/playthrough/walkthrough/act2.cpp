#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act2() { return {}; }

}  // namespace lodestone::walkthrough
