#pragma once

#include "engine/core/worker.h"
#include "engine/device/devices.h"

namespace lodestone {

/// Appends each event to a local file as one line of JSON: {"event": name, key: value, ...}.
class AnalyticsFile final : public Analytics {
 public:
  explicit AnalyticsFile(std::filesystem::path file) : file_(std::move(file)) {}

  void Record(std::string_view event, std::vector<Property> properties) override;

 private:
  void Append(const std::string& event, const std::vector<Property>& properties);

  const std::filesystem::path file_;
  bool warned_ = false;
  Worker writer_;  // Last, so that it finishes while the rest still exists.
};

}  // namespace lodestone
