// The shopping list: merging as a table (units, plurals, counts, to taste,
// unreadable lines, densities, scaling), food keys and aisles, and the
// user's own state from the plan file; the text and tab forms.

#include "store/plan/shopping_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace savorin::plan {
namespace {

using testing_support::TempDir;

// Recipes by name (all in category "Book"), planned one after the other.
struct Planned {
  const char* name;
  // A null pointer stands for a recipe that is planned but no longer in the book.
  const char* ingredients;
  // Without a number the amounts are taken as written.
  std::optional<double> servings = std::nullopt;
};

// Stands in for plan and book: the entries keep the order of `planned`, which is also the order of
// the recipe names in an item's brackets, and a map answers the lookup for ingredients. The lookup
// ignores the category, since all the recipes share one.
ShoppingList list_of(const std::vector<Planned>& planned, const PlanStore* state = nullptr,
                     const std::string& scope = "") {
  std::vector<PlanEntry> entries;
  std::map<std::string, std::string> book;
  for (const Planned& p : planned) {
    PlanEntry e;
    e.day = "2027-01-04";
    e.category = "Book";
    e.name = p.name;
    e.servings = p.servings;
    entries.push_back(e);
    // Left out of the map, a recipe with null ingredients makes the lookup return an empty
    // optional. A string could not be built from a null pointer anyway.
    if (p.ingredients) book[p.name] = p.ingredients;
  }
  return make_shopping_list(
      entries,
      [&](const std::string&, const std::string& name) -> std::optional<std::string> {
        auto it = book.find(name);
        if (it == book.end()) return std::nullopt;
        return it->second;
      },
      state, scope);
}

// "aisle: text" of each item.
std::vector<std::string> shown(const ShoppingList& list) {
  std::vector<std::string> out;
  for (const auto& item : list.items) out.push_back(item.aisle + ": " + item_text(item));
  return out;
}

TEST(ShoppingList, MergesLikeItems) {
  struct Case {
    const char* what;
    // The number after the ingredients is the planned servings. Rice is written for 4 and planned
    // for 8, so 2 cups become 4 and 1 teaspoon of salt becomes 2. Pilaf names no servings, so its
    // 1 cup stays as it is although 3 are planned, and the rice comes to 5 cups.
    std::vector<Planned> planned;
    // Units that cannot be converted into each other get a line each, even for the same food:
    // cloves and heads of garlic, or grams and cups of spinach.
    std::vector<std::string> items;
  };
  // Some sums behind the rows: 1 tbsp and 3 tsp are 1/16 cup each, and with 1/4 cup that makes
  // 0.375, shown as 0.38. 1 lb and 8 oz make 1.5 pounds. The flour row counts a cup of flour as
  // 125 g, so 250 g and 1 cup give 375 g.
  const std::vector<Case> cases = {
      {"same unit",
       {{"Pancakes", "2 cups flour"}, {"Bread", "1 cup Flour, sifted"}},
       {"pantry: 3 cups flour (Pancakes; Bread)"}},
      {"volume units convert",
       {{"Soup", "1 tbsp olive oil"}, {"Salad", "3 tsp olive oil\n1/4 cup olive oil"}},
       {"pantry: 0.38 cup olive oil (Soup; Salad)"}},
      {"metric stays metric",
       {{"Soup", "500 ml stock"}, {"Stew", "1 l stock"}},
       {"pantry: 1.5 l stock (Soup; Stew)"}},
      {"mass units convert",
       {{"Stew", "1 lb beef"}, {"Pie", "8 oz beef"}},
       {"meat and fish: 1.5 pounds beef (Stew; Pie)"}},
      {"plurals and case",
       {{"Cake", "2 eggs"},
        {"Omelette", "1 Egg"},
        {"Salsa", "3 tomatoes\n1 tomato"},
        {"Soup", "2 onions, chopped\n1 large onion"}},
       {"produce: 3 onions (Soup)", "produce: 4 tomatoes (Salsa)",
        "dairy: 3 eggs (Cake; Omelette)"}},
      {"counted units per unit",
       {{"Pasta", "2 cloves garlic, minced"}, {"Soup", "1 clove garlic\n1 head garlic"}},
       {"produce: 3 cloves garlic (Pasta; Soup)", "produce: 1 head garlic (Soup)"}},
      {"ranges buy the upper end", {{"Soup", "2-3 carrots"}}, {"produce: 3 carrots (Soup)"}},
      {"to taste once",
       {{"Soup", "salt to taste"}, {"Stew", "Salt, to taste"}},
       {"spices: salt, to taste (Soup; Stew)"}},
      {"no amount once",
       {{"Soup", "fresh parsley"}, {"Stew", "Fresh Parsley"}},
       {"produce: fresh parsley (Soup; Stew)"}},
      {"volume and mass by density",
       {{"Cake", "250 g flour"}, {"Bread", "1 cup flour"}},
       {"pantry: 375 g flour (Cake; Bread)"}},
      {"volume and mass apart without a density",
       {{"Soup", "100 g spinach"}, {"Salad", "2 cups spinach"}},
       {"produce: 100 g spinach (Soup)", "produce: 2 cups spinach (Salad)"}},
      {"scaled to the planned servings",
       {{"Rice", "Servings: 4\n2 cups rice\n1 tsp salt", 8}, {"Pilaf", "1 cup rice", 3}},
       {"pantry: 5 cups rice (Rice; Pilaf)", "spices: 2 teaspoons salt (Rice)"}},
  };
  for (const Case& c : cases) {
    const ShoppingList list = list_of(c.planned);
    std::vector<std::string> got = shown(list);
    std::vector<std::string> want = c.items;
    // Both sides are sorted because this test is about merging; the order of the aisles is checked
    // with the user's own state further down.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.what;
    EXPECT_TRUE(list.unread.empty()) << c.what;
  }
}

TEST(ShoppingList, KeepsWhatItCannotMerge) {
  // The blank line and the dashed heading are neither items nor unread lines. An amount of 1/0 has
  // no value, so its line is kept as text instead of being guessed at.
  const ShoppingList list = list_of({{"Soup", "2 cups stock\n\n-----TOPPING-----\n@#$%^&\n1/0 cup"},
                                     {"Lentil Soup", nullptr},
                                     {"Lentil Soup", nullptr},
                                     {"Stew", "1/0 cup"}});
  EXPECT_EQ(shown(list), std::vector<std::string>{"pantry: 2 cups stock (Soup)"});
  // Two lines from Soup and one from Stew. The same unreadable line in two recipes is kept once
  // for each, so the user can find both.
  ASSERT_EQ(list.unread.size(), 3u);
  EXPECT_EQ(list.unread[0].recipe, "Soup");
  EXPECT_EQ(list.unread[0].line, "@#$%^&");
  EXPECT_EQ(list.unread[1].line, "1/0 cup");
  EXPECT_EQ(list.unread[2].recipe, "Stew");
  // Lentil Soup is planned twice but reported once.
  EXPECT_EQ(list.missing, std::vector<std::string>{"Lentil Soup is no longer in Book"});
  const std::string text = list_text(list);
  EXPECT_NE(text.find("Lines not understood\nSoup:\n    @#$%^&\n    1/0 cup\nStew:\n    1/0 cup\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Lentil Soup is no longer in Book"), std::string::npos);
}

TEST(ShoppingList, FoodKeysAndAisles) {
  struct Case {
    const char* food;
    const char* key;
    const char* aisle;
  };
  // A key is the food in lower case, with runs of spaces reduced to one, a leading size such as
  // Large dropped and the last word made singular. Asparagus and rolled oats show that a final s
  // is not always removed.
  for (const Case& c : std::initializer_list<Case>{
           {"Eggs", "egg", "dairy"},
           {"tomatoes", "tomato", "produce"},
           {"Red  Onions", "red onion", "produce"},
           {"berries", "berry", "produce"},
           {"peaches", "peach", "produce"},
           {"asparagus", "asparagus", "produce"},
           {"rolled oats", "rolled oats", "pantry"},
           {"black pepper", "black pepper", "spices"},
           {"boneless chicken breasts", "boneless chicken breast", "meat and fish"},
           {"grated parmesan cheese", "grated parmesan cheese", "dairy"},
           {"frozen peas", "frozen pea", "frozen"},
           {"sourdough loaves", "sourdough loave", "other"},
           {"unicorn dust", "unicorn dust", "other"},
           {"Large Eggs", "egg", "dairy"},
       }) {
    EXPECT_EQ(food_key(c.food), c.key) << c.food;
    // The aisle is looked up by key and not by the text as typed. EXPECT_STREQ compares the
    // characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(default_aisle(food_key(c.food)), c.aisle) << c.food;
  }
}

TEST(ShoppingList, TheUsersAislesChecksOwnItemsAndFoodsAtHome) {
  TempDir dir;
  PlanStore state((dir / "Recipe.plan.db").string());
  // Overrides the built-in aisle, which for flour is the pantry.
  state.set_aisle("flour", "bakery");
  state.set_aisle("milk", "no such aisle");  // ignored
  state.set_at_home("salt", true);
  state.add_own_item("Candles");
  const std::vector<Planned> planned = {{"Pancakes", "2 cups flour\n1 cup milk\n1 pinch salt"},
                                        {"Soup", "salt to taste\n1 cup milk"}};
  const ShoppingList first = list_of(planned, &state, "this week");
  // Milk merges across the two recipes, while a pinch of salt and salt to taste stay apart, which
  // makes four with the flour.
  ASSERT_EQ(first.items.size(), 4u);
  // The first item is the milk, as dairy leads the list. The check is stored under the item's key,
  // so the scope has to be part of what tells two weeks apart.
  state.set_checked(first.items[0].key, true);
  // Next week's list has its own checks.
  for (const auto& item : list_of(planned, &state, "next week").items) {
    EXPECT_FALSE(item.checked) << item.key;
  }

  // A list is a snapshot: `first` was built before the check was stored, so it has to be built
  // again to show it.
  const ShoppingList list = list_of(planned, &state, "this week");
  EXPECT_EQ(shown(list), (std::vector<std::string>{
                             "dairy: 2 cups milk (Pancakes; Soup)",
                             "bakery: 2 cups flour (Pancakes)",
                             "spices: 1 pinch salt (Pancakes)",
                             "spices: salt, to taste (Soup)",
                         }));
  EXPECT_TRUE(list.items[0].checked);
  // Foods at home stay in the list and are only marked. The text leaves them out unless the second
  // argument asks for them, and the tab form leaves them out too.
  EXPECT_TRUE(list.items[2].at_home && list.items[3].at_home);
  EXPECT_EQ(list_text(list),
            "Dairy\n[x] 2 cups milk (Pancakes; Soup)\n\nBakery\n[ ] 2 cups flour (Pancakes)\n\n"
            "Own items\n[ ] Candles\n");
  EXPECT_NE(list_text(list, true).find("Spices\n[ ] 1 pinch salt (Pancakes)\n"), std::string::npos);
  // The columns are aisle, amount, unit, food and recipes. An own item has only the aisle "own"
  // and its text, but keeps the empty columns so that every row has five.
  EXPECT_EQ(list_tsv(list),
            "dairy\t2\tcup\tmilk\tPancakes; Soup\nbakery\t2\tcup\tflour\tPancakes\n"
            "own\t\t\tCandles\t\n");
}

TEST(ShoppingList, QuantityText) {
  // Two decimals at most, with no trailing zeros. An amount too small for that shows as 0.01 and
  // not as 0, so it does not read as nothing to buy.
  for (const auto& [q, text] : std::vector<std::pair<double, const char*>>{{3, "3"},
                                                                           {1.5, "1.5"},
                                                                           {1.0 / 3, "0.33"},
                                                                           {0.375, "0.38"},
                                                                           {0.001, "0.01"},
                                                                           {1234.5, "1234.5"}}) {
    EXPECT_EQ(quantity_text(q), text) << q;
  }
}

}  // namespace
}  // namespace savorin::plan
