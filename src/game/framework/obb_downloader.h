#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

/// The boot scene's one job: waits for the expansion file that holds the rest of the content, opens
/// it and loads the next scene of the build list.
class OBBDownloader final : public Component {
 public:
  static void Describe(Type<OBBDownloader>& type);

  void log(std::string_view t);

  std::string expPath;
  /// Every line logged so far.
  std::string logtxt;

 private:
  void Awake() override;
  Routine loadLevel();
  void Report(Log::Level level, std::string_view line);

  bool alreadyLogged = false;
  bool downloadStarted = false;
};

}  // namespace lodestone
