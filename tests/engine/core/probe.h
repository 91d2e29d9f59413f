#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/core/curve.h"
#include "engine/core/event_list.h"
#include "engine/core/layers.h"
#include "support/engine_test.h"

namespace lodestone {

/// Records its callbacks as "label.Callback", and runs whatever a test hooks to them.
class Probe : public Component {
 public:
  enum class Mode { kOff = 0, kLow = 1, kHigh = 4 };
  struct Stop {
    static void Describe(Type<Stop>& type);
    Handle<Object> at;
    float wait = 1;
  };

  static void Describe(Type<Probe>& type) { DescribeBase(type); }
  template <class T>
  static void DescribeBase(Type<T>& type);

  static inline std::vector<std::string> calls;
  static inline std::map<std::string, std::function<void(Probe&)>> hooks;

  void Note(const std::string& what);
  void Ping() { Note("Ping"); }
  void Add(int amount) { count += amount; }
  void Follow(Object& leader) { target = &leader; }
  // One name for several kinds of argument.
  void Pick(int number) { Note(fmt::format("Pick(int {})", number)); }
  void Pick(float number) { Note(fmt::format("Pick(float {})", number)); }
  void Pick(Object& object) { Note(fmt::format("Pick(object {})", object.name())); }
  void Pick(std::string_view text) { Note(fmt::format("Pick(text {})", text)); }
  Routine PingLater(float delay);

  int count = 0;
  float speed = 1;
  std::string label;
  Mode mode = Mode::kOff;
  Color color;
  Handle<Object> target;
  Handle<Probe> other;
  Handle<class Template> spawns;
  std::vector<Stop> stops;
  LayerMask mask;
  Curve curve;
  EventList onUse;

 private:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class ProbeTest : public EngineTest {
 protected:
  /// Frames too short for a physics step to fall in the first few.
  ProbeTest() { frameTime = 0.001f; }
  ~ProbeTest() override {
    Probe::hooks.clear();
    Shutdown();
    Probe::calls.clear();
  }

  /// The calls since last asked, separated by spaces.
  static std::string Calls();
};

}  // namespace lodestone
