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

// A planned recipe the book no longer has.
struct MissingRecipe {
  std::string category;
  std::string name;
};

struct ShoppingList {
  std::vector<ShoppingItem> items;  // by aisle, then food
  std::vector<UnreadLine> unread;
  std::vector<std::string> missing;            // "Lentil Soup is no longer in Soups", once each
  std::vector<MissingRecipe> missing_recipes;  // the same recipes, for a translated sentence
  std::vector<OwnItem> own;
};

// The words a list is written in around what the user typed (foods, recipe
// names, own items): English as given here, or a translation the caller
// gives. Patterns hold %1 (and %2) where the values go.
struct ListWords {
  // An aisle's heading, from its name in kAisles; empty: "Produce".
  std::function<std::string(const char* aisle)> aisle;
  // A unit after an amount, `quantity` telling singular from plural;
  // empty: unit_word().
  std::function<std::string(ingredients::Unit unit, double quantity)> unit;
  std::string own_items = "Own items";
  std::string not_understood = "Lines not understood";
  std::string to_taste = "%1, to taste";          // the food
  std::string missing = "%1 is no longer in %2";  // the recipe, its category
  char decimal_point = '.';
};

// The words in another language: `translate` gives each English word or
// pattern (unit_word()'s units but metric symbols, which every language
// shares; aisle_heading()'s headings; the phrases above) in it.
ListWords translated_words(const std::function<std::string(const std::string&)>& translate,
                           char decimal_point);

// A unit as the English list writes it after `quantity`: "g", "cup", "cups".
std::string unit_word(ingredients::Unit unit, double quantity);

// The English heading of an aisle: "Meat and fish".
std::string aisle_heading(const char* aisle);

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
std::string item_text(const ShoppingItem& item, bool with_recipes = true,
                      const ListWords& words = {});

// The list as plain text, by aisle, for copying, saving and printing. Foods
// always at home are left out unless `with_at_home`; checked items are marked.
std::string list_text(const ShoppingList& list, bool with_at_home = false,
                      const ListWords& words = {});

// One item a line: AISLE<TAB>QUANTITY<TAB>UNIT<TAB>FOOD<TAB>RECIPES ("; "
// between recipes); own items in aisle "own", unread lines with their recipe.
std::string list_tsv(const ShoppingList& list, bool with_at_home = false);

}  // namespace savorin::plan
