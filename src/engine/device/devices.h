#pragma once

// What a phone and a headset provide. The game sees only these interfaces.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/input.h"

namespace lodestone {

enum class HeadsetType { kGearVR, kOculusGo };
enum class Foveation { kOff, kLow, kMedium, kHigh };

class Headset {
 public:
  virtual ~Headset() = default;
  /// Called once at the start of each frame. The game reads the result through `Input`.
  virtual InputSample Sample(float frameTime) = 0;
  virtual HeadsetType type() const = 0;
  /// The phone's maker, a space and its model.
  virtual std::string phoneModel() const = 0;
  virtual void SetSustainedPerformance(bool enabled) = 0;
  virtual void SetFoveation(Foveation level) = 0;
};

/// Small values that outlast the run. Writes reach the disk by themselves, off the frame. Safe on
/// any thread.
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool Has(std::string_view key) const = 0;
  /// `fallback` when the key is absent or holds the other type.
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  /// Stores all or, after a crash, none.
  virtual void SetStrings(std::vector<std::pair<std::string, std::string>> entries) = 0;
  void SetString(std::string key, std::string value) {
    SetStrings({{std::move(key), std::move(value)}});
  }
  /// Waits until all that was set is on disk, or has failed to get there.
  virtual void Flush() = 0;
};

/// The phone's storage, and the store that delivers the expansion file to it.
class Storage {
 public:
  virtual ~Storage() = default;
  /// The persistent-data directory: saves go here.
  virtual std::filesystem::path dataDirectory() const = 0;
  /// False on a platform without a store.
  virtual bool hasStore() const = 0;
  /// The root of the external storage; nothing when it is not available.
  virtual std::optional<std::filesystem::path> externalRoot() const = 0;
  virtual std::string packageName() const = 0;
  virtual int versionCode() const = 0;
  /// Asks the store to download the expansion files.
  virtual void FetchExpansionFiles() = 0;
  /// Makes the file's content available. Gives the reason when it cannot be opened.
  virtual std::optional<std::string> OpenExpansionFile(const std::filesystem::path& file) = 0;

  /// <external root>/Android/obb/<package>
  std::optional<std::filesystem::path> expansionFolder() const;
  /// main.<version code>.<package>.obb in that folder, if it exists.
  std::optional<std::filesystem::path> mainExpansionFile() const;
  std::optional<std::filesystem::path> patchExpansionFile() const;
};

struct Locale {
  std::string language;  ///< Two letters: "fr".
  std::string country;   ///< Three letters: "CAN". May be empty.
};

class Analytics {
 public:
  using Property = std::pair<std::string, std::variant<std::string, int, float, Vec3>>;

  virtual ~Analytics() = default;
  virtual void Record(std::string_view event, std::vector<Property> properties) = 0;
};

/// The phone's own settings and screens.
class System {
 public:
  virtual ~System() = default;
  /// Nothing when the query fails.
  virtual std::optional<Locale> locale() const = 0;
  virtual std::string appVersion() const = 0;
  /// Asks the player whether to quit; a yes ends the program.
  virtual void ShowQuitConfirmation() = 0;
  virtual void ShowDataPrivacyPage() = 0;
};

/// Where frames are drawn: a window, or a surface off screen. Its OpenGL ES 3.0 context is current
/// on the main thread for as long as it exists.
class Display {
 public:
  struct Mode {
    glm::ivec2 size;  ///< In pixels.
    int refreshRate;
  };

  virtual ~Display() = default;
  /// What the screen could be set to.
  virtual std::vector<Mode> modes() const = 0;
  /// In pixels.
  virtual glm::ivec2 size() const = 0;
  virtual void Present() = 0;
};

struct Devices {
  /// The running engine's devices.
  static Devices& Get();

  Headset& headset;
  Preferences& preferences;
  Storage& storage;
  Analytics& analytics;
  System& system;
  /// Null while nothing is to be drawn. It can appear in the course of a run, for a screenshot.
  Display* display = nullptr;
  /// False mixes into memory instead of opening a sound card.
  bool soundCard = false;
};

}  // namespace lodestone
