#pragma once

// What the plan reads of the book: which recipes are there and their
// ingredients. The book is only ever opened for reading here, so that no
// planning changes a byte of it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/plan/plan_store.h"
#include "store/plan/shopping_list.h"

#include "store/tree_content.h"

namespace savorin::plan {

// The categories and recipe names of the book at `book_path`. Throws
// jet::Error when it cannot be opened.
std::shared_ptr<const TreeContent> read_book_tree(const std::string& book_path,
                                                  const std::string& connect);

// The ingredients text (trimmed) of every recipe `entries` name that the book
// holds, by category and name; one pass over each category named. Throws
// jet::Error when the book cannot be opened; a category that cannot be read
// leaves its recipes out (they show as missing).
using PlannedIngredients = std::map<std::pair<std::string, std::string>, std::string>;
PlannedIngredients read_planned_ingredients(const std::string& book_path,
                                            const std::string& connect,
                                            const std::vector<PlanEntry>& entries);

// The shopping list for `entries` from the recipes in the book; `state` as
// for make_shopping_list. Throws what read_planned_ingredients throws.
ShoppingList shopping_list_from_book(const std::string& book_path, const std::string& connect,
                                     const std::vector<PlanEntry>& entries, const PlanStore* state,
                                     const std::string& scope = "");

}  // namespace savorin::plan
