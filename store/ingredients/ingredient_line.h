#pragma once
// Reading ingredient lines as cooks write them.
//
//   IngredientLine line = read_line("1 1/2 cups all-purpose flour, sifted");
//     line.quantity == 1.5, line.unit == Unit::cup, line.name == "all-purpose flour",
//     line.preparation == "sifted"
//   recipe_servings(ingredients_text)   the servings its first line states ("Yield: 4 servings"),
//   if any for_each_line(text, f)              calls f(std::string_view) for each line of a text
//   (\n, \r\n, \r)
//
// read_line never throws and never allocates: every view in the result points into the
// text passed (trimmed), so copy what must outlive it. A line it cannot make sense of
// (junk bytes, "1/0 cup", "-2 eggs", an amount too large to be real) has kUnreadable set
// and no quantity; it is to be shown as written. Amounts are finite, positive and at most
// kMaxQuantity; quantity_max, when present, is above quantity.
//
// Spans (byte offsets into `text`) tell where the amount and unit were written, so a
// scaled line can replace just those and keep every other word as the cook typed it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "store/ingredients/units.h"

namespace savorin::ingredients {

inline constexpr double kMaxQuantity = 1e6;

enum LineFlag : std::uint32_t {
  kBlank = 1u << 0,       // nothing but blanks
  kHeading = 1u << 1,     // "-----FILLING-----", "For the sauce:"
  kUnreadable = 1u << 2,  // kept as written, not scaled
  kToTaste = 1u << 3,     // "salt to taste", "nach Geschmack"
  kOptional = 1u << 4,    // "(optional)"
  kServings = 1u << 5,    // "Yield: 4 servings": quantity is the servings
  kCompound = 1u << 6,    // "1 lb 10 oz": alt_quantity is added to quantity, not the same again
};

struct Span {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  bool empty() const { return begin == end; }
};

struct IngredientLine {
  std::string_view text;  // the line, trimmed of blanks at both ends
  std::uint32_t flags = 0;
  std::optional<double> quantity;
  std::optional<double> quantity_max;  // the upper end of "2-3", "2 to 3", "2 or 3"
  Unit unit = Unit::none;
  // "1 (14 oz) can": the size of one counted thing; not scaled with the recipe.
  std::optional<double> size_quantity;
  Unit size_unit = Unit::none;
  // "1 cup (240 ml) milk", "10g/½oz": the same amount again in other units;
  // with kCompound the second part of "1 lb 10 oz" or "1/2 cup plus 2 tbsp".
  std::optional<double> alt_quantity;
  Unit alt_unit = Unit::none;
  std::string_view name;         // "all-purpose flour"
  std::string_view descriptor;   // words before the name that say how it is cut: "finely chopped"
  std::string_view preparation;  // after ",", ";" or " -- ": "sifted"
  Span amount;                   // the quantity or range as written
  Span unit_span;                // the unit as written (may be glued: "250g")
  Span size_span;                // the size's amount and unit inside its parentheses
  Span alt_span;                 // the other amount and unit

  bool has(LineFlag f) const { return (flags & f) != 0; }
  std::string_view slice(Span s) const { return text.substr(s.begin, s.end - s.begin); }
};

IngredientLine read_line(std::string_view line);

// The servings a recipe states on its first non-blank ingredient line, as imports
// store them: "Yield: 4 servings", "Servings: 6", "Serves 4-6" (4), "Makes 12",
// "Portionen: 4", "Pour 4 personnes". Nothing for none, or for 0 or more than kMaxServings.
inline constexpr double kMaxServings = 10000;
std::optional<double> recipe_servings(std::string_view ingredients_text);

template <class F>
void for_each_line(std::string_view text, F&& f) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      if (start < text.size()) f(text.substr(start));
      return;
    }
    f(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

}  // namespace savorin::ingredients
