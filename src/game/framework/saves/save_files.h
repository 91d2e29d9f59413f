#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/worker.h"

namespace lodestone {

class Archive;

/// The checkpoint files in the data directory. Writes happen in order on a background thread; every
/// other operation, and shutdown, waits for them first. A path that does not name a checkpoint file
/// directly in the data directory counts as a file that does not exist.
class SaveFiles final : public Service {
 public:
  static SaveFiles& Get() { return GetService<SaveFiles>(); }
  SaveFiles();

  /// Characters that cannot be part of a file's name are escaped.
  std::string PathFor(std::string_view stem, bool restartable) const;
  /// The file of the same name in the data directory, which may have moved since `path` was stored.
  /// Empty when `path` does not name a checkpoint file.
  std::string Relocate(const std::string& path) const;

  /// A write that fails is logged, and leaves the earlier file as it was.
  void Write(std::string path, std::shared_ptr<const Archive> archive);
  /// Runs `job` on the writer's thread after the writes so far, provided `path` is safely on disk.
  void WhenWritten(std::string path, std::function<void()> job);
  /// The same, provided `path` is not on disk.
  void WhenAbsent(std::string path, std::function<void()> job);
  /// Whether the latest write of `path` in this run failed.
  bool WriteFailed(const std::string& path);
  void Wait() { writer_.Wait(); }

  bool Exists(const std::string& path);
  /// Null for a file that is missing, damaged or of another version.
  std::shared_ptr<const Archive> Read(const std::string& path);
  void Delete(const std::string& path);
  void DeleteAll();
  /// Deletes the non-restartable files written more than `margin` after the file at `path`.
  void DeleteNewerThan(const std::string& path, std::chrono::seconds margin);

 private:
  bool Owns(const std::string& path) const { return !path.empty() && Relocate(path) == path; }
  bool IsOnDisk(const std::string& path) const;
  std::vector<std::filesystem::path> List();

  const std::filesystem::path directory_;
  std::set<std::string> failed_;  // The writer's; others read it only after waiting.
  Worker writer_;                 // Last, so that its jobs end before the rest is destroyed.
};

}  // namespace lodestone
