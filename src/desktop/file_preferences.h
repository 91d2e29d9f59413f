#pragma once

#include <map>
#include <mutex>
#include <variant>

#include "engine/core/worker.h"
#include "engine/device/devices.h"

namespace lodestone {

/// Preferences in one JSON file, rewritten atomically on a thread of their own after each change.
class FilePreferences final : public Preferences {
 public:
  using Entries = std::map<std::string, std::variant<int, std::string>, std::less<>>;

  /// A damaged file is renamed, with a warning, and the preferences start empty.
  explicit FilePreferences(std::filesystem::path file);
  /// Nothing unless the text is a JSON object of whole numbers and strings.
  static std::optional<Entries> Parse(std::string_view text);

  bool Has(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetStrings(std::vector<std::pair<std::string, std::string>> entries) override;
  void Flush() override { writer_.Wait(); }

 private:
  template <class T>
  T Get(std::string_view key, const T& fallback) const;
  void Store(Entries changes);
  void Write();
  void SetAside();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  Entries entries_;
  bool writeQueued_ = false;
  bool writeFailed_ = false;
  bool mayWrite_ = true;
  Worker writer_;  // Last, so that it finishes while the rest still exists.
};

}  // namespace lodestone
