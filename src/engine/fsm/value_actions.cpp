// The stock actions that call methods, and read, write and compare fields and variables.

#include <algorithm>

#include "engine/animation/channel.h"
#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"

namespace lodestone {
namespace {

/// An action on a `target`, which is the machine's object unless content gives one.
class TargetedAction : public Action {
 protected:
  template <class T>
  static void DescribeField(Type<T>& type) {
    type.Field("field", &TargetedAction::field_);
    type.Field("target", &TargetedAction::target_);
  }

  // Any other target is found only at run time, so checks made while reading have to pass over it.
  bool targetIsKnown() const { return target_.isNone() || target_.isLiteral(); }
  Entity* target() const { return target_.isNone() ? &owner() : target_.Get(); }

  /// What holds the field; null when the target is missing or has no such component.
  Entity* FieldHolder() const {
    // A component stands for the whole object it sits on: the field is looked up from the object,
    // so it may belong to a sibling of the target.
    auto* component = dynamic_cast<Component*>(target());
    Object* object = component ? &component->object() : dynamic_cast<Object*>(target());
    return object ? field_.Bind(*object) : nullptr;
  }
  Value FieldValue() const {
    Entity* holder = FieldHolder();
    return holder ? field_.Get(*holder) : Value();
  }
  void CheckField(const Node& field) const {
    // A target that is null or not yet known is no mistake in the content; only one that is there
    // and lacks the field is reported.
    if (targetIsKnown() && target() && !FieldHolder()) {
      field.Fail(fmt::format("the target has no \"{}\"", field.text));
    }
  }
  /// Reads `operand` again, now as a value of the field's own type.
  void ReadForField(Operand& operand, const Node& node, Reader& reader) const {
    operand.ReadAs(node, reader,
                   [this](const Node& value, Reader& in) { return field_.ParseValue(value, in); });
  }

  Target<Entity> target_;
  Channel field_;
};

/// Holds the place of a parameter whose type depends on others, until `OnRead` reads it.
struct LateOperand : Operand {
  // Hides `Operand::Read`, so filling the fields by type information leaves this parameter
  // untouched. `OnRead` has to read it afterwards, with `ReadAs` or by calling `Operand::Read` by
  // its full name.
  void Read(const Node&, Reader&) {}
};

/// An action that can call a `method` of its target.
class CallingAction : public TargetedAction {
 protected:
  template <class T>
  static void DescribeCall(Type<T>& type) {
    type.Field("method", &CallingAction::method_);
    type.Field("with", &CallingAction::with_);
    type.Field("args", &CallingAction::arguments_);
  }

  /// Finds the method, and reads the arguments as its parameters.
  void ReadCall(const Node& parameters, Reader& reader) {
    std::span<const Node> written;
    if (const Node* list = parameters.Find("args")) written = list->AsList();
    // `with` is one argument even when it is itself a list: `with: [1, 2]` passes one value,
    // `args: [1, 2]` passes two. It wins when both are written.
    if (const Node* with = parameters.Find("with")) written = {with, 1};
    arguments_.resize(written.size());

    const Node& name = parameters.Require("method");
    where_ = name.Where();
    // `SetActive` with one argument is carried out by the object itself in `Invoke`, so there is
    // no component method to look up here.
    if (written.size() == 1 && method_ == "SetActive") {
      return arguments_[0].ReadAs(written[0], reader, &detail::ParseValue<bool>, true);
    }
    // Same-named methods are told apart by the types of what is written for them.
    std::optional<std::string> mistake;
    const auto read = [&](const MethodInfo& method, size_t i) {
      arguments_[i].ReadAs(written[i], reader, [&](const Node& argument, Reader& in) {
        return method.ParseArgument(i, argument, in);
      });
    };
    // The first type whose overloads accept the arguments decides how they are read. A type that
    // refuses them does not end the search, since a later one may fit.
    for (const TypeInfo* type : PossibleTypes()) {
      try {
        if (ReadForOverload(type->Overloads(method_, written.size()), written.size(), read)) return;
      } catch (const ContentError& error) {
        // The first refusal is kept, because it says what is wrong with an argument, where the
        // general message below could only say that no method was found.
        if (!mistake) mistake = error.what();
      }
    }
    throw ContentError(
        mistake.value_or(fmt::format("{}: the target has no method \"{}\" that takes {} arguments",
                                     where_, method_, written.size())));
  }

  /// On an object, calls every component that has the method and gives the last result.
  Value Invoke() {
    Entity* receiver = target();
    if (!receiver) return {};
    values_.resize(arguments_.size());
    // Operands are evaluated at each call, so one that names a variable passes its present value.
    std::ranges::transform(arguments_, values_.begin(), &Operand::value);

    auto* component = dynamic_cast<Component*>(receiver);
    Object* object = component ? &component->object() : dynamic_cast<Object*>(receiver);
    // Tells "nobody answered" from "answered with no value": the optional stays empty in the first
    // case and holds an empty `Value` in the second. Only the first is a fault.
    std::optional<Value> result;
    // Tested before the component branch, so a component as target switches its whole object. An
    // argument that does not convert to a bool counts as false.
    if (object && method_ == "SetActive" && values_.size() == 1) {
      object->SetActive(FromValue<bool>(values_[0]).value_or(false));
      result.emplace();
    } else if (component) {
      result = component->Call(method_, values_);
    } else if (object) {
      // By index: a call may add or remove components.
      for (size_t i = 0; i < object->components().size(); ++i) {
        // A component without the method gives no answer and leaves the earlier result in place.
        if (auto answer = object->components()[i]->Call(method_, values_)) result = answer;
      }
    }
    if (!result) {
      machine().ReportFault(fmt::format("{}nothing answers \"{}\" with {}",
                                        where_.empty() ? "" : where_ + ": ", method_,
                                        ArgumentKinds(values_)));
    }
    return result.value_or(Value());
  }

  std::string method_;
  std::string where_;  ///< Where the call is written; a copy made at run time does not know.

 private:
  // The types whose methods the call may mean, from the narrowest knowledge to the widest: the
  // type the target is looked up by, the type of a known component, those of a known object's
  // components, or else every registered type.
  std::vector<const TypeInfo*> PossibleTypes() const {
    if (target_.soughtType()) return {target_.soughtType()};
    Entity* known = targetIsKnown() ? target() : nullptr;
    if (auto* component = dynamic_cast<Component*>(known)) return {&component->type()};
    std::vector<const TypeInfo*> types;
    if (auto* object = dynamic_cast<Object*>(known)) {
      for (Component* component : object->components()) types.push_back(&component->type());
    } else {
      types.assign(TypeInfo::All().begin(), TypeInfo::All().end());
      // Sorted by name so that the overload chosen, and the error reported, do not depend on the
      // order of registration.
      std::ranges::sort(types, {}, &TypeInfo::name);
    }
    return types;
  }

  LateOperand with_;
  std::vector<LateOperand> arguments_;
  std::vector<Value> values_;
};

// Makes its call once, on entering the state, and finishes in the same step whether or not
// anything answered.
class Call final : public CallingAction {
 public:
  static void Describe(Type<Call>& type) {
    DescribeCall(type);
    type.Field("target", &Call::target_);
    type.Field("store", &Call::store_);
  }

 private:
  void OnRead(const Node& parameters, Reader& reader) override { ReadCall(parameters, reader); }
  void OnEnter() override {
    const Value result = Invoke();
    // A method that returns nothing, or a missing target, leaves the stored value as it was.
    if (!std::holds_alternative<std::monostate>(result)) store_.Set(result);
    Finish();
  }

  Output<Value> store_;
};
LODESTONE_REGISTER(Call);

class Get final : public TargetedAction {
 public:
  static void Describe(Type<Get>& type) {
    DescribeField(type);
    type.Field("store", &Get::store_);
  }

 private:
  void OnRead(const Node& parameters, Reader&) override {
    CheckField(parameters.Require("field"));
    parameters.Require("store");
  }
  void OnEnter() override {
    // Without a holder the store keeps its old value; `FieldValue` alone would give an empty one
    // to write.
    if (FieldHolder()) store_.Set(FieldValue());
    Finish();
  }

  Output<Value> store_;
};
LODESTONE_REGISTER(Get);

// Writes `to` into a variable or a field, at once or blended over a time of `over`. When
// `variable` is given, it is the one written and the field is not looked at.
class Set final : public TargetedAction {
 public:
  static void Describe(Type<Set>& type) {
    DescribeField(type);
    type.Field("variable", &Set::variable_);
    type.Field("to", &Set::to_);
    type.Field("over", &Set::over_);
  }

 private:
  void OnRead(const Node& parameters, Reader& reader) override {
    const Node& to = parameters.Require("to");
    if (variable_.isNone()) {
      const Node& field = parameters.Require("field");
      where_ = field.Where();
      CheckField(field);
      return ReadForField(to_, to, reader);
    }
    to_.Operand::Read(to, reader);
    // Only a literal can be judged now; what a variable will hold is known when the action runs.
    // The check keeps a pointer to this action, which therefore has to stay alive until it has
    // run.
    reader.Afterwards([this, to] {
      if (to_.isLiteral() && !ConvertLike(variable_.value(), to_.value())) {
        to.Fail("the variable cannot hold this value");
      }
    });
  }
  void OnEnter() override {
    // Taken once, so that each update blends from the starting value. Blending from the value last
    // written would bend the curve and depend on the frame rate.
    from_ = variable_.isNone() ? FieldValue() : variable_.value();
    startTime_ = Time::now();
    // The first step is made on entering, so an action with no `over` does its work and finishes
    // without waiting for an update.
    OnUpdate();
  }
  void OnUpdate() override {
    const float elapsed = static_cast<float>(Time::now() - startTime_);
    // With `over` at 2 and 0.5 elapsed this is 0.25. With `over` at 0 the comparison fails, which
    // gives 1 and avoids a division by zero.
    const float progress = elapsed < over_.Get() ? elapsed / over_.Get() : 1;
    // Read at every update, so a goal held in a variable is followed while it changes. A goal that
    // does not convert to the kind of the starting value is passed on as it is.
    const Value goal = ConvertLike(from_, to_.value()).value_or(to_.value());
    if (!variable_.isNone()) {
      variable_.Set(Mix(from_, goal, progress));
    } else if (Entity* holder = FieldHolder()) {
      // The last step writes the goal itself rather than a blend, so rounding cannot leave the
      // field just short of it.
      const Value now = progress < 1 ? field_.Blend(from_, goal, progress) : goal;
      if (!field_.Set(*holder, now)) {
        machine().ReportFault(fmt::format("{}no method of \"{}\" takes {}",
                                          where_.empty() ? "" : where_ + ": ", field_.methodName(),
                                          ArgumentKinds({&now, 1})));
      }
    }
    // An exact comparison is enough, since the end of the time yields a literal 1. A field whose
    // holder is missing is skipped, but the action still runs its full time.
    if (progress == 1) Finish();
  }

  Output<Value> variable_;
  LateOperand to_;
  Param<float> over_ = 0.0f;
  Value from_;
  double startTime_ = 0;
  std::string where_;  ///< Where the field is written; a copy made at run time does not know.
};
LODESTONE_REGISTER(Set);

class Add final : public Action {
 public:
  static void Describe(Type<Add>& type) {
    type.Field("variable", &Add::variable_);
    type.Field("amount", &Add::amount_);
  }

 private:
  void OnRead(const Node& parameters, Reader&) override { parameters.Require("variable"); }
  void OnEnter() override {
    // A variable at 3 becomes 4 when no `amount` is given. A value that does not convert to a
    // number counts as 0.
    variable_.Set(FromValue<float>(variable_.value()).value_or(0) + amount_.Get());
    Finish();
  }

  Output<float> variable_;
  Param<float> amount_ = 1.0f;
};
LODESTONE_REGISTER(Add);

/// An action that compares a `value`, a `field` or the result of a `method` with something.
class ConditionAction : public CallingAction {
 protected:
  template <class T>
  static void DescribeCondition(Type<T>& type) {
    type.Field("value", &ConditionAction::value_);
    DescribeField(type);
    DescribeCall(type);
    type.Field("equals", &ConditionAction::equals_);
    type.Field("differs", &ConditionAction::differs_);
    type.Field("below", &ConditionAction::below_);
    type.Field("above", &ConditionAction::above_);
    type.Field("atLeast", &ConditionAction::atLeast_);
    type.Field("atMost", &ConditionAction::atMost_);
    type.Field("then", &ConditionAction::then_);
  }

  /// Every comparison given must hold. None holds of a target that is missing.
  bool Holds() {
    // `OnRead` has made sure that exactly one of the three sources is written. A method is called
    // anew for each test, along with whatever side effects it has.
    const Value subject = !value_.isNone()  ? value_.value()
                          : method_.empty() ? FieldValue()
                                            : Invoke();
    if (std::holds_alternative<std::monostate>(subject)) return false;
    // NaN makes all four order comparisons false, so a subject that is no number fails `below`,
    // `above`, `atLeast` and `atMost`.
    const double number = AsNumber(subject).value_or(std::nan(""));
    const auto equalTo = [&](const Value& other) {
      // Numbers are compared as numbers whatever their kind; other values have to match in kind
      // and content. A number against a subject that is none is unequal, so `differs` holds.
      return AsNumber(other) ? AsNumber(other) == number : other == subject;
    };
    int given = 0;
    const auto fails = [&](const Operand& operand, auto test) {
      // Counts the comparison, then gives the opposite of its test. The chain below stops at the
      // first failure, but then the count is no longer needed.
      return !operand.isNone() && (++given, !test());
    };
    if (fails(equals_, [&] { return equalTo(equals_.value()); }) ||
        fails(differs_, [&] { return !equalTo(differs_.value()); }) ||
        fails(below_, [&] { return number < below_.Get(); }) ||
        fails(above_, [&] { return number > above_.Get(); }) ||
        fails(atLeast_, [&] { return number >= atLeast_.Get(); }) ||
        fails(atMost_, [&] { return number <= atMost_.Get(); })) {
      return false;
    }
    if (given > 0) return true;
    // With nothing to compare with, the subject itself decides: a reference holds while it points
    // to something, and a number holds unless it is 0.
    const auto* reference = std::get_if<Handle<Entity>>(&subject);
    return reference ? static_cast<bool>(*reference) : AsNumber(subject).value_or(0) != 0;
  }

  ActionEvent then_;

 private:
  void OnRead(const Node& parameters, Reader& reader) final {
    const Node* field = parameters.Find("field");
    // The three bools add up as integers, so none gives 0 and two give 2, and both are refused.
    if (!value_.isNone() + !method_.empty() + (field != nullptr) != 1) {
      parameters.Fail("a condition needs one of value, field and method");
    }
    if (field) CheckField(*field);
    if (!method_.empty()) ReadCall(parameters, reader);
    for (const auto& [key, operand] : {std::pair{"equals", &equals_}, {"differs", &differs_}}) {
      const Node* written = parameters.Find(key);
      if (!written) continue;
      // Beside a field, the written value is parsed as the field's own type; beside a value or a
      // method there is no such type to go by, so it is read as a plain operand.
      field ? ReadForField(*operand, *written, reader) : operand->Operand::Read(*written, reader);
    }
  }

  Operand value_;
  LateOperand equals_, differs_;
  Param<float> below_, above_, atLeast_, atMost_;
};

// Tests its condition once, on entering, and sends one of two events.
class If final : public ConditionAction {
 public:
  static void Describe(Type<If>& type) {
    DescribeCondition(type);
    type.Field("else", &If::else_);
  }

 private:
  void OnEnter() override {
    Send(Holds() ? then_ : else_);
    Finish();
  }

  ActionEvent else_;
};
LODESTONE_REGISTER(If);

// Tests its condition on entering and then at each update until it holds. One that holds from the
// start costs no extra frame.
class WaitUntil final : public ConditionAction {
 public:
  static void Describe(Type<WaitUntil>& type) { DescribeCondition(type); }

 private:
  void OnEnter() override { OnUpdate(); }
  void OnUpdate() override {
    if (!Holds()) return;
    Send(then_);
    Finish();
  }
};
LODESTONE_REGISTER(WaitUntil);

}  // namespace
}  // namespace lodestone
