#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act3() {
  return {{.checkpoint = "ACT3_000.Start", .play = [](Pilot& pilot) { Leave(pilot); }}};
}

}  // namespace lodestone::walkthrough
