#pragma once

// What the tree shows, as the store read it from the database: the root, the
// categories in the engine's order and each category's recipe names in table
// order. Kept compact (one text buffer per category) because a collection may
// hold hundreds of thousands of recipes, and immutable once handed to the
// view: a change makes a new TreeContent that shares the untouched categories.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"

namespace savorin {

// The root node of the tree.
inline constexpr char kRootKey[] = "AB";
inline constexpr char kRootText[] = "Ruririr Avuz";

// Tree images, counted from 1.
enum TreeImage : int {
  kImageRoot = 1,
  kImageClosedBook = 2,
  kImageOpenBook = 3,
  kImagePage = 4,
};

// One category's recipes in table order: each name (trimmed) and the
// bookmark of its record. Bookmarks ascend in table order, which tells where
// a record added later stands.
class RecipeList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t size() const { return bookmarks_.size(); }
  bool empty() const { return bookmarks_.empty(); }
  std::string_view name(std::size_t i) const;
  jet::Bookmark bookmark(std::size_t i) const { return bookmarks_[i]; }

  void push_back(std::string_view name, jet::Bookmark bookmark);
  // The position of the record with `bookmark`, or where it would stand.
  std::size_t position(jet::Bookmark bookmark) const;
  // The position of the record with `bookmark`, or npos.
  std::size_t find(jet::Bookmark bookmark) const;
  // The first recipe named exactly `name`, or npos.
  std::size_t find_name(std::string_view name) const;
  void insert(std::size_t i, std::string_view name, jet::Bookmark bookmark);
  void erase(std::size_t i);
  void rename(std::size_t i, std::string_view name);
  // Whether every bookmark is greater than the one before it.
  bool ascending() const;
  // Room for `names` names of a typical length, so that a fill does not
  // copy what it has read each time the list grows.
  void reserve(std::size_t names);
  // Gives back spare room where that is worth a copy.
  void shrink_to_fit();

 private:
  std::size_t begin_of(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }

  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each name ends in text_
  std::vector<jet::Bookmark> bookmarks_;
};

struct TreeCategory {
  std::string name;  // the table's name: its node's key and text
  RecipeList recipes;
};

struct TreeContent {
  // False: the tree is empty, not even the root (the database did not open).
  bool has_root = false;
  // False: categories alone, as for choosing a category; `categories` may
  // still hold their recipes, which are then not shown.
  bool with_recipes = true;
  std::vector<std::shared_ptr<const TreeCategory>> categories;
  // Categories whose reading skipped a failing step, so that they may show
  // fewer recipes than their tables hold.
  std::vector<std::string> unreadable;

  // The category named exactly `name`, or -1.
  int find_category(std::string_view name) const;
};

// A node: the root {-1, -1}, a category {c, -1} or a recipe {c, r}, by
// position in the content.
struct TreeNode {
  int category = -1;
  int recipe = -1;
  bool operator==(const TreeNode&) const = default;
};

// Keys and texts as the click rules read them: the root "AB" / "Ruririr
// Avuz", a category its name for both, a recipe no key and its name.
std::string_view node_key(const TreeContent& tree, TreeNode node);
std::string_view node_text(const TreeContent& tree, TreeNode node);
// Image and selected image (0: none, the image shows) of a node.
struct NodeImages {
  int image;
  int selected_image;
};
NodeImages node_images(const TreeContent& tree, TreeNode node);
// The node a fill adds last, which it makes visible: the last recipe of the
// last category, else the last category, else the root.
TreeNode last_node(const TreeContent& tree);

}  // namespace savorin
