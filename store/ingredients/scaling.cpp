/*
 * Rewrites ingredient lines for another batch size or unit system while keeping the rest of the
 * wording. scale_text splits a text, has read_line parse each line and hands the result to
 * scale_line, which multiplies the amount, lets express choose a unit, formats the number and
 * splices it back in by the recorded spans. express works on base amounts (value times unit_base),
 * climbs a ladder of related units and crosses between volume and mass through food_density. Where
 * a result would be unusable, scale_line returns the line as written. No state outlives a call.
 */
#include "store/ingredients/scaling.h"

#include <cmath>
#include <cstdio>

#include "store/ingredients/word_key.h"

namespace savorin::ingredients {
namespace {

// The table below rises from 0 to 1. Its last entry has no text of its own: it lets
// nearest_fraction round up to the next whole number.
struct Fraction {
  double value;
  const char* ascii;
  const char* glyph;
};
// What a cook writes after the whole number: eighths, and thirds.
constexpr Fraction kFractions[] = {
    {0, "", ""},
    {0.125, "1/8", "\xe2\x85\x9b"},
    {0.25, "1/4", "\xc2\xbc"},
    {1.0 / 3, "1/3", "\xe2\x85\x93"},
    {0.375, "3/8", "\xe2\x85\x9c"},
    {0.5, "1/2", "\xc2\xbd"},
    {0.625, "5/8", "\xe2\x85\x9d"},
    {2.0 / 3, "2/3", "\xe2\x85\x94"},
    {0.75, "3/4", "\xc2\xbe"},
    {0.875, "7/8", "\xe2\x85\x9e"},
    {1, "", ""},
};

// The nearest of whole + fraction; its relative error in `err`.
void nearest_fraction(double v, long long& whole, const Fraction*& f, double& err) {
  whole = static_cast<long long>(std::floor(v));
  double rest = v - static_cast<double>(whole);
  f = &kFractions[0];
  // The strict < keeps the smaller fraction on a tie, so a rest of exactly 1/16 counts as 0 and
  // not as 1/8.
  for (const Fraction& c : kFractions)
    if (std::fabs(rest - c.value) < std::fabs(rest - f->value)) f = &c;
  // 2.95 leaves a rest of 0.95, which is nearer to 1 than to 7/8, so it becomes 3 without a
  // fraction.
  if (f->value == 1) {
    ++whole;
    f = &kFractions[0];
  }
  double shown = static_cast<double>(whole) + f->value;
  err = v > 0 ? std::fabs(shown - v) / v : 0;
}

bool fraction_unit(Unit u) {
  return !unit_is_metric(u);
}

// Units run from smallest to largest, and only the first n entries count; Unit::none fills the
// rest. from[0] is not read, because the first unit is the fallback.
struct Ladder {
  Unit units[3];
  double from[3];  // the least value shown in that unit (in that unit)
  int n;
};
// A cup is used from a quarter up: with 16 tablespoons to the cup, 4 tablespoons read as 1/4 cup,
// while 3 stay tablespoons.
constexpr Ladder kSpoons{{Unit::teaspoon, Unit::tablespoon, Unit::cup}, {0, 1, 0.25}, 3};
constexpr Ladder kMetricVolume{{Unit::milliliter, Unit::liter, Unit::none}, {0, 1, 0}, 2};
constexpr Ladder kMetricMass{{Unit::gram, Unit::kilogram, Unit::none}, {0, 1, 0}, 2};
constexpr Ladder kUsMass{{Unit::ounce, Unit::pound, Unit::none}, {0, 1, 0}, 2};

const Ladder* ladder_of(Unit u) {
  switch (u) {
    case Unit::teaspoon:
    case Unit::tablespoon:
    case Unit::cup:
      return &kSpoons;
    case Unit::milliliter:
    case Unit::liter:
      return &kMetricVolume;
    case Unit::gram:
    case Unit::kilogram:
      return &kMetricMass;
    case Unit::ounce:
    case Unit::pound:
      return &kUsMass;
    default:
      return nullptr;
  }
}

// The largest unit of the ladder the amount reads well in.
Amount climb(double base, const Ladder& l) {
  // Tries the largest unit first and stops above the smallest, which needs no test and so
  // guarantees a result.
  for (int k = l.n - 1; k > 0; --k) {
    double v = base / unit_base(l.units[k]);
    if (v * 1.02 < l.from[k]) continue;  // 450 g is a pound to a cook
    if (fraction_unit(l.units[k])) {
      long long whole;
      const Fraction* f;
      double err;
      nearest_fraction(v, whole, f, err);
      // A fraction more than 3% off would misstate the amount, so a smaller unit is tried. 5
      // tablespoons are 0.3125 cup; the nearest fraction, 1/3, is 6.7% off, so they stay 5
      // tablespoons.
      if (err > 0.03) continue;
    }
    // The value goes back unrounded; rounding is left to format_with, so the ratio scale_line
    // takes from it stays exact enough for the upper end of a range.
    return {v, l.units[k]};
  }
  return {base / unit_base(l.units[0]), l.units[0]};
}

std::string trimmed_decimal(double v, int decimals, bool comma) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // Zeros are stripped only after a decimal point. Without this test "100" would shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // The comma goes in last, since the stripping above looks for a '.'.
  if (comma)
    for (char& c : s)
      if (c == '.') c = ',';
  return s;
}

struct Style {
  bool glyphs = false;  // "1½" rather than "1 1/2"
  bool comma = false;   // "1,5" rather than "1.5"
};

// Rounds to what can be measured: decimals for metric units, fractions for the others. A result of
// "0" means there is nothing to show, and scale_line then keeps the original line.
std::string format_with(double v, Unit unit, Style st) {
  if (!std::isfinite(v) || v <= 0) return "0";
  if (!fraction_unit(unit)) {
    // metric: whole grams and milliliters past 10, fives past 100; tenths below 10
    bool big_unit = unit == Unit::kilogram || unit == Unit::liter || unit == Unit::deciliter ||
                    unit == Unit::centiliter;
    if (big_unit) {
      // Steps of 0.1 from 10 up and of 0.05 below: 10.26 gives "10.3" and 1.23 gives "1.25".
      if (v >= 10) return trimmed_decimal(std::round(v * 10) / 10, 1, st.comma);
      return trimmed_decimal(std::round(v * 20) / 20, 2, st.comma);
    }
    if (v >= 100) return trimmed_decimal(std::round(v / 5) * 5, 0, st.comma);
    if (v >= 10) return trimmed_decimal(std::round(v), 0, st.comma);
    // Under 0.05 the tenth would round to 0, so the value itself is printed with two decimals:
    // 0.04 stays "0.04".
    return trimmed_decimal(std::round(v * 10) / 10 > 0 ? std::round(v * 10) / 10 : v, 2, st.comma);
  }
  // From 20 up a fraction no longer matters, so 20.4 becomes "20".
  if (v >= 20) return trimmed_decimal(std::round(v), 0, false);
  long long whole;
  const Fraction* f;
  double err;
  nearest_fraction(v, whole, f, err);
  if (whole == 0 && f->value == 0) return trimmed_decimal(v, 2, st.comma);  // less than 1/16
  std::string s = whole > 0 ? std::to_string(whole) : "";
  if (f->value > 0) {
    if (st.glyphs) {
      s += f->glyph;
    } else {
      // The space keeps "1 1/2" from reading as "11/2"; a glyph can follow the whole number
      // directly.
      if (!s.empty()) s += ' ';
      s += f->ascii;
    }
  }
  return s;
}

// Reads the cook's number style from the amount as written, so that the new number matches it.
Style style_of(std::string_view written) {
  Style st;
  for (std::size_t i = 0; i + 1 < written.size(); ++i) {
    auto c = static_cast<unsigned char>(written[i]);
    auto d = static_cast<unsigned char>(written[i + 1]);
    // Matches the leading bytes of the glyphs in kFractions. Glyphs and digits are looked at in
    // byte pairs, which is why the loop stops one short of the end.
    if ((c == 0xc2 && d >= 0xbc && d <= 0xbe) || (c == 0xe2 && d == 0x85)) st.glyphs = true;
    // A comma counts as a decimal mark only with a digit right after it.
    if (written[i] == ',' && written[i + 1] >= '0' && written[i + 1] <= '9') st.comma = true;
  }
  return st;
}

struct UnitWords {
  Unit unit;
  const char* singular;
  const char* plural;
  const char* abbreviation;
};
constexpr UnitWords kWords[] = {
    {Unit::teaspoon, "teaspoon", "teaspoons", "tsp"},
    {Unit::tablespoon, "tablespoon", "tablespoons", "tbsp"},
    {Unit::fluid_ounce, "fluid ounce", "fluid ounces", "fl oz"},
    {Unit::cup, "cup", "cups", nullptr},
    {Unit::pint, "pint", "pints", "pt"},
    {Unit::quart, "quart", "quarts", "qt"},
    {Unit::gallon, "gallon", "gallons", "gal"},
    {Unit::milliliter, "milliliter", "milliliters", "ml"},
    {Unit::centiliter, "centiliter", "centiliters", "cl"},
    {Unit::deciliter, "deciliter", "deciliters", "dl"},
    {Unit::liter, "liter", "liters", "l"},
    {Unit::milligram, "milligram", "milligrams", "mg"},
    {Unit::gram, "gram", "grams", "g"},
    {Unit::kilogram, "kilogram", "kilograms", "kg"},
    {Unit::ounce, "ounce", "ounces", "oz"},
    {Unit::pound, "pound", "pounds", "lb"},
    {Unit::pinch, "pinch", "pinches", nullptr},
    {Unit::dash, "dash", "dashes", nullptr},
    {Unit::drop, "drop", "drops", nullptr},
    {Unit::clove, "clove", "cloves", nullptr},
    {Unit::can, "can", "cans", nullptr},
    {Unit::package, "package", "packages", nullptr},
    {Unit::stick, "stick", "sticks", nullptr},
    {Unit::slice, "slice", "slices", nullptr},
    {Unit::bunch, "bunch", "bunches", nullptr},
    {Unit::sprig, "sprig", "sprigs", nullptr},
    {Unit::piece, "piece", "pieces", nullptr},
    {Unit::head, "head", "heads", nullptr},
    {Unit::jar, "jar", "jars", nullptr},
    {Unit::bottle, "bottle", "bottles", nullptr},
    {Unit::box, "box", "boxes", nullptr},
    {Unit::bag, "bag", "bags", nullptr},
    {Unit::container, "container", "containers", nullptr},
    {Unit::envelope, "envelope", "envelopes", nullptr},
    {Unit::leaf, "leaf", "leaves", nullptr},
    {Unit::handful, "handful", "handfuls", nullptr},
    {Unit::stalk, "stalk", "stalks", nullptr},
    {Unit::cube, "cube", "cubes", nullptr},
    {Unit::sheet, "sheet", "sheets", nullptr},
    {Unit::carton, "carton", "cartons", nullptr},
    {Unit::glass, "glass", "glasses", nullptr},
    {Unit::inch, "inch", "inches", nullptr},
    {Unit::centimeter, "centimeter", "centimeters", "cm"},
};

const UnitWords* words_of(Unit u) {
  for (const UnitWords& w : kWords)
    if (w.unit == u) return &w;
  return nullptr;
}

bool plural_amount(double v) {
  // The tolerance keeps a 1 that picked up floating-point noise singular.
  return v > 1 + 1e-9;
}

// Whether the unit was written as its English word ("cups", "Tablespoon"), which then
// takes the number of what it now measures; abbreviations and other languages do not.
bool written_as_word(std::string_view written, Unit u) {
  const UnitWords* w = words_of(u);
  if (!w) return false;
  char buf[32];
  std::string_view k = word_key(written, buf, sizeof buf);
  return k == w->singular || k == w->plural ||
         (u == Unit::liter && (k == "litre" || k == "litres")) ||
         (u == Unit::milliliter && (k == "millilitre" || k == "millilitres")) ||
         (u == Unit::gram && (k == "gramme" || k == "grammes"));
}

// With as_word the unit is spelled out and agrees with v; otherwise its abbreviation is used, or
// the word again where the table has none. Units without a row fall back to unit_name.
std::string unit_text(Unit u, double v, bool as_word) {
  const UnitWords* w = words_of(u);
  if (!w) return std::string(unit_name(u));
  if (as_word || !w->abbreviation) return plural_amount(v) ? w->plural : w->singular;
  return w->abbreviation;
}

// Where the other amount of "(240 ml)" or "/½oz" starts and ends, with its marks.
void alt_extent(const IngredientLine& l, std::size_t& from, std::size_t& to) {
  // In "1 cup (240 ml) milk" the span covers offsets 7 to 13. The parentheses widen it to 6 to 14
  // and the last loop takes in the blank at 5, so dropping it leaves "1 cup milk" with a single
  // space.
  std::string_view t = l.text;
  from = l.alt_span.begin;
  to = l.alt_span.end;
  std::size_t b = from;
  while (b > 0 && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
  if (b > 0 && (t[b - 1] == '(' || t[b - 1] == '/')) {
    char open = t[b - 1];
    from = b - 1;
    if (open == '(') {
      std::size_t e = to;
      while (e < t.size() && (t[e] == ' ' || t[e] == '\t')) ++e;
      if (e < t.size() && t[e] == ')') to = e + 1;
    }
  } else if (l.has(kCompound)) {
    from = l.unit_span.end;  // "1 lb 10 oz", "1 cup plus 2 tbsp": from the first unit on
  }
  while (from > 0 && (t[from - 1] == ' ' || t[from - 1] == '\t') && from > l.unit_span.end) --from;
}

// The separator of a range as written: "-", " to ", " or ".
std::string range_separator(std::string_view amount) {
  // Order matters: " - " comes before "-", or the blanks around a spaced dash would be lost. The
  // search starts at 1 because a separator needs a number in front of it.
  for (std::string_view s : {" to ", " or ", " bis ", " oder ", " \xc3\xa0 ", " ou ",
                             "\xe2\x80\x93", "\xe2\x80\x94", " - ", "-"}) {
    std::size_t at = amount.find(s, 1);
    if (at != std::string_view::npos) return std::string(s);
  }
  return "-";
}

// The bounds that amounts from read_line keep, applied again to each scaled value; NaN and
// infinity fail too.
bool sane(double v) {
  return std::isfinite(v) && v > 0 && v <= kMaxQuantity;
}

// Units written in another language than the English ladders: kept as written.
bool foreign_unit(std::string_view written) {
  char buf[32];
  std::string_view k = word_key(written, buf, sizeof buf);
  // The "tee" prefix does not catch the English "teaspoon", which begins with "tea".
  return k == "el" || k == "tl" || k == "essl" || k == "teel" || k.starts_with("ess") ||
         k.starts_with("tee") || k.starts_with("c ") || k.starts_with("cuil") || k == "cas" ||
         k == "cac" || k.starts_with("c\xc3\xa0") || k == "tasse" || k == "tassen";
}

std::string food_of(const IngredientLine& l) {
  return std::string(l.name);
}

// Replaces only the number, or both ends of a range, and copies the words around it.
std::string scale_servings(const IngredientLine& l, double factor) {
  double lo = *l.quantity * factor;
  if (!sane(lo)) return std::string(l.text);
  auto fmt = [](double v) {
    // Whole servings from 10 up, halves below: 3 servings times 1.5 give "4.5".
    return trimmed_decimal(v >= 10 ? std::round(v) : std::round(v * 2) / 2, 1, false);
  };
  std::string amount = fmt(lo);
  if (l.quantity_max) {
    double hi = *l.quantity_max * factor;
    if (!sane(hi)) return std::string(l.text);
    amount += range_separator(l.slice(l.amount)) + fmt(hi);
  }
  std::string out(l.text.substr(0, l.amount.begin));
  out += amount;
  out += l.text.substr(l.amount.end);
  return out;
}

}  // namespace

std::string format_quantity(double value, Unit unit) {
  return format_with(value, unit, Style{});
}

// For volumes and masses base is in base units; for other kinds it is already a count of hint and
// comes back unchanged. food only matters when it has a known density.
Amount express(double base, Unit hint, UnitSystem units, std::string_view food) {
  UnitKind kind = unit_kind(hint);
  if (kind != UnitKind::volume && kind != UnitKind::mass) return {base, hint};
  std::optional<FoodDensity> d = food_density(food);
  switch (units) {
    case UnitSystem::as_written: {
      const Ladder* l = ladder_of(hint);
      if (!l) return {base / unit_base(hint), hint};
      return climb(base, *l);
    }
    case UnitSystem::metric:
      // Metric cooks weigh what is not poured: 240 ml of a food at 0.5 g per ml becomes 120 g. The
      // next test does the reverse for poured foods given by mass.
      if (kind == UnitKind::volume && d && !d->poured)
        return climb(base * d->g_per_ml, kMetricMass);
      if (kind == UnitKind::mass && d && d->poured) return climb(base / d->g_per_ml, kMetricVolume);
      return climb(base, kind == UnitKind::volume ? kMetricVolume : kMetricMass);
    case UnitSystem::us:
      // Any food of known density is measured in cups and spoons here, poured or not; other masses
      // end in ounces and pounds.
      if (kind == UnitKind::mass && d) return climb(base / d->g_per_ml, kSpoons);
      if (kind == UnitKind::volume) {
        if (!unit_is_metric(hint) && !ladder_of(hint))
          return {base / unit_base(hint), hint};  // pints stay
        return climb(base, kSpoons);
      }
      return climb(base, kUsMass);
  }
  return {base / unit_base(hint), hint};
}

// The views in l must still point into live text. Each early return yields the line exactly as
// trimmed by read_line.
std::string scale_line(const IngredientLine& l, double factor, UnitSystem units) {
  const std::string as_is(l.text);
  if (!std::isfinite(factor) || factor <= 0) return as_is;
  if (l.flags & (kUnreadable | kHeading | kBlank | kToTaste)) return as_is;
  if (!l.quantity || l.amount.empty()) return as_is;
  if (factor == 1 && units == UnitSystem::as_written) return as_is;
  // Servings have no unit to convert, so only the factor can change them.
  if (l.has(kServings)) return factor == 1 ? as_is : scale_servings(l, factor);

  // Spans are offsets into this text and l.name points into it, which is what makes the pointer
  // subtraction below valid. A name copied elsewhere would break it.
  const std::string_view t = l.text;
  const Style st = style_of(l.slice(l.amount));
  const UnitKind kind = unit_kind(l.unit);
  const bool measured = kind == UnitKind::volume || kind == UnitKind::mass;
  // the unit is written before the food, where it can be rewritten
  const bool unit_before_name =
      !l.unit_span.empty() &&
      (l.name.empty() || l.unit_span.end <= static_cast<std::size_t>(l.name.data() - t.data()));

  double lo = *l.quantity * factor;
  if (!sane(lo) || (l.quantity_max && !sane(*l.quantity_max * factor))) return as_is;
  std::optional<double> hi;
  if (l.quantity_max) hi = *l.quantity_max * factor;
  bool drop_alt = false;
  Unit shown = l.unit;
  double hi_shown = hi.value_or(0);
  // Without a measured unit ahead of the name there is nothing to convert: the amount is scaled
  // and the unit stays.
  if (measured && unit_before_name) {
    Unit from = l.unit;
    double base = lo * unit_base(l.unit);
    double hi_base = hi ? *hi * unit_base(l.unit) : 0;
    // "1 cup (240 ml)" in metric: the writer's own metric amount, not a conversion
    if (!l.has(kCompound) && l.alt_quantity && unit_kind(l.alt_unit) == kind &&
        units != UnitSystem::as_written &&
        unit_is_metric(l.alt_unit) == (units == UnitSystem::metric) &&
        unit_is_metric(l.unit) != unit_is_metric(l.alt_unit)) {
      from = l.alt_unit;
      double alt_base = *l.alt_quantity * factor * unit_base(from);
      // Must run before base is overwritten: the upper end moves by the same proportion as the
      // lower when the writer's own figure takes over.
      hi_base *= alt_base / base;
      base = alt_base;
      drop_alt = true;
    }
    if (l.has(kCompound) && l.alt_quantity && unit_kind(l.alt_unit) == kind) {
      // Both parts become one amount: "1 lb 10 oz" doubled is 2 lb plus 20 oz, or 52 oz, shown as
      // "3 1/4 lb". The second part is then dropped, as it is already counted.
      base += *l.alt_quantity * factor * unit_base(l.alt_unit);
      drop_alt = true;
    }
    UnitSystem system = units;
    // spoons stay spoons where the food is not weighed, and foreign spoons ("EL") stay as written
    if (kind == UnitKind::volume && (from == Unit::teaspoon || from == Unit::tablespoon)) {
      if (foreign_unit(l.slice(l.unit_span)))
        system = UnitSystem::as_written, from = l.unit;
      else if (units == UnitSystem::metric && !food_density(food_of(l)))
        system = UnitSystem::as_written;
    }
    // A foreign unit skips the ladder: "2 TL" tripled stays at 6 of the same unit instead of
    // climbing to tablespoons and an English name.
    Amount a = system == UnitSystem::as_written && foreign_unit(l.slice(l.unit_span))
                   ? Amount{base / unit_base(from), from}
                   : express(base, from, system, food_of(l));
    shown = a.unit;
    double ratio = a.value / base;  // the same move for both ends of a range
    lo = a.value;
    // Both ends share the unit chosen for the lower one: "2-3 tbsp" doubled is 4 to 6 tablespoons,
    // shown as 1/4 to 3/8 cup.
    if (hi) hi_shown = hi_base * ratio;
    // Once the main amount has changed unit or system, the other amount no longer serves as its
    // counterpart and is left out.
    if (units != UnitSystem::as_written || shown != l.unit)
      drop_alt = drop_alt || !l.alt_span.empty();
  } else if (hi) {
    hi_shown = *hi;
  }
  // Conversion can push a value past the limit that it met before, so both ends are checked again.
  if (!sane(lo) || (hi && !sane(hi_shown))) return as_is;
  // Returning here keeps the cook's own spelling: "0.5 cup" is not reformatted as "1/2 cup" when
  // nothing was scaled.
  if (factor == 1 && shown == l.unit && !drop_alt) return as_is;  // nothing moved

  std::string amount = format_with(lo, shown, st);
  if (hi) amount += range_separator(l.slice(l.amount)) + format_with(hi_shown, shown, st);
  // Also catches a range whose lower end alone rounds away, such as "0-1/2".
  if (amount.find_first_not_of("0.,") == std::string::npos || amount.starts_with("0-") ||
      amount.starts_with("0 "))
    return as_is;  // too little to show as an amount

  // Pieces of the line in order: before the amount, the amount, up to the unit, the unit,
  // the rest (with the other amount either scaled in place or left out).
  std::string out(t.substr(0, l.amount.begin));
  out += amount;
  std::size_t pos = l.amount.end;
  // The upper end of a range decides the plural, as in "1/2-2 cups".
  double last = hi ? hi_shown : lo;
  if (unit_before_name) {
    // Copies what stands between amount and unit: nothing for "250g", a blank for "250 g", and the
    // size in "1 (14 oz) can", which doubled reads "2 (14 oz) cans".
    out += t.substr(pos, l.unit_span.begin - pos);
    std::string_view written = l.slice(l.unit_span);
    bool as_word = written_as_word(written, l.unit);
    if (shown != l.unit)
      out += unit_text(shown, last, as_word && !unit_is_metric(shown));  // "375 g", "3 cups"
    else if (as_word)
      out += unit_text(shown, last, true);  // the plural follows the amount
    else
      out += written;
    pos = l.unit_span.end;
  }
  // pos marks how much of the original has been consumed. Another amount that starts before it is
  // not handled here, since pieces are only ever appended in order.
  if (!l.alt_span.empty() && l.alt_span.begin >= pos) {
    std::size_t from, to;
    alt_extent(l, from, to);
    // Keeps from - pos from wrapping around, as both are unsigned.
    if (from < pos) from = pos;
    out += t.substr(pos, from - pos);
    if (!drop_alt && l.alt_quantity) {
      // the same amount in other units, scaled alike
      out += t.substr(from, l.alt_span.begin - from);
      double av = *l.alt_quantity * factor;
      // Gives up the whole line, including what is already in out, so a half-scaled line never
      // appears.
      if (!sane(av)) return as_is;
      // The other amount may climb within its own ladder: "(8 oz)" doubled becomes "(1 lb)".
      Amount a =
          express(av * unit_base(l.alt_unit), l.alt_unit, UnitSystem::as_written, food_of(l));
      std::string_view aw = l.slice(Span{l.alt_span.begin, l.alt_span.end});
      Style ast = style_of(aw);
      out += format_with(a.value, a.unit, ast);
      // keep the written unit's look ("g", "oz"), glued or spaced as it was
      std::size_t digits_end = 0;
      // Stops at the first ASCII letter, where the unit begins; the bytes of a fraction glyph are
      // passed over.
      while (digits_end < aw.size() && !((aw[digits_end] >= 'a' && aw[digits_end] <= 'z') ||
                                         (aw[digits_end] >= 'A' && aw[digits_end] <= 'Z')))
        ++digits_end;
      std::string_view gap = aw.substr(0, digits_end);
      std::size_t g = gap.size();
      while (g > 0 && (gap[g - 1] == ' ' || gap[g - 1] == '-')) --g;
      // Only the blanks or hyphens right before the unit are kept, so "14-oz" keeps its hyphen and
      // "½oz" stays glued.
      out += gap.substr(g);
      std::string_view aunit = aw.substr(digits_end);
      if (a.unit != l.alt_unit || written_as_word(aunit, l.alt_unit))
        out += unit_text(a.unit, a.value, written_as_word(aunit, l.alt_unit));
      else
        out += aunit;
      out += t.substr(l.alt_span.end, to - l.alt_span.end);
    }
    // Resumes after the closing parenthesis whether the other amount was rewritten or dropped.
    pos = to;
  }
  out += t.substr(pos);
  return out;
}

// Gives one entry per line, blank ones included, in the order of the text. The views in l only
// live within the callback, so each entry gets its own string.
std::vector<ShownLine> scale_text(std::string_view text, double factor, UnitSystem units) {
  std::vector<ShownLine> out;
  for_each_line(text, [&](std::string_view raw) {
    IngredientLine l = read_line(raw);
    ShownLine s;
    s.unreadable = l.has(kUnreadable);
    // Both flags describe the line as read, not whether it was scaled.
    s.has_amount = l.quantity.has_value();
    std::string shown = scale_line(l, factor, units);
    // scale_line works on trimmed text, so an equal result means no change and the raw line can be
    // stored; a changed line loses its outer blanks.
    if (shown == l.text) {
      s.text = std::string(raw);  // blanks at the ends as stored
    } else {
      s.text = std::move(shown);
      s.changed = true;
    }
    out.push_back(std::move(s));
  });
  return out;
}

// Puts a break between lines but none after the last, so "a\nb\n" taken through scale_text and
// back ends as "a\r\nb".
std::string join_lines(const std::vector<ShownLine>& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) s += "\r\n";
    s += lines[i].text;
  }
  return s;
}

}  // namespace savorin::ingredients
