/*
 * Replays a list of recorded changes on a copy of the tree's content. apply_changes follows the
 * commit marks from one change to the next, hands recipe changes to apply_recipe_change, and at
 * the end rebuilds the category list from the engine's tables. Any disagreement gives nullptr, and
 * the tree passed in stays as it was.
 */
#include "store/tree_changes.h"

#include "store/tree_read.h"

namespace savorin {

namespace {

// Applies one recipe change to a copy of its category; false when the
// content disagrees with it.
bool apply_recipe_change(TreeContent& tree, const TreeChange& change) {
  const int c = tree.find_category(change.table);
  if (c < 0) return false;
  // Categories are shared with the tree passed in, so the change goes to a private copy, which
  // replaces the pointer in `tree` once it has succeeded.
  auto category = std::make_shared<TreeCategory>(*tree.categories[c]);
  RecipeList& recipes = category->recipes;
  const std::size_t found = recipes.find(change.bookmark);
  switch (change.kind) {
    case TreeChange::Kind::kAddRecipe:
      if (found != RecipeList::npos) return false;
      recipes.insert(recipes.position(change.bookmark), change.name, change.bookmark);
      break;
    case TreeChange::Kind::kUpdateRecipe:
      if (found == RecipeList::npos) return false;
      recipes.rename(found, change.name);
      break;
    case TreeChange::Kind::kDeleteRecipe:
      if (found == RecipeList::npos) return false;
      recipes.erase(found);
      break;
    default:
      return false;
  }
  tree.categories[c] = std::move(category);
  return true;
}

}  // namespace

std::shared_ptr<TreeContent> apply_changes(const TreeContent& tree, const jet::CommitMark& mark,
                                           const std::vector<TreeChange>& changes,
                                           const jet::CommitMark& now,
                                           const std::vector<std::string>& tables) {
  // Copies the category pointers, not the recipes.
  auto out = std::make_shared<TreeContent>(tree);
  jet::CommitMark expected = mark;
  std::size_t deleted = 0;
  for (const TreeChange& change : changes) {
    if (!(change.marks.before == expected)) return nullptr;
    expected = change.marks.after;
    switch (change.kind) {
      case TreeChange::Kind::kCreateCategory: {
        // A deleted category stays in the list until the end, so creating one of the same name
        // again in the same batch also gives nullptr.
        if (out->find_category(change.table) >= 0) return nullptr;
        auto category = std::make_shared<TreeCategory>();
        category->name = change.table;
        out->categories.push_back(std::move(category));
        break;
      }
      case TreeChange::Kind::kDeleteCategory:
        ++deleted;  // which one shows when the tables are compared below
        break;
      default:
        if (!apply_recipe_change(*out, change)) return nullptr;
        break;
    }
  }
  if (!(expected == now)) return nullptr;

  // The engine's order; every table known, and gone only as many as deleted.
  std::vector<std::shared_ptr<const TreeCategory>> ordered;
  for (const std::string& table : tables) {
    if (!is_category_table(table)) continue;
    const int c = out->find_category(table);
    if (c < 0) return nullptr;
    ordered.push_back(out->categories[c]);
  }
  // With 5 categories held and 1 deleted, exactly 4 must be found among the tables; finding 3
  // means another one vanished without a recorded change.
  if (ordered.size() + deleted != out->categories.size()) return nullptr;
  out->categories = std::move(ordered);
  return out;
}

}  // namespace savorin
