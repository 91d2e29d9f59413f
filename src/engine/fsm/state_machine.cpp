/*
 * Runs a script's states by separating requests from their effect. Starts, updates, events and
 * disabling all pass through `Drive`, and while actions run they only note what is wanted in
 * `next_`, `deferred_` and `stopping_`. When the outermost call has done its work, `Settle`
 * carries the notes out, leaving and entering states until nothing is pending. `entered_` counts
 * the current state's actions that have been entered, so ticking, events and leaving touch only
 * those.
 */
#include "engine/fsm/state_machine.h"

#include <algorithm>

#include "engine/fsm/action.h"

namespace lodestone {
namespace {

constexpr size_t kMaxLogLines = 256;

}  // namespace

LODESTONE_REGISTER(StateMachine);
void StateMachine::Describe(Type<StateMachine>& type) {
  type.Field("name", &StateMachine::name_);
  type.Field("log", &StateMachine::log);
  type.Field("variables", &StateMachine::variables_);
  type.Field("on", &StateMachine::on_);
  type.Field("states", &StateMachine::states_);
  type.Method("SendEvent", &StateMachine::SendEvent);
  type.Method("IsInState", &StateMachine::IsInState);
}

StateMachine::StateMachine() = default;
StateMachine::~StateMachine() = default;

StateMachine* StateMachine::Find(const Object& object, std::string_view name) {
  for (Component* component : object.components()) {
    auto* machine = dynamic_cast<StateMachine*>(component);
    if (machine && machine->name_ == name) return machine;
  }
  return nullptr;
}

std::string_view StateMachine::stateName() const {
  return current_ ? current_->name : std::string_view();
}

bool StateMachine::stateFinished() const {
  // A state without actions counts as finished, while an action not yet entered is idle and holds
  // the state back.
  return current_ && std::ranges::all_of(current_->actions, [](const auto& action) {
           return action->phase_ == Action::Phase::kFinished;
         });
}

bool StateMachine::ListensFor(std::string_view event) const {
  // Every state counts, not just the current one, so this tells whether the event can ever matter.
  const auto leadsOn = [&](const State& state) { return state.transitions.Find(event); };
  return on_.all.Find(event) || std::ranges::any_of(states_.list, leadsOn) ||
         std::ranges::find(awaited_, event) != awaited_.end();
}

Variables& StateMachine::ScopeOf(std::string_view variable) {
  // The machine's own variable hides a global one of the same name. An unknown name gives the
  // global scope too, so callers still have to check the lookup.
  return variables_.Find(variable) ? variables_ : Variables::Global();
}

void StateMachine::WriteLog(std::string_view line) {
  if (log) WriteError(line);
}

void StateMachine::WriteError(std::string_view line) {
  if (logLines_.size() == kMaxLogLines) logLines_.pop_front();
  logLines_.emplace_back(line);
}

std::optional<size_t> StateMachine::IndexOf(std::string_view state) const {
  const auto found = std::ranges::find(states_.list, state, &State::name);
  if (found == states_.list.end()) return std::nullopt;
  return found - states_.list.begin();
}

/// Runs `work`, and then everything that follows from it. Called from within an action, it leaves
/// the second part to the outermost call, so that no state is left under a running action's feet.
template <class F>
void StateMachine::Drive(F&& work) {
  const bool outermost = !std::exchange(busy_, true);
  work();
  if (!outermost) return;
  Settle();
  busy_ = false;
}

void StateMachine::SendEvent(std::string_view event) {
  if (!enabled() || !object().activeInHierarchy() || destroyed()) return;
  // Events are handled in the order sent, and those that come before `Start` wait here for it.
  deferred_.emplace_back(event);
  if (setUp_) Drive([this] { Begin(); });
}

void StateMachine::SendOwn(std::string_view event) {
  if (!current_ || interrupted()) return;
  Drive([&] {
    if (!Receive(event)) next_ = IndexOf(event);
  });
}

void StateMachine::Start() {
  // The actions of all states are set up before the first state is entered.
  for (const State& state : states_.list) {
    for (const auto& action : state.actions) Guarded([&] { action->OnSetUp(); });
  }
  setUp_ = true;
  Drive([this] { Begin(); });
}

void StateMachine::Update() {
  Drive([this] {
    Begin();
    Tick(&Action::OnUpdate);
  });
}

void StateMachine::FixedUpdate() {
  if (fixedUpdate_) Drive([this] { Tick(&Action::OnFixedUpdate); });
}

void StateMachine::OnDisable() {
  Drive([this] {
    // Only noted, because an action may be the caller; `Settle` leaves the state. `Begin` picks
    // the first state again at a later update.
    stopping_ = true;
    next_.reset();
    deferred_.clear();
  });
}

void StateMachine::Begin() {
  if (!current_ && !next_ && !states_.list.empty()) next_ = 0;
}

void StateMachine::Tick(void (Action::*callback)()) {
  for (size_t i = 0; i < entered_ && !interrupted(); ++i) {
    Action& action = *current_->actions[i];
    if (action.running()) Guarded([&] { (action.*callback)(); });
  }
}

// Needs a current state, whose own transitions come before `on`. A match uses up the event;
// otherwise the running actions get it, and false lets `SendOwn` try it as a state's name.
bool StateMachine::Receive(std::string_view event) {
  const std::string* state = current_->transitions.Find(event);
  if (!state) state = on_.all.Find(event);
  if (state) {
    next_ = IndexOf(*state);
    return true;
  }
  for (size_t i = 0; i < entered_; ++i) {
    if (Action& action = *current_->actions[i]; action.running()) action.OnEvent(event);
  }
  return false;
}

void StateMachine::Settle() {
  // Say "open" is queued in state A and leads to B: one pass takes it and sets `next_`, and the
  // next pass enters B. The loop ends when no change or event is left.
  for (int changes = 0;;) {
    if (std::exchange(stopping_, false)) Leave();
    // Counts the changes within one call, so that states which lead to each other at once cannot
    // hang the frame.
    if (next_ && ++changes > kMaxChanges) {
      ReportFault(fmt::format("events lead round and round through the state \"{}\"", stateName()));
      next_.reset();
      SetEnabled(false);
      // Another pass, not a return, so that a stop noted while disabling is still carried out.
      continue;
    }
    if (next_) Enter(*std::exchange(next_, std::nullopt));
    if (!current_) return;
    Proceed();
    if (interrupted()) continue;
    if (deferred_.empty()) return;
    // Taken out before it is handled, since an action may queue another event and move the
    // elements.
    const std::string event = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    Receive(event);
  }
}

void StateMachine::Enter(size_t state) {
  Leave();
  current_ = &states_.list[state];
  finishAnnounced_ = false;
  WriteLog(current_->name);
}

void StateMachine::Proceed() {
  const std::vector<std::unique_ptr<Action>>& actions = current_->actions;
  while (entered_ < actions.size() && !interrupted()) {
    // With `firstStep` 2, actions 0, 1 and 2 are entered together; 3 then waits for 2, and 4 for
    // 3. Actions 0 and 1 hold up none of them, only the finish of the state.
    if (entered_ > current_->firstStep && actions[entered_ - 1]->running()) return;
    Action& action = *actions[entered_++];
    // Set before `OnEnter`, because an action may call `Finish` there, which works only while it
    // is running.
    action.phase_ = Action::Phase::kRunning;
    Guarded([&] { action.OnEnter(); });
  }
  if (interrupted() || finishAnnounced_ || !stateFinished()) return;
  // Announced once per stay, or each later pass would send the event again.
  finishAnnounced_ = true;
  Receive(kFinishedEvent);
}

void StateMachine::Leave() {
  // Cleared before the callbacks, so `SendOwn` ignores what an action sends from `OnExit`. With no
  // current state the count is 0 and `state` is not touched.
  State* state = std::exchange(current_, nullptr);
  for (size_t i = 0, count = std::exchange(entered_, 0); i < count; ++i) {
    Action& action = *state->actions[i];
    // Idle before `OnExit`, so a call to `Finish` there has no effect and the action is ready for
    // its next entry.
    action.phase_ = Action::Phase::kIdle;
    Guarded([&] { action.OnExit(); });
  }
}

}  // namespace lodestone
