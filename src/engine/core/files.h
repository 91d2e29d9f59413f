#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace lodestone {

/// The steps of `WriteFileAtomically`, in order.
enum class WriteStep { kCreate, kWrite, kSync, kClose, kRename, kSyncDirectory };

/// Replaces `file` so that a crash or a failure at any point leaves the old or the new content,
/// never a mixture. Safe on any thread.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& file,
                                                  std::string_view bytes);
/// Removes the temporary files that interrupted writes have left in a directory.
void RemoveUnfinishedWrites(const std::filesystem::path& directory);
/// Nothing when the file cannot be read, is not a regular file or is longer than `maxSize`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxSize);

/// Stands in for a failing disk: asked before each step, it returns an errno to fail with, or 0.
using WriteFault = std::function<int(const std::filesystem::path& file, WriteStep step)>;
void SetWriteFault(WriteFault fault);

}  // namespace lodestone
