/*
 * Finds files in memory or through PhysicsFS, caches parsed YAML and turns files into shared
 * assets. The loader thread runs Prefetch, which fills the caches of parsed files and decoded
 * assets under the mutex; Load then looks among the finished assets, and otherwise has LoadFile
 * take the prepared result or do the work itself, and Keep stores it. The mutex is not recursive,
 * so methods that take it are called without holding it. Mistakes travel as ContentError until the
 * free LoadAsset function logs them and gives null.
 */
#include "engine/content/content.h"

#include <physfs.h>

#include <map>
#include <mutex>
#include <set>

#include "engine/content/asset.h"
#include "engine/content/readers.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

constexpr std::string_view kProjectFile = "project.yaml";
// 128 MiB. ReadFile checks it before it allocates the buffer.
constexpr PHYSFS_sint64 kMaxFileSize = 128 << 20;

// The transparent comparison allows lookup by string_view. A map also leaves its elements where
// they are when others are added, which the references given out by ReadYaml and Load depend on.
template <class T>
using ByPath = std::map<std::string, T, std::less<>>;

// PhysicsFS keeps the error per thread and clears it when it is read, so this is called once,
// right after the failure.
std::string LastError() {
  const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  return text ? text : "unknown error";
}

/// PhysicsFS itself refuses "..", backslashes and links, but would take "/x" for "x".
bool IsPlainPath(std::string_view path) {
  return !path.starts_with('/') && path.find('\0') == std::string_view::npos;
}

std::optional<PHYSFS_FileType> TypeOfFile(const std::string& path) {
  PHYSFS_Stat status;
  // A zero byte would end the C string early, and "a", zero, "b" would be taken for the file "a".
  if (!IsPlainPath(path) || !PHYSFS_stat(path.c_str(), &status)) return std::nullopt;
  return status.filetype;
}

// Collects into a set, which sorts the paths and drops duplicates. A folder that cannot be listed
// adds nothing.
void ListInto(const std::string& folder, std::set<std::string>& files) {
  const std::unique_ptr<char*, void (*)(void*)> names(PHYSFS_enumerateFiles(folder.c_str()),
                                                      PHYSFS_freeList);
  for (char** name = names.get(); name && *name; ++name) {
    // For the root, joining with a slash would give "/x", which IsPlainPath refuses.
    const std::string path = folder.empty() ? *name : folder + "/" + *name;
    const auto type = TypeOfFile(path);
    if (type == PHYSFS_FILETYPE_DIRECTORY) ListInto(path, files);
    if (type == PHYSFS_FILETYPE_REGULAR) files.insert(path);
  }
}

// The cast is unchecked, so the entity must come from a type that is registered as an asset.
std::unique_ptr<Asset> AsAsset(std::unique_ptr<Entity> entity) {
  return std::unique_ptr<Asset>(static_cast<Asset*>(entity.release()));
}

std::unique_ptr<Asset> DecodeAsset(const Content& content, const TypeInfo& type,
                                   std::string_view path) {
  // Outside the try block, because the messages of ReadFile already name the file.
  const std::string bytes = content.ReadFile(path);
  try {
    return AsAsset(type.decode(bytes));
  } catch (const ContentError& error) {
    throw ContentError(fmt::format("{}: {}", path, error.what()));
  }
}

std::unique_ptr<Asset> ReadAsset(const TypeInfo& type, const Node& node) {
  if (!type.create) node.Fail(fmt::format("expected the path of a {}", type.name));
  std::unique_ptr<Asset> asset = AsAsset(type.create());
  AssetReader reader;
  type.read(InstanceOf(*asset), node, reader);
  // Checks put off by the fields run once all fields are filled. If one throws, the unfinished
  // asset is freed here and nothing is stored.
  reader.RunChecks();
  return asset;
}

/// Parameters can give one place in a template different values, so these are part of its key.
void AppendValues(const Node& node, std::string& key) {
  // The separators keep different nodes apart: without them key "ab" with no text and key "a" with
  // text "b" would look the same.
  key.append(node.key).append(1, '\0').append(node.text).append(1, '[');
  for (const Node& child : node.children) AppendValues(child, key);
  key += ']';
}

}  // namespace

struct Content::State {
  // Shared with the loader thread.
  mutable std::mutex mutex;
  ByPath<std::string> memoryFiles;
  ByPath<Node> parsed;
  // Results of Prefetch, waiting for LoadFile to take them out.
  ByPath<std::unique_ptr<Asset>> decoded;
  // Paths that Prefetch or LoadFile has taken on. Entries stay, so a path is prefetched at most
  // once.
  std::set<std::string, std::less<>> fetched;

  // Points into `parsed`; null until a project file has been read.
  const Node* settings = nullptr;
  // Keyed by path for files, by type and name for built-in assets, and by type, place and values
  // for those written in place.
  ByPath<std::unique_ptr<Asset>> assets;
  // The YAML assets being read at this moment, outermost and nested ones alike; LoadFile uses it
  // to notice circles.
  std::set<std::string, std::less<>> loading;

  /// True for the first caller only.
  bool ClaimFetch(std::string_view path) {
    const std::lock_guard lock(mutex);
    return fetched.emplace(path).second;
  }
};

Content& Content::Get() { return Engine::Get().content(); }

Content::Content() : state_(std::make_unique<State>()) {
  if (!PHYSFS_init(nullptr)) throw std::runtime_error("cannot read files: " + LastError());
}

Content::~Content() {
  // The assets go while PhysicsFS is still running; left to the member's own destructor, they
  // would go after it has shut down.
  state_.reset();
  PHYSFS_deinit();
}

std::optional<std::string> Content::Mount(const std::filesystem::path& folderOrZip) {
  // The 1 appends to the search path: where two mounts have the same file, the one mounted first
  // wins.
  if (!PHYSFS_mount(folderOrZip.c_str(), nullptr, 1)) {
    return fmt::format("{}: {}", folderOrZip.string(), LastError());
  }
  // Once the settings are read, later mounts leave them alone, even if they bring a project file
  // of their own.
  if (state_->settings || !Exists(kProjectFile)) return std::nullopt;
  try {
    state_->settings = &ReadYaml(kProjectFile);
    DefineLayers(Setting("layers"));
    for (const Node& entry : Setting("executionOrder").AsMap()) {
      const TypeInfo* type = TypeInfo::Find(entry.key);
      // An unknown component is passed over here; Check reports it.
      if (type) World::Get().SetExecutionOrder(*type, entry.AsInt());
    }
    for (const Node& scene : Setting("scenes").AsList()) scene.AsString();
  } catch (const ContentError& error) {
    return error.what();
  }
  return std::nullopt;
}

void Content::AddFile(std::string path, std::string bytes) {
  const std::lock_guard lock(state_->mutex);
  // Forgets the old parse so that the next ReadYaml sees the new bytes. The project file is spared
  // because `settings` points into its node. Assets already loaded stay as they are.
  if (path != kProjectFile) state_->parsed.erase(path);
  state_->memoryFiles.insert_or_assign(std::move(path), std::move(bytes));
}

bool Content::Exists(std::string_view path) const {
  const std::lock_guard lock(state_->mutex);
  return state_->memoryFiles.contains(path) ||
         TypeOfFile(std::string(path)) == PHYSFS_FILETYPE_REGULAR;
}

std::vector<std::string> Content::List(std::string_view folder) const {
  std::set<std::string> files;
  ListInto(std::string(folder), files);
  // The slash matters: without it the folder "scenes" would also match "scenes2/a.yaml".
  const std::string prefix = folder.empty() ? "" : fmt::format("{}/", folder);
  const std::lock_guard lock(state_->mutex);
  for (const auto& [path, bytes] : state_->memoryFiles) {
    if (path.starts_with(prefix)) files.insert(path);
  }
  return {files.begin(), files.end()};
}

std::string Content::ReadFile(std::string_view path) const {
  {
    const std::lock_guard lock(state_->mutex);
    const auto found = state_->memoryFiles.find(path);
    if (found != state_->memoryFiles.end()) return found->second;
  }
  // Exists takes the mutex itself, so the lock above has to be released first. It also turns away
  // folders and paths such as "/x" before PhysicsFS is asked to open them.
  if (!Exists(path)) throw ContentError(fmt::format("{}: there is no such file", path));
  const std::unique_ptr<PHYSFS_File, int (*)(PHYSFS_File*)> file(
      PHYSFS_openRead(std::string(path).c_str()), PHYSFS_close);
  // Stays -1 if the file did not open or its length is unknown; the buffer is then empty and the
  // test below throws. An empty file has size 0 and gives an empty string.
  const PHYSFS_sint64 size = file ? PHYSFS_fileLength(file.get()) : -1;
  if (size > kMaxFileSize) throw ContentError(fmt::format("{}: the file is too large", path));
  std::string bytes(std::max<PHYSFS_sint64>(size, 0), '\0');
  if (size < 0 || PHYSFS_readBytes(file.get(), bytes.data(), size) != size) {
    throw ContentError(fmt::format("{}: {}", path, LastError()));
  }
  return bytes;
}

// Parses without the lock so as not to hold up the other thread. If both parse the same file,
// emplace keeps the first node and both callers get that one.
const Node& Content::ReadYaml(std::string_view path) {
  {
    const std::lock_guard lock(state_->mutex);
    const auto found = state_->parsed.find(path);
    if (found != state_->parsed.end()) return found->second;
  }
  Node node = ParseYaml(ReadFile(path), path);
  const std::lock_guard lock(state_->mutex);
  return state_->parsed.emplace(path, std::move(node)).first->second;
}

const Node& Content::Setting(std::string_view name) {
  // Static, so that the reference stays valid and callers can loop over a missing setting as over
  // an empty one.
  static const Node kAbsent;
  const Node* entry = state_->settings ? state_->settings->Find(name) : nullptr;
  return entry ? *entry : kAbsent;
}

Asset& Content::Load(const TypeInfo& type, std::string_view path) {
  // Built-in names need only be unique within their kind.
  const bool builtin = type.builtin && path.find('/') == std::string_view::npos;
  const std::string builtinKey = builtin ? fmt::format("{}:{}", type.name, path) : "";
  const std::string_view key = builtin ? builtinKey : path;
  // The type must be exactly the one that owns the folder. The templates in asset.h cast the
  // result without a check, and a path has one entry whatever type is asked for.
  if (!builtin && AssetTypeAt(path) != &type) {
    throw ContentError(fmt::format("{}: a {} belongs in \"{}/\"", path, type.name, type.folder));
  }
  if (const auto found = state_->assets.find(key); found != state_->assets.end()) {
    return *found->second;
  }
  std::unique_ptr<Asset> asset = builtin ? AsAsset(type.builtin(path)) : LoadFile(type, path);
  if (!asset) throw ContentError(fmt::format("there is no {} \"{}\"", type.name, path));
  return Keep(std::string(key), path, std::move(asset));
}

std::unique_ptr<Asset> Content::LoadFile(const TypeInfo& type, std::string_view path) {
  // Keeps Prefetch from starting on this path later. The answer is ignored: if the loader thread
  // is still busy with it, this thread makes its own copy instead of waiting.
  state_->ClaimFetch(path);
  if (type.decode) {
    std::unique_lock lock(state_->mutex);
    if (auto ready = state_->decoded.extract(std::string(path))) return std::move(ready.mapped());
    // DecodeAsset reads the file, which locks the same mutex.
    lock.unlock();
    return DecodeAsset(*this, type, path);
  }
  // Reading fields can load further assets and so come back here. If a.yaml names b.yaml and
  // b.yaml names a.yaml, the second visit to a.yaml finds its mark and throws instead of recursing
  // without end. The mark is removed on success and on failure, so a later attempt is not mistaken
  // for a circle.
  const auto [mark, first] = state_->loading.emplace(path);
  if (!first) throw ContentError(fmt::format("{}: the file needs itself", path));
  try {
    std::unique_ptr<Asset> asset = ReadAsset(type, ReadYaml(path));
    state_->loading.erase(mark);
    return asset;
  } catch (...) {
    state_->loading.erase(mark);
    throw;
  }
}

Asset& Content::LoadInline(const TypeInfo& type, const Node& node) {
  if (type.decode) node.Fail(fmt::format("expected the path of a {}", type.name));
  std::string key = fmt::format("{}:{}:{}", type.name, node.Where(), node.column);
  AppendValues(node, key);
  if (const auto found = state_->assets.find(key); found != state_->assets.end()) {
    return *found->second;
  }
  return Keep(std::move(key), node.Where(), ReadAsset(type, node));
}

Asset& Content::Keep(std::string key, std::string_view path, std::unique_ptr<Asset> asset) {
  // Set only after the asset was made, so its own Decode or Read still sees an empty path.
  asset->path_ = path;
  // A name that the asset gave itself is kept; otherwise "materials/stone.yaml" gives "stone".
  if (asset->name_.empty()) asset->name_ = std::filesystem::path(path).stem();
  return *state_->assets.emplace(std::move(key), std::move(asset)).first->second;
}

// Looks at the text of every node below, whatever field it is in; a text counts as an asset if it
// lies in the folder of a registered kind.
void Content::Prefetch(const Node& node) {
  for (const Node& child : node.children) Prefetch(child);
  const TypeInfo* type = AssetTypeAt(node.text);
  // The claim also ends circles: a file that leads back to itself is found already claimed.
  if (!type || !state_->ClaimFetch(node.text)) return;
  try {
    // A YAML asset is only parsed here and its own references followed; creating it is left to
    // Load on the main thread.
    if (!type->decode) return Prefetch(ReadYaml(node.text));
    std::unique_ptr<Asset> asset = DecodeAsset(*this, *type, node.text);
    const std::lock_guard lock(state_->mutex);
    state_->decoded.emplace(node.text, std::move(asset));
  } catch (const ContentError&) {  // NOLINT(bugprone-empty-catch)
    // `Load` meets the mistake again, and can say where the asset was asked for.
  }
}

Asset* detail::LoadAsset(const std::type_info& type, std::string_view path, bool required) {
  Content& content = Content::Get();
  // Only a missing file is passed over in silence; one that exists but is damaged is still logged.
  if (!required && !content.Exists(path)) return nullptr;
  const TypeInfo* info = TypeInfo::Find(type);
  try {
    if (!info) throw ContentError(fmt::format("{}: this kind of asset is not registered", path));
    return &content.Load(*info, path);
  } catch (const ContentError& error) {
    Log::Error("{}", error.what());
    return nullptr;
  }
}

}  // namespace lodestone
