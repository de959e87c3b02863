/*
 * Turns stored recipes into schema.org Recipe JSON, built by hand as text, and writes it as one
 * array file or as a recipe.json in a folder per recipe. In both forms export_open lets
 * visit_recipes walk the database and call back with each recipe, recipe_json_ld formats it and
 * write_whole puts the text on disk. The array form gathers the whole text in memory and touches
 * the disk once, at the end; the folder form writes as it walks, so recipes written before an
 * error stay there. Fields are cut at their separators without trimming, so joining the pieces
 * gives the field back.
 */
#include "store/recipe_io/open_export.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "store/jet/error.h"
#include "store/recipe_io/import_fields.h"
#include "store/recipe_io/recipe_export.h"
#include "store/recipe_io/recipe_import.h"

namespace savorin::recipe_io {

namespace {

namespace fs = std::filesystem;

// Appends `s` as a quoted JSON string. The loop takes bytes as unsigned: a signed char would make
// UTF-8 bytes from 0x80 up negative, and they would fall into the c < 0x20 branch instead of
// passing through unchanged.
void json_string(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// `text` cut at every `sep`, empty pieces kept: joined with `sep` again it
// is the same text.
std::vector<std::string_view> pieces(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  // An empty field gives no pieces rather than one empty piece, so it becomes [] in the JSON.
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) break;
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  // What follows the last separator, empty when the text ends with one: "a\r\n" cut at CR LF gives
  // "a" and "".
  out.push_back(text.substr(start));
  return out;
}

void json_array(std::string& out, const std::vector<std::string_view>& items) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += i ? ",\n    " : "\n    ";
    json_string(out, items[i]);
  }
  out += items.empty() ? "]" : "\n  ]";
}

// Reads errno as the failed operation left it, so it has to be called straight after the failure.
[[noreturn]] void cannot_write(const std::string& what) {
  throw jet::Error(jet::ErrorCode::kIoError,
                   what + " could not be written: " + std::strerror(errno) + ".");
}

void write_whole(const fs::path& path, const std::string& text) {
  // Written beside the file first, so a failure leaves what was there.
  const fs::path part = path.string() + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    if (!f) cannot_write(part.string());
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes the buffered bytes out while the stream state can still be checked; a failure during
    // the destructor's own flush would go unnoticed, and the rename would put a short file in
    // place.
    f.flush();
    if (!f) cannot_write(part.string());
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  if (ec) {
    fs::remove(part, ec);
    throw jet::Error(jet::ErrorCode::kIoError, path.string() + " could not be written.");
  }
}

// A folder name for a recipe: its name without characters file systems
// refuse, never hidden or empty, apart from the names taken.
std::string folder_name(const std::string& name, std::set<std::string>& taken) {
  std::string base;
  for (char c : name) {
    base += (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
             c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20)
                ? '_'
                : c;
  }
  while (!base.empty() && (base.front() == '.' || base.front() == ' ')) base.erase(0, 1);
  while (!base.empty() && (base.back() == '.' || base.back() == ' ')) base.pop_back();
  if (base.size() > 200) base.resize(200);  // within a file name's 255 bytes
  while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
  if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
  if (base.empty()) base = kUntitled;
  std::string candidate = base;
  // A second "Eggs" becomes "Eggs (2)". `taken` knows the names of this run only, so a folder from
  // an earlier export is used again.
  for (int n = 2; taken.count(candidate); ++n) candidate = base + " (" + std::to_string(n) + ")";
  taken.insert(candidate);
  return candidate;
}

}  // namespace

std::string yield_of(const std::string& ingredients) {
  const std::string first = ingredients.substr(0, ingredients.find_first_of("\r\n"));
  for (const char* label : {"Servings:", "Yield:", "Menge:", "SERVINGS:", "YIELD:"}) {
    // rfind from position 0 is a starts-with test: the label must open the line, in one of the
    // spellings listed.
    if (first.rfind(label, 0) == 0)
      return std::string(trim_blanks(first.substr(std::strlen(label))));
  }
  return {};
}

std::string recipe_json_ld(const Recipe& r, const std::string& category) {
  std::string out =
      "{\n  \"@context\": \"https://schema.org\",\n  \"@type\": \"Recipe\",\n  \"name\": ";
  json_string(out, r.name);
  // Each member after the name brings its own leading comma, so author and recipeYield can be
  // absent without leaving a stray one.
  if (!r.author.empty()) {
    out += ",\n  \"author\": {\"@type\": \"Person\", \"name\": ";
    json_string(out, r.author);
    out += "}";
  }
  out += ",\n  \"recipeCategory\": ";
  json_string(out, category);
  if (const std::string y = yield_of(r.ingredients); !y.empty()) {
    out += ",\n  \"recipeYield\": ";
    json_string(out, y);
  }
  out += ",\n  \"recipeIngredient\": ";
  json_array(out, pieces(r.ingredients, "\r\n"));
  out += ",\n  \"recipeInstructions\": ";
  // Cut at blank lines only; a single line break inside a paragraph stays in its string, escaped
  // as \r\n.
  json_array(out, pieces(r.instructions, "\r\n\r\n"));
  out += ",\n  \"sdPublisher\": {\"@type\": \"Organization\", \"name\": ";
  json_string(out, kPublisher);
  out += "}\n}";
  return out;
}

std::size_t export_open(jet::Database& db, OpenFormat format, const std::string& out,
                        const std::string& category, const std::string& name) {
  std::size_t count = 0;
  if (format == OpenFormat::kJsonLd) {
    std::string text = "[";
    visit_recipes(db, category, name, [&](const Recipe& r, const std::string& c) {
      // The old count picks the separator before it is raised: a bare line break for the first
      // recipe, a comma for later ones.
      text += count++ ? ",\n" : "\n";
      text += recipe_json_ld(r, c);
      return true;
    });
    text += "\n]\n";
    write_whole(out, text);
    return count;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  // The second test also catches a path that exists but is a plain file.
  if (ec || !fs::is_directory(out)) {
    throw jet::Error(jet::ErrorCode::kIoError, out + " could not be made as a folder.");
  }
  std::set<std::string> taken;
  visit_recipes(db, category, name, [&](const Recipe& r, const std::string& c) {
    const fs::path folder = fs::path(out) / folder_name(r.name, taken);
    fs::create_directories(folder, ec);
    if (ec) throw jet::Error(jet::ErrorCode::kIoError, folder.string() + " could not be made.");
    write_whole(folder / "recipe.json", recipe_json_ld(r, c) + "\n");
    ++count;
    return true;
  });
  return count;
}

}  // namespace savorin::recipe_io
