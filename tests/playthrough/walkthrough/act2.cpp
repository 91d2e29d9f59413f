#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act2() {
  return {{.checkpoint = "ACT2_000.Start", .play = [](Pilot& pilot) { Leave(pilot); }}};
}

}  // namespace lodestone::walkthrough
