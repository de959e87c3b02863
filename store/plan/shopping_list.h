#pragma once

// The shopping list made from planned recipes: every ingredient line of each
// recipe, read by the ingredient line reader and scaled to the servings
// planned, with like items merged. The same food (case, plural and simple
// variants alike) merges; amounts are summed within volume and within mass,
// and between them where the food's density is known; counts are summed per
// counted unit; "to taste" and lines without an amount are listed once. A
// line the reader cannot read is kept as written under its recipe.
//
// Items are grouped by aisle from a small table of common foods, unless the
// user moved the food elsewhere; checked items, own items and foods always at
// home come from the plan file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/ingredients/units.h"
#include "store/plan/plan_store.h"

namespace savorin::plan {

// The aisles, in the order the list shows them.
inline constexpr const char* kAisles[] = {"produce", "dairy",  "meat and fish", "bakery",
                                          "pantry",  "spices", "frozen",        "other"};
inline constexpr int kAisleCount = 8;
// The aisle index of a name in kAisles, or -1.
int aisle_index(std::string_view aisle);

// The form foods are merged by: lower case, one blank between words, the
// last word made singular ("Eggs" and "egg", "tomatoes" and "tomato").
std::string food_key(std::string_view food);
// The aisle the table of common foods gives a food key ("other" if none).
const char* default_aisle(std::string_view food_key);

struct ShoppingItem {
  std::string key;   // the list's scope, the food key and what its amount counts: names a check
  std::string food;  // the food as first written
  std::string food_key;
  std::string aisle;
  // None: no amount to buy ("to taste", "a few sprigs thyme").
  std::optional<double> quantity;
  ingredients::Unit unit = ingredients::Unit::none;
  bool to_taste = false;
  std::vector<std::string> recipes;  // which recipes want it, each once, in plan order
  bool checked = false;
  bool at_home = false;
};

// A line the reader could not read, as written, with its recipe.
struct UnreadLine {
  std::string category;
  std::string recipe;
  std::string line;
};

struct ShoppingList {
  std::vector<ShoppingItem> items;  // by aisle, then food
  std::vector<UnreadLine> unread;
  std::vector<std::string> missing;  // "Lentil Soup is no longer in Soups", once each
  std::vector<OwnItem> own;
};

// The ingredients text of a recipe, or none when it is not in the book.
using RecipeIngredients =
    std::function<std::optional<std::string>(const std::string& category, const std::string& name)>;

// `state` (may be null) gives moved aisles, checks, at-home foods and own
// items. `scope` names the list (its days, say) so that an item checked off
// on one list is not checked on the next week's.
ShoppingList make_shopping_list(const std::vector<PlanEntry>& entries,
                                const RecipeIngredients& ingredients, const PlanStore* state,
                                const std::string& scope = "");

// An amount as the list writes it: "1.5", "0.33", "12".
std::string quantity_text(double quantity);

// One item as a line: "2 cups flour (Pancakes; Bread)", "salt, to taste (Soup)".
std::string item_text(const ShoppingItem& item, bool with_recipes = true);

// The list as plain text, by aisle, for copying, saving and printing. Foods
// always at home are left out unless `with_at_home`; checked items are marked.
std::string list_text(const ShoppingList& list, bool with_at_home = false);

// One item a line: AISLE<TAB>QUANTITY<TAB>UNIT<TAB>FOOD<TAB>RECIPES ("; "
// between recipes); own items in aisle "own", unread lines with their recipe.
std::string list_tsv(const ShoppingList& list, bool with_at_home = false);

}  // namespace savorin::plan
