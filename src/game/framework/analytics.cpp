/*
 * Turns game moments into named analytics events with key and value properties. Trackers placed in
 * scenes call the manager's static operations, which work through the one enabled Instance and end
 * in OnTriggerCustomEvent, where the enabled flag is tested, the build is added and the event is
 * recorded. Level timing is state on that instance: a start stores the clock, a completion reads
 * it and a quit cancels it.
 */
#include "game/framework/analytics.h"

#include <set>

#include "engine/device/devices.h"
#include "game/framework/check_point.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

constexpr std::string_view kUniqueInstallPrefKey = "UniqueInstall";
constexpr const char* kBuildIdKey = "Build ID";
constexpr const char* kLevelNameKey = "level_name";

void SendLevelEvent(std::string_view event, std::string_view levelName) {
  qvAnalyticsManager::OnTriggerCustomEvent(event, {{kLevelNameKey, std::string(levelName)}});
}

// Without a player the result is "(0.0, 0.0, 0.0)", the same text as for a player at the origin.
std::string PlayerLocation() {
  const PlayerController* player = PlayerController::Instance;
  const Vec3 at = player ? player->object().position() : kZero;
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", at.x, at.y, at.z);
}

}  // namespace

void qvAnalyticsEventData::Describe(Type<qvAnalyticsEventData>& type) {
  type.Field("Key", &qvAnalyticsEventData::Key);
  type.Field("Value", &qvAnalyticsEventData::Value);
}

void qvAnalyticsEvent::Describe(Type<qvAnalyticsEvent>& type) {
  type.Field("EventName", &qvAnalyticsEvent::EventName);
  type.Field("EventData", &qvAnalyticsEvent::EventData);
}

LODESTONE_REGISTER(qvAnalyticsManager);

void qvAnalyticsManager::Describe(Type<qvAnalyticsManager>& type) {
  type.Field("AnalyticsEnabled", &qvAnalyticsManager::AnalyticsEnabled);
  type.Field("DebugAnalytics", &qvAnalyticsManager::DebugAnalytics);
  type.Method("OnLevelStarted", &OnLevelStarted);
  type.Method("OnLevelCompleted", &OnLevelCompleted);
  type.Method("OnLevelQuit", &OnLevelQuit);
  type.Method("OnMainMenuLoaded", &OnMainMenuLoaded);
  type.Method("DisableAnalyticsAtRuntime", &DisableAnalyticsAtRuntime);
}

void qvAnalyticsManager::OnEnable() {
  // A second manager switches itself off and leaves the first in charge.
  if (Instance) return SetEnabled(false);
  Instance = this;
  Preferences& preferences = Devices::Get().preferences;
  // With analytics off the preference stays unset, so the install can still be counted on a later
  // run that has them on. Instance must already be set here, because the event below is dropped
  // without it.
  if (!AnalyticsEnabled || preferences.GetInt(kUniqueInstallPrefKey) == 1) return;
  preferences.SetInt(kUniqueInstallPrefKey, 1);
  OnTriggerCustomEvent("Unique Installs");
}

void qvAnalyticsManager::OnDisable() {
  // A duplicate that is being disabled must not clear the reference to the active manager.
  if (Instance == this) Instance = nullptr;
}

std::string qvAnalyticsManager::BuildID() {
  return Instance ? "Oculus_v" + Devices::Get().system.appVersion() : "---";
}

void qvAnalyticsManager::OnLevelStarted(std::string_view levelName) {
  if (!Instance) return;
  SendLevelEvent("level_start", levelName);
  // The clock is stored even when AnalyticsEnabled is false, since that flag stops only the
  // sending.
  Instance->timeLevelStarted = Time::now();
}

void qvAnalyticsManager::OnLevelCompleted(std::string_view levelName) {
  if (!Instance) return;
  SendLevelEvent("level_complete", levelName);
  const double started = std::exchange(Instance->timeLevelStarted, 0);
  // After a quit the start is -1, so a completion sends "level_complete" but no time. With a start
  // at 12.5 and the clock at 100, "Time" is "87.5".
  if (started < 0) return;
  OnTriggerCustomEvent("level_time", {{kLevelNameKey, std::string(levelName)},
                                      {"Time", fmt::format("{:.7g}", Time::now() - started)}});
}

void qvAnalyticsManager::OnLevelQuit(std::string_view levelName) {
  if (!Instance) return;
  SendLevelEvent("level_quit", levelName);
  Instance->timeLevelStarted = -1;
}

void qvAnalyticsManager::OnMainMenuLoaded() {
  if (!Instance) return;
  SendLevelEvent("level_start", "Main Menu");
  Instance->timeLevelStarted = 0;
}

void qvAnalyticsManager::OnPlayerDied() {
  OnTriggerCustomEvent("Player Died", {{kLevelNameKey, CheckPoint::LastCheckPointWad},
                                       {"Last Checkpoint", CheckPoint::LastCheckPointName},
                                       {"Location", PlayerLocation()}});
}

void qvAnalyticsManager::OnTriggerCustomEvent(std::string_view name,
                                              std::vector<qvAnalyticsEventData> data) {
  if (!Instance || !Instance->AnalyticsEnabled) return;
  // Added before the check for repeats, so a caller's own "Build ID" makes this one the duplicate
  // and the event is dropped.
  data.push_back({kBuildIdKey, BuildID()});
  // The views point into the strings of data, which must not change while the set is in use.
  std::set<std::string_view> keys;
  std::vector<Analytics::Property> properties;
  for (const auto& [key, value] : data) {
    // One repeated key discards the whole event, not just the extra property.
    if (!keys.insert(key).second) {
      return Log::Warning("The analytics event \"{}\" repeats the key \"{}\"", name, key);
    }
    properties.emplace_back(key, value);
  }
  Devices::Get().analytics.Record(name, std::move(properties));
}

LODESTONE_REGISTER(qvAnalyticsTracker);

void qvAnalyticsTracker::Describe(Type<qvAnalyticsTracker>& type) {
  using enum TriggerType;
  type.Enum<TriggerType>({{"kExternal", kExternal},
                          {"kCreate", kCreate},
                          {"kFirstFrame", kFirstFrame},
                          {"kEnable", kEnable},
                          {"kDisable", kDisable},
                          {"kPause", kPause},
                          {"kDestroy", kDestroy}});
  type.Field("TriggerOnce", &qvAnalyticsTracker::TriggerOnce);
  type.Field("Trigger", &qvAnalyticsTracker::Trigger);
  type.Field("LevelName", &qvAnalyticsTracker::LevelName);
  type.Field("LogLevelStarted", &qvAnalyticsTracker::LogLevelStarted);
  type.Field("LogLevelCompleted", &qvAnalyticsTracker::LogLevelCompleted);
  type.Field("UseCustomEvent", &qvAnalyticsTracker::UseCustomEvent);
  type.Field("CustomEvent", &qvAnalyticsTracker::CustomEvent);
  type.Method("TriggerEvent", &qvAnalyticsTracker::TriggerEvent);
  type.Method("OnApplicationPause", &qvAnalyticsTracker::OnApplicationPause);
}

void qvAnalyticsTracker::OnApplicationPause(bool paused) {
  // The call that reports resuming has paused false and fires nothing.
  if (paused) FireAt(TriggerType::kPause);
}

void qvAnalyticsTracker::FireAt(TriggerType moment) {
  // No callback passes kExternal, so a tracker with that setting fires only through direct calls
  // to TriggerEvent.
  if (moment == Trigger) TriggerEvent();
}

void qvAnalyticsTracker::TriggerEvent() {
  // Leaving here without a manager doesn't mark the tracker as triggered, so a TriggerOnce tracker
  // can still fire later. Direct calls obey TriggerOnce too.
  if (!qvAnalyticsManager::Instance || (triggered && TriggerOnce)) return;
  // The three options are independent, and one trigger can send them all, in this order.
  if (LogLevelStarted) qvAnalyticsManager::OnLevelStarted(LevelName);
  if (LogLevelCompleted) qvAnalyticsManager::OnLevelCompleted(LevelName);
  if (UseCustomEvent) {
    qvAnalyticsManager::OnTriggerCustomEvent(CustomEvent.EventName, CustomEvent.EventData);
  }
  triggered = true;
}

}  // namespace lodestone
