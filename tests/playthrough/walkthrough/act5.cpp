#include "walkthrough.h"

namespace lodestone::walkthrough {

Act Act5() {
  return {{.checkpoint = "ACT5_000.Start", .play = [](Pilot& pilot) { Leave(pilot); }}};
}

}  // namespace lodestone::walkthrough
