/*
 * Keeps checkpoint archives as files in the data directory. Writes and conditional jobs are posted
 * to `writer_`, while queries, reads and deletions call `Wait` before they look at the disk.
 * Posted jobs change `failed_`, so `WriteFailed` also waits before reading it. Paths are checked
 * with `Owns` before a file is written or looked up.
 */
#include "game/framework/saves/save_files.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/devices.h"
#include "game/framework/saves/archive.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".CP";
constexpr std::string_view kRestartableExtension = ".RCP";
/// Room for some ten thousand objects.
constexpr size_t kMaxFileSize = 4 << 20;

bool HasSaveExtension(const fs::path& file) {
  return file.extension() == kExtension || file.extension() == kRestartableExtension;
}

/// Gives the reason for a failure.
std::optional<std::string> WriteArchive(const fs::path& file, const Archive& archive) {
  const std::string bytes = EncodeArchive(archive);
  // A save that could not be read back must not replace one that can.
  if (bytes.size() > kMaxFileSize) return "it is too large";
  // Encoding accepts any float, so decoding the result is what finds an infinity or a NaN.
  if (!DecodeArchive(bytes)) return "it holds a number that is not finite";
  if (const std::error_code error = WriteFileAtomically(file, bytes)) return error.message();
  return std::nullopt;
}

void Remove(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error) Log::Error("Could not delete the checkpoint {}: {}", file.string(), error.message());
}

}  // namespace

SaveFiles::SaveFiles() : directory_(Devices::Get().storage.dataDirectory()) {}

std::string SaveFiles::PathFor(std::string_view stem, bool restartable) const {
  std::string name;
  for (const char c : stem) {
    const auto code = static_cast<unsigned char>(c);
    // Escaping '%' as well keeps different stems apart: "a/b" becomes "a%2Fb", while a literal
    // "a%2Fb" becomes "a%252Fb".
    if (code < ' ' || c == '/' || c == '\\' || c == '%') {
      name += fmt::format("%{:02X}", code);
    } else {
      name += c;
    }
  }
  name += restartable ? kRestartableExtension : kExtension;
  return (directory_ / name).string();
}

// Keeps only the file name and puts it under the current data directory; a path that does not name
// a save gives an empty string. A null character is refused because system calls would end the
// path there.
std::string SaveFiles::Relocate(const std::string& path) const {
  const fs::path name = fs::path(path).filename();
  const bool isSave = HasSaveExtension(name) && path.find('\0') == std::string::npos;
  return isSave ? (directory_ / name).string() : "";
}

void SaveFiles::Write(std::string path, std::shared_ptr<const Archive> archive) {
  writer_.Post([this, path = std::move(path), archive = std::move(archive)] {
    const std::optional<std::string> failure =
        Owns(path) ? WriteArchive(path, *archive) : "it is outside the data directory";
    if (failure) {
      Log::Error("Could not save the checkpoint {}: {}", path, *failure);
      failed_.insert(path);
    } else {
      failed_.erase(path);
    }
  });
}

void SaveFiles::WhenWritten(std::string path, std::function<void()> job) {
  writer_.Post([this, path = std::move(path), job = std::move(job)] {
    // Both tests are needed: after a failed write, an older file may still lie at the path. They
    // run with the job, not when it is posted.
    if (!failed_.contains(path) && IsOnDisk(path)) job();
  });
}

void SaveFiles::WhenAbsent(std::string path, std::function<void()> job) {
  writer_.Post([this, path = std::move(path), job = std::move(job)] {
    if (!IsOnDisk(path)) job();
  });
}

bool SaveFiles::WriteFailed(const std::string& path) {
  Wait();
  return failed_.contains(path);
}

bool SaveFiles::IsOnDisk(const std::string& path) const {
  std::error_code error;
  // The status is that of the entry itself, so a symbolic link counts as absent even if it leads
  // to a regular file. An error also counts as absent.
  return Owns(path) && fs::is_regular_file(fs::symlink_status(path, error));
}

bool SaveFiles::Exists(const std::string& path) {
  Wait();
  return IsOnDisk(path);
}

std::shared_ptr<const Archive> SaveFiles::Read(const std::string& path) {
  if (!Exists(path)) return nullptr;
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileSize);
  std::optional<Archive> archive = bytes ? DecodeArchive(*bytes) : std::nullopt;
  if (!archive) Log::Warning("The checkpoint {} cannot be read, and is ignored", path);
  // An archive of another version is passed over without a warning, and the caller gets null just
  // as for a missing file.
  if (!archive || !archive->IsUpToDate()) return nullptr;
  return std::make_shared<const Archive>(std::move(*archive));
}

void SaveFiles::Delete(const std::string& path) {
  if (Exists(path)) Remove(path);
}

void SaveFiles::DeleteAll() {
  // The list is complete before the first removal, so deleting does not disturb the directory
  // walk.
  for (const fs::path& file : List()) Remove(file);
}

void SaveFiles::DeleteNewerThan(const std::string& path, std::chrono::seconds margin) {
  if (!Exists(path)) return;
  std::error_code error;
  const fs::file_time_type reference = fs::last_write_time(path, error);
  if (error) return;
  for (const fs::path& file : List()) {
    // Restartable saves are spared. With a margin of 5 seconds, a file written 5 seconds after the
    // reference stays and one written 6 seconds after it goes. If a file's time cannot be read,
    // the call yields the earliest possible time, so that file stays too.
    if (file.extension() == kExtension && fs::last_write_time(file, error) > reference + margin) {
      Remove(file);
    }
  }
}

std::vector<fs::path> SaveFiles::List() {
  Wait();
  std::vector<fs::path> files;
  std::error_code error;
  // An error while opening or advancing makes the iterator equal to `end`, so the result is then
  // empty or partial.
  for (fs::directory_iterator entry(directory_, error), end; entry != end; entry.increment(error)) {
    if (HasSaveExtension(entry->path()) && !entry->is_directory(error))
      files.push_back(entry->path());
  }
  return files;
}

}  // namespace lodestone
