#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fsm/action.h"
#include "engine/fsm/variables.h"

namespace lodestone {

/// A level script: states whose actions run, and events that lead from one state to another. It
/// enters its first state before its first frame, and again each time it is enabled anew.
class StateMachine final : public Component {
 public:
  /// More changes of state than this in one go are an endless loop: an error that disables the
  /// machine.
  static constexpr int kMaxChanges = 1000;

  static void Describe(Type<StateMachine>& type);
  /// The machine of that name on `object`, or null.
  static StateMachine* Find(const Object& object, std::string_view name);

  StateMachine();
  ~StateMachine() override;

  const std::string& name() const { return name_; }
  /// Empty while the machine is not running.
  std::string_view stateName() const;
  bool IsInState(std::string_view state) const { return stateName() == state; }
  /// The current state's actions have all finished.
  bool stateFinished() const;

  /// Any change of state is made before this returns, unless one of the machine's own actions is
  /// being called. An event that the current state has no use for is dropped, as is one sent to a
  /// disabled machine; one sent before the first frame waits for it.
  void SendEvent(std::string_view event);
  /// Whether any state has a use for the event.
  bool ListensFor(std::string_view event) const;
  bool HasState(std::string_view state) const { return IndexOf(state).has_value(); }

  /// The machine's own: `machine.variables().Get<bool>("Scanning")`.
  Variables& variables() { return variables_; }
  /// Its own variables if one of them has that name, otherwise the global ones.
  Variables& ScopeOf(std::string_view variable);

  /// The latest lines of the machine's own log: states entered, and what actions wrote.
  const std::deque<std::string>& logLines() const { return logLines_; }
  /// Does nothing unless `log` is set.
  void WriteLog(std::string_view line);
  void WriteError(std::string_view line);

  // For actions.
  void EnableFixedUpdate() { fixedUpdate_ = true; }
  /// While being read: an action has a use for this event.
  void DeclareEvent(std::string event) { awaited_.push_back(std::move(event)); }

  bool log = false;

 private:
  friend class Action;
  /// Sent when all of a state's actions have finished. `then` is the transition for it.
  static constexpr std::string_view kFinishedEvent = "FINISHED";

  struct Transitions {
    void Add(std::string event, const Node& state, StateMachine& machine, Reader& reader);
    const std::string* Find(std::string_view event) const;

    std::vector<std::pair<std::string, std::string>> entries;  // Event and state.
  };
  struct State {
    std::string name;
    Transitions transitions;
    std::vector<std::unique_ptr<Action>> actions;
    size_t firstStep = 0;  // From here on, each action waits for the one before it.
  };
  // Fields that know their machine, so that what they name can be checked against it.
  struct States {
    void Read(const Node& node, Reader& reader);
    void CopyFrom(const States& other, const CopyMap& copies);

    StateMachine& machine;
    std::vector<State> list;
  };
  struct GlobalTransitions {
    void Read(const Node& node, Reader& reader);
    void CopyFrom(const GlobalTransitions& other, const CopyMap&) { all = other.all; }

    StateMachine& machine;
    Transitions all;
  };

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  State ReadState(const Node& node, Reader& reader);
  std::unique_ptr<Action> ReadAction(const Node& node, Reader& reader);

  std::optional<size_t> IndexOf(std::string_view state) const;
  bool interrupted() const { return next_ || stopping_; }
  template <class F>
  void Drive(F&& work);
  void Begin();
  void Tick(void (Action::*callback)());
  bool Receive(std::string_view event);
  void SendOwn(std::string_view event);
  void Settle();
  void Enter(size_t state);
  void Proceed();
  void Leave();

  std::string name_;
  Variables variables_;
  States states_{*this};
  GlobalTransitions on_{*this};
  std::vector<std::string> awaited_;

  State* current_ = nullptr;
  std::optional<size_t> next_;
  size_t entered_ = 0;  // How many of the current state's actions have been entered.
  std::vector<std::string> deferred_;
  std::deque<std::string> logLines_;
  bool setUp_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  bool finishAnnounced_ = false;
  bool fixedUpdate_ = false;
};

}  // namespace lodestone
