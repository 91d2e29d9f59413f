#include <set>

#include "engine/content/content.h"
#include "engine/content/readers.h"
#include "engine/content/template.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

void CheckObjects(std::span<const Blueprint> blueprints, std::vector<std::string>& errors) {
  Builder builder(blueprints, World::Get().workshop());
  builder.CollectErrors(errors);
  builder.Advance();
  for (Object* root : builder.roots()) DestroyImmediate(root);
}

void CheckFile(Content& content, const std::string& path, std::vector<std::string>& errors) {
  const TypeInfo* type = AssetTypeAt(path);
  if (path.starts_with("scenes/")) {
    CheckObjects(ExpandScene(content, content.ReadYaml(path)), errors);
  } else if (type == &TypeOf<Template>()) {
    const Blueprint blueprint = ExpandTemplate(content, content.ReadYaml(path));
    CheckObjects({&blueprint, 1}, errors);
  } else if (type) {
    content.Load(*type, path);
  } else if (path.ends_with(".yaml")) {
    content.ReadYaml(path);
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
  for (const std::string& path : List("")) {
    try {
      CheckFile(*this, path, errors);
    } catch (const ContentError& error) {
      errors.emplace_back(error.what());
    }
    World::Get().Collect();
  }
  // A mistake in a template shows wherever it is used.
  std::set<std::string> seen;
  std::erase_if(errors, [&](const std::string& error) { return !seen.insert(error).second; });
  return errors;
}

}  // namespace lodestone
