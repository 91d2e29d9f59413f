#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace lodestone {

class Asset;
class TypeInfo;

/// The game's files, and the assets loaded from them. Paths are relative, with "/" between names;
/// none can lead outside what is mounted. Files may be read and parsed on any thread.
class Content {
 public:
  /// The running engine's content.
  static Content& Get();
  Content();
  ~Content();

  /// Adds a folder or a zip file. Gives the reason when it cannot be opened.
  std::optional<std::string> Mount(const std::filesystem::path& folderOrZip);
  /// Adds a file that exists only in memory, and hides any other of that path.
  void AddFile(std::string path, std::string bytes);

  bool Exists(std::string_view path) const;
  /// Every file below a folder, sorted.
  std::vector<std::string> List(std::string_view folder) const;
  // These throw `ContentError`.
  std::string ReadFile(std::string_view path) const;
  /// Parsed once; the node lives until shutdown.
  const Node& ReadYaml(std::string_view path);
  Asset& Load(const TypeInfo& type, std::string_view path);
  /// An asset written in place; one asset serves every use of that place in the file.
  Asset& LoadInline(const TypeInfo& type, const Node& node);

  /// A top-level entry of project.yaml; a null node when there is none.
  const Node& Setting(std::string_view name);

  /// On the loader thread: parses or decodes every asset that `node` names, ready for `Load`.
  void Prefetch(const Node& node);

  /// Loads every file and builds every scene and template without waking it. Gives all mistakes.
  std::vector<std::string> Check();

 private:
  struct State;
  std::unique_ptr<Asset> LoadFile(const TypeInfo& type, std::string_view path);
  Asset& Keep(std::string key, std::string_view path, std::unique_ptr<Asset> asset);

  std::unique_ptr<State> state_;
};

/// Throws `ContentError`. `file` is the name that messages give.
Node ParseYaml(std::string_view text, std::string_view file);

}  // namespace lodestone
