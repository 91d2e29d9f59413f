/*
 * Loads integer and string preferences from a JSON file into a map, answers reads from that map
 * and saves it in the background. Setters merge their changes under the mutex and queue a write
 * unless one is already waiting. The writer copies the map under the same mutex but does the disk
 * work without it, so readers need not wait for the disk.
 */
#include "desktop/file_preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr size_t kMaxFileSize = 1 << 20;

bool IsPresent(const fs::path& path) {
  std::error_code error;
  // Looks at the link itself, so a dangling symlink counts as present.
  return fs::exists(fs::symlink_status(path, error));
}

bool FitsInt(const Json& value) {
  // Unsigned values are tested first: read as int64_t, 18446744073709551615 would become -1 and
  // pass.
  if (value.is_number_unsigned()) return std::in_range<int>(value.get<uint64_t>());
  return value.is_number_integer() && std::in_range<int>(value.get<int64_t>());
}

}  // namespace

FilePreferences::FilePreferences(fs::path file) : file_(std::move(file)) {
  if (!IsPresent(file_)) return;
  const std::optional<std::string> text = ReadWholeFile(file_, kMaxFileSize);
  if (std::optional<Entries> stored = text ? Parse(*text) : std::nullopt) {
    entries_ = std::move(*stored);
  } else {
    SetAside();
  }
}

std::optional<FilePreferences::Entries> FilePreferences::Parse(std::string_view text) {
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  Entries entries;
  for (const auto& item : json.items()) {
    if (item.value().is_string()) {
      entries[item.key()] = item.value().get<std::string>();
    } else if (FitsInt(item.value())) {
      entries[item.key()] = item.value().get<int>();
    } else {
      // One unsupported value, such as true or 1.5, rejects the whole file.
      return std::nullopt;
    }
  }
  return entries;
}

void FilePreferences::SetAside() {
  fs::path aside = file_.string() + ".damaged";
  for (int n = 2; IsPresent(aside); ++n) aside = fmt::format("{}.damaged-{}", file_.string(), n);
  std::error_code error;
  fs::rename(file_, aside, error);
  // If the rename fails, the file is still in place, and saving stays off so as not to overwrite
  // it.
  mayWrite_ = !error;
  Log::Warning("{} is damaged; the defaults apply, and {}", file_.string(),
               error ? "changes will not be saved" : "it was kept as " + aside.string());
}

bool FilePreferences::Has(std::string_view key) const {
  const std::lock_guard lock(mutex_);
  return entries_.contains(key);
}

template <class T>
T FilePreferences::Get(std::string_view key, const T& fallback) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  // A value stored under the other type also yields the fallback, even though Has reports the key.
  const T* value = found == entries_.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

int FilePreferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

std::string FilePreferences::GetString(std::string_view key, std::string_view fallback) const {
  return Get(key, std::string(fallback));
}

void FilePreferences::SetInt(std::string_view key, int value) {
  Store({{std::string(key), value}});
}

void FilePreferences::SetStrings(std::vector<std::pair<std::string, std::string>> entries) {
  Entries changes;
  for (auto& [key, value] : entries) changes[key] = std::move(value);
  Store(std::move(changes));
}

void FilePreferences::Store(Entries changes) {
  const std::lock_guard lock(mutex_);
  // After a failed write, even setting an unchanged value tries again.
  bool changed = writeFailed_;
  for (auto& [key, value] : changes) {
    // An existing entry is left alone here, so the comparison below still sees its old value.
    const auto [entry, added] = entries_.try_emplace(key, value);
    changed |= added || entry->second != value;
    entry->second = std::move(value);
  }
  if (changed && mayWrite_ && !std::exchange(writeQueued_, true)) writer_.Post([this] { Write(); });
}

void FilePreferences::Write() {
  Json json = Json::object();
  std::unique_lock lock(mutex_);
  // Cleared under the lock that covers the copying: a change made after the unlock queues another
  // write.
  writeQueued_ = false;
  for (const auto& entry : entries_) {
    std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
  }
  lock.unlock();

  const std::error_code error =
      WriteFileAtomically(file_, json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  lock.lock();
  // Only the first failure in a row is logged.
  if (error && !writeFailed_) {
    Log::Error("cannot save the preferences to {}: {}", file_.string(), error.message());
  }
  writeFailed_ = static_cast<bool>(error);
}

}  // namespace lodestone
