#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act3() { return {}; }

}  // namespace lodestone::walkthrough
