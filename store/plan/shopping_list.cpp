/*
 * Turns planned meals into one merged shopping list and writes that list as readable text or
 * tab-separated rows. make_shopping_list fetches each entry's ingredient text, scales the lines to
 * the planned servings and sums them in groups keyed by food and kind of measure. Volumes and
 * masses are summed in ml and grams and turned back into a readable unit at the end. The folded
 * name from food_key ties the steps together: grouping, aisle lookup, moved aisles and at-home
 * marks all use it, so a change to the folding affects them all. The plan store is only read here,
 * and the writers work from the finished list alone.
 */
#include "store/plan/shopping_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "store/ingredients/ingredient_line.h"
#include "store/language_choice.h"
#include "store/plan/plan_follower.h"

namespace savorin::plan {

namespace ing = savorin::ingredients;

namespace {

// Words that end in "s" as they are bought.
bool keeps_its_s(std::string_view word) {
  static const std::set<std::string_view> kWords = {
      "asparagus", "couscous", "hummus",   "molasses", "swiss", "bass",   "watercress",
      "citrus",    "octopus",  "brussels", "oats",     "grits", "series", "species"};
  // The endings catch whole families, such as "glass" or "hibiscus"; the set is for words they
  // miss, such as "oats" and "molasses".
  return kWords.count(word) || word.size() < 3 || word.ends_with("ss") || word.ends_with("us") ||
         word.ends_with("is");
}

// Tries the longer endings first, since a bare "s" would match them all: "peaches" must lose "es"
// to give "peach", not "peache". Expects lower case.
std::string singular(std::string word) {
  if (keeps_its_s(word)) return word;
  // The length test leaves short words to the last rule: "berries" becomes "berry", but "pies"
  // becomes "pie" and not "py".
  if (word.size() > 4 && word.ends_with("ies")) return word.substr(0, word.size() - 3) + "y";
  if (word.size() > 4 && word.ends_with("oes")) return word.substr(0, word.size() - 2);
  for (const char* tail : {"ches", "shes", "xes", "zes"}) {
    if (word.ends_with(tail)) return word.substr(0, word.size() - 2);
  }
  if (word.ends_with("s")) word.pop_back();
  return word;
}

// Food keys (or their last words) and the aisle they are found in, one
// line of foods per aisle of kAisles.
const std::map<std::string_view, int>& aisle_table() {
  // The position of a string here is its aisle's index in kAisles, so both must keep the same
  // order. Foods are written as food_key folds them, in lower case with a singular last word, or a
  // lookup will not meet them. Each literal piece but an aisle's last must end in a comma and a
  // space, because the compiler joins the pieces.
  static const char* const kFoods[] = {
      // produce
      "onion, red onion, shallot, garlic, leek, carrot, potato, sweet potato, tomato, "
      "cherry tomato, lettuce, spinach, kale, cabbage, celery, cucumber, zucchini, "
      "courgette, eggplant, aubergine, bell pepper, red pepper, green pepper, chili, chile, "
      "jalapeno, mushroom, broccoli, cauliflower, pea, snow pea, green bean, corn, avocado, "
      "apple, pear, banana, lemon, lime, orange, grape, strawberry, blueberry, raspberry, "
      "berry, peach, plum, mango, pineapple, melon, herb, parsley, cilantro, "
      "coriander leaf, fresh basil, basil leaf, mint, dill, chive, scallion, spring onion, "
      "green onion, ginger, fresh ginger, beet, radish, turnip, parsnip, squash, pumpkin, "
      "asparagus, fennel, arugula, rocket",
      // dairy
      "milk, butter, cream, heavy cream, sour cream, whipping cream, cheese, cheddar, "
      "parmesan, mozzarella, feta, ricotta, cream cheese, yogurt, yoghurt, egg, egg yolk, "
      "egg white, buttermilk, creme fraiche, quark",
      // meat and fish
      "chicken, chicken breast, chicken thigh, beef, ground beef, steak, pork, bacon, ham, "
      "sausage, lamb, turkey, mince, veal, duck, fish, salmon, cod, tuna steak, trout, "
      "shrimp, prawn, mussel, clam, anchovy, chorizo, prosciutto",
      // bakery
      "bread, roll, bun, baguette, tortilla, pita, croissant, bagel, breadcrumb, crouton, "
      "loaf, sourdough",
      // pantry
      "flour, all-purpose flour, sugar, brown sugar, powdered sugar, rice, pasta, "
      "spaghetti, noodle, macaroni, oil, olive oil, vegetable oil, vinegar, stock, broth, "
      "chicken stock, vegetable stock, lentil, bean, black bean, kidney bean, chickpea, "
      "honey, maple syrup, syrup, baking powder, baking soda, yeast, oats, oat, "
      "rolled oats, cornstarch, cocoa, chocolate, chocolate chip, vanilla, vanilla extract, "
      "soy sauce, tomato paste, tomato sauce, ketchup, mustard, mayonnaise, peanut butter, "
      "jam, nut, walnut, almond, pecan, raisin, coconut milk, water, wine, white wine, "
      "red wine, tuna, cornmeal, quinoa, barley, couscous, breadcrumbs, cracker, "
      "sesame seed, tahini, salsa, molasses",
      // spices
      "salt, pepper, black pepper, white pepper, salt and pepper, cumin, paprika, "
      "smoked paprika, cinnamon, nutmeg, clove, ground clove, oregano, dried oregano, "
      "thyme, dried thyme, rosemary, bay leaf, basil, dried basil, chili powder, cayenne, "
      "cayenne pepper, curry powder, turmeric, ground ginger, allspice, cardamom, "
      "coriander, ground coriander, garam masala, sage, marjoram, red pepper flake, "
      "saffron, caraway seed, fennel seed, mustard seed, seasoning, italian seasoning, "
      "sea salt, kosher salt, peppercorn",
      // frozen
      "frozen pea, ice cream, frozen spinach, frozen corn, puff pastry, frozen berry, ice",
  };
  // Built once, on the first call. The keys are views into the string literals above, which last
  // as long as the program, so nothing is copied.
  static const std::map<std::string_view, int> kTable = [] {
    std::map<std::string_view, int> t;
    for (int aisle = 0; aisle < static_cast<int>(std::size(kFoods)); ++aisle) {
      std::string_view foods = kFoods[aisle];
      while (!foods.empty()) {
        const std::size_t cut = foods.find(',');
        // emplace keeps an existing entry, so a food listed under two aisles would stay in the
        // earlier one.
        t.emplace(foods.substr(0, cut), aisle);
        // Skips exactly a comma and one space. Another separator would leave stray blanks in a
        // key, and a comma at the very end would make substr throw.
        foods = cut == std::string_view::npos ? std::string_view() : foods.substr(cut + 2);
      }
    }
    return t;
  }();
  return kTable;
}

// What an amount of a line counts: volume and mass merge by kind, counted
// units only with the same unit, a bare number with bare numbers.
enum class Measure { kNone, kVolume, kMass, kCount, kEach };

// One line's amount in a form that can be added to others of the same measure. For volume and mass
// the base no longer depends on the unit, which is kept only to choose how the sum is shown.
struct Amount {
  Measure measure = Measure::kNone;
  double base = 0;  // ml, g, or the count
  ing::Unit unit = ing::Unit::none;
};

// Scales a line by `factor` and reduces it to its base. A line without a quantity gives kNone.
// With a factor of 1.5, "2-3 eggs" counts as 3 * 1.5 = 4.5.
Amount amount_of(const ing::IngredientLine& line, double factor) {
  Amount a;
  if (!line.quantity) return a;
  // Buying for "2-3" means buying for 3.
  double q = line.quantity_max ? *line.quantity_max : *line.quantity;
  q *= factor;
  a.unit = line.unit;
  switch (ing::unit_kind(line.unit)) {
    case ing::UnitKind::volume:
    case ing::UnitKind::mass: {
      a.measure =
          ing::unit_kind(line.unit) == ing::UnitKind::volume ? Measure::kVolume : Measure::kMass;
      a.base = q * ing::unit_base(line.unit);
      // A compound line states one amount in two units, so both parts are added: 1 kg 200 g at a
      // factor of 2 gives 2000 + 400 = 2400 g. A second part of another kind cannot be added to
      // this base and is left out.
      if (line.has(ing::kCompound) && line.alt_quantity &&
          ing::unit_kind(line.alt_unit) == ing::unit_kind(line.unit)) {
        a.base += *line.alt_quantity * factor * ing::unit_base(line.alt_unit);
      }
      break;
    }
    case ing::UnitKind::count:
      // "1 large onion" is bought as one more onion.
      if (line.unit == ing::Unit::small || line.unit == ing::Unit::medium ||
          line.unit == ing::Unit::large) {
        // Dropping the size along with the measure puts these lines under the same "each" key as
        // bare numbers; food_key likewise drops a size written in the name.
        a.measure = Measure::kEach;
        a.unit = ing::Unit::none;
      } else {
        a.measure = Measure::kCount;
      }
      a.base = q;
      break;
    case ing::UnitKind::none:
      a.measure = Measure::kEach;
      a.base = q;
      break;
  }
  return a;
}

// A row of the list while it is being summed. `base` is in ml, grams or pieces depending on
// `measure`, which the first line with an amount sets; it stays kNone for rows without a quantity.
struct Group {
  ShoppingItem item;
  Measure measure = Measure::kNone;
  double base = 0;
  std::set<ing::Unit> units;  // the units its lines were written in
  ing::Unit first_unit = ing::Unit::none;
};

// A recipe planned twice is named once, in the order first met. The lists are short enough for a
// linear search.
void add_recipe(ShoppingItem& item, const std::string& recipe) {
  if (std::find(item.recipes.begin(), item.recipes.end(), recipe) == item.recipes.end()) {
    item.recipes.push_back(recipe);
  }
}

// The unit a merged amount is shown in: the one unit its lines used, else a
// fitting one of the first line's system.
std::pair<double, ing::Unit> shown_amount(const Group& g) {
  if (g.measure == Measure::kCount || g.measure == Measure::kEach) return {g.base, g.first_unit};
  // The first line's unit is always in the set, so a size of one means all lines used that unit
  // and the sum can go back to it, whatever its size.
  if (g.units.size() == 1) {
    const ing::Unit u = *g.units.begin();
    return {g.base / ing::unit_base(u), u};
  }
  // With mixed units the size of the sum decides: 800 g and 0.5 kg make 1300 g, shown as 1.3 kg.
  const bool metric = ing::unit_is_metric(g.first_unit);
  ing::Unit u;
  if (g.measure == Measure::kVolume) {
    // Cups start at a quarter cup, which is 4 tablespoons. So 1 tablespoon and 3 teaspoons, about
    // 2 tablespoons together, stay in tablespoons.
    u = metric ? (g.base >= 1000 ? ing::Unit::liter : ing::Unit::milliliter)
               : (g.base >= ing::unit_base(ing::Unit::cup) / 4      ? ing::Unit::cup
                  : g.base >= ing::unit_base(ing::Unit::tablespoon) ? ing::Unit::tablespoon
                                                                    : ing::Unit::teaspoon);
  } else {
    u = metric ? (g.base >= 1000 ? ing::Unit::kilogram : ing::Unit::gram)
               : (g.base >= ing::unit_base(ing::Unit::pound) ? ing::Unit::pound : ing::Unit::ounce);
  }
  return {g.base / ing::unit_base(u), u};
}

// The part of a group's key after the "|". It ends up in ShoppingItem::key, by which the plan
// store remembers ticks, so changing these words would lose the ticks already stored.
std::string measure_name(Measure m, ing::Unit unit) {
  switch (m) {
    case Measure::kVolume:
    case Measure::kMass:
      return "amount";  // volume and mass may merge: one key for both
    case Measure::kCount:
      return std::string("count:") + std::string(ing::unit_name(unit));
    case Measure::kEach:
      return "each";
    case Measure::kNone:
      break;
  }
  return "";
}

// A food's name has a letter in it (any non-ASCII byte counts as one).
bool names_a_food(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the first test without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
  });
}

}  // namespace

// Gives the aisle's place in shop order, or -1 for a name that is not in kAisles.
// make_shopping_list uses that to reject stored aisles it does not know.
int aisle_index(std::string_view aisle) {
  for (int i = 0; i < kAisleCount; ++i) {
    if (aisle == kAisles[i]) return i;
  }
  return -1;
}

// Folds a food's name so that different spellings meet in one group: "Large  Red Onions" becomes
// "large red onions", then "red onions", then "red onion". Only ASCII letters are lowered; other
// bytes pass through unchanged.
std::string food_key(std::string_view food) {
  std::string out;
  bool blank = false;
  for (char c : food) {
    if (c == ' ' || c == '\t' || c == '.' || c == ',') {
      // The space is only noted here and written before the next character, so runs shrink to one
      // and none is left at either end.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // A size is not another food: "large onion" is bought as an onion.
  for (const char* size : {"small ", "medium ", "large ", "big ", "extra large "}) {
    if (out.starts_with(size) && out.size() > std::strlen(size)) out.erase(0, std::strlen(size));
  }
  // Only the last word is made singular. Without a space the whole name is that word, as `from` is
  // then 0.
  const std::size_t last = out.rfind(' ');
  const std::size_t from = last == std::string::npos ? 0 : last + 1;
  return out.substr(0, from) + singular(out.substr(from));
}

// Expects a key already folded by food_key. Returns one of the kAisles strings and never null.
const char* default_aisle(std::string_view key) {
  // Must come before the table, where "frozen mango" would be found by its last word and land in
  // produce.
  if (key.starts_with("frozen ")) return kAisles[6];
  // The whole name, then its last two words, then its last word.
  std::vector<std::string_view> tries = {key};
  const std::size_t last = key.rfind(' ');
  if (last != std::string_view::npos) {
    // With a space at position 0, last - 1 would wrap round and the search would find that same
    // space again.
    const std::size_t before = last == 0 ? std::string_view::npos : key.rfind(' ', last - 1);
    if (before != std::string_view::npos) tries.push_back(key.substr(before + 1));
    tries.push_back(key.substr(last + 1));
  }
  const auto& table = aisle_table();
  // The longest match wins: "yellow bell pepper" is not in the table, but "bell pepper" is, under
  // produce. The last word alone, "pepper", would have put it with the spices.
  for (std::string_view t : tries) {
    if (auto it = table.find(t); it != table.end()) return kAisles[it->second];
  }
  return kAisles[7];
}

// Works in two passes: the first sums the lines of all entries into groups, the second turns each
// group into an item with its unit, aisle and stored marks. `state` may be null; then the default
// aisles apply and no marks or own items are filled in.
ShoppingList make_shopping_list(const std::vector<PlanEntry>& entries,
                                const RecipeIngredients& ingredients, const PlanStore* state,
                                const std::string& scope) {
  ShoppingList list;
  std::map<std::string, Group> groups;  // by key
  std::vector<std::string> order;       // keys in the order first met
  std::set<std::string> missing_seen;

  // Finds or starts the group for a key. The first line met gives the food's shown name. The scope
  // goes only into the item's stored key, so ticks of lists with different scopes stay apart while
  // grouping is unaffected.
  auto group_for = [&](const std::string& key, const ing::IngredientLine& line) -> Group& {
    auto [it, fresh] = groups.try_emplace(key);
    if (fresh) {
      it->second.item.key = scope.empty() ? key : scope + " " + key;
      it->second.item.food = std::string(line.name);
      order.push_back(key);
    }
    return it->second;
  };

  for (const PlanEntry& entry : entries) {
    const std::optional<std::string> text = ingredients(entry.category, entry.name);
    if (!text) {
      const std::string missing = missing_text(entry);
      if (missing_seen.insert(missing).second) {
        list.missing.push_back(missing);
        list.missing_recipes.push_back({entry.category, entry.name});
      }
      continue;
    }
    double factor = 1;
    // The factor stays 1 unless both the entry and the recipe give servings: 6 planned for a
    // recipe written for 4 gives 1.5.
    if (entry.servings) {
      if (const auto own = ing::recipe_servings(*text)) factor = *entry.servings / *own;
    }
    bool first = true;
    ing::for_each_line(*text, [&](std::string_view raw) {
      const ing::IngredientLine line = ing::read_line(raw);
      // Only the first line that is not blank may be the recipe's servings line. A heading uses up
      // that chance too, because the flag is cleared before the headings are skipped.
      const bool was_first = first;
      if (!line.has(ing::kBlank)) first = false;
      if (line.has(ing::kBlank) || line.has(ing::kHeading)) return;
      if (line.has(ing::kServings) && was_first) return;
      if (line.has(ing::kUnreadable) || !names_a_food(line.name)) {
        // Kept word for word and shown with the list, so the user can still buy what could not be
        // read. The return ends this line only, not the recipe.
        list.unread.push_back({entry.category, entry.name, std::string(line.text)});
        return;
      }
      const std::string food = food_key(line.name);
      // These lines carry nothing to add up, so they get keys of their own and the group's measure
      // stays kNone. "salt to taste" thus stays a separate row beside 5 g of salt.
      if (line.has(ing::kToTaste) || !line.quantity) {
        Group& g = group_for(food + "|" + (line.has(ing::kToTaste) ? "taste" : ""), line);
        g.item.to_taste = line.has(ing::kToTaste);
        add_recipe(g.item, entry.name);
        return;
      }
      const Amount a = amount_of(line, factor);
      Group& g = group_for(food + "|" + measure_name(a.measure, a.unit), line);
      // The first line in the group decides whether it is summed as volume or mass; later lines
      // are converted to that.
      if (g.measure == Measure::kNone) {
        g.measure = a.measure;
        g.first_unit = a.unit;
      }
      // Only volume and mass share a key, so a mismatch here is always one of them meeting the
      // other.
      if (g.measure == a.measure) {
        g.base += a.base;
      } else {
        // Volume meets mass: by the food's density, else kept apart.
        const auto density = ing::density_g_per_ml(line.name);
        // Without a density the two kinds become two rows, the later kind under its own key. The
        // early return keeps this amount, unit and recipe out of the first row.
        if (!density) {
          Group& apart =
              group_for(food + "|" + (a.measure == Measure::kVolume ? "volume" : "mass"), line);
          add_recipe(apart.item, entry.name);
          if (apart.measure == Measure::kNone) {
            apart.measure = a.measure;
            apart.first_unit = a.unit;
          }
          apart.base += a.base;
          apart.units.insert(a.unit);
          return;
        }
        // Density is in g per ml, so ml times density gives grams and grams over density gives ml.
        // At 0.5, 200 ml add 100 g to a mass group, and 100 g add 200 ml to a volume group.
        g.base += g.measure == Measure::kMass ? a.base * *density : a.base / *density;
      }
      add_recipe(g.item, entry.name);
      g.units.insert(a.unit);
      // More than one of a thing reads best in the plural a recipe wrote.
      if (a.measure == Measure::kEach && !g.item.food.ends_with('s') && line.name.ends_with('s')) {
        g.item.food = std::string(line.name);
      }
    });
  }

  for (const std::string& key : order) {
    Group& g = groups.at(key);
    ShoppingItem& item = g.item;
    item.food_key = food_key(item.food);
    if (g.measure != Measure::kNone) {
      const auto [q, u] = shown_amount(g);
      item.quantity = q;
      item.unit = u;
    }
    std::optional<std::string> moved;
    if (state) moved = state->aisle_of(item.food_key);
    // A stored aisle counts only while it is one of kAisles. list_text prints aisle by aisle, so
    // an item with an unknown one would not appear there.
    item.aisle = moved && aisle_index(*moved) >= 0 ? *moved : default_aisle(item.food_key);
    if (state) {
      // Ticks belong to one row, food and unit together, while at home belongs to the food and so
      // marks all its rows.
      item.checked = state->checked(item.key);
      item.at_home = state->at_home(item.food_key);
    }
    list.items.push_back(std::move(item));
  }
  // A stable sort, so rows of the same food, such as an amount and a count, stay in the order the
  // recipes named them.
  std::stable_sort(list.items.begin(), list.items.end(),
                   [](const ShoppingItem& a, const ShoppingItem& b) {
                     const int x = aisle_index(a.aisle), y = aisle_index(b.aisle);
                     if (x != y) return x < y;
                     return a.food_key < b.food_key;
                   });
  if (state) list.own = state->own_items();
  return list;
}

// Writes at most two decimals and no trailing zeros: 1.5 goes from "1.50" to "1.5", and 100 from
// "100.00" to "100". The point stops the stripping before it reaches the zeros of 100. An amount
// that rounds to nothing reads "0.01" rather than "0".
std::string quantity_text(double q) {
  char out[32];
  const double rounded = std::round(q * 100) / 100;
  std::snprintf(out, sizeof out, "%.2f", rounded);
  std::string s = out;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "0" ? "0.01" : s;
}

namespace {

// Metric units by their symbols, the others by name.
std::string unit_label(ing::Unit unit) {
  switch (unit) {
    case ing::Unit::milligram:
      return "mg";
    case ing::Unit::gram:
      return "g";
    case ing::Unit::kilogram:
      return "kg";
    case ing::Unit::milliliter:
      return "ml";
    case ing::Unit::centiliter:
      return "cl";
    case ing::Unit::deciliter:
      return "dl";
    case ing::Unit::liter:
      return "l";
    default:
      return std::string(ing::unit_name(unit));
  }
}

}  // namespace

std::string unit_word(ing::Unit unit, double q) {
  std::string name = unit_label(unit);
  // An empty label must leave here, or the plural rule would turn it into a lone "s".
  if (name.empty()) return name;
  // Metric symbols take no plural, and amounts up to and including 1 keep the singular, so half a
  // cup reads "0.5 cup".
  if (q > 1 && unit != ing::Unit::each && !unit_is_metric(unit)) {
    if (name.ends_with("ch") || name.ends_with("sh") || name.ends_with("x")) {
      name += "es";
    } else if (!name.ends_with("s")) {
      name += "s";
    }
  }
  return name;
}

// Starts from the English defaults of ListWords and uses them as the texts to translate. The
// lambdas hold their own copy of `translate`, so the result may outlive the argument.
ListWords translated_words(const std::function<std::string(const std::string&)>& translate,
                           char decimal_point) {
  ListWords words;
  words.aisle = [translate](const char* aisle) { return translate(aisle_heading(aisle)); };
  words.unit = [translate](ing::Unit unit, double quantity) {
    const std::string english = unit_word(unit, quantity);
    // The finished English word is translated, plural included, so a translation needs both "cup"
    // and "cups". Metric symbols stay as they are.
    return unit_is_metric(unit) || english.empty() ? english : translate(english);
  };
  words.own_items = translate(words.own_items);
  words.not_understood = translate(words.not_understood);
  words.to_taste = translate(words.to_taste);
  words.missing = translate(words.missing);
  words.decimal_point = decimal_point;
  return words;
}

std::string aisle_heading(const char* aisle) {
  std::string heading = aisle;
  // Plain ASCII arithmetic: the name must begin with a lower-case letter a to z.
  if (!heading.empty()) heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading;
}

namespace {

std::string recipes_text(const ShoppingItem& item) {
  std::string out;
  for (const auto& r : item.recipes) out += (out.empty() ? "" : "; ") + r;
  return out;
}

}  // namespace

// Builds a row such as "1.5 cups flour (Pancakes; Waffles)". Missing parts take their space with
// them, and a unit function left unset in `words` falls back to English.
std::string item_text(const ShoppingItem& item, bool with_recipes, const ListWords& words) {
  std::string out;
  if (item.quantity) {
    std::string amount = quantity_text(*item.quantity);
    if (const auto point = amount.find('.'); point != std::string::npos) {
      amount[point] = words.decimal_point;
    }
    out = amount + " ";
    const std::string unit =
        words.unit ? words.unit(item.unit, *item.quantity) : unit_word(item.unit, *item.quantity);
    if (!unit.empty()) out += unit + " ";
  }
  out += item.to_taste ? language::fill(words.to_taste, {item.food}) : item.food;
  if (with_recipes && !item.recipes.empty()) out += " (" + recipes_text(item) + ")";
  return out;
}

std::string list_text(const ShoppingList& list, bool with_at_home, const ListWords& words) {
  std::string out;
  // Goes through the aisles in shop order and picks out each one's items, which keep their order
  // within it. An aisle with nothing to show gets no heading.
  for (int a = 0; a < kAisleCount; ++a) {
    std::string section;
    for (const auto& item : list.items) {
      if (item.aisle != kAisles[a] || (item.at_home && !with_at_home)) continue;
      section += std::string(item.checked ? "[x] " : "[ ] ") + item_text(item, true, words) + "\n";
    }
    if (section.empty()) continue;
    const std::string heading = words.aisle ? words.aisle(kAisles[a]) : aisle_heading(kAisles[a]);
    out += (out.empty() ? "" : "\n") + heading + "\n" + section;
  }
  if (!list.own.empty()) {
    out += std::string(out.empty() ? "" : "\n") + words.own_items + "\n";
    for (const auto& own : list.own)
      out += std::string(own.checked ? "[x] " : "[ ] ") + own.text + "\n";
  }
  if (!list.unread.empty()) {
    out += std::string(out.empty() ? "" : "\n") + words.not_understood + "\n";
    std::string recipe;
    for (const auto& u : list.unread) {
      // The recipe's name is written only when it changes, which relies on unread lines of one
      // recipe standing together, as make_shopping_list adds them.
      if (u.recipe != recipe) out += u.recipe + ":\n";
      recipe = u.recipe;
      out += "    " + u.line + "\n";
    }
  }
  for (const auto& m : list.missing_recipes) {
    out += std::string(out.empty() ? "" : "\n") +
           language::fill(words.missing, {m.name, m.category}) + "\n";
  }
  return out;
}

// Rows have five columns: aisle, quantity, unit, food, recipes. Numbers use a point and units
// their singular English label, whatever the user's language, so that other programs can read
// them.
std::string list_tsv(const ShoppingList& list, bool with_at_home) {
  std::string out;
  for (const auto& item : list.items) {
    if (item.at_home && !with_at_home) continue;
    out += item.aisle + '\t' + (item.quantity ? quantity_text(*item.quantity) : "") + '\t' +
           (item.quantity ? unit_label(item.unit) : "") + '\t' + item.food +
           (item.to_taste ? ", to taste" : "") + '\t' + recipes_text(item) + '\n';
  }
  // Own and unread lines put a marker in the aisle column and leave quantity and unit empty, so
  // their text falls in the food column.
  for (const auto& own : list.own) out += "own\t\t\t" + own.text + "\t\n";
  for (const auto& u : list.unread) out += "unread\t\t\t" + u.line + '\t' + u.recipe + '\n';
  return out;
}

}  // namespace savorin::plan
