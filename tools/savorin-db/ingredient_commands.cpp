// parse-ingredients and scale: the ingredient reader and scaler from the command line.

#include "tools/savorin-db/ingredient_commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "store/ingredients/ingredient_line.h"
#include "store/ingredients/scaling.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/recipe_bas.h"

namespace savorin_db {
namespace {

using namespace savorin::ingredients;

// A JSON string; bytes that are not UTF-8 become U+FFFD so the output stays valid.
void json_string(std::string& out, std::string_view s) {
  // Walks the bytes once: ASCII is copied or escaped, a multi-byte sequence is copied whole, and a
  // byte that fits neither becomes the replacement escape. The result is appended to `out`, quotes
  // included, so the caller adds only keys and commas.
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7f) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
      ++p;
      continue;
    }
    // The number of continuation bytes the lead byte promises: C3 gives 1, E2 gives 2, F0 gives 3.
    // A stray continuation byte, or F8 and above, gives -1.
    int n = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    // C0 and C1 could only begin overlong forms, and leads above F4 lie beyond U+10FFFF. The
    // length test must come before the loop reads p[k]: a C3 as the last byte has end - p equal to
    // 1, which is not above 1, so it fails here.
    bool ok = n > 0 && c != 0xc0 && c != 0xc1 && c <= 0xf4 && end - p > n;
    for (int k = 1; ok && k <= n; ++k) ok = (p[k] & 0xc0) == 0x80;
    if (!ok) {
      out += "\\ufffd";
      // Only the one bad byte is passed over, so good text after it survives: C3 41 becomes the
      // replacement character and then A.
      ++p;
      continue;
    }
    out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n + 1));
    p += n + 1;
  }
  out += '"';
}

// A missing value and one JSON cannot hold (infinity, NaN) both give null. Ten significant digits
// without trailing zeros: 2 gives 2, a third gives 0.3333333333. The decimal point follows
// LC_NUMERIC, which the program leaves alone; setting it could put commas into the JSON.
std::string number(std::optional<double> v) {
  if (!v || !std::isfinite(*v)) return "null";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", *v);
  return buf;
}

// The whole text has to be a number: "1.5" passes, while "1/2" stops strtod at the slash and gives
// nothing. Zero and negative values are refused, which keeps the division in cmd_scale sound.
std::optional<double> positive_number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v) || v <= 0 || v > kMaxServings) return std::nullopt;
  return v;
}

UnitSystem units_of(const Args& args) {
  if (!args.has("--units")) return UnitSystem::as_written;
  const std::string u = args.option("--units");
  if (u == "as-written") return UnitSystem::as_written;
  if (u == "metric") return UnitSystem::metric;
  if (u == "us") return UnitSystem::us;
  throw UsageError{i18n("--units is one of as-written, metric, us")};
}

// The ingredients of the first recipe of that name in the category, trimmed as stored.
std::string recipe_ingredients(const Args& args) {
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  const std::string& category = args.positional[1];
  // Tested before OpenRecordset, so that a system table gets its own message and not that of a
  // recipe not found.
  if (savorin::is_skipped_table(category)) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     i18n("%1 is a system table of the database, not a category.", {category}));
  }
  const std::string wanted = savorin::trim_spaces(args.positional[2]);
  auto rs = db->OpenRecordset(category);
  // A table with fewer than four columns is not read as recipes; it ends in the same error as a
  // name that is not there.
  if (rs->columns().size() >= 4 && rs->RecordCount() > 0) {
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      std::optional<std::string> n = rs->Fields(0).Value();
      // Both sides are trimmed, so spaces around the stored or the typed name do not matter. A
      // record whose name is null cannot match.
      if (!n || savorin::trim_spaces(*n) != wanted) continue;
      std::optional<std::string> ing = rs->Fields(2).Value();
      return ing ? savorin::trim_spaces(*ing) : std::string();
    }
  }
  throw jet::Error(jet::ErrorCode::kInvalidArgument,
                   i18n("The category %1 has no recipe named \"%2\".", {category, wanted}));
}

}  // namespace

int cmd_parse_ingredients(const Args& args) {
  if (!args.positional.empty()) throw UsageError{i18n("the lines come on standard input")};
  const bool json = args.has("--json");
  std::string line, out;
  while (std::getline(std::cin, line)) {
    // Lines from a Windows file keep their carriage return after getline; left in, it would reach
    // the last field and the JSON text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    IngredientLine l = read_line(line);
    out.clear();
    if (json) {
      out += "{\"text\":";
      json_string(out, line);
      out += ",\"quantity\":" + number(l.quantity);
      out += ",\"quantity_max\":" + number(l.quantity_max);
      out += ",\"unit\":";
      if (l.unit == Unit::none)
        out += "null";
      else
        json_string(out, unit_name(l.unit));
      out += ",\"name\":";
      json_string(out, l.name);
      out += ",\"preparation\":";
      json_string(out, l.preparation);
      out += "}\n";
    } else {
      // quantity, upper end, unit, name, preparation: tab-separated, "-" for none
      auto field = [&](std::string_view v) { out += v.empty() ? std::string_view("-") : v; };
      // The row has five fields whatever was read, as an empty one is written as "-", so a script
      // can count on the columns.
      field(l.quantity ? number(l.quantity) : "");
      out += '\t';
      field(l.quantity_max ? number(l.quantity_max) : "");
      out += '\t';
      field(unit_name(l.unit));
      out += '\t';
      field(l.name);
      out += '\t';
      field(l.preparation);
      out += '\n';
    }
    std::cout << out;
  }
  std::cout.flush();
  // The flush comes first so that a failed write, as on a full disk, shows in the stream's state
  // and gives exit status 1.
  return std::cout ? 0 : 1;
}

int cmd_scale(const Args& args) {
  if (args.positional.size() != 4) {
    throw UsageError{i18n("expected a database file, a category, a recipe name and the servings")};
  }
  // The numbers and units are checked before the database is opened, so a mistake in them is a
  // usage error whatever state the file is in.
  std::optional<double> servings = positive_number(args.positional[3]);
  if (!servings) throw UsageError{i18n("SERVINGS is a number above 0 and at most 10000")};
  std::optional<double> from;
  if (args.has("--from")) {
    from = positive_number(args.option("--from"));
    if (!from) throw UsageError{i18n("--from is a number above 0 and at most 10000")};
  }
  const UnitSystem units = units_of(args);
  const std::string ingredients = recipe_ingredients(args);
  // --from wins over what the recipe says of its servings; the text is searched only without it.
  if (!from) from = recipe_servings(ingredients);
  if (!from) {
    std::cerr << "savorin-db: "
              << i18n(
                     "The recipe does not say how many it serves; give the servings it is "
                     "written for with --from N.")
              << "\n";
    return 1;
  }
  // The factor is wanted over written servings: 6 from a recipe for 4 scales by 1.5.
  for (const ShownLine& l : scale_text(ingredients, *servings / *from, units))
    std::cout << l.text << "\n";
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace savorin_db
