/*
 * Loads scenes in two steps: a YAML file is parsed into blueprints, then objects are built from
 * them into a new scene. Queued loads wait in `requests_`, and `EndFrame` works through them from
 * the front. Foreground requests parse and build there in one go, while background ones parse on
 * the loader thread and are built in slices. The old scenes close only after the new one is fully
 * built, so a failed load can be dropped without touching them.
 */
#include "engine/content/scenes.h"

#include <atomic>

#include "engine/content/content.h"
#include "engine/content/readers.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

/// In a deterministic run the loader thread has this many frames, and is then waited for.
constexpr int64_t kFramesToParse = 6;
constexpr size_t kObjectsPerFrame = 100;

// The comma expression runs `DeclareEnum` for its side effect during static initialisation, so
// `ReadEnum` can find the names.
[[maybe_unused]] const bool kLoadModeDeclared =
    (detail::DeclareEnum(typeid(LoadMode), {{"Single", static_cast<int>(LoadMode::kSingle)},
                                            {"Additive", static_cast<int>(LoadMode::kAdditive)}}),
     true);

}  // namespace

// Shared between the queue and the loader's job, so it lives until both let go. An empty `error`
// means that nothing has failed so far.
struct Scenes::Request {
  std::string name;
  int buildIndex = 0;
  LoadMode mode = LoadMode::kSingle;
  bool background = false;
  int64_t frame = Time::frame();
  std::shared_ptr<SceneLoad> progress = std::make_shared<SceneLoad>();

  // Written by `Parse`, on either thread.
  std::vector<Blueprint> blueprints;
  std::string error;
  std::atomic<bool> parsed = false;

  Scene* scene = nullptr;
  std::unique_ptr<Builder> builder;

  void Parse(Content& content) {
    try {
      // A `ContentError` is kept as text, to be logged later by `Build` on the thread that runs
      // the frames.
      const Node& file = content.ReadYaml(fmt::format("scenes/{}.yaml", name));
      blueprints = ExpandScene(content, file);
      if (background) content.Prefetch(file);
    } catch (const ContentError& mistake) {
      error = mistake.what();
    }
    // Set last, because this atomic store publishes `blueprints` and `error` to the other thread.
    // It is set after a failure too, or the request would block the queue for good.
    parsed = true;
  }
};

Scenes::Scenes() {
  for (const Node& scene : Content::Get().Setting("scenes").children) AddToBuildList(scene.text);
}

Scenes::~Scenes() { loader_.Wait(); }

void Scenes::AddToBuildList(std::string name) {
  // A repeated name is dropped, so each scene keeps the one index it got first.
  if (!CanLoad(name)) buildList_.push_back(std::move(name));
}

bool Scenes::CanLoad(std::string_view name) const {
  return std::ranges::find(buildList_, name) != buildList_.end();
}

std::shared_ptr<Scenes::Request> Scenes::MakeRequest(std::string_view name, LoadMode mode) const {
  const auto listed = std::ranges::find(buildList_, name);
  if (listed == buildList_.end()) {
    Log::Error("the scene \"{}\" is not in the build list", name);
    return nullptr;
  }
  auto request = std::make_shared<Request>();
  request->name = name;
  request->buildIndex = static_cast<int>(listed - buildList_.begin());
  request->mode = mode;
  return request;
}

bool Scenes::Load(std::string_view name, LoadMode mode) {
  std::shared_ptr<Request> request = MakeRequest(name, mode);
  if (!request) return false;
  // Foreground loads go ahead of all background ones but keep their own order: F2 added to [F1,
  // B1, B2] gives [F1, F2, B1, B2].
  const auto firstBackground = std::ranges::find(requests_, true, &Request::background);
  requests_.insert(firstBackground, std::move(request));
  return true;
}

bool Scenes::Load(int buildIndex, LoadMode mode) {
  if (buildIndex >= 0 && buildIndex < std::ssize(buildList_)) {
    return Load(buildList_[buildIndex], mode);
  }
  Log::Error("the build list has no scene {}", buildIndex);
  return false;
}

bool Scenes::LoadNow(std::string_view name, LoadMode mode) {
  const std::shared_ptr<Request> request = MakeRequest(name, mode);
  if (!request) return false;
  request->Parse(Content::Get());
  // Unlimited work lets `Build` finish in this one call, so the status is final when it is read
  // below.
  Build(*request, SIZE_MAX);
  return request->progress->status == SceneLoad::Status::kLoaded;
}

std::shared_ptr<const SceneLoad> Scenes::LoadInBackground(std::string_view name, LoadMode mode) {
  const std::shared_ptr<Request> request = MakeRequest(name, mode);
  if (!request) return nullptr;
  // Must be set before the job is posted, since `Parse` reads it on the loader thread.
  request->background = true;
  requests_.push_back(request);
  loader_.Post([request, &content = Content::Get()] { request->Parse(content); });
  return request->progress;
}

void Scenes::EndFrame() {
  // Only the loads asked for so far: a scene that loads another as it wakes gets a frame first.
  for (size_t count = requests_.size(); count > 0; --count) {
    // A copy of the pointer, because objects that wake in `Build` may queue loads and so
    // reallocate `requests_`.
    std::shared_ptr<Request> request = requests_.front();
    // An unfinished request stays at the front, and those behind it wait.
    if (!IsParsed(*request)) return;
    const bool background = request->background;
    if (!Build(*request, background ? kObjectsPerFrame : SIZE_MAX)) return;
    // Erased by value, since a foreground load queued during `Build` may now stand in front of
    // this one.
    std::erase(requests_, request);
    // Freeing a large scene's blueprints takes too long for the frame.
    if (background) return loader_.Post([spent = std::move(request)] {});
  }
}

bool Scenes::IsParsed(Request& request) {
  if (!request.background) {
    request.Parse(Content::Get());
  } else if (Engine::Get().options().deterministic) {
    // The result is held back even if it is ready, so that the frame does not depend on thread
    // speed: a load asked for in frame 10 goes on in frame 16 at the earliest.
    if (Time::frame() < request.frame + kFramesToParse) return false;
    if (!request.parsed) loader_.Wait();
  }
  return request.parsed;
}

bool Scenes::Build(Request& request, size_t work) {
  World& world = World::Get();
  // The scene and builder stay in the request between calls, so a later call resumes the work.
  // After a failed parse the scene is still created, but stays unbuilt and is removed below.
  if (!request.scene) {
    request.scene = &world.CreateScene(request.name, request.buildIndex);
    request.builder = std::make_unique<Builder>(request.blueprints, *request.scene);
  }
  try {
    if (request.error.empty() && !request.builder->Advance(work)) return false;
  } catch (const ContentError& mistake) {
    request.error = mistake.what();
  }
  request.builder.reset();
  if (request.error.empty()) {
    // Set before `Open`, so code that runs as the scene wakes already sees the load as done.
    request.progress->status = SceneLoad::Status::kLoaded;
    Open(*request.scene, request.mode);
  } else {
    request.progress->status = SceneLoad::Status::kFailed;
    Log::Error("{}", request.error);
    world.Remove(*request.scene);
  }
  return true;
}

void Scenes::Open(Scene& scene, LoadMode mode) {
  World& world = World::Get();
  // An additive load also becomes active when no scene is loaded.
  const bool becomesActive = mode == LoadMode::kSingle || world.scenes().empty();
  if (becomesActive) {
    // The new scene is active before the old ones close, so there is an active scene throughout.
    // It joins `scenes()` only in `world.Open`, which is why the loop does not close it as well.
    world.SetActiveScene(&scene);
    while (!world.scenes().empty()) Close(*world.scenes().back());
  }
  world.Open(scene);
  world.Wake(scene);
  // Waking objects or a listener may destroy the scene, so this is checked before each signal.
  if (becomesActive && !scene.destroyed()) activeSceneChanged.Emit(nullptr, scene);
  if (!scene.destroyed()) sceneLoaded.Emit(scene, mode);
}

void Scenes::Close(Scene& scene) {
  // Objects go first and the scene last, so listeners still receive a valid scene.
  World::Get().Clear(scene);
  sceneUnloaded.Emit(scene);
  World::Get().Remove(scene);
}

bool Scenes::Unload(std::string_view name) {
  const std::span<Scene* const> loaded = World::Get().scenes();
  Scene* scene = Find(name);
  if (!scene || loaded.size() == 1) return false;
  // Another scene takes over first: with [A, B, C] loaded, unloading an active A activates B, and
  // unloading an active C activates A.
  if (scene == &active()) SetActive(*loaded[loaded[0] == scene ? 1 : 0]);
  Close(*scene);
  return true;
}

Scene* Scenes::Find(std::string_view name) const {
  const std::span<Scene* const> loaded = World::Get().scenes();
  const auto found = std::ranges::find(loaded, name, &Scene::name);
  return found == loaded.end() ? nullptr : *found;
}

Scene& Scenes::active() const { return World::Get().activeScene(); }

void Scenes::SetActive(Scene& scene) {
  Scene& old = active();
  // A scene that is not in the loaded list is ignored, and setting the active scene again emits
  // nothing.
  if (&scene == &old || !std::ranges::count(World::Get().scenes(), &scene)) return;
  World::Get().SetActiveScene(&scene);
  activeSceneChanged.Emit(&old, scene);
}

}  // namespace lodestone
