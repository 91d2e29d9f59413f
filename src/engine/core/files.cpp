/*
 * Replaces files by writing a temporary beside the target and renaming it over, and reads whole
 * files up to a size limit. Every write step first passes `Allowed`, which can simulate its
 * failure. Real and simulated failures both leave their reason in `errno`, which the single error
 * path of `WriteFileAtomically` returns.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

namespace lodestone {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnfinished = ".unfinished";

std::mutex faultMutex;
WriteFault writeFault;

class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  bool Open(const fs::path& path, int flags) {
    // Matters only when the file is created, and the process's umask still narrows it.
    constexpr mode_t kReadAndWrite = 0666;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, kReadAndWrite);
    return fd_ >= 0;
  }
  bool Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      // A write may take fewer bytes than offered or be interrupted by a signal, so the loop
      // carries on with the remainder.
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) bytes.remove_prefix(written);
    }
    return true;
  }
  bool Sync() const { return ::fsync(fd_) == 0; }
  // `fd_` is cleared before closing, so the destructor does not close the same number twice after
  // an explicit `Close`.
  bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

/// False, with errno set, when the stand-in for a failing disk refuses the step.
bool Allowed(const fs::path& file, WriteStep step) {
  std::unique_lock lock(faultMutex);
  // Copied so that the fault runs without the lock and may itself call `SetWriteFault`.
  const WriteFault fault = writeFault;
  lock.unlock();
  errno = fault ? fault(file, step) : 0;
  return errno == 0;
}

}  // namespace

std::error_code WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  // `a.dat` becomes `a.dat.unfinished` in the same folder, hence normally on the same file system,
  // which `rename` requires.
  const fs::path temporary = fs::path(file).concat(kUnfinished);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
  Descriptor out;
  Descriptor directory;
  // The order matters: data is synced before the rename, so the final name does not point at
  // unwritten content, and the folder is synced after it to make the rename last. A failure in the
  // folder steps returns an error although the new content is already in place.
  const bool done = Allowed(file, WriteStep::kCreate) &&
                    out.Open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW) &&
                    Allowed(file, WriteStep::kWrite) && out.Write(bytes) &&  //
                    Allowed(file, WriteStep::kSync) && out.Sync() &&         //
                    Allowed(file, WriteStep::kClose) && out.Close() &&       //
                    Allowed(file, WriteStep::kRename) &&
                    ::rename(temporary.c_str(), file.c_str()) == 0 &&
                    Allowed(file, WriteStep::kSyncDirectory) &&
                    directory.Open(folder, O_RDONLY | O_DIRECTORY) && directory.Sync();
  if (done) return {};
  // Taken before `unlink`, which may overwrite `errno`.
  const std::error_code error(errno, std::generic_category());
  ::unlink(temporary.c_str());
  return error;
}

void RemoveUnfinishedWrites(const fs::path& directory) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == kUnfinished) ::unlink(it->path().c_str());
  }
}

std::optional<std::string> ReadWholeFile(const fs::path& file, size_t maxSize) {
  Descriptor in;
  struct stat status {};
  // `O_NONBLOCK` keeps the open from hanging on a pipe without a writer. Checking the open
  // descriptor, not the path, ensures that the file checked is the file read.
  if (!in.Open(file, O_RDONLY | O_NONBLOCK) || ::fstat(in.fd(), &status) != 0 ||
      !S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) > maxSize) {
    return std::nullopt;
  }
  std::string bytes(status.st_size, '\0');
  for (size_t filled = 0; filled < bytes.size();) {
    const ssize_t got = ::read(in.fd(), bytes.data() + filled, bytes.size() - filled);
    // An early end means the file shrank after its size was taken; a partial result is not
    // returned.
    if (got == 0 || (got < 0 && errno != EINTR)) return std::nullopt;
    if (got > 0) filled += got;
  }
  return bytes;
}

void SetWriteFault(WriteFault fault) {
  const std::lock_guard lock(faultMutex);
  writeFault = std::move(fault);
}

}  // namespace lodestone
