#include "engine/fsm/state_machine.h"

namespace lodestone {
namespace {

/// Passes one call from content on to several state machines, as an event.
class SendEventToMultipleFSMs final : public Component {
 public:
  static void Describe(Type<SendEventToMultipleFSMs>& type) {
    type.Field("FsmEvent", &SendEventToMultipleFSMs::FsmEvent);
    type.Field("FsmList", &SendEventToMultipleFSMs::FsmList);
    type.Method("SendFsmEvent", &SendEventToMultipleFSMs::SendFsmEvent);
  }

  void SendFsmEvent() {
    for (StateMachine* machine : FsmList) {
      if (machine) machine->SendEvent(FsmEvent);
    }
  }

  std::string FsmEvent = "animFwd";
  std::vector<Handle<StateMachine>> FsmList;
};
LODESTONE_REGISTER(SendEventToMultipleFSMs);

}  // namespace
}  // namespace lodestone
