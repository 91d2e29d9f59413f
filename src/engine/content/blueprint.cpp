/*
 * Expands the parsed nodes of scenes and templates into trees of blueprints. Expand handles one
 * object: if the node names a template, Include opens that file, puts the parameters in and
 * expands it first, and Apply then lays the node's own entries over the result, so the outermost
 * use has the last word. One Expander keeps the running size, the depth and the stack of open
 * templates for a whole expansion. A mistake leaves by exception without resetting these, so an
 * Expander is of no use after one.
 */
#include "engine/content/blueprint.h"

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/core/layers.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"

namespace lodestone {
namespace {

/// Templates multiply; these bound what a small file can expand to.
constexpr size_t kMaxBytes = 64'000'000;
// Counts nested Expand calls. A child made from a template takes two levels while that template is
// expanded: one for its own entry and one for the file's object.
constexpr int kMaxDepth = 64;

/// Replaces the entry of the same key, or adds it.
void Put(std::vector<Node>& entries, const Node& entry) {
  // A replaced entry keeps its place in the list, so Put does not change the order of the others.
  const auto old = std::ranges::find(entries, entry.key, &Node::key);
  if (old == entries.end()) {
    entries.push_back(entry);
  } else {
    *old = entry;
  }
}

// Follows a path of child names: "arm/hand" looks for the child "arm", then for "hand" inside it.
// An empty path is the object itself. Of several children with one name the first is taken, and
// there is no going back to try the next.
Blueprint* FindInside(Blueprint& object, std::string_view path) {
  if (path.empty()) return &object;
  const std::string_view name = TakeUntil(path, '/');
  const auto child = std::ranges::find(object.children, name, &Blueprint::name);
  if (child == object.children.end()) return nullptr;
  return FindInside(*child, path);
}

class Expander {
 public:
  explicit Expander(Content& content) : content_(content) {}

  Blueprint Expand(const Node& object) {
    // Counted before any work is done, so that an expansion that grows too fast stops early.
    Charge(object, sizeof(Blueprint));
    if (++depth_ > kMaxDepth) object.Fail("objects are nested too deeply");
    Blueprint result;
    if (const Node* path = object.Find("template")) {
      result = Include(Open(*path), object.Find("with"), *path);
    } else if (!object.Find("name")) {
      object.Fail("an object needs a name or a template");
    } else if (const Node* with = object.Find("with")) {
      with->Fail("\"with\" needs a template");
    }
    // "template" and "with" were dealt with above; naming them here keeps Apply from rejecting
    // them as unknown fields.
    Apply(object, result, {"template", "with"});
    --depth_;
    return result;
  }

  // Expands a template's file with the given parameters. `where` is the node to blame if the file
  // is already being expanded.
  Blueprint Include(const Node& file, const Node* with, const Node& where) {
    // Compares the addresses of file names, not their text, which relies on all nodes of a parsed
    // file sharing one name string.
    if (std::ranges::find(including_, file.file) != including_.end()) {
      where.Fail(fmt::format("the template \"{}\" includes itself", *file.file));
    }
    const Node parameters = ParametersOf(file, with);
    // Works on a copy, because the parsed file is cached and serves other uses with other
    // parameters. "params" is dropped since Apply would reject it as a field.
    Node object = file;
    std::erase_if(object.children, [](const Node& entry) { return entry.key == "params"; });
    Substitute(object, parameters);

    // The file is on the stack only while its own content expands, so using a template twice side
    // by side is fine and only real nesting is refused.
    including_.push_back(file.file);
    Blueprint result = Expand(object);
    including_.pop_back();
    // Inner templates come first: if a.yaml is itself made from b.yaml, the object ends up with
    // b.yaml, then a.yaml.
    result.topOf.push_back(file.file);
    return result;
  }

 private:
  const Node& Open(const Node& path) {
    if (!path.AsString().starts_with("templates/") || !content_.Exists(path.text)) {
      path.Fail(fmt::format("there is no template \"{}\"", path.text));
    }
    return content_.ReadYaml(path.text);
  }

  // Starts from the defaults and lets `with` replace them. Defaults {size: 1, tint: red} with
  // {size: 2} give size 2 and tint red. A name that "params" does not list is an error.
  static Node ParametersOf(const Node& file, const Node* with) {
    const Node* defaults = file.Find("params");
    Node parameters = defaults ? *defaults : Node();
    if (!with) return parameters;
    for (const Node& given : with->AsMap()) {
      if (!parameters.Find(given.key)) {
        given.Fail(fmt::format("{} has no parameter \"{}\"", *file.file, given.key));
      }
      Put(parameters.children, given);
    }
    return parameters;
  }

  // Replaces whole texts only: with size 3, "$size" becomes 3, while "$size m" looks for a
  // parameter called "size m" and stays as it is. A value may be a map or a list. This runs before
  // Expand, so a template's path can be a parameter too.
  void Substitute(Node& node, const Node& parameters) {
    Charge(node, sizeof(Node) + node.key.size() + node.text.size());
    // Other texts that start with the sign are left to whatever reads them.
    const Node* value = node.text.starts_with('$') ? parameters.Find(node.text.substr(1)) : nullptr;
    if (!value) {
      for (Node& child : node.children) Substitute(child, parameters);
      return;
    }
    // The assignment overwrites the whole node, and the value carries the parameter's name as its
    // key; the field's own key has to be put back.
    std::string key = std::move(node.key);
    node = *value;
    node.key = std::move(key);
    // With no parameters to find, a "$" text inside the value also stays as it is, so values
    // cannot refer to each other in a circle.
    Substitute(node, Node());  // Counts the copy.
  }

  // Fields that `changes` does not mention keep what the template gave them. Entries are worked in
  // one after another, so overrides reach only the children that are there by then.
  void Apply(const Node& changes, Blueprint& object, std::initializer_list<std::string_view> done) {
    for (const Node& entry : changes.AsMap()) {
      const std::string& key = entry.key;
      if (key == "name") {
        object.name = entry.AsString();
      } else if (key == "tag") {
        object.tag = entry.AsString();
      } else if (key == "layer") {
        object.layer = ReadLayer(entry);
      } else if (key == "active") {
        object.active = entry.AsBool();
      } else if (key == "position") {
        detail::ReadPlain(entry, object.position);
      } else if (key == "rotation") {
        detail::ReadPlain(entry, object.rotation);
      } else if (key == "scale") {
        detail::ReadPlain(entry, object.scale);
      } else if (key == "components") {
        MergeComponents(entry, object);
      } else if (key == "children") {
        // Children are added to those of the template; changing one that exists takes "overrides".
        for (const Node& child : entry.AsList()) object.children.push_back(Expand(child));
      } else if (key == "overrides") {
        ApplyOverrides(entry, object);
      } else if (std::ranges::find(done, key) == done.end()) {
        entry.Fail(fmt::format("an object has no field \"{}\"", key));
      }
    }
  }

  void ApplyOverrides(const Node& overrides, Blueprint& object) {
    for (const Node& changes : overrides.AsMap()) {
      Blueprint* inner = FindInside(object, changes.key);
      if (!inner) changes.Fail(fmt::format("\"{}\" has no \"{}\"", object.name, changes.key));
      // The empty list makes "template" and "with" errors here: an override changes an object but
      // cannot swap its template.
      Apply(changes, *inner, {});
    }
  }

  /// The n-th listed component of a type changes the n-th that the object already has.
  static void MergeComponents(const Node& list, Blueprint& object) {
    // Sized once, before anything is added, so components added by this list are not matched by
    // later items. If the object has A, B, A and the list has three A, the first two change the
    // existing ones and the third is appended.
    std::vector<bool> taken(object.components.size());
    for (const Node& item : list.AsList()) {
      Blueprint::Attachment given = ReadComponent(item);
      size_t i = 0;
      while (i < taken.size() && (taken[i] || object.components[i].type != given.type)) ++i;
      if (i == taken.size()) {
        object.components.push_back(std::move(given));
        continue;
      }
      taken[i] = true;
      // Merging goes one level deep: a field that is itself a map is replaced as a whole.
      for (const Node& field : given.fields.children)
        Put(object.components[i].fields.children, field);
    }
  }

  static Blueprint::Attachment ReadComponent(const Node& item) {
    if (!item.isScalar() && item.AsMap().size() != 1) {
      item.Fail("a component is written \"Type\" or \"Type: {fields}\"");
    }
    // For a bare "Type" the item itself is copied, so that the fields still know their place in
    // the file; the kind is then set to an empty map below.
    Node fields = item.isScalar() ? item : item.children[0];
    const std::string& name = item.isScalar() ? item.text : item.children[0].key;
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type || !type->isComponent || !type->create) {
      item.Fail(fmt::format("there is no component \"{}\"", name));
    }
    if (item.isScalar() || fields.AsMap().empty()) fields.kind = Node::Kind::kMap;
    return {type, std::move(fields)};
  }

  // The sum only grows, and in a scene it covers all objects together.
  void Charge(const Node& where, size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > kMaxBytes) where.Fail("the templates expand to too much");
  }

  Content& content_;
  std::vector<const std::string*> including_;
  size_t bytes_ = 0;
  int depth_ = 0;
};

}  // namespace

std::vector<Blueprint> ExpandScene(Content& content, const Node& file) {
  file.AllowOnly("a scene", {"objects"});
  Expander expander(content);
  std::vector<Blueprint> roots;
  for (const Node& object : file.Require("objects").AsList()) {
    roots.push_back(expander.Expand(object));
  }
  return roots;
}

// A template on its own uses its defaults, and its top object lists the file in `topOf` just as
// when a scene includes it.
Blueprint ExpandTemplate(Content& content, const Node& file) {
  return Expander(content).Include(file, nullptr, file);
}

}  // namespace lodestone
