#pragma once

// Where the focus goes after a command, so that the work goes on from there:
// the recipe just saved chosen in the tree, the tree after a cancel.

#include <string>

namespace savorin {

class RecipeTree;

// Chooses the recipe `name` (trimmed) of `category` in the tree, its
// category open and it in view, without showing it; `last` picks the last
// recipe of that name (one just added) rather than the first. With `name`
// empty, the category itself. False when the tree does not hold it.
bool choose_in_tree(RecipeTree* tree, const std::string& category, const std::string& name,
                    bool last = false);

// As choose_in_tree, then the tree takes the focus (it takes it even when the
// node is not there).
void focus_in_tree(RecipeTree* tree, const std::string& category, const std::string& name,
                   bool last = false);

}  // namespace savorin
