/*
 * Posts each event to a worker as a job with its own copy of the name and properties, since the
 * caller's text may be gone when it runs. The job appends one line of JSON.
 */
#include "desktop/analytics_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace lodestone {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const Vec3& vector) { return {vector.x, vector.y, vector.z}; }
Json ToJson(const auto& value) { return value; }

}  // namespace

void AnalyticsFile::Record(std::string_view event, std::vector<Property> properties) {
  writer_.Post(
      [this, name = std::string(event), all = std::move(properties)] { Append(name, all); });
}

void AnalyticsFile::Append(const std::string& event, const std::vector<Property>& properties) {
  Json line = {{"event", event}};
  for (const auto& [key, value] : properties) {
    line[key] = std::visit([](const auto& held) { return ToJson(held); }, value);
  }
  std::ofstream out(file_, std::ios::app);
  // Text that is not valid UTF-8 gets replacement characters; by default `dump` would throw.
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n" << std::flush;
  if (!out && !std::exchange(warned_, true)) Log::Warning("cannot write to {}", file_.string());
}

}  // namespace lodestone
