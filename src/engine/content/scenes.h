#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/scene.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/core/worker.h"

namespace lodestone {

/// Content spells these `Single` and `Additive`.
enum class LoadMode { kSingle, kAdditive };

/// The progress of one background load.
struct SceneLoad {
  enum class Status { kLoading, kLoaded, kFailed };
  Status status = Status::kLoading;
};

/// Loads and unloads the scenes of the build list. A scene with a mistake logs one error, is not
/// loaded at all, and leaves the loaded scenes as they were.
class Scenes final : public Service {
 public:
  static Scenes& Get() { return GetService<Scenes>(); }
  Scenes();
  ~Scenes() override;

  /// Starts as the `scenes` of project.yaml.
  const std::vector<std::string>& buildList() const { return buildList_; }
  void AddToBuildList(std::string name);
  /// Whether the name is in the build list.
  bool CanLoad(std::string_view name) const;

  /// Loads at the end of this frame. False, with an error, for a scene outside the build list.
  bool Load(std::string_view name, LoadMode mode = LoadMode::kSingle);
  bool Load(int buildIndex, LoadMode mode = LoadMode::kSingle);
  /// Loads before returning; not for use inside a frame. False when the scene failed.
  bool LoadNow(std::string_view name, LoadMode mode = LoadMode::kSingle);
  /// Parses and decodes on the loader thread, builds over several frames and then wakes the whole
  /// scene at the end of a frame. Loads finish in the order asked. Null, with an error, for a scene
  /// outside the build list.
  std::shared_ptr<const SceneLoad> LoadInBackground(std::string_view name, LoadMode mode);
  bool loading() const { return !requests_.empty(); }
  /// Destroys the scene's objects at once. False when it is not loaded or is the only scene.
  bool Unload(std::string_view name);

  /// A loaded scene, or null. A scene counts as loaded from just before its objects wake.
  Scene* Find(std::string_view name) const;
  /// Where new objects go. A single load makes its scene the active one.
  Scene& active() const;
  /// The persistent scene cannot be made active.
  void SetActive(Scene& scene);

  /// After the scene's `Awake` and `OnEnable`, before its `Start`. A single load has by then
  /// emitted `sceneUnloaded` for each old scene, and `activeSceneChanged`.
  Signal<Scene&, LoadMode> sceneLoaded;
  /// After its objects are destroyed.
  Signal<Scene&> sceneUnloaded;
  /// The old scene, if it still exists, and the new one.
  Signal<Scene*, Scene&> activeSceneChanged;

 private:
  struct Request;

  void EndFrame() override;
  std::shared_ptr<Request> MakeRequest(std::string_view name, LoadMode mode) const;
  bool IsParsed(Request& request);
  /// True once the request has succeeded or failed.
  bool Build(Request& request, size_t work);
  void Open(Scene& scene, LoadMode mode);
  void Close(Scene& scene);

  std::vector<std::string> buildList_;
  std::vector<std::shared_ptr<Request>> requests_;
  Worker loader_;
};

}  // namespace lodestone
