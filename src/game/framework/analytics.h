#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

struct qvAnalyticsEventData {
  static void Describe(Type<qvAnalyticsEventData>& type);

  std::string Key;
  std::string Value;
};

struct qvAnalyticsEvent {
  static void Describe(Type<qvAnalyticsEvent>& type);

  std::string EventName;
  std::vector<qvAnalyticsEventData> EventData;
};

/// Reports installs, level times and deaths. Every event carries "Build ID". The static operations
/// do nothing without a manager.
class qvAnalyticsManager final : public Component {
 public:
  static inline Handle<qvAnalyticsManager> Instance;
  static void Describe(Type<qvAnalyticsManager>& type);

  static std::string BuildID();
  static void OnLevelStarted(std::string_view levelName);
  static void OnLevelCompleted(std::string_view levelName);
  static void OnLevelQuit(std::string_view levelName);
  static void OnMainMenuLoaded();
  static void OnPlayerDied();
  /// Not sent when `data` repeats a key or has a "Build ID" of its own.
  static void OnTriggerCustomEvent(std::string_view name,
                                   std::vector<qvAnalyticsEventData> data = {});
  static void DisableAnalyticsAtRuntime() {}

  bool AnalyticsEnabled = true;
  bool DebugAnalytics = true;

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// Negative while no level is timed.
  double timeLevelStarted = -1;
};

/// Fires level and custom events at one chosen moment of its life.
class qvAnalyticsTracker final : public Component {
 public:
  enum class TriggerType { kExternal, kCreate, kFirstFrame, kEnable, kDisable, kPause, kDestroy };

  static void Describe(Type<qvAnalyticsTracker>& type);

  void TriggerEvent();
  void OnApplicationPause(bool paused);

  bool TriggerOnce = true;
  TriggerType Trigger = TriggerType::kExternal;
  std::string LevelName;
  bool LogLevelStarted = false;
  bool LogLevelCompleted = false;
  bool UseCustomEvent = false;
  qvAnalyticsEvent CustomEvent;

 private:
  void Awake() override { FireAt(TriggerType::kCreate); }
  void Start() override { FireAt(TriggerType::kFirstFrame); }
  void OnEnable() override { FireAt(TriggerType::kEnable); }
  void OnDisable() override { FireAt(TriggerType::kDisable); }
  void OnDestroy() override { FireAt(TriggerType::kDestroy); }
  void FireAt(TriggerType moment);

  bool triggered = false;
};

}  // namespace lodestone
