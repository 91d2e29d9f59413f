/*
 * Resolves references written in content and turns blueprints into objects. AssetReader::Resolve
 * first decides whether a node means an asset, which Content loads; otherwise it calls
 * ResolveInScene, which fails in a plain AssetReader and searches the objects being built in a
 * Builder. Builder::Advance creates all objects and components, then reads their fields, and last
 * runs the checks that were put off, so a field can refer to an object that comes later.
 */
#include "engine/content/readers.h"

#include <charconv>

#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/core/strings.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

// A path is loaded as a file or a built-in asset; anything that is not a scalar is an asset
// written in place.
Asset& ResolveAsset(const Node& node, const TypeInfo& type) {
  Content& content = Content::Get();
  if (!node.isScalar()) return content.LoadInline(type, node);
  try {
    return content.Load(type, node.text);
  } catch (const ContentError& error) {
    // Fails again at this node, so that the message tells where the asset was asked for.
    node.Fail(error.what());
  }
}

/// `choice` is "Type", "Type[index]", or empty for the first that is accepted.
Component* PickComponent(const Object& object, std::string_view choice, Reader::Accepts accepts) {
  // "Light[1]" splits into the name "Light" and the rest "1]", and means the second accepted
  // Light, as the index counts from 0. The number must reach right up to the bracket: "Light[1x]"
  // gives null.
  const std::string_view name = TakeUntil(choice, '[');
  size_t skip = 0;
  if (!choice.empty()) {
    const char* last = &choice.back();
    if (*last != ']' || std::from_chars(choice.data(), last, skip).ptr != last) return nullptr;
  }
  for (Component* component : object.components()) {
    if (!accepts(*component) || (!name.empty() && component->type().name != name)) continue;
    // Only components that passed the test above use up the index.
    if (skip-- == 0) return component;
  }
  return nullptr;
}

}  // namespace

const TypeInfo* AssetTypeAt(std::string_view path) {
  // Built at the first call and then kept, so kinds of assets must be registered before that. Both
  // threads may come here; the language makes the initialization of a local static safe for that.
  static const std::vector<const TypeInfo*> kAssetTypes = [] {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : TypeInfo::All()) {
      if (type->isAsset && !type->folder.empty()) types.push_back(type);
    }
    // Longest first, so that a kind may live in a sub-folder of another's.
    std::ranges::stable_sort(types, std::greater(), [](auto* type) { return type->folder.size(); });
    return types;
  }();
  for (const TypeInfo* type : kAssetTypes) {
    // The slash is checked apart, so the folder "materials" does not claim "materials2/a.yaml".
    if (path.starts_with(type->folder) && path.substr(type->folder.size()).starts_with('/')) {
      return type;
    }
  }
  return nullptr;
}

Entity* AssetReader::Resolve(const Node& node, const std::type_info& type, Accepts accepts) {
  if (node.isNull()) return nullptr;
  const TypeInfo* wanted = TypeInfo::Find(type);
  if (!wanted || !node.isMap()) {
    // The folder knows best: the field may be of a base class, or of any entity.
    if (const TypeInfo* byFolder = AssetTypeAt(node.text)) wanted = byFolder;
  }
  // The field takes no asset and the text lies in no asset folder, so it can only name something
  // in the scene.
  if (!wanted || !wanted->isAsset) return ResolveInScene(node, type, accepts);
  Asset& asset = ResolveAsset(node, *wanted);
  // The folder may have picked another kind than the field holds, so the result has to be tested.
  if (!accepts(asset)) node.Fail(fmt::format("\"{}\" is not what this field takes", node.text));
  return &asset;
}

Entity* AssetReader::ResolveInScene(const Node& node, const std::type_info&, Accepts) {
  node.Fail(fmt::format("there is no asset \"{}\"", node.AsString()));
}

void AssetReader::RunChecks() {
  // Takes the list away first: a check that adds another does not disturb the loop, and the new
  // one waits for the next run.
  for (const auto& check : std::exchange(checks_, {})) check();
}

Builder::Builder(std::span<const Blueprint> blueprints, Scene& scene) : scene_(scene) {
  for (const Blueprint& blueprint : blueprints) items_.push_back({&blueprint, nullptr});
}

Builder::~Builder() {
  if (finished_) return;
  for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) DestroyImmediate(root->get());
}

// Creation uses up the work first. With three objects and a work of 4, the first call creates
// three and reads the fields of one; the second reads the other two, runs the checks and returns
// true.
bool Builder::Advance(size_t work) {
  for (; work > 0 && created_ < items_.size(); --work) Create(created_++);
  for (; work > 0 && read_ < items_.size(); --work) ReadFields(items_[read_++]);
  if (read_ < items_.size()) return false;
  RunChecks();
  return finished_ = true;
}

// Takes an index, since adding the children at the end can move the items in memory. The blueprint
// itself stays where it is.
void Builder::Create(size_t index) {
  const Blueprint& blueprint = *items_[index].blueprint;
  World& world = World::Get();
  Object& object = world.NewObject(blueprint.name, items_[index].parent, scene_);
  items_[index].object = &object;
  if (!object.parent()) roots_.emplace_back(&object);
  if (!blueprint.topOf.empty()) templateTops_[&object] = &blueprint;
  if (!blueprint.tag.empty()) object.SetTag(blueprint.tag);
  object.SetLayer(blueprint.layer);
  object.SetActive(blueprint.active);
  object.SetLocalPosition(blueprint.position);
  object.SetLocalRotation(blueprint.rotation);
  object.SetLocalScale(blueprint.scale);
  // Created in the blueprint's order: ReadFields pairs fields and components by index.
  for (const auto& component : blueprint.components) world.NewComponent(object, *component.type);
  for (const Blueprint& child : blueprint.children) items_.push_back({&child, &object});
}

void Builder::ReadFields(const Item& item) {
  // Relative paths in the fields start from this object.
  owner_ = item.object;
  for (size_t i = 0; i < item.blueprint->components.size(); ++i) {
    const auto& [type, fields] = item.blueprint->components[i];
    try {
      type->read(InstanceOf(*owner_->components()[i]), fields, *this);
    } catch (const ContentError& error) {
      // When errors are collected, a mistake costs only the remaining fields of this component and
      // reading goes on with the next.
      if (!errors_) throw;
      errors_->emplace_back(error.what());
    }
  }
}

// "arm/hand:Light[1]" splits into the object's path "arm/hand" and the choice "Light[1]". Without
// a choice the object itself is taken if the field accepts it, or else its first component that
// fits.
Entity* Builder::ResolveInScene(const Node& node, const std::type_info& type, Accepts accepts) {
  std::string_view choice = node.AsString();
  const std::string_view path = TakeUntil(choice, ':');
  Object* object = FindObject(path, node);
  if (!object)
    node.Fail(fmt::format("there is no object \"{}\" from \"{}\"", path, owner_->path()));
  if (choice.empty() && accepts(*object)) return object;

  if (Component* component = PickComponent(*object, choice, accepts)) return component;
  const TypeInfo* wanted = TypeInfo::Find(type);
  node.Fail(fmt::format("\"{}\" has no {}", object->path(),
                        !choice.empty() ? choice : (wanted ? wanted->name : "such component")));
}

// A leading "/" starts at the roots, "~" at the top object of the template, "../" goes up, and
// anything else starts at the owner.
Object* Builder::FindObject(std::string_view path, const Node& node) const {
  if (path.starts_with('/')) return FindFromTop(path.substr(1));
  Object* from = owner_;
  if (path == "~" || path.starts_with("~/")) {
    // The node's file is where the text was written, so "~" in an override or a parameter's value
    // means the template that contains that text, not the one it is put into.
    const auto isTop = [&](const Object* object) {
      const auto found = templateTops_.find(object);
      return found != templateTops_.end() && std::ranges::count(found->second->topOf, node.file);
    };
    while (from && !isTop(from)) from = from->parent();
    // A bare "~" is one character long, and substr(2) would throw on it.
    return from ? from->Find(path.substr(std::min<size_t>(2, path.size()))) : nullptr;
  }
  // The scene's roots are siblings, although they have no parent to go through.
  for (; path.starts_with("../"); path.remove_prefix(3)) {
    from = from->parent();
    // The owner's root has been left, so the rest is looked up among the roots: from root "a",
    // "../b" finds root "b".
    if (!from) return FindFromTop(path.substr(3));
  }
  return from->Find(path);
}

// Roots can share a name, so the search goes on until one of them has the rest of the path. Only
// roots made by this builder are searched.
Object* Builder::FindFromTop(std::string_view path) const {
  const std::string_view name = TakeUntil(path, '/');
  for (Object* root : roots_) {
    if (root->name() != name) continue;
    if (Object* found = root->Find(path)) return found;
  }
  return nullptr;
}

}  // namespace lodestone
