/*
 * Makes the data directory, finds the program's own folders and mounts content from them. A flag
 * remembers whether the expansion file is lacking: a request to fetch it sets the flag, and the
 * next opening sets it anew from the result.
 */
#include "desktop/desktop_storage.h"

#include <cstdlib>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;

void Mount(const fs::path& folder) {
  if (const auto problem = Content::Get().Mount(folder)) {
    throw std::runtime_error("cannot open the content: " + *problem);
  }
}

}  // namespace

DesktopStorage::DesktopStorage(const fs::path& dataDirectory, fs::path externalRoot)
    : externalRoot_(std::move(externalRoot)) {
  std::error_code error;
  fs::create_directories(dataDirectory, error);
  // `canonical` needs a path that exists, so the directory is made first. One error code serves
  // both steps.
  if (!error) dataDirectory_ = fs::canonical(dataDirectory, error);
  if (error) {
    throw std::runtime_error(fmt::format("cannot make the data directory {}: {}",
                                         dataDirectory.string(), error.message()));
  }
  RemoveUnfinishedWrites(dataDirectory_);
}

fs::path DesktopStorage::DefaultDataDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts. If the variable is unset, empty or relative, the home directory
  // is used.
  if (data && *data == '/') return fs::path(data) / "lodestone";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/lodestone";
}

fs::path DesktopStorage::ProgramDirectory() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

void DesktopStorage::MountBootFiles() { Mount(ProgramDirectory() / "boot"); }

void DesktopStorage::MountLooseContent(const fs::path& folder) {
  Mount(folder);
  Mount(ProgramDirectory() / "generated");
  looseContent_ = true;
}

void DesktopStorage::FetchExpansionFiles() {
  expansionFailed_ = true;
  Log::Warning("waiting for the game's content in {}; building the project puts it there",
               expansionFolder().value_or("").string());
}

std::optional<std::string> DesktopStorage::OpenExpansionFile(const fs::path& file) {
  // Loose content already stands in for the file, so nothing is mounted and the answer is success,
  // whatever the path.
  std::optional<std::string> problem = looseContent_ ? std::nullopt : Content::Get().Mount(file);
  expansionFailed_ = problem.has_value();
  return problem;
}

}  // namespace lodestone
