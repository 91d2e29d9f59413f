// Level-script actions on the player rig.

#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/character_capsule.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

class QV_EnableRecall final : public Action {
 public:
  static void Describe(Type<QV_EnableRecall>& type) {
    type.Field("Enable", &QV_EnableRecall::Enable);
  }

  Param<bool> Enable = false;

 private:
  void OnEnter() override {
    // A static call, so it needs no player instance. With the default of false the action switches
    // recall off.
    PlayerInput::EnableRecall(Enable.Get());
    Finish();
  }
};
LODESTONE_REGISTER(QV_EnableRecall);

class QV_EnableSnapTurn final : public Action {
 public:
  static void Describe(Type<QV_EnableSnapTurn>& type) {
    type.Field("Enable", &QV_EnableSnapTurn::Enable);
  }

  Param<bool> Enable = false;

 private:
  void OnEnter() override {
    // Goes through the instance, so without a player the setting is dropped, not kept for a later
    // one.
    if (PlayerController::Instance) PlayerController::Instance->EnableSnapRotate(Enable.Get());
    Finish();
  }
};
LODESTONE_REGISTER(QV_EnableSnapTurn);

class QV_SetPlayerCapsule final : public Action {
 public:
  static void Describe(Type<QV_SetPlayerCapsule>& type) {
    type.Field("playerHeight", &QV_SetPlayerCapsule::playerHeight);
    type.Field("playerRadius", &QV_SetPlayerCapsule::playerRadius);
    type.Field("player", &QV_SetPlayerCapsule::player);
    type.Field("controller", &QV_SetPlayerCapsule::controller);
  }

  Target<Object> player;
  Target<CharacterCapsule> controller;  ///< Needed when `player` is given.
  Param<float> playerRadius = 0.5f;     ///< Not used.
  Param<float> playerHeight = 2.0f;

 private:
  // The search by tag runs only when `player` is left empty. Its result is kept in a handle, so
  // that entering the state does not search again.
  void OnSetUp() override {
    Object* tagged = player.isNone() ? Object::FindWithTag("Player") : nullptr;
    if (tagged) taggedCapsule = tagged->GetComponent<CharacterCapsule>();
  }
  void OnEnter() override {
    // A capsule found by tag wins over `controller`. `controller` serves when `player` was given,
    // or when the tagged search led to no capsule. If neither yields one, the height is left
    // alone.
    CharacterCapsule* capsule = taggedCapsule ? taggedCapsule.get() : controller.Get();
    if (capsule) capsule->SetHeight(playerHeight.Get());
    Finish();
  }

  Handle<CharacterCapsule> taggedCapsule;
};
LODESTONE_REGISTER(QV_SetPlayerCapsule);

/// The change goes on to its end even if the state is left.
class QV_ChangePlayerHeightOverTime final : public Action {
 public:
  static void Describe(Type<QV_ChangePlayerHeightOverTime>& type) {
    type.Field("NewHeight", &QV_ChangePlayerHeightOverTime::NewHeight);
    type.Field("Timespan", &QV_ChangePlayerHeightOverTime::Timespan);
  }

  Param<float> NewHeight = 2.5f;
  Param<float> Timespan = 1.0f;

 private:
  // Static, with its arguments taken by value, so the coroutine keeps its own copies and never
  // touches the action, which may have been left by then. Later changes to the script's variables
  // do not reach a change under way.
  static Routine ChangeHeight(float to, float timespan) {
    const Handle<PlayerController> player = PlayerController::Instance;
    const float from = player ? player->GetPlayerHeight() : 0;
    // The player is tested again after each wait, since it can go away between frames. A
    // `timespan` of 0 or less skips the loop, so there is no division by zero and the height is
    // set at once.
    for (float time = 0; time < timespan && player;) {
      time += Time::delta();
      // From 2.0 to 2.5 over 1 second, a `time` of 0.25 gives 2.125.
      player->ChangeHeight(Lerp(from, to, time / timespan));
      co_await NextFrame();
    }
    // Frames seldom add up to exactly `timespan`, so the target is set once more to end on its
    // exact value.
    if (player) player->ChangeHeight(to);
  }

  void OnEnter() override {
    change = machine().StartRoutine(ChangeHeight(NewHeight.Get(), Timespan.Get()));
    // Checks at once, so that a routine which has already ended does not hold the state for
    // another frame.
    OnUpdate();
  }
  // Only watches the routine. All the work on the height is done in `ChangeHeight`.
  void OnUpdate() override {
    if (!change.running()) Finish();
  }

  RoutineId change;
};
LODESTONE_REGISTER(QV_ChangePlayerHeightOverTime);

/// Starts a fade without waiting for it.
class QV_Fade final : public Action {
 public:
  static void Describe(Type<QV_Fade>& type) {
    type.Field("FadeTime", &QV_Fade::FadeTime);
    type.Field("Color", &QV_Fade::Color);
    type.Field("FadeIn", &QV_Fade::FadeIn);
    type.Field("CheckWadLoadState", &QV_Fade::CheckWadLoadState);
  }

  Param<float> FadeTime = 2.0f;
  fade::FadeColors Color = fade::FadeColors::kBlack;
  bool FadeIn = true;
  /// While the streamer holds the screen faded, do nothing, and never finish.
  Param<bool> CheckWadLoadState = false;

 private:
  void OnEnter() override {
    // Tested before the player is touched, so no fade is started over the streamer's. With the
    // flag off the streamer is not consulted.
    if (CheckWadLoadState.Get() && WadLoader::Instance && WadLoader::Instance->Faded()) return;
    if (PlayerController* player = PlayerController::Instance) {
      // `FadeIn` chooses the direction, and time and colour are passed on alike. Without a player
      // there is no fade, and the action just finishes.
      FadeIn ? player->FadeIn(FadeTime.Get(), Color) : player->FadeOut(FadeTime.Get(), Color);
    }
    Finish();
  }
};
LODESTONE_REGISTER(QV_Fade);

/// Stores a field of the rig on entering and again in the first frame, or in every frame.
template <class Stored, Stored PlayerController::*kField>
class PlayerGetter final : public Action {
 public:
  static void Describe(Type<PlayerGetter>& type) {
    type.Field("storeValue", &PlayerGetter::storeValue);
    type.Field("gameObject", &PlayerGetter::gameObject);
    type.Field("everyFrame", &PlayerGetter::everyFrame);
    type.Field("player", &PlayerGetter::player);
  }

  Target<Object> gameObject;
  bool everyFrame = false;
  Output<Stored> storeValue;
  Target<PlayerController> player;  ///< Serves when `gameObject` leads to no object.

 private:
  void OnEnter() override {
    const Object* target = ObjectOrOwner(gameObject);
    // `player` is consulted only if there is no target object. A target without a
    // `PlayerController` stores nothing, and the output keeps its earlier value.
    const PlayerController* rig = target ? target->GetComponent<PlayerController>() : player.Get();
    if (rig) storeValue.Set(rig->*kField);
  }
  // Does the whole lookup again, so a rig that appears or is replaced is picked up. `OnEnter` must
  // not finish, or this second reading would not take place.
  void OnUpdate() override {
    OnEnter();
    if (!everyFrame) Finish();
  }
};
using GetJetpackFuel = PlayerGetter<float, &PlayerController::JetpackFuel>;
using GetJetpackState = PlayerGetter<std::string, &PlayerController::JetpackStateDebug>;
// The field's type is a template argument too, so the output matches it: a `float` here, a string
// for the state.
LODESTONE_REGISTER(GetJetpackFuel);
LODESTONE_REGISTER(GetJetpackState);

}  // namespace
}  // namespace lodestone
