#pragma once
// Units of measure for ingredient lines.
//
//   Unit                 canonical units ("cup", "gram", "clove", ...), one enum value each
//   unit_name(u)         the canonical name, "" for Unit::none
//   unit_kind(u)         volume, mass or count (count: cloves, cans, pinches...; never converted)
//   unit_base(u)         the unit in its kind's base: milliliters for volume, grams for mass, 1 for
//   count find_unit(word)      the unit a written word means ("Tbs", "EL", "c. à s.", MealMaster's
//   "tb"), if any unit_is_metric(u)    milliliter, liter, gram, ... (what the metric choice shows)
//   density_g_per_ml(f)  grams per milliliter of a food known to the density table, else nothing
//   food_density(f)      the same and whether the food is poured rather than weighed
//
// US customary measures are assumed for cup, pint, quart, gallon and fluid ounce.
#include <cstdint>
#include <optional>
#include <string_view>

namespace savorin::ingredients {

enum class UnitKind : std::uint8_t { none, volume, mass, count };

enum class Unit : std::uint8_t {
  none,
  // volume
  teaspoon,
  tablespoon,
  fluid_ounce,
  cup,
  pint,
  quart,
  gallon,
  milliliter,
  centiliter,
  deciliter,
  liter,
  // mass
  milligram,
  gram,
  kilogram,
  ounce,
  pound,
  // counted
  pinch,
  dash,
  drop,
  clove,
  can,
  package,
  stick,
  slice,
  bunch,
  sprig,
  piece,
  each,
  small,
  medium,
  large,
  head,
  jar,
  bottle,
  box,
  bag,
  container,
  envelope,
  leaf,
  handful,
  stalk,
  cube,
  sheet,
  carton,
  glass,
  inch,  // lengths are counted like pieces, never converted
  centimeter,
};

std::string_view unit_name(Unit u);
UnitKind unit_kind(Unit u);
double unit_base(Unit u);
bool unit_is_metric(Unit u);

// `word` as written: case matters only where cooks make it matter ("T" is a
// tablespoon, "t" a teaspoon); a trailing period and plurals are accepted.
std::optional<Unit> find_unit(std::string_view word);

// `food` is a food name as read from a line ("all-purpose flour", "Zucker");
// only names in the table answer, never a near match.
std::optional<double> density_g_per_ml(std::string_view food);

// The same, with whether cooks pour it (water, milk, oil, honey: kept as a volume in
// metric) or weigh it (flour, sugar, butter, rice, salt).
struct FoodDensity {
  double g_per_ml;
  bool poured;
};
std::optional<FoodDensity> food_density(std::string_view food);

}  // namespace savorin::ingredients
