/*
 * Tries all of the content and gathers the mistakes as text. Check looks at the settings, opens
 * each file, which expands scenes and templates into blueprints and loads or parses the rest, and
 * then builds the trees with a Builder in the world's workshop. Templates found inside other files
 * are not built on their own.
 */
#include <map>
#include <set>

#include "engine/content/content.h"
#include "engine/content/readers.h"
#include "engine/content/template.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

void CheckObjects(std::span<const Blueprint> blueprints, std::vector<std::string>& errors) {
  Builder builder(blueprints, World::Get().workshop());
  // Mistakes in fields are collected so that one run shows them all; others still throw and end
  // this tree only.
  builder.CollectErrors(errors);
  builder.Advance();
  // A finished Builder leaves its objects alone, so they are destroyed here. If Advance throws,
  // its destructor clears up instead.
  for (Object* root : builder.roots()) DestroyImmediate(root);
}

/// The objects of a scene or a template; other files are just loaded.
std::vector<Blueprint> Open(Content& content, const std::string& path) {
  const TypeInfo* type = AssetTypeAt(path);
  if (path.starts_with("scenes/")) return ExpandScene(content, content.ReadYaml(path));
  if (type == &TypeOf<Template>()) return {ExpandTemplate(content, content.ReadYaml(path))};
  if (type) {
    content.Load(*type, path);
  } else if (path.ends_with(".yaml")) {
    content.ReadYaml(path);
  }
  return {};
}

void CollectIncluded(std::span<const Blueprint> objects, std::string_view file,
                     std::set<std::string>& templates) {
  for (const Blueprint& object : objects) {
    // ExpandTemplate lists a template's own file on its top object. Without the comparison each
    // template would count as used elsewhere and none would be checked alone.
    for (const std::string* included : object.topOf) {
      if (*included != file) templates.insert(*included);
    }
    CollectIncluded(object.children, file, templates);
  }
}

void CheckSettings(Content& content, std::vector<std::string>& errors) {
  for (const Node& scene : content.Setting("scenes").children) {
    if (content.Exists(fmt::format("scenes/{}.yaml", scene.text))) continue;
    errors.push_back(fmt::format("{}: there is no scene \"{}\"", scene.Where(), scene.text));
  }
  for (const Node& entry : content.Setting("executionOrder").children) {
    if (TypeInfo::Find(entry.key)) continue;
    errors.push_back(fmt::format("{}: there is no component \"{}\"", entry.Where(), entry.key));
  }
}

}  // namespace

std::vector<std::string> Content::Check() {
  std::vector<std::string> errors;
  CheckSettings(*this, errors);
  // Keeps a mistake in one file from stopping the check of the others.
  const auto attempt = [&](const auto& step) {
    try {
      step();
    } catch (const ContentError& error) {
      errors.emplace_back(error.what());
    }
  };

  std::map<std::string, std::vector<Blueprint>> trees;
  std::set<std::string> included;
  // All files are opened before the first is built, since a template may be used by a file that
  // comes later in the list.
  for (const std::string& path : List("")) {
    attempt([&] { CollectIncluded(trees[path] = Open(*this, path), path, included); });
  }
  // A template may refer to its surroundings, so one that is in use is checked where it is used.
  for (const auto& tree : trees) {
    if (!included.contains(tree.first)) attempt([&] { CheckObjects(tree.second, errors); });
    World::Get().Collect();
  }
  // A mistake in a template shows wherever it is used.
  std::set<std::string> seen;
  // The insertion fails for a message seen before, so one copy of each remains.
  std::erase_if(errors, [&](const std::string& error) { return !seen.insert(error).second; });
  return errors;
}

}  // namespace lodestone
