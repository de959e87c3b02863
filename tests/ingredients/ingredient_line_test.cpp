// Reading ingredient lines: one table of lines and what they mean.

#include "store/ingredients/ingredient_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace savorin::ingredients {
namespace {

// Checks how read_line splits an ingredient line into amount, unit, food name, preparation and
// flags, by running tables of lines and comparing the parsed fields. Amounts are optional in the
// parsed line, so the tables write kNone for an absent one and expect_amount turns that back into
// a check for an empty optional. Further tests cover the spans that point into the written line,
// oversized and junk input, servings read from a recipe's text, and the unit and density lookups.
constexpr double kNone = -1;

// Rows are initialised by position, so the order of the fields matters: two doubles sit side by
// side, and swapping them would still compile. "2-3 cloves garlic, minced" is 2, 3, clove, garlic,
// minced, 0.
struct Case {
  const char* line;
  double quantity;  // kNone: no quantity
  // Upper end of a range. A single amount leaves it at kNone rather than repeating quantity, so "2
  // eggs" is 2 and kNone.
  double quantity_max;
  Unit unit;
  const char* name;
  const char* preparation;
  // Compared for equality as a whole, so a flag that is set without being listed fails the row
  // too.
  std::uint32_t flags;
};

// Some rows look alike but read differently. "8 cloves" has no food besides the unit word, so
// cloves is the name, while "3 garlic cloves" has clove as its unit. "1 T" is a tablespoon and "1
// t" a teaspoon, so case counts there. "1 lb 10 oz" keeps only the 1 lb in quantity and unit, and
// kCompound tells that more was written. A line that cannot be read keeps its whole text as the
// name, so nothing the cook wrote is lost.
const Case kCases[] = {
    // amounts
    {"2 eggs", 2, kNone, Unit::none, "eggs", "", 0},
    {"1.5 kg potatoes", 1.5, kNone, Unit::kilogram, "potatoes", "", 0},
    {"1,5 l Milch", 1.5, kNone, Unit::liter, "Milch", "", 0},
    {"1/2 cup sugar", 0.5, kNone, Unit::cup, "sugar", "", 0},
    {"1 1/2 cups all-purpose flour, sifted", 1.5, kNone, Unit::cup, "all-purpose flour", "sifted",
     0},
    {"\xc2\xbd tsp salt", 0.5, kNone, Unit::teaspoon, "salt", "", 0},
    {"1\xc2\xbd cups milk", 1.5, kNone, Unit::cup, "milk", "", 0},
    {"1 \xc2\xbe cups water", 1.75, kNone, Unit::cup, "water", "", 0},
    {"\xe2\x85\x93 cup honey", 1.0 / 3, kNone, Unit::cup, "honey", "", 0},
    {"\xe2\x85\x9b tsp cloves", 0.125, kNone, Unit::teaspoon, "cloves", "", 0},
    {"2-3 cloves garlic, minced", 2, 3, Unit::clove, "garlic", "minced", 0},
    {"2 to 3 tablespoons olive oil", 2, 3, Unit::tablespoon, "olive oil", "", 0},
    {"2 or 3 carrots", 2, 3, Unit::none, "carrots", "", 0},
    {"1 \xe2\x80\x93 2 tbsp butter", 1, 2, Unit::tablespoon, "butter", "", 0},
    {"1,000 g flour", 1000, kNone, Unit::gram, "flour", "", 0},
    {"250g butter", 250, kNone, Unit::gram, "butter", "", 0},
    {"about 2 cups broth", 2, kNone, Unit::cup, "broth", "", 0},
    {"a pinch of salt", 1, kNone, Unit::pinch, "salt", "", 0},
    {"two onions", 2, kNone, Unit::none, "onions", "", 0},
    {"3 large eggs", 3, kNone, Unit::none, "eggs", "", 0},
    {"2 cups whole milk", 2, kNone, Unit::cup, "whole milk", "", 0},
    {"a few sprigs thyme", kNone, kNone, Unit::none, "a few sprigs thyme", "", 0},
    // size in parentheses, other units
    {"1 (14 oz) can tomatoes", 1, kNone, Unit::can, "tomatoes", "", 0},
    {"2 (400 g) tins chickpeas, drained", 2, kNone, Unit::can, "chickpeas", "drained", 0},
    {"1 cup (240 ml) milk", 1, kNone, Unit::cup, "milk", "", 0},
    {"10g/\xc2\xbdoz fresh tarragon", 10, kNone, Unit::gram, "fresh tarragon", "", 0},
    // units: names, abbreviations, plurals, case
    {"3 Tbs butter", 3, kNone, Unit::tablespoon, "butter", "", 0},
    {"1 T vinegar", 1, kNone, Unit::tablespoon, "vinegar", "", 0},
    {"1 t baking soda", 1, kNone, Unit::teaspoon, "baking soda", "", 0},
    {"2 c. flour", 2, kNone, Unit::cup, "flour", "", 0},
    {"4 fl oz cream", 4, kNone, Unit::fluid_ounce, "cream", "", 0},
    {"4 fl. oz. cream", 4, kNone, Unit::fluid_ounce, "cream", "", 0},
    {"2 fluid ounces rum", 2, kNone, Unit::fluid_ounce, "rum", "", 0},
    {"1 pint stock", 1, kNone, Unit::pint, "stock", "", 0},
    {"2 quarts water", 2, kNone, Unit::quart, "water", "", 0},
    {"1 gallon milk", 1, kNone, Unit::gallon, "milk", "", 0},
    {"8 ounces cheese, grated", 8, kNone, Unit::ounce, "cheese", "grated", 0},
    {"2 lbs beef", 2, kNone, Unit::pound, "beef", "", 0},
    {"500 millilitres stock", 500, kNone, Unit::milliliter, "stock", "", 0},
    {"2 dl cream", 2, kNone, Unit::deciliter, "cream", "", 0},
    {"4 cl rum", 4, kNone, Unit::centiliter, "rum", "", 0},
    {"1 dash Worcestershire sauce", 1, kNone, Unit::dash, "Worcestershire sauce", "", 0},
    {"1 stick butter, softened", 1, kNone, Unit::stick, "butter", "softened", 0},
    {"3 slices bacon", 3, kNone, Unit::slice, "bacon", "", 0},
    {"1 bunch parsley", 1, kNone, Unit::bunch, "parsley", "", 0},
    {"2 packages yeast", 2, kNone, Unit::package, "yeast", "", 0},
    {"3 garlic cloves, crushed", 3, kNone, Unit::clove, "garlic", "crushed", 0},
    // MealMaster codes
    {"1 1/2 c  flour", 1.5, kNone, Unit::cup, "flour", "", 0},
    {"2 tb butter", 2, kNone, Unit::tablespoon, "butter", "", 0},
    {"1 ts salt", 1, kNone, Unit::teaspoon, "salt", "", 0},
    {"1 pn nutmeg", 1, kNone, Unit::pinch, "nutmeg", "", 0},
    {"1 ds tabasco", 1, kNone, Unit::dash, "tabasco", "", 0},
    {"1 cn tomatoes", 1, kNone, Unit::can, "tomatoes", "", 0},
    {"1 pk gelatin", 1, kNone, Unit::package, "gelatin", "", 0},
    {"2 lg eggs", 2, kNone, Unit::large, "eggs", "", 0},
    {"1 md onion -- chopped", 1, kNone, Unit::medium, "onion", "chopped", 0},
    {"1 sm carrot", 1, kNone, Unit::small, "carrot", "", 0},
    {"1 qt milk", 1, kNone, Unit::quart, "milk", "", 0},
    {"3 ea eggs", 3, kNone, Unit::each, "eggs", "", 0},
    {"1 x Salt", 1, kNone, Unit::each, "Salt", "", 0},
    // German
    {"2 EL Zucker", 2, kNone, Unit::tablespoon, "Zucker", "", 0},
    {"1 TL Salz", 1, kNone, Unit::teaspoon, "Salz", "", 0},
    {"1 Prise Salz", 1, kNone, Unit::pinch, "Salz", "", 0},
    {"1 Becher Sahne", 1, kNone, Unit::container, "Sahne", "", 0},
    {"2 Zehen Knoblauch", 2, kNone, Unit::clove, "Knoblauch", "", 0},
    {"Salz und Pfeffer nach Geschmack", kNone, kNone, Unit::none, "Salz und Pfeffer", "", kToTaste},
    // French
    {"2 cuill\xc3\xa8res \xc3\xa0 soupe d'huile", 2, kNone, Unit::tablespoon, "huile", "", 0},
    {"1 c. \xc3\xa0 s. de sucre", 1, kNone, Unit::tablespoon, "sucre", "", 0},
    {"1 c. \xc3\xa0 c. de sel", 1, kNone, Unit::teaspoon, "sel", "", 0},
    {"1 pinc\xc3\xa9"
     "e de sel",
     1, kNone, Unit::pinch, "sel", "", 0},
    // food, preparation, notes
    {"3 tablespoons finely chopped green onion", 3, kNone, Unit::tablespoon, "green onion", "", 0},
    {"2 onions; peeled and sliced", 2, kNone, Unit::none, "onions", "peeled and sliced", 0},
    {"salt and pepper to taste", kNone, kNone, Unit::none, "salt and pepper", "", kToTaste},
    {"1/4 cup onion, finely chopped, or to taste", 0.25, kNone, Unit::cup, "onion",
     "finely chopped", kToTaste},
    {"1 cup walnuts (optional)", 1, kNone, Unit::cup, "walnuts", "", kOptional},
    {"1 lb 10 oz tuna steaks", 1, kNone, Unit::pound, "tuna steaks", "", kCompound},
    {"1/2 cup plus 2 tbsp cream", 0.5, kNone, Unit::cup, "cream", "", kCompound},
    {"1 pound salmon, grouper, or other fish, skinned", 1, kNone, Unit::pound,
     "salmon, grouper, or other fish", "skinned", 0},
    {"1 tablespoon drained, chopped capers", 1, kNone, Unit::tablespoon, "capers", "", 0},
    {"8 tablespoons brown (Dijon style) mustard", 8, kNone, Unit::tablespoon,
     "brown (Dijon style) mustard", "", 0},
    {"Pinch of sugar", kNone, kNone, Unit::pinch, "sugar", "", 0},
    {"One 28-ounce can tomatoes", 1, kNone, Unit::can, "tomatoes", "", 0},
    {"2 small heads lettuce", 2, kNone, Unit::head, "lettuce", "", 0},
    {"8 cloves", 8, kNone, Unit::none, "cloves", "", 0},
    {"1 (6-ounce [170 g]) can tomato paste", 1, kNone, Unit::can, "tomato paste", "", 0},
    {"Vegetable oil for frying", kNone, kNone, Unit::none, "Vegetable oil", "for frying", 0},
    // headings, servings, blank
    {"-----FILLING-----", kNone, kNone, Unit::none, "FILLING", "", kHeading},
    {"MMMMM-----SAUCE-----", kNone, kNone, Unit::none, "SAUCE", "", kHeading},
    {"For the dough:", kNone, kNone, Unit::none, "For the dough", "", kHeading},
    {"Yield: 4 servings", 4, kNone, Unit::none, "servings", "", kServings},
    {"Serves 4-6", 4, 6, Unit::none, "", "", kServings},
    {"   ", kNone, kNone, Unit::none, "", "", kBlank},
    // bad input: kept as written
    {"1/0 cup milk", kNone, kNone, Unit::none, "1/0 cup milk", "", kUnreadable},
    {"1e308 g sugar", kNone, kNone, Unit::none, "1e308 g sugar", "", kUnreadable},
    {"-2 eggs", kNone, kNone, Unit::none, "-2 eggs", "", kUnreadable},
    {"99999999999 g sugar", kNone, kNone, Unit::none, "99999999999 g sugar", "", kUnreadable},
    {"2 \x01\xff eggs", kNone, kNone, Unit::none, "2 \x01\xff eggs", "", kUnreadable},
    {"0 eggs", kNone, kNone, Unit::none, "0 eggs", "", kUnreadable},
};

std::string show(std::optional<double> v) {
  return v ? std::to_string(*v) : "none";
}

// `want` kNone: no amount.
void expect_amount(std::optional<double> got, double want) {
  // The exact comparison holds because want is the literal kNone copied from a table, not a
  // computed value. An amount of -1 could not be expected this way.
  if (want == kNone) {
    EXPECT_FALSE(got) << show(got);
  } else {
    // Must stop here when there is no amount, as the next check dereferences it. ASSERT_TRUE
    // leaves only this helper, so the calling test goes on to its other checks.
    ASSERT_TRUE(got);
    EXPECT_NEAR(*got, want, 1e-9);
  }
}

TEST(IngredientLine, ReadsTheTable) {
  for (const Case& c : kCases) {
    // Rows share the same EXPECT lines, so without the trace a failure would not always tell which
    // line was read.
    SCOPED_TRACE(c.line);
    IngredientLine l = read_line(c.line);
    expect_amount(l.quantity, c.quantity);
    expect_amount(l.quantity_max, c.quantity_max);
    EXPECT_EQ(unit_name(l.unit), unit_name(c.unit));
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.preparation, c.preparation);
    EXPECT_EQ(l.flags, c.flags);
  }
}

TEST(IngredientLine, SpansPointAtTheAmountAndUnitAsWritten) {
  // Each string is the exact slice expected, and an empty one means that the line has no such
  // part.
  struct SpanCase {
    const char* line;
    const char* amount;
    const char* unit;
    // Size of one item, as in "(14 oz) can" or "(8 ounces each)". scaling_test.cpp expects it to
    // stay as it is when the number of items changes.
    const char* size;
    // The whole amount said a second way, as in "1 cup (240 ml)". It has to scale along with the
    // amount: doubled, it becomes 480 ml.
    const char* alt;
  };
  // Surrounding blanks stay out of the slices, "250g" splits without a space, and the unit need
  // not touch the amount: in "3 garlic cloves" it follows the food.
  const SpanCase cases[] = {
      {"  1 1/2 cups flour ", "1 1/2", "cups", "", ""},
      {"2 to 3 Tbs oil", "2 to 3", "Tbs", "", ""},
      {"250g butter", "250", "g", "", ""},
      {"1 (14 oz) can tomatoes", "1", "can", "14 oz", ""},
      {"1 cup (240 ml) milk", "1", "cup", "", "240 ml"},
      {"a pinch of salt", "a", "pinch", "", ""},
      {"3 garlic cloves", "3", "cloves", "", ""},
      {"4 carrots (about 1 pound), peeled", "4", "", "", "1 pound"},
      {"1 squash, about 3 pounds", "1", "", "", "3 pounds"},
      {"6 halibut steaks (8 ounces each)", "6", "", "8 ounces", ""},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.line);
    IngredientLine l = read_line(c.line);
    EXPECT_EQ(l.slice(l.amount), c.amount);
    EXPECT_EQ(l.slice(l.unit_span), c.unit);
    EXPECT_EQ(l.slice(l.size_span), c.size);
    EXPECT_EQ(l.slice(l.alt_span), c.alt);
  }
  IngredientLine size = read_line("1 (14 oz) can tomatoes");
  ASSERT_TRUE(size.size_quantity);
  EXPECT_EQ(*size.size_quantity, 14);
  EXPECT_EQ(size.size_unit, Unit::ounce);
}

TEST(IngredientLine, HugeAndJunkLinesReadSafely) {
  std::string longest(100000, 'a');
  // Inserted in front, so the amount reads normally and the 100000 letters become the name. The
  // length check below shows that the name is not cut short.
  longest.insert(0, "2 cups ");
  IngredientLine l = read_line(longest);
  EXPECT_EQ(l.quantity, 2);
  EXPECT_EQ(l.name.size(), 100000u);
  std::string junk;
  // 7919 is odd, so i * 7919 modulo 256 runs through all 256 byte values before repeating, 16
  // times over in 4096 bytes. The junk thus includes NUL and control bytes and is the same on each
  // run.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xff));
  EXPECT_TRUE(read_line(junk).has(kUnreadable));
  // 5000 nines are far beyond the largest double, about 1.8e308, so the line has to be flagged
  // instead of giving an infinite amount.
  std::string digits(5000, '9');
  EXPECT_TRUE(read_line(digits + " g").has(kUnreadable));
  std::string slashes = "1";
  for (int i = 0; i < 2000; ++i) slashes += "/1";
  IngredientLine s = read_line(slashes);
  // Reading a chain such as 1/1/1 as an amount and rejecting it are both accepted; an amount only
  // has to be finite.
  if (s.quantity) {
    EXPECT_TRUE(std::isfinite(*s.quantity));
  }
}

TEST(IngredientLine, ServingsFromTheFirstLine) {
  struct ServingsCase {
    const char* text;
    double servings;  // kNone: none
  };
  // Blank lines before the heading are skipped, but a servings line after an ingredient does not
  // count. Zero and 1/0 give no value, so a caller that divides by the servings is not handed a
  // zero; 999999 is refused as well.
  const ServingsCase cases[] = {
      {"Yield: 4 servings\n2 eggs", 4},
      {"\r\n  \nServings: 6\r\n1 cup milk", 6},
      {"Serves 4\n", 4},
      {"Makes 12", 12},
      {"Portionen: 4", 4},
      {"Pour 4 personnes", 4},
      {"2 eggs\nServings: 4", kNone},
      {"Servings: 0", kNone},
      {"Servings: 999999", kNone},
      {"Servings: 1/0", kNone},
      {"", kNone},
  };
  for (const ServingsCase& c : cases) {
    SCOPED_TRACE(c.text);
    expect_amount(recipe_servings(c.text), c.servings);
  }
}

TEST(Units, KindsBasesAndDensities) {
  EXPECT_EQ(unit_kind(Unit::cup), UnitKind::volume);
  EXPECT_EQ(unit_kind(Unit::pound), UnitKind::mass);
  EXPECT_EQ(unit_kind(Unit::clove), UnitKind::count);
  EXPECT_EQ(unit_kind(Unit::none), UnitKind::none);
  // exact definitions: 3 tsp = 1 tbsp, 16 tbsp = 1 cup, 16 oz = 1 lb
  EXPECT_DOUBLE_EQ(unit_base(Unit::teaspoon) * 3, unit_base(Unit::tablespoon));
  EXPECT_DOUBLE_EQ(unit_base(Unit::tablespoon) * 16, unit_base(Unit::cup));
  EXPECT_DOUBLE_EQ(unit_base(Unit::ounce) * 16, unit_base(Unit::pound));
  EXPECT_DOUBLE_EQ(unit_base(Unit::kilogram), 1000);
  EXPECT_EQ(find_unit("Tablespoons"), Unit::tablespoon);
  EXPECT_EQ(find_unit("pinches"), Unit::pinch);
  // A word that is not a unit, and an empty word, give nullopt rather than Unit::none.
  EXPECT_EQ(find_unit("onion"), std::nullopt);
  EXPECT_EQ(find_unit(""), std::nullopt);
  ASSERT_TRUE(density_g_per_ml("all-purpose flour"));
  EXPECT_NEAR(*density_g_per_ml("Water"), 1.0, 1e-12);
  // Density times the volume of a cup gives grams per cup: 200 for sugar, which agrees with "1 cup
  // sugar" times 2 showing as 400 g in scaling_test.cpp.
  EXPECT_NEAR(*density_g_per_ml("sugar") * unit_base(Unit::cup), 200, 1e-9);
  // No density is returned for these foods, so a volume of them cannot be turned into a weight.
  EXPECT_FALSE(density_g_per_ml("rice vinegar"));
  EXPECT_FALSE(density_g_per_ml("eggs"));
}

}  // namespace
}  // namespace savorin::ingredients
