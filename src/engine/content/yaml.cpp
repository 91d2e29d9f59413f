/*
 * Turns yaml-cpp's parser events into a tree of `Node`s that know their line and column. Lists and
 * maps still being read sit on the stack `open_`; each finished node joins the one on top, or
 * becomes the result when the stack is empty. Aliases are expanded into full copies, so size and
 * depth are charged as the tree grows.
 */
#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <map>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/strings.h"

namespace lodestone {
namespace {

constexpr size_t kMaxDepth = 64;
/// Aliases multiply; this bounds what a small file can expand to.
constexpr size_t kMaxNodes = 300'000;
constexpr size_t kMaxText = 8'000'000;

/// Builds nodes straight from the parser's events, which is much quicker than its own tree.
class TreeBuilder final : public YAML::EventHandler {
 public:
  explicit TreeBuilder(const std::string* file) : file_(file) { result_.file = file; }

  Node TakeResult() { return std::move(result_); }

 private:
  // A list or map whose end has not come yet. `key` holds a map key until its value arrives.
  struct Open {
    Node node;
    YAML::anchor_t anchor;
    std::optional<Node> key;
  };

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Add(Make(Node::Kind::kNull, mark), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An anchor is stored only once its node is complete, so an alias within that node finds
    // nothing.
    const auto found = anchors_.find(anchor);
    if (found == anchors_.end())
      Make(Node::Kind::kNull, mark).Fail("an alias is inside its anchor");
    // The whole copy is charged at its new depth. An anchored list of 1,000 nodes in all passes
    // the node limit if aliased 301 times.
    Charge(found->second, open_.size());
    Add(found->second, YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    Node node = Make(Node::Kind::kScalar, mark);
    node.text = value;
    // yaml-cpp gives a quoted scalar without a tag of its own the tag "!", and a plain one "?".
    node.quoted = tag == "!";
    Add(std::move(node), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back({Make(Node::Kind::kList, mark), anchor});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back({Make(Node::Kind::kMap, mark), anchor});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

  Node Make(Node::Kind kind, const YAML::Mark& mark) {
    // yaml-cpp counts lines and columns from zero.
    Node node{.kind = kind, .line = mark.line + 1, .column = mark.column + 1, .file = file_};
    Charge(node, open_.size());
    return node;
  }

  // The totals run over the whole file, while `depth` is the number of lists and maps around the
  // node. Checking before the descent stops a huge copy early.
  void Charge(const Node& node, size_t depth) {
    text_ += node.key.size() + node.text.size();
    if (++nodes_ > kMaxNodes || text_ > kMaxText) node.Fail("the file is too large");
    if (depth > kMaxDepth) node.Fail("the file is nested too deeply");
    for (const Node& child : node.children) Charge(child, depth + 1);
  }

  void Close() {
    // Taken off the stack first, so that `Add` sees the enclosing node on top.
    Open closed = std::move(open_.back());
    open_.pop_back();
    Add(std::move(closed.node), closed.anchor);
  }

  void Add(Node node, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) {
      // The copy kept for aliases takes memory too, so it is charged as well, at depth 0 because
      // it stands outside the tree.
      Charge(node, 0);
      anchors_[anchor] = node;
    }
    if (open_.empty()) {
      result_ = std::move(node);
      return;
    }
    Open& parent = open_.back();
    // In a map, keys and values take turns. For `a: 1`, the node "a" is parked in `parent.key`;
    // then 1 arrives, takes "a" as its key and joins the children.
    if (parent.node.isMap() && !parent.key) {
      if (parent.node.Find(node.AsString()))
        node.Fail(fmt::format("\"{}\" is given twice", node.text));
      parent.key = std::move(node);
      return;
    }
    if (parent.key) {
      // An entry is where its key is, also when the value starts on the next line.
      node.key = std::move(parent.key->text);
      node.line = parent.key->line;
      parent.key.reset();
    }
    parent.node.children.push_back(std::move(node));
  }

  const std::string* file_;
  Node result_;
  std::vector<Open> open_;
  std::map<YAML::anchor_t, Node> anchors_;
  size_t nodes_ = 0;
  size_t text_ = 0;
};

}  // namespace

Node ParseYaml(std::string_view text, std::string_view file) {
  std::istringstream stream{std::string(text)};
  // Nodes keep a pointer to the file name, so it is interned rather than borrowed from the caller.
  TreeBuilder builder(Intern(file));
  try {
    YAML::Parser parser(stream);
    parser.HandleNextDocument(builder);
    // The parser ends a document quietly at some mistakes, such as a line indented too little.
    TreeBuilder rest(Intern(file));
    // Any second document is refused, also one properly begun with `---`. An empty file passes and
    // gives a default node.
    if (parser.HandleNextDocument(rest))
      rest.TakeResult().Fail("this does not belong to what is above");
  } catch (const YAML::Exception& error) {
    throw ContentError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
  }
  return builder.TakeResult();
}

}  // namespace lodestone
