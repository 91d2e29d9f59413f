#pragma once

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/core/codec.h"

namespace lodestone {

class Scene;

/// The registered kind of asset that lives in the folder of `path`, or null.
const TypeInfo* AssetTypeAt(std::string_view path);

/// Reads a file that may name assets but no objects.
class AssetReader : public Reader {
 public:
  Object* owner() const override { return nullptr; }
  Entity* Resolve(const Node& node, const std::type_info& type, Accepts accepts) final;
  void Afterwards(std::function<void()> check) final { checks_.push_back(std::move(check)); }
  /// Runs the checks gathered so far.
  void RunChecks();

 private:
  virtual Entity* ResolveInScene(const Node& node, const std::type_info& type, Accepts accepts);

  std::vector<std::function<void()>> checks_;
};

/// Turns blueprints into sleeping objects, a slice at a time: first all objects and components,
/// then their fields, so that any reference can be resolved.
class Builder final : public AssetReader {
 public:
  /// `blueprints` must outlive the builder.
  Builder(std::span<const Blueprint> blueprints, Scene& scene);
  /// Destroys what it has built unless it finished.
  ~Builder() override;

  /// Does about `work` objects' worth. True once finished. Throws `ContentError`.
  bool Advance(size_t work = SIZE_MAX);
  /// From here on mistakes in fields are added to `errors` instead of thrown.
  void CollectErrors(std::vector<std::string>& errors) { errors_ = &errors; }
  std::span<const Handle<Object>> roots() const { return roots_; }

  Object* owner() const override { return owner_; }

 private:
  struct Item {
    const Blueprint* blueprint;
    Object* parent;
    Object* object = nullptr;
  };

  void Create(size_t index);
  void ReadFields(const Item& item);
  Entity* ResolveInScene(const Node& node, const std::type_info& type, Accepts accepts) override;
  Object* FindObject(std::string_view path, const Node& node) const;
  Object* FindFromTop(std::string_view path) const;

  Scene& scene_;
  std::vector<Item> items_;  // Breadth first; grows as objects are created.
  std::vector<Handle<Object>> roots_;
  std::unordered_map<const Object*, const Blueprint*> templateTops_;
  size_t created_ = 0;
  size_t read_ = 0;
  bool finished_ = false;
  Object* owner_ = nullptr;
  std::vector<std::string>* errors_ = nullptr;
};

}  // namespace lodestone
