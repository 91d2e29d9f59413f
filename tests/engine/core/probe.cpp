/*
 * Makes both probe types known to the engine and keeps the log the tests compare. DescribeBase
 * lists fields and methods once for the two types. Note writes to a static log shared by all
 * probes and runs the hook stored under the same key, and ProbeTest::Calls joins and empties that
 * log.
 */
#include "probe.h"

#include "engine/content/template.h"

namespace lodestone {

/// A second type, to be given another place in the execution order.
class EarlyProbe final : public Probe {
 public:
  static void Describe(Type<EarlyProbe>& type) { DescribeBase(type); }
};

void Probe::Stop::Describe(Type<Stop>& type) {
  type.Field("at", &Stop::at);
  type.Field("wait", &Stop::wait);
}

template <class T>
void Probe::DescribeBase(Type<T>& type) {
  type.template Enum<Mode>({{"kOff", Mode::kOff}, {"kLow", Mode::kLow}, {"kHigh", Mode::kHigh}});
  type.Field("count", &Probe::count);
  type.Field("speed", &Probe::speed);
  type.Field("label", &Probe::label);
  type.Field("mode", &Probe::mode);
  type.Field("color", &Probe::color);
  type.Field("target", &Probe::target);
  type.Field("other", &Probe::other);
  type.Field("spawns", &Probe::spawns);
  type.Field("stops", &Probe::stops);
  type.Field("mask", &Probe::mask);
  type.Field("curve", &Probe::curve);
  type.Field("onUse", &Probe::onUse);
  type.Method("Ping", &Probe::Ping);
  type.Method("Add", &Probe::Add);
  type.Method("Follow", &Probe::Follow);
  // Each cast selects one overload. Their order counts: a value that suits several equally goes to
  // the first listed, so true arrives as int 1.
  type.Method("Pick", static_cast<void (Probe::*)(std::string_view)>(&Probe::Pick));
  type.Method("Pick", static_cast<void (Probe::*)(int)>(&Probe::Pick));
  type.Method("Pick", static_cast<void (Probe::*)(float)>(&Probe::Pick));
  type.Method("Pick", static_cast<void (Probe::*)(Object&)>(&Probe::Pick));
  type.Method("PingLater", &Probe::PingLater);
}
// Probe::Describe is inline in the header but this template's body is here, so other files need
// this instantiation to link.
template void Probe::DescribeBase(Type<Probe>&);

LODESTONE_REGISTER(Probe);
LODESTONE_REGISTER(EarlyProbe);

void Probe::Note(const std::string& what) {
  const std::string call = (label.empty() ? object().name() : label) + "." + what;
  calls.push_back(call);
  // Runs last, after logging, as a hook may throw or destroy this probe.
  if (const auto hook = hooks.find(call); hook != hooks.end()) hook->second(*this);
}

Routine Probe::PingLater(float delay) {
  co_await Seconds(delay);
  Ping();
}

std::string ProbeTest::Calls() {
  std::string joined;
  // Takes the log and leaves an empty one, so each call is reported once.
  for (const std::string& call : std::exchange(Probe::calls, {})) {
    joined += (joined.empty() ? "" : " ") + call;
  }
  return joined;
}

}  // namespace lodestone
