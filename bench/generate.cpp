// Writes a large, realistic recipe collection through the engine:
//   savorin-bench-generate OUT.mdb COUNT [PASSWORD] [SEED] [--long] [--mealmaster FILE]
// COUNT recipes spread over 40 categories; names of 10 to 60 characters, an
// author, about 400 characters of ingredients and 1,500 of instructions; one
// recipe in a hundred above 8 KB; some accented text. --long makes a
// collection of long recipes instead: instructions of 2,000 to 6,000
// characters, ingredients up to 1,200, and one recipe in a hundred with
// instructions past 64 KB. Values are stored as the store writes them
// (trimmed text and one space). --mealmaster also writes the same recipes as
// a MealMaster file (UTF-8), for recipe programs that import that format.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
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

// Accented words such as "Crème" take more bytes than characters, so code that measures these
// texts has to count characters, as Text::chars does.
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

// Entries hold no line break: ingredients() joins them with "\r\n", and MealMasterFile::split cuts
// at the same pair.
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

// One random engine feeds each draw, so the texts depend on the seed and on the order of calls. An
// added, removed or reordered draw changes the texts that come after it.
class Text {
 public:
  explicit Text(unsigned seed) : rng_(seed) {}

  // Returns an index from 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest
  // size_t.
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Adds words until the target is reached, then cuts back to it. With a target of 14, "Spicy
  // Tomato" (12) is too short, "Spicy Tomato Basil" (18) too long, and the result is "Spicy Tomato
  // B".
  std::string name() {
    const int target = between(10, 60);
    std::string s;
    while (chars(s) < static_cast<std::size_t>(target)) {
      if (!s.empty()) s += ' ';
      s += kNameWords[pick(kNameWords.size())];
    }
    while (chars(s) > static_cast<std::size_t>(target)) pop_char(s);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Only a cut that ends on a space gets here: with a target of 10, "Spicy Ham Basil" is cut to
    // "Spicy Ham " and trimmed to 9 characters, then becomes "Spicy Ham Deluxe".
    if (chars(s) < 10) s += " Deluxe";
    return s;
  }
  std::string author() { return kAuthors[pick(kAuthors.size())]; }
  // The target is a lower bound: lines() keeps its last entry whole, so the text can run a little
  // past the drawn number.
  std::string ingredients(bool long_collection) {
    return lines(kIngredients, long_collection ? between(400, 1200) : between(360, 440), "\r\n");
  }
  // One in a hundred (`rare`) is much longer than the others.
  std::string instructions(bool long_collection, bool rare) {
    if (!long_collection) {
      // At least 8,600 characters puts the rare text above 8,192 bytes even if none of them is
      // accented.
      return lines(kSteps, rare ? between(8600, 9800) : between(1350, 1650), " ");
    }
    // At least 66,000 characters is past 65,536 bytes, whatever the share of accented letters.
    return paragraphs(rare ? between(66000, 80000) : between(2000, 6000));
  }

 private:
  // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10: "é", stored as
  // C3 A9, counts once.
  static std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
  // Drops the continuation bytes and then the lead byte, so a cut never leaves half a letter and
  // the name stays valid UTF-8.
  static void pop_char(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
  }
  // Paragraphs of a few steps each, separated by blank lines.
  std::string paragraphs(int target) {
    std::string s;
    // The count includes the "\r\n\r\n" separators. The last paragraph is kept whole, so the text
    // may end several hundred characters over the target.
    while (chars(s) < static_cast<std::size_t>(target)) {
      if (!s.empty()) s += "\r\n\r\n";
      s += lines(kSteps, between(200, 600), " ");
    }
    return s;
  }
  // `from` must not be empty, because pick() needs at least one choice, and target must not be
  // negative, because the cast would make it a huge count.
  std::string lines(const std::vector<std::string>& from, int target, const char* sep) {
    std::string s;
    while (chars(s) < static_cast<std::size_t>(target)) {
      if (!s.empty()) s += sep;
      s += from[pick(from.size())];
    }
    return s;
  }

  // The standard fixes this engine's output for a seed but not how the distributions use it, so
  // another standard library may produce other texts from the same seed.
  std::mt19937 rng_;
};

// The same recipes as a MealMaster file: a header, title, category and
// yield, the ingredients as text lines, the instructions as wrapped
// paragraphs.
class MealMasterFile {
 public:
  explicit MealMasterFile(const std::string& path) : out_(path, std::ios::binary) {
    if (!out_) throw std::runtime_error("cannot write " + path);
  }
  // Writes one complete recipe from its header to the closing MMMMM line, so calls simply follow
  // one another in the file.
  void add(const std::string& category, const std::string& name, const std::string& ingredients,
           const std::string& instructions) {
    out_ << "MMMMM----- Recipe via Meal-Master (tm) v8.05\n \n"
         << "      Title: " << name << "\n"
         << " Categories: " << category << "\n"
         << "      Yield: 1 servings\n \n";
    for (const std::string& line : split(ingredients)) {
      // Eleven spaces leave the quantity and unit columns blank, so "2 cups all-purpose flour"
      // goes in whole as the ingredient's text.
      if (!line.empty()) out_ << "           " << line << "\n";
    }
    out_ << " \n";
    for (const std::string& paragraph : split(instructions)) {
      // A blank line between paragraphs comes out of split() as an empty string. It is dropped
      // here, as the loop writes its own separator after each paragraph.
      if (paragraph.empty()) continue;
      wrap(paragraph);
      out_ << " \n";
    }
    out_ << "MMMMM\n \n";
    // The stream keeps its error state, so one test per recipe notices an insertion that failed
    // above. The exception ends the run through main's handler.
    if (!out_) throw std::runtime_error("the MealMaster file could not be written");
  }

 private:
  // Cuts at "\r\n" only and returns at least one element: "A\r\n\r\nB" gives "A", "" and "B", and
  // an empty text gives one empty string.
  static std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
      out.push_back(text.substr(from, at - from));
    }
    out.push_back(text.substr(from));
    return out;
  }
  // Fills lines greedily up to 76 bytes, 78 with the indent. Lengths are bytes, so a line with
  // accents holds fewer characters, and a longer word stands unbroken on a line of its own.
  void wrap(const std::string& paragraph) {
    std::string line;
    std::size_t from = 0;
    while (from < paragraph.size()) {
      std::size_t end = paragraph.find(' ', from);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(from, end - from);
      // The 1 is the joining space: after 70 bytes a word of 5 still fits (76), while a word of 6
      // (77) starts the next line.
      if (!line.empty() && line.size() + 1 + word.size() > 76) {
        out_ << "  " << line << "\n";
        line.clear();
      }
      // Two spaces in a row yield an empty word, which is skipped, so runs of spaces shrink to
      // one.
      if (!word.empty()) line += (line.empty() ? "" : " ") + word;
      from = end + 1;
    }
    if (!line.empty()) out_ << "  " << line << "\n";
  }

  std::ofstream out_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pos;
  bool long_collection = false;
  std::string mealmaster;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--long") == 0) {
      long_collection = true;
    } else if (std::strcmp(argv[i], "--mealmaster") == 0 && i + 1 < argc) {
      mealmaster = argv[++i];
    } else {
      pos.push_back(argv[i]);
    }
  }
  if (pos.size() < 2) {
    std::fprintf(stderr, "usage: %s OUT.mdb COUNT [PASSWORD] [SEED] [--long] [--mealmaster FILE]\n",
                 argv[0]);
    return 2;
  }
  const std::string out = pos[0];
  const long count = std::strtol(pos[1].c_str(), nullptr, 10);
  // Arguments are positional once the options are taken out, so a SEED can be given only after a
  // PASSWORD.
  const std::string password = pos.size() > 2 ? pos[2] : "";
  const unsigned seed =
      pos.size() > 3 ? static_cast<unsigned>(std::strtoul(pos[3].c_str(), nullptr, 10)) : 29000;
  // Rows are committed in batches: the generator needs no durability per
  // record, only a whole file at the end.
  constexpr long kBatch = 500;

  try {
    // Declared before db, which is opened with its address, so that it is destroyed after db.
    savorin_bench::NoSyncEnv env;
    jet::CreateDatabase(out, password, &env);
    auto db = jet::OpenDatabase(out, false, false, ";Pwd=" + password, &env);
    std::unique_ptr<MealMasterFile> mm;
    if (!mealmaster.empty()) mm = std::make_unique<MealMasterFile>(mealmaster);
    Text text(seed);
    const long n_cat = static_cast<long>(kCategories.size());
    for (long c = 0; c < n_cat; ++c) {
      std::string cat = kCategories[c].first;
      auto create = [&](const std::string& name) {
        db->TableDefs().Append(savorin::category_table_def(*db, name));
      };
      // Names to try in order. For the 25th entry they are "Crêpes", "Crepes" and "Category 25";
      // an entry without a plain form goes straight from its name to the number.
      std::vector<std::string> names = {cat};
      if (!kCategories[c].second.empty()) names.push_back(kCategories[c].second);
      names.push_back("Category " + std::to_string(c + 1));
      for (std::size_t k = 0; k < names.size(); ++k) {
        try {
          create(names[k]);
          // From here on cat is the name the engine accepted, so the recordset and the MealMaster
          // file both use the table's real name.
          cat = names[k];
          break;
        } catch (const jet::Error& e) {
          // Only a refused name with another candidate left is tried again; other errors, or a
          // refusal of the last name, end the run.
          if (e.code() != jet::ErrorCode::kInvalidName || k + 1 == names.size()) throw;
          std::fprintf(stderr, "savorin-bench-generate: \"%s\": %s\n", names[k].c_str(), e.what());
        }
      }

      // Each category starts where the one before ended, so the shares add up to exactly COUNT.
      // For 100 recipes the first takes 0 to 1 and the second 2 to 4; for a COUNT of 0 the tables
      // stay empty.
      const long first = count * c / n_cat;
      const long last = count * (c + 1) / n_cat;
      auto rs = db->OpenRecordset(cat);
      for (long i = first; i < last; ++i) {
        // Batches restart with each category, so a transaction never spans two recordsets. A
        // category of 1,200 recipes commits after 500, 1,000 and 1,200.
        if ((i - first) % kBatch == 0) db->BeginTrans();
        // Separate statements fix the order of the draws; as arguments of one call they could be
        // evaluated in any order, and a seed would no longer settle the texts.
        const std::string name = text.name();
        const std::string author = text.author();
        const std::string ingredients = text.ingredients(long_collection);
        // i runs through the whole collection, not the category: recipes 100, 200 and so on are
        // the rare ones, and a COUNT below 100 has none.
        const std::string instructions = text.instructions(long_collection, i % 100 == 99);
        rs->AddNew();
        // Fields are addressed by position (name, author, ingredients, instructions), which has to
        // match the column order from category_table_def.
        rs->Fields(0).SetValue(savorin::stored_form(name));
        rs->Fields(1).SetValue(savorin::stored_form(author));
        rs->Fields(2).SetValue(savorin::stored_form(ingredients));
        rs->Fields(3).SetValue(savorin::stored_form(instructions));
        rs->Update();
        // The second condition commits a last batch that is not full. Both conditions can hold at
        // once, and the batch is still committed once.
        if ((i - first) % kBatch == kBatch - 1 || i + 1 == last) db->CommitTrans();
        if (mm) mm->add(cat, name, ingredients, instructions);
      }
      rs->Close();
    }
    // Closed inside the try, so an exception thrown while closing is reported and turns into exit
    // code 1.
    db->Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-generate: %s\n", e.what());
    return 1;
  }
  return 0;
}
