// Writes a large, realistic recipe collection through the engine:
//   savorin-bench-generate OUT.mdb COUNT [PASSWORD] [SEED]
// COUNT recipes spread over 40 categories; names of 10 to 60 characters, an
// author, about 400 characters of ingredients and 1,500 of instructions; one
// recipe in a hundred above 8 KB; some accented text. Values are stored as
// the store writes them (trimmed text and one space).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_env.h"
#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"

namespace {

// A name, and a plain form for an engine that refuses some of its letters.
const std::vector<std::pair<std::string, std::string>> kCategories = {
    {"Appetizers", ""},     {"Soups", ""},
    {"Salads", ""},         {"Breads", ""},
    {"Cakes", ""},          {"Pies", ""},
    {"Cookies", ""},        {"Desserts", ""},
    {"Beverages", ""},      {"Breakfast", ""},
    {"Poultry", ""},        {"Beef", ""},
    {"Pork", ""},           {"Lamb", ""},
    {"Seafood", ""},        {"Vegetarian", ""},
    {"Pasta", ""},          {"Rice", ""},
    {"Sauces", ""},         {"Preserves", ""},
    {"Casseroles", ""},     {"Grilling", ""},
    {"Slow Cooker", ""},    {"Holiday", ""},
    {"Crêpes", "Crepes"},   {"Pâtés", "Pates"},
    {"Gâteaux", "Gateaux"}, {"Smörgåsbord", "Smorgasbord"},
    {"Tapas", ""},          {"Curries", ""},
    {"Stir Fry", ""},       {"Dumplings", ""},
    {"Pickles", ""},        {"Sandwiches", ""},
    {"Snacks", ""},         {"Candy", ""},
    {"Frozen", "Frosted"},  {"Kids", ""},
    {"Low Fat", ""},        {"Gluten Free", ""},
};

const std::vector<std::string> kNameWords = {
    "Grandma's",  "Spicy",  "Tomato",  "Basil",    "Soup",      "with",   "Roasted", "Garlic",
    "Chicken",    "Crème",  "Brûlée",  "Lemon",    "Tart",      "Smoked", "Salmon",  "Herb",
    "Butter",     "Apple",  "Crumble", "Jalapeño", "Cornbread", "Quick",  "Easy",    "Country",
    "Stew",       "Crispy", "Fried",   "Honey",    "Glazed",    "Ham",    "Pâté",    "Maison",
    "Curry",      "Mild",   "Coconut", "Rice",     "Pilaf",     "Sweet",  "Potato",  "Gratin",
    "Dauphinois", "Müsli",  "Bars",    "Old",      "Fashioned", "Pie",    "Açaí",    "Bowl",
};

const std::vector<std::string> kAuthors = {
    "Mary Smith",       "John Baker", "Zoë Müller",        "José Peña",
    "François Lefèvre", "Ann Lee",    "Søren Kierkegaard", "Ingrid Ødegård",
    "Chloé Dubois",     "Li Wei",     "Aunt Bea",          "The Test Kitchen",
};

const std::vector<std::string> kIngredients = {
    "2 cups all-purpose flour",
    "1 tsp baking soda",
    "1/2 tsp salt",
    "3 large eggs",
    "1 cup whole milk",
    "200 g crème fraîche",
    "2 tbsp olive oil",
    "1 onion, diced",
    "3 cloves garlic, minced",
    "1 jalapeño, seeded",
    "500 g tomatoes",
    "1 bunch fresh basil",
    "1/4 cup honey",
    "2 tbsp unsalted butter",
    "1 lb chicken thighs",
    "1 cup basmati rice",
    "400 ml coconut milk",
    "1 tsp ground cumin",
    "Zest of 1 lemon",
    "Pinch of nutmeg",
    "100 g Gruyère, grated",
};

const std::vector<std::string> kSteps = {
    "Preheat the oven to 180 °C and grease a large baking dish.",
    "In a bowl, whisk together the flour, baking soda and salt until well combined.",
    "Heat the oil in a heavy pan over medium heat and cook the onion until soft and golden, "
    "about eight minutes.",
    "Add the garlic and cook for one minute more, stirring so that it does not burn.",
    "Stir in the tomatoes and simmer gently, uncovered, until the sauce has thickened.",
    "Season to taste with salt, pepper and a squeeze of lemon; serve à la minute.",
    "Fold in the crème fraîche and the herbs, then spoon the mixture into the dish.",
    "Bake for 35 to 40 minutes, until the top is deeply browned and the centre is set.",
    "Let it rest for ten minutes before slicing; it keeps for three days in the fridge.",
    "Meanwhile, rinse the rice under cold water until the water runs clear, then drain.",
};

class Text {
 public:
  explicit Text(unsigned seed) : rng_(seed) {}

  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string name() {
    const int target = between(10, 60);
    std::string s;
    while (chars(s) < static_cast<std::size_t>(target)) {
      if (!s.empty()) s += ' ';
      s += kNameWords[pick(kNameWords.size())];
    }
    while (chars(s) > static_cast<std::size_t>(target)) pop_char(s);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (chars(s) < 10) s += " Deluxe";
    return s;
  }
  std::string author() { return kAuthors[pick(kAuthors.size())]; }
  std::string ingredients() { return lines(kIngredients, between(360, 440), "\r\n"); }
  std::string instructions(bool long_one) {
    return lines(kSteps, long_one ? between(8600, 9800) : between(1350, 1650), " ");
  }

 private:
  static std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
  static void pop_char(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
  }
  std::string lines(const std::vector<std::string>& from, int target, const char* sep) {
    std::string s;
    while (chars(s) < static_cast<std::size_t>(target)) {
      if (!s.empty()) s += sep;
      s += from[pick(from.size())];
    }
    return s;
  }

  std::mt19937 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.mdb COUNT [PASSWORD] [SEED]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  const std::string password = argc > 3 ? argv[3] : "";
  const unsigned seed =
      argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 29000;

  try {
    // The generator needs no durability per record, only a whole file at the end.
    savorin_bench::NoSyncEnv env;
    jet::CreateDatabase(out, password, &env);
    auto db = jet::OpenDatabase(out, false, false, ";Pwd=" + password, &env);
    Text text(seed);
    const long n_cat = static_cast<long>(kCategories.size());
    for (long c = 0; c < n_cat; ++c) {
      std::string cat = kCategories[c].first;
      auto create = [&](const std::string& name) {
        db->TableDefs().Append(savorin::category_table_def(*db, name));
      };
      std::vector<std::string> names = {cat};
      if (!kCategories[c].second.empty()) names.push_back(kCategories[c].second);
      names.push_back("Category " + std::to_string(c + 1));
      for (std::size_t k = 0; k < names.size(); ++k) {
        try {
          create(names[k]);
          cat = names[k];
          break;
        } catch (const jet::Error& e) {
          if (e.code() != jet::ErrorCode::kInvalidName || k + 1 == names.size()) throw;
          std::fprintf(stderr, "savorin-bench-generate: \"%s\": %s\n", names[k].c_str(), e.what());
        }
      }

      const long first = count * c / n_cat;
      const long last = count * (c + 1) / n_cat;
      auto rs = db->OpenRecordset(cat);
      for (long i = first; i < last; ++i) {
        rs->AddNew();
        rs->Fields(0).SetValue(savorin::stored_form(text.name()));
        rs->Fields(1).SetValue(savorin::stored_form(text.author()));
        rs->Fields(2).SetValue(savorin::stored_form(text.ingredients()));
        rs->Fields(3).SetValue(savorin::stored_form(text.instructions(i % 100 == 99)));
        rs->Update();
      }
      rs->Close();
    }
    db->Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-generate: %s\n", e.what());
    return 1;
  }
  return 0;
}
