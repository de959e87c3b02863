#pragma once
// Showing ingredient lines scaled and in other units, written as a cook writes them.
//
//   scale_line(read_line("1 1/2 cups milk"), 2, UnitSystem::as_written)  == "3 cups milk"
//   scale_line(read_line("1 cup flour"), 1, UnitSystem::metric)           == "125 g flour"
//   scale_text(ingredients, factor, units)   every line of a text, each with what happened to it
//   format_quantity(1.5, Unit::cup)           "1 1/2" (fractions to eighths for US and counted
//   units,
//                                             decimals for metric ones)
//   express(base, kind, units, hint, food)    the unit and value a cook would use for an amount
//
// Only the amount and unit of a line change; every other character stays as written.
// A line is shown unchanged when it is unreadable, a heading, "to taste", without a
// quantity, or when the factor is 1 with units as written; so is one whose result would
// not be a sane amount. Nothing here produces "inf" or "nan".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/ingredients/ingredient_line.h"

namespace savorin::ingredients {

enum class UnitSystem { as_written, metric, us };

struct Amount {
  double value = 0;
  Unit unit = Unit::none;
};

// `base` in milliliters (volume) or grams (mass). `hint` is the unit it was written in:
// as written keeps to its family (spoons and cups, grams and kilograms, ounces and pounds)
// and moves up or down where cooks do (3 tsp -> 1 tbsp, 1000 g -> 1 kg). A volume becomes a
// mass (or back) only when `food` is in the density table.
Amount express(double base, Unit hint, UnitSystem units, std::string_view food);

std::string format_quantity(double value, Unit unit);

// factor must be finite and above 0, else the line comes back unchanged.
std::string scale_line(const IngredientLine& line, double factor, UnitSystem units);

struct ShownLine {
  std::string text;
  bool changed = false;     // differs from the stored line
  bool unreadable = false;  // could not be read, so not scaled
  bool has_amount = false;  // a line an amount was read from
};

// Splits at \r\n, \n or \r. With factor 1 and units as written every line is its stored text.
std::vector<ShownLine> scale_text(std::string_view text, double factor, UnitSystem units);

// The lines joined with "\r\n", as the recipe fields hold them.
std::string join_lines(const std::vector<ShownLine>& lines);

}  // namespace savorin::ingredients
