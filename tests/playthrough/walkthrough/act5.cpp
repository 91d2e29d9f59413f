#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act5() { return {}; }

}  // namespace lodestone::walkthrough
