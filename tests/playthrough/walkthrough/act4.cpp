#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act4() { return {}; }

}  // namespace lodestone::walkthrough
