// Scaling and converting ingredient lines: what the cook sees.

#include "store/ingredients/scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace savorin::ingredients {
namespace {

// Checks the text a cook gets after ingredient amounts are scaled and converted. Single lines go
// through read_line, then scale_line with a factor and a unit system, and the resulting string is
// compared or read back as numbers. Whole recipe texts go through scale_text and join_lines, and
// bare numbers through format_quantity.
struct Case {
  const char* line;
  double factor;
  UnitSystem units;
  const char* shown;
};

constexpr auto kAs = UnitSystem::as_written;
constexpr auto kMetric = UnitSystem::metric;
constexpr auto kUs = UnitSystem::us;

// Where the unit changes, a row can be worked by hand: 12 oz times 2 is 24 oz, or 1 1/2 lb, and 1
// lb 10 oz times 2 is 52 oz, or 3 1/4 lb. A new unit follows the spelling of the line, so half of
// "1 tablespoon" is given in "teaspoons" and not "tsp", and a decimal comma stays a comma. A
// result as large as 1,800,000 g, or a factor of 0, NAN or INFINITY, leaves the line as written.
const Case kCases[] = {
    // fractions to eighths for cups and spoons, the plural following the amount
    {"1/2 cup sugar", 2, kAs, "1 cup sugar"},
    {"1 cup sugar", 1.0 / 3, kAs, "1/3 cup sugar"},
    {"1 1/2 cups milk", 0.5, kAs, "3/4 cup milk"},
    {"1/2 tsp salt", 3, kAs, "1 1/2 tsp salt"},
    {"\xc2\xbd cup stock", 3, kAs, "1\xc2\xbd cups stock"},
    {"a pinch of salt", 2, kAs, "2 pinches of salt"},
    // moving to the next unit where cooks do
    {"1 tsp baking soda", 3, kAs, "1 tbsp baking soda"},
    {"2 tablespoons butter", 8, kAs, "1 cup butter"},
    {"1 tablespoon oil", 0.5, kAs, "1 1/2 teaspoons oil"},
    {"500 g flour", 2, kAs, "1 kg flour"},
    {"750 ml stock", 1.6, kAs, "1.2 l stock"},
    {"12 oz cheese", 2, kAs, "1 1/2 lb cheese"},
    {"5 tbsp cream", 1, kAs, "5 tbsp cream"},
    // decimals for metric, sensible rounding
    {"250 g butter", 1.5, kAs, "375 g butter"},
    {"7 g yeast", 0.5, kAs, "3.5 g yeast"},
    {"1,5 l Milch", 0.5, kAs, "750 ml Milch"},
    {"1,2 kg Mehl", 0.5, kAs, "600 g Mehl"},
    {"1,5 kg Kartoffeln", 1.5, kAs, "2,25 kg Kartoffeln"},
    // counted things stay counted; ranges scale both ends; sizes are not scaled
    {"3 eggs", 0.5, kAs, "1 1/2 eggs"},
    {"2-3 cloves garlic", 2, kAs, "4-6 cloves garlic"},
    {"2 to 3 cups flour", 0.5, kAs, "1 to 1 1/2 cups flour"},
    {"1 (14 oz) can tomatoes", 2, kAs, "2 (14 oz) cans tomatoes"},
    {"1 cup (240 ml) milk", 2, kAs, "2 cups (480 ml) milk"},
    {"1 lb 10 oz tuna", 2, kAs, "3 1/4 lb tuna"},
    {"4 shallots, minced (about 1/4 cup)", 2, kAs, "8 shallots, minced (about 1/2 cup)"},
    {"6 halibut steaks (8 ounces each)", 0.5, kAs, "3 halibut steaks (8 ounces each)"},
    {"2 EL Zucker", 2, kAs, "4 EL Zucker"},
    {"Yield: 4 servings", 2, kAs, "Yield: 8 servings"},
    // shown unchanged
    {"salt to taste", 2, kAs, "salt to taste"},
    {"1 tsp salt, or to taste", 2, kAs, "1 tsp salt, or to taste"},
    {"-----FILLING-----", 2, kAs, "-----FILLING-----"},
    {"1/0 cup milk", 2, kAs, "1/0 cup milk"},
    {"1e308 g sugar", 2, kMetric, "1e308 g sugar"},
    {"Vegetable oil for frying", 2, kAs, "Vegetable oil for frying"},
    {"900000 g flour", 2, kAs, "900000 g flour"},
    {"2 cups flour", 0, kAs, "2 cups flour"},
    {"2 cups flour", NAN, kAs, "2 cups flour"},
    {"2 cups flour", INFINITY, kAs, "2 cups flour"},
    // units: volume to volume, mass to mass, volume to mass by the density table only
    {"1 cup flour", 1, kMetric, "125 g flour"},
    {"1 cup sugar", 2, kMetric, "400 g sugar"},
    {"2 cups milk", 1, kMetric, "475 ml milk"},
    {"1 cup (240 ml) milk", 1, kMetric, "240 ml milk"},
    {"1 cup chopped parsley", 1, kMetric, "235 ml chopped parsley"},
    {"1 lb beef", 1, kMetric, "455 g beef"},
    {"1 tsp vanilla extract", 1, kMetric, "1 tsp vanilla extract"},
    {"200 g sugar", 1, kUs, "1 cup sugar"},
    {"500 ml water", 1, kUs, "2 1/8 cups water"},
    {"450 g beef", 1, kUs, "1 lb beef"},
    {"1 pint cream", 2, kUs, "2 pints cream"},
    {"3 eggs", 1, kMetric, "3 eggs"},
    {"a pinch of salt", 1, kMetric, "a pinch of salt"},
};

TEST(Scaling, ShowsAmountsAsCooksWriteThem) {
  for (const Case& c : kCases) {
    // The same line can appear with several factors, so the trace names both.
    SCOPED_TRACE(std::string(c.line) + " x" + std::to_string(c.factor));
    EXPECT_EQ(scale_line(read_line(c.line), c.factor, c.units), c.shown);
  }
}

TEST(Scaling, UpThenBackGivesTheSameAmounts) {
  const char* lines[] = {"1/3 cup honey", "1 1/2 tsp salt", "2-3 cloves garlic",
                         "250 g butter",  "3 eggs",         "1 cup (240 ml) milk",
                         "3/4 cup sugar", "1 1/4 lb beef"};
  const double factors[] = {2, 3, 4, 1.5};
  for (const char* line : lines) {
    for (double f : factors) {
      SCOPED_TRACE(std::string(line) + " x" + std::to_string(f));
      IngredientLine original = read_line(line);
      std::string up = scale_line(original, f, kAs);
      // The scaled text is read again before going back, so rounding and unit changes made for
      // display are part of the round trip.
      IngredientLine back = read_line(scale_line(read_line(up), 1 / f, kAs));
      ASSERT_TRUE(back.quantity);
      // Compared in base units because the unit may differ after scaling: 1 1/2 tsp times 2 is 3
      // tsp, which is shown as 1 tbsp. A line without a unit counts as Unit::each on both sides.
      double was =
          *original.quantity * unit_base(original.unit == Unit::none ? Unit::each : original.unit);
      double is = *back.quantity * unit_base(back.unit == Unit::none ? Unit::each : back.unit);
      // Printed amounts are rounded, so a drift of 2 percent is allowed.
      EXPECT_NEAR(is, was, was * 0.02);
      EXPECT_EQ(unit_kind(back.unit), unit_kind(original.unit));
    }
  }
}

TEST(Scaling, AtOwnServingsAsWrittenTheTextIsAsStored) {
  const std::string text =
      "Yield: 4 servings\r\n  1 1/2 cups milk \r\n\r\n1/0 cup junk\r\nsalt to taste";
  std::vector<ShownLine> lines = scale_text(text, 1, kAs);
  // Factor 1 with kAs must give back the text byte for byte, including the outer blanks, the empty
  // line and the CRLF endings.
  EXPECT_EQ(join_lines(lines), text);
  for (const ShownLine& l : lines) EXPECT_FALSE(l.changed);
  // Index 3 counts the empty line too: yield, milk, empty, junk, salt.
  EXPECT_TRUE(lines[3].unreadable);
  std::vector<ShownLine> doubled = scale_text(text, 2, kAs);
  ASSERT_EQ(doubled.size(), 5u);
  EXPECT_EQ(doubled[0].text, "Yield: 8 servings");
  // Once rewritten, the line loses the outer blanks that it kept at factor 1.
  EXPECT_EQ(doubled[1].text, "3 cups milk");
  EXPECT_TRUE(doubled[1].changed);
  EXPECT_EQ(doubled[3].text, "1/0 cup junk");
  EXPECT_FALSE(doubled[3].changed);
}

TEST(Scaling, FormatsQuantities) {
  struct F {
    double v;
    Unit u;
    const char* shown;
  };
  // Rounding depends on the unit and the size of the value: 374 g goes to 375 and 23.4 cups to 23,
  // but 0.01 tsp stays 0.01 rather than vanish to 0.
  const F cases[] = {
      {1.5, Unit::cup, "1 1/2"},      {0.3333333, Unit::cup, "1/3"}, {2, Unit::each, "2"},
      {0.01, Unit::teaspoon, "0.01"}, {374, Unit::gram, "375"},      {1.18, Unit::liter, "1.2"},
      {1.25, Unit::kilogram, "1.25"}, {23.4, Unit::cup, "23"},       {2.96, Unit::tablespoon, "3"}};
  for (const F& c : cases) EXPECT_EQ(format_quantity(c.v, c.u), c.shown) << c.v;
}

}  // namespace
}  // namespace savorin::ingredients
