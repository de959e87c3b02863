/*
 * Moves the focus and the tree's current place after a command. node_in_tree turns a category and
 * a recipe name into a model index, and focus_in_tree points the tree at it after giving it the
 * focus. The other two functions stand apart: one highlights a menu's first usable item, the other
 * sets the prompt the tree carries as its accessible description.
 */
#include "ui/main/focus_after.h"

#include <QCoreApplication>
#include <QMenu>

#include "store/recipe_bas.h"
#include "ui/main/recipe_tree.h"

namespace savorin {

QModelIndex node_in_tree(const RecipeTree* tree, const std::string& category,
                         const std::string& name, bool last) {
  const TreeContent* content = tree->tree_model()->content();
  if (!content) return {};
  const int c = content->find_category(category);
  if (c < 0) return {};
  if (name.empty()) return tree->tree_model()->index_of({c, -1});
  if (!content->with_recipes) return {};
  const RecipeList& recipes = content->categories[c]->recipes;
  const std::string wanted = trim_spaces(name);
  // Names can repeat within a category. Matches at rows 2 and 5 give 2 by default, but 5 with
  // `last`, since the scan then runs on and overwrites.
  int found = -1;
  for (std::size_t r = 0; r < recipes.size(); ++r) {
    if (recipes.name(r) != wanted) continue;
    found = static_cast<int>(r);
    if (!last) break;
  }
  if (found < 0) return {};
  return tree->tree_model()->index_of({c, found});
}

void focus_in_tree(RecipeTree* tree, const std::string& category, const std::string& name,
                   bool last) {
  tree->setFocus(Qt::OtherFocusReason);
  tree->point_at(node_in_tree(tree, category, name, last));
}

void highlight_first_item(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
      menu->setActiveAction(action);
      return;
    }
  }
}

void ask_for_category(RecipeTree* tree, const char* what, bool focus) {
  const QString told = *what ? QCoreApplication::translate("savorin::focus", what) : QString();
  if (tree->accessibleDescription() != told) tree->setAccessibleDescription(told);
  if (focus) tree->setFocus(Qt::OtherFocusReason);
}

}  // namespace savorin
