#pragma once

#include "engine/device/devices.h"

namespace lodestone {

/// Two folders stand for the phone's storage. The build is the store: it puts the expansion file
/// into the external one.
class DesktopStorage final : public Storage {
 public:
  /// Creates the data directory and clears away interrupted writes. Throws `std::runtime_error`
  /// when it cannot be made.
  DesktopStorage(const std::filesystem::path& dataDirectory, std::filesystem::path externalRoot);

  /// $XDG_DATA_HOME/lodestone, or ~/.local/share/lodestone.
  static std::filesystem::path DefaultDataDirectory();
  /// The folder of the running program, where the build lays out the content.
  static std::filesystem::path ProgramDirectory();

  /// Mounts what an installed application holds: enough to wait for the expansion file.
  void MountBootFiles();
  /// Mounts a loose folder, with what the build generates; it then stands in for the expansion
  /// file's content. Like `MountBootFiles`, throws `std::runtime_error`.
  void MountLooseContent(const std::filesystem::path& folder);
  /// The expansion file was found missing or damaged, and has not been opened since.
  bool expansionFailed() const { return expansionFailed_; }

  std::filesystem::path dataDirectory() const override { return dataDirectory_; }
  bool hasStore() const override { return true; }
  std::optional<std::filesystem::path> externalRoot() const override { return externalRoot_; }
  std::string packageName() const override { return "org.lodestone.game"; }
  int versionCode() const override { return 1; }
  void FetchExpansionFiles() override;
  std::optional<std::string> OpenExpansionFile(const std::filesystem::path& file) override;

 private:
  std::filesystem::path dataDirectory_;
  std::filesystem::path externalRoot_;
  bool looseContent_ = false;
  bool expansionFailed_ = false;
};

}  // namespace lodestone
