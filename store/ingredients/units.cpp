/*
 * Answers two kinds of question from constant tables: which unit a written word stands for and
 * what that unit measures, and how much a milliliter of a named food weighs. Words and food names
 * are first brought to one form by word_key and then matched exactly, with a plural ending taken
 * off only after the word as written has missed. Units are found through a hash map built from the
 * alias list on first use, foods by a scan of the density list. The unit properties are read
 * straight from a table indexed by the enum value, so table and enum must stay in the same order.
 * Nothing here changes after it is built, and a miss comes back as an empty optional.
 */
#include "store/ingredients/units.h"

#include <array>
#include <string>
#include <unordered_map>

#include "store/ingredients/word_key.h"

namespace savorin::ingredients {
namespace {

// One row of unit facts. A row is found by its position in kUnits, not by its unit field, so a new
// Unit needs its row at the same place as in the enum; a row out of place would shift the answers
// for the units after it.
struct UnitInfo {
  Unit unit;
  std::string_view name;
  UnitKind kind;
  // Size in milliliters for a volume or grams for a mass, 1 for counted units and 0 for none.
  // Because of that 0, check the kind before dividing by it.
  double base;
  // Independent of kind: centimeter is counted and still metric, so this flag alone does not say
  // that a unit can be converted.
  bool metric;
};

// US customary volumes (exact definitions in milliliters) and avoirdupois masses.
constexpr UnitInfo kUnits[] = {
    {Unit::none, "", UnitKind::none, 0, false},
    {Unit::teaspoon, "teaspoon", UnitKind::volume, 4.92892159375, false},
    {Unit::tablespoon, "tablespoon", UnitKind::volume, 14.78676478125, false},
    {Unit::fluid_ounce, "fluid ounce", UnitKind::volume, 29.5735295625, false},
    {Unit::cup, "cup", UnitKind::volume, 236.5882365, false},
    {Unit::pint, "pint", UnitKind::volume, 473.176473, false},
    {Unit::quart, "quart", UnitKind::volume, 946.352946, false},
    {Unit::gallon, "gallon", UnitKind::volume, 3785.411784, false},
    {Unit::milliliter, "milliliter", UnitKind::volume, 1, true},
    {Unit::centiliter, "centiliter", UnitKind::volume, 10, true},
    {Unit::deciliter, "deciliter", UnitKind::volume, 100, true},
    {Unit::liter, "liter", UnitKind::volume, 1000, true},
    {Unit::milligram, "milligram", UnitKind::mass, 0.001, true},
    {Unit::gram, "gram", UnitKind::mass, 1, true},
    {Unit::kilogram, "kilogram", UnitKind::mass, 1000, true},
    {Unit::ounce, "ounce", UnitKind::mass, 28.349523125, false},
    {Unit::pound, "pound", UnitKind::mass, 453.59237, false},
    {Unit::pinch, "pinch", UnitKind::count, 1, false},
    {Unit::dash, "dash", UnitKind::count, 1, false},
    {Unit::drop, "drop", UnitKind::count, 1, false},
    {Unit::clove, "clove", UnitKind::count, 1, false},
    {Unit::can, "can", UnitKind::count, 1, false},
    {Unit::package, "package", UnitKind::count, 1, false},
    {Unit::stick, "stick", UnitKind::count, 1, false},
    {Unit::slice, "slice", UnitKind::count, 1, false},
    {Unit::bunch, "bunch", UnitKind::count, 1, false},
    {Unit::sprig, "sprig", UnitKind::count, 1, false},
    {Unit::piece, "piece", UnitKind::count, 1, false},
    {Unit::each, "each", UnitKind::count, 1, false},
    {Unit::small, "small", UnitKind::count, 1, false},
    {Unit::medium, "medium", UnitKind::count, 1, false},
    {Unit::large, "large", UnitKind::count, 1, false},
    {Unit::head, "head", UnitKind::count, 1, false},
    {Unit::jar, "jar", UnitKind::count, 1, false},
    {Unit::bottle, "bottle", UnitKind::count, 1, false},
    {Unit::box, "box", UnitKind::count, 1, false},
    {Unit::bag, "bag", UnitKind::count, 1, false},
    {Unit::container, "container", UnitKind::count, 1, false},
    {Unit::envelope, "envelope", UnitKind::count, 1, false},
    {Unit::leaf, "leaf", UnitKind::count, 1, false},
    {Unit::handful, "handful", UnitKind::count, 1, false},
    {Unit::stalk, "stalk", UnitKind::count, 1, false},
    {Unit::cube, "cube", UnitKind::count, 1, false},
    {Unit::sheet, "sheet", UnitKind::count, 1, false},
    {Unit::carton, "carton", UnitKind::count, 1, false},
    {Unit::glass, "glass", UnitKind::count, 1, false},
    {Unit::inch, "inch", UnitKind::count, 1, false},
    {Unit::centimeter, "centimeter", UnitKind::count, 1, true},
};

// Direct index by enum value. A value past the end of the table gets the none row (empty name,
// kind none, base 0) rather than reading out of bounds.
const UnitInfo& info(Unit u) {
  auto i = static_cast<std::size_t>(u);
  return i < std::size(kUnits) ? kUnits[i] : kUnits[0];
}

// Pairs a written form with its unit. Several forms may share a unit, and plurals not formed with
// "s" or "es", such as "tassen" or "leaves", need a row of their own.
struct Alias {
  // Must already look the way word_key leaves it, since it goes into the map as it stands: an
  // entry with a capital ASCII letter or a period could never be matched. "c. à s." is therefore
  // listed as "c à s".
  std::string_view written;
  Unit unit;
};

// Written forms, compared after word_key (lower case, periods dropped, one
// blank between words). Plurals ending in "s"/"es" are found by stripping.
constexpr Alias kAliases[] = {
    // English names and abbreviations
    {"teaspoon", Unit::teaspoon},
    {"tsp", Unit::teaspoon},
    {"tsps", Unit::teaspoon},
    {"teasp", Unit::teaspoon},
    {"tspn", Unit::teaspoon},
    {"tablespoon", Unit::tablespoon},
    {"tbsp", Unit::tablespoon},
    {"tbs", Unit::tablespoon},
    {"tbl", Unit::tablespoon},
    {"tbsps", Unit::tablespoon},
    {"tblsp", Unit::tablespoon},
    {"tblspn", Unit::tablespoon},
    {"tbspn", Unit::tablespoon},
    {"tablesp", Unit::tablespoon},
    {"cup", Unit::cup},
    {"c", Unit::cup},
    {"fl oz", Unit::fluid_ounce},
    {"floz", Unit::fluid_ounce},
    {"fluid ounce", Unit::fluid_ounce},
    {"fl ounce", Unit::fluid_ounce},
    {"fluid oz", Unit::fluid_ounce},
    {"pint", Unit::pint},
    {"pt", Unit::pint},
    {"pts", Unit::pint},
    {"quart", Unit::quart},
    {"qt", Unit::quart},
    {"qts", Unit::quart},
    {"gallon", Unit::gallon},
    {"gal", Unit::gallon},
    {"ga", Unit::gallon},
    {"milliliter", Unit::milliliter},
    {"millilitre", Unit::milliliter},
    {"ml", Unit::milliliter},
    {"mls", Unit::milliliter},
    {"cc", Unit::milliliter},
    {"cb", Unit::milliliter},
    {"centiliter", Unit::centiliter},
    {"centilitre", Unit::centiliter},
    {"cl", Unit::centiliter},
    {"deciliter", Unit::deciliter},
    {"decilitre", Unit::deciliter},
    {"dl", Unit::deciliter},
    {"liter", Unit::liter},
    {"litre", Unit::liter},
    {"l", Unit::liter},
    {"ltr", Unit::liter},
    {"milligram", Unit::milligram},
    {"milligramme", Unit::milligram},
    {"mg", Unit::milligram},
    {"gram", Unit::gram},
    {"gramme", Unit::gram},
    {"g", Unit::gram},
    {"gr", Unit::gram},
    {"grm", Unit::gram},
    {"gm", Unit::gram},
    {"gms", Unit::gram},
    {"grams", Unit::gram},
    {"kilogram", Unit::kilogram},
    {"kilogramme", Unit::kilogram},
    {"kg", Unit::kilogram},
    {"kgs", Unit::kilogram},
    {"kilo", Unit::kilogram},
    {"ounce", Unit::ounce},
    {"oz", Unit::ounce},
    {"ozs", Unit::ounce},
    {"pound", Unit::pound},
    {"lb", Unit::pound},
    {"lbs", Unit::pound},
    {"#", Unit::pound},
    {"pinch", Unit::pinch},
    {"pn", Unit::pinch},
    {"dash", Unit::dash},
    {"ds", Unit::dash},
    {"drop", Unit::drop},
    {"dr", Unit::drop},
    {"clove", Unit::clove},
    {"can", Unit::can},
    {"cn", Unit::can},
    {"tin", Unit::can},
    {"package", Unit::package},
    {"pkg", Unit::package},
    {"pk", Unit::package},
    {"pkt", Unit::package},
    {"packet", Unit::package},
    {"pack", Unit::package},
    {"stick", Unit::stick},
    {"slice", Unit::slice},
    {"sl", Unit::slice},
    {"bunch", Unit::bunch},
    {"bn", Unit::bunch},
    {"sprig", Unit::sprig},
    {"piece", Unit::piece},
    {"pc", Unit::piece},
    {"pcs", Unit::piece},
    {"each", Unit::each},
    {"ea", Unit::each},
    {"x", Unit::each},
    {"sm", Unit::small},
    {"md", Unit::medium},
    {"med", Unit::medium},
    {"lg", Unit::large},
    {"head", Unit::head},
    {"jar", Unit::jar},
    {"bottle", Unit::bottle},
    {"box", Unit::box},
    {"bag", Unit::bag},
    {"container", Unit::container},
    {"ct", Unit::carton},
    {"envelope", Unit::envelope},
    {"env", Unit::envelope},
    {"leaf", Unit::leaf},
    {"leaves", Unit::leaf},
    {"handful", Unit::handful},
    {"stalk", Unit::stalk},
    {"cube", Unit::cube},
    {"sheet", Unit::sheet},
    {"carton", Unit::carton},
    {"glass", Unit::glass},
    {"inch", Unit::inch},
    {"inches", Unit::inch},
    {"cm", Unit::centimeter},
    {"centimeter", Unit::centimeter},
    {"centimetre", Unit::centimeter},
    // German
    {"el", Unit::tablespoon},
    {"essl", Unit::tablespoon},
    {"esslöffel", Unit::tablespoon},
    {"tl", Unit::teaspoon},
    {"teel", Unit::teaspoon},
    {"teelöffel", Unit::teaspoon},
    {"prise", Unit::pinch},
    {"prisen", Unit::pinch},
    {"msp", Unit::pinch},
    {"messerspitze", Unit::pinch},
    {"becher", Unit::container},
    {"tasse", Unit::cup},
    {"tassen", Unit::cup},
    {"pfund", Unit::pound},
    {"zehe", Unit::clove},
    {"zehen", Unit::clove},
    {"dose", Unit::can},
    {"dosen", Unit::can},
    {"päckchen", Unit::package},
    {"pck", Unit::package},
    {"packung", Unit::package},
    {"bund", Unit::bunch},
    {"scheibe", Unit::slice},
    {"scheiben", Unit::slice},
    {"stück", Unit::piece},
    {"stk", Unit::piece},
    {"st", Unit::piece},
    {"glas", Unit::jar},
    {"zweig", Unit::sprig},
    {"zweige", Unit::sprig},
    {"tropfen", Unit::drop},
    {"blatt", Unit::leaf},
    {"blätter", Unit::leaf},
    {"würfel", Unit::cube},
    // French
    {"cuillère à soupe", Unit::tablespoon},
    {"cuillères à soupe", Unit::tablespoon},
    {"cuillere a soupe", Unit::tablespoon},
    {"cuillerée à soupe", Unit::tablespoon},
    {"cuil à soupe", Unit::tablespoon},
    {"c à s", Unit::tablespoon},
    {"càs", Unit::tablespoon},
    {"cas", Unit::tablespoon},
    {"c às", Unit::tablespoon},
    {"cuillère à café", Unit::teaspoon},
    {"cuillères à café", Unit::teaspoon},
    {"cuillere a cafe", Unit::teaspoon},
    {"cuillerée à café", Unit::teaspoon},
    {"cuil à café", Unit::teaspoon},
    {"c à c", Unit::teaspoon},
    {"càc", Unit::teaspoon},
    {"cac", Unit::teaspoon},
    {"c àc", Unit::teaspoon},
    {"pincée", Unit::pinch},
    {"pincee", Unit::pinch},
    {"gousse", Unit::clove},
    {"tranche", Unit::slice},
    {"boîte", Unit::can},
    {"boite", Unit::can},
    {"sachet", Unit::package},
    {"botte", Unit::bunch},
    {"brin", Unit::sprig},
    {"feuille", Unit::leaf},
    {"verre", Unit::glass},
    {"pot", Unit::jar},
    {"morceau", Unit::piece},
    {"morceaux", Unit::piece},
};

// Hash map over kAliases. emplace keeps the entry already present, so if a form were listed twice
// the earlier row would win.
struct AliasTable {
  std::unordered_map<std::string, Unit> by_key;
  AliasTable() {
    for (const Alias& a : kAliases) by_key.emplace(std::string(a.written), a.unit);
  }
};

// The function-local static is built on the first call, with initialization that is safe across
// threads, and is only read afterwards.
const AliasTable& aliases() {
  static const AliasTable table;
  return table;
}

// Exact match on a key that has already been through word_key; plural handling is left to
// find_unit. The map is keyed by std::string, hence the temporary copy of the view.
std::optional<Unit> lookup(std::string_view key) {
  const auto& m = aliases().by_key;
  auto it = m.find(std::string(key));
  if (it != m.end()) return it->second;
  return std::nullopt;
}

// Densities in grams per milliliter from published kitchen weight charts
// (1 US cup: flour 125 g, sugar 200 g, brown sugar 213 g, powdered sugar 120 g,
// butter 227 g, milk 244 g, cream 238 g, rice 185 g, oil 218 g, honey 340 g,
// maple syrup 322 g; 1 teaspoon table salt 6 g; water 1 g/ml).
struct Density {
  // Compared with a word_key result, which keeps hyphens and apostrophes. That is why "all-purpose
  // flour" and "all purpose flour" are separate rows.
  std::string_view food;
  // Written as grams per measure divided by the milliliters of that measure: flour is 125 /
  // 236.588, about 0.528, so a tablespoon of 14.787 ml comes to about 7.8 g.
  double g_per_ml;
  // Left out for foods that are weighed, so a new liquid must set it to true explicitly.
  bool poured = false;
};
// The same milliliters as the cup row of kUnits. The two must agree, or a cup of flour would no
// longer come out at 125 g.
constexpr double kCup = 236.5882365;
constexpr Density kDensities[] = {
    {"water", 1.0, true},
    {"wasser", 1.0, true},
    {"eau", 1.0, true},
    {"flour", 125 / kCup},
    {"all-purpose flour", 125 / kCup},
    {"all purpose flour", 125 / kCup},
    {"plain flour", 125 / kCup},
    {"white flour", 125 / kCup},
    {"mehl", 125 / kCup},
    {"farine", 125 / kCup},
    {"sugar", 200 / kCup},
    {"granulated sugar", 200 / kCup},
    {"white sugar", 200 / kCup},
    {"caster sugar", 200 / kCup},
    {"zucker", 200 / kCup},
    {"sucre", 200 / kCup},
    {"brown sugar", 213 / kCup},
    {"light brown sugar", 213 / kCup},
    {"dark brown sugar", 213 / kCup},
    {"powdered sugar", 120 / kCup},
    {"confectioners' sugar", 120 / kCup},
    {"confectioners sugar", 120 / kCup},
    {"icing sugar", 120 / kCup},
    {"butter", 227 / kCup},
    {"unsalted butter", 227 / kCup},
    {"salted butter", 227 / kCup},
    {"beurre", 227 / kCup},
    {"milk", 244 / kCup, true},
    {"whole milk", 244 / kCup, true},
    {"milch", 244 / kCup, true},
    {"lait", 244 / kCup, true},
    {"heavy cream", 238 / kCup, true},
    {"cream", 238 / kCup, true},
    {"sahne", 238 / kCup, true},
    {"rice", 185 / kCup},
    {"white rice", 185 / kCup},
    {"long-grain rice", 185 / kCup},
    {"long grain rice", 185 / kCup},
    {"reis", 185 / kCup},
    {"riz", 185 / kCup},
    {"oil", 218 / kCup, true},
    {"vegetable oil", 218 / kCup, true},
    {"olive oil", 218 / kCup, true},
    {"canola oil", 218 / kCup, true},
    {"sunflower oil", 218 / kCup, true},
    {"öl", 218 / kCup, true},
    {"huile", 218 / kCup, true},
    {"honey", 340 / kCup, true},
    {"honig", 340 / kCup, true},
    {"miel", 340 / kCup, true},
    {"maple syrup", 322 / kCup, true},
    {"salt", 6 / 4.92892159375},
    {"table salt", 6 / 4.92892159375},
    {"salz", 6 / 4.92892159375},
    {"sel", 6 / 4.92892159375},
};

}  // namespace

// The view points at a string literal, so it stays valid for the life of the program.
std::string_view unit_name(Unit u) {
  return info(u).name;
}
UnitKind unit_kind(Unit u) {
  return info(u).kind;
}
// Within one kind, a value converts by multiplying with its own base and dividing by the target's:
// 3 teaspoons are 3 * 4.92892159375 = 14.78676478125 ml, exactly 1 tablespoon. Bases of different
// kinds are not comparable; going from volume to mass also takes a density.
double unit_base(Unit u) {
  return info(u).base;
}
bool unit_is_metric(Unit u) {
  return info(u).metric;
}

// Tries the word in three steps, first hit wins: case-sensitive short forms, the normalized key,
// then the key without its plural ending. The short forms must come before word_key, which would
// turn both "T" and "t" into "t".
std::optional<Unit> find_unit(std::string_view word) {
  // Case carries meaning in these.
  if (word == "T" || word == "T." || word == "Tb" || word == "TB" || word == "Tbs")
    return Unit::tablespoon;
  if (word == "t" || word == "t.") return Unit::teaspoon;
  // Needed here because "ts" is not in the alias table and is too short for the plural step below.
  if (word == "ts" || word == "Ts") return Unit::teaspoon;
  if (word == "tb" || word == "tbs") return Unit::tablespoon;
  // key is a view into this buffer, so it must not outlive the call. A word whose normalized form
  // exceeds 64 bytes yields an empty key and is treated as unknown.
  char buf[64];
  std::string_view key = word_key(word, buf, sizeof buf);
  if (key.empty()) return std::nullopt;
  // The whole key goes before any stripping because some singulars end in "s": "glass" is found
  // here as Unit::glass, while stripping it first would give "glas", the German entry for a jar.
  if (auto u = lookup(key)) return u;
  // Both length checks leave a stem of at least two bytes, so one-letter aliases such as "g" or
  // "c" are not reached from "gs" or "ces".
  if (key.size() > 2 && key.back() == 's') {
    if (auto u = lookup(key.substr(0, key.size() - 1))) return u;
    // Tried after the plain "s": "slices" has already matched as "slice", while "boxes" misses as
    // "boxe" and is found here as "box".
    if (key.size() > 3 && key[key.size() - 2] == 'e')
      if (auto u = lookup(key.substr(0, key.size() - 2))) return u;
  }
  return std::nullopt;
}

// Looks a food up by its whole name, so "bread flour" does not match the "flour" row. The result
// is a copy and holds no reference to the local buffer.
std::optional<FoodDensity> food_density(std::string_view food) {
  char buf[64];
  std::string_view key = word_key(food, buf, sizeof buf);
  // Covers a name that is empty or made of just blanks and periods, as well as one too long for
  // the buffer.
  if (key.empty()) return std::nullopt;
  // The first pass compares the name as written, the second the name less one final "s": "Oils"
  // becomes "oils", misses, then matches "oil" at 218 / 236.588, about 0.92 g/ml. Unlike
  // find_unit, no "es" ending is tried.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Density& d : kDensities)
      if (d.food == key) return FoodDensity{d.g_per_ml, d.poured};
    // "oils", "sugars"; never a near match
    if (key.size() < 3 || key.back() != 's') break;
    // Shortens the view and leaves the buffer alone.
    key.remove_suffix(1);
  }
  return std::nullopt;
}

// Same lookup with the poured flag dropped. An unknown food gives an empty optional, not 0, so a
// caller can tell that no conversion is possible.
std::optional<double> density_g_per_ml(std::string_view food) {
  if (auto d = food_density(food)) return d->g_per_ml;
  return std::nullopt;
}

}  // namespace savorin::ingredients
