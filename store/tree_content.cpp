/*
 * Packs a category's recipe names end to end in one buffer, beside one array of end offsets and
 * one of bookmarks, and works out what a tree node shows from its pair of positions. Entry i of
 * both arrays belongs to the same record, so an edit has to keep all three containers in step.
 * Lookups by bookmark rely on ascending order, which the callers keep; nothing here enforces it.
 */
#include "store/tree_content.h"

#include <algorithm>

namespace savorin {

// The view points into text_, so a later edit of the list can invalidate it. With "Pie" and "Soup"
// the ends are {3, 7}, and name(1) is the 4 bytes from 3.
std::string_view RecipeList::name(std::size_t i) const {
  const std::size_t begin = begin_of(i);
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

void RecipeList::push_back(std::string_view name, jet::Bookmark bookmark) {
  text_.append(name);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  bookmarks_.push_back(bookmark);
}

std::size_t RecipeList::position(jet::Bookmark bookmark) const {
  // A binary search: among {10, 20, 30}, 25 gives 2 and 40 gives 3, which is size().
  return static_cast<std::size_t>(std::lower_bound(bookmarks_.begin(), bookmarks_.end(), bookmark) -
                                  bookmarks_.begin());
}

std::size_t RecipeList::find(jet::Bookmark bookmark) const {
  const std::size_t i = position(bookmark);
  return i < size() && bookmarks_[i] == bookmark ? i : npos;
}

std::size_t RecipeList::find_name(std::string_view name) const {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    // Comparing lengths first keeps a longer name that merely starts with `name` from matching.
    if (ends_[i] - begin == name.size() && text_.compare(begin, name.size(), name) == 0) return i;
    begin = ends_[i];
  }
  return npos;
}

// `i` may equal size(), which appends. "Jam" put at 1 in ends {3, 7} gives {3, 6, 10}.
void RecipeList::insert(std::size_t i, std::string_view name, jet::Bookmark bookmark) {
  const std::size_t at = begin_of(i);
  text_.insert(at, name);
  const auto grow = static_cast<std::uint32_t>(name.size());
  ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(i),
               static_cast<std::uint32_t>(at + name.size()));
  for (std::size_t k = i + 1; k < ends_.size(); ++k) ends_[k] += grow;
  bookmarks_.insert(bookmarks_.begin() + static_cast<std::ptrdiff_t>(i), bookmark);
}

void RecipeList::erase(std::size_t i) {
  const std::size_t begin = begin_of(i);
  // Taken before ends_ changes, since the later ends all move back by this much.
  const auto shrink = static_cast<std::uint32_t>(ends_[i] - begin);
  text_.erase(begin, shrink);
  ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(i));
  for (std::size_t k = i; k < ends_.size(); ++k) ends_[k] -= shrink;
  bookmarks_.erase(bookmarks_.begin() + static_cast<std::ptrdiff_t>(i));
}

void RecipeList::rename(std::size_t i, std::string_view name) {
  // Copied first because erase drops it; the record keeps its position and bookmark.
  const jet::Bookmark bookmark = bookmarks_[i];
  erase(i);
  insert(i, name, bookmark);
}

bool RecipeList::ascending() const {
  // Equal neighbours count as a break in the order; an empty or single-entry list passes.
  return std::adjacent_find(bookmarks_.begin(), bookmarks_.end(),
                            [](jet::Bookmark a, jet::Bookmark b) { return a >= b; }) ==
         bookmarks_.end();
}

void RecipeList::reserve(std::size_t names) {
  constexpr std::size_t kTypicalNameBytes = 40;
  text_.reserve(names * kTypicalNameBytes);
  ends_.reserve(names);
  bookmarks_.reserve(names);
}

namespace {

// Spare room of less than a quarter is not worth a copy of the rest.
template <typename Container>
void shrink_if_spare(Container& c) {
  // At size 100, capacity 125 stays and 126 is shrunk.
  if (c.capacity() - c.size() > c.size() / 4) c.shrink_to_fit();
}

}  // namespace

void RecipeList::shrink_to_fit() {
  shrink_if_spare(text_);
  shrink_if_spare(ends_);
  shrink_if_spare(bookmarks_);
}

int TreeContent::find_category(std::string_view name) const {
  for (std::size_t c = 0; c < categories.size(); ++c) {
    if (categories[c]->name == name) return static_cast<int>(c);
  }
  return -1;
}

std::string_view node_key(const TreeContent& tree, TreeNode node) {
  // Tested first, as the root's -1 must not index categories.
  if (node.category < 0) return kRootKey;
  if (node.recipe < 0) return tree.categories[node.category]->name;
  return {};
}

std::string_view node_text(const TreeContent& tree, TreeNode node) {
  if (node.category < 0) return kRootText;
  const TreeCategory& category = *tree.categories[node.category];
  if (node.recipe < 0) return category.name;
  return category.recipes.name(static_cast<std::size_t>(node.recipe));
}

NodeImages node_images(const TreeContent& tree, TreeNode node) {
  if (node.category < 0) return {kImageRoot, 0};
  if (node.recipe < 0) return {kImageClosedBook, tree.with_recipes ? kImageOpenBook : 0};
  return {kImagePage, kImageOpenBook};
}

TreeNode last_node(const TreeContent& tree) {
  if (tree.categories.empty()) return {};
  const int c = static_cast<int>(tree.categories.size()) - 1;
  const RecipeList& recipes = tree.categories.back()->recipes;
  // Recipes may be held yet not shown, so the flag counts as well as the list.
  if (!tree.with_recipes || recipes.empty()) return {c, -1};
  return {c, static_cast<int>(recipes.size()) - 1};
}

}  // namespace savorin
