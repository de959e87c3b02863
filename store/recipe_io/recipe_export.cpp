/*
 * Walks the recipes of the database and writes them as MealMaster text. visit_recipes chooses
 * tables and rows and hands each recipe to a callback; export_mealmaster's callback feeds an
 * Exporter, which formats, converts to code page 437 if asked, writes and counts. The callback's
 * return value travels back through visit_recipes, which is how a progress function cancels the
 * export.
 */
#include "store/recipe_io/recipe_export.h"

#include <optional>

#include "store/jet/error.h"
#include "store/recipe_bas.h"
#include "store/recipe_io/mealmaster_writer.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

std::string text_of(jet::Recordset& rs, int field) {
  std::optional<std::string> v = rs.Fields(field).Value();
  return v ? trim_spaces(*v) : std::string();
}

// Writes one recipe per call and keeps the tallies in `result`. It holds references to the stream
// and the options, so both must outlive it.
class Exporter {
 public:
  Exporter(std::ostream& out, const ExportOptions& options) : out_(out), options_(options) {}

  void write(const Recipe& r, const std::string& category) {
    MealMasterText t = mealmaster_text(r, category);
    // A recipe that would not read back the same is written all the same and only listed here.
    if (!t.exact) result.inexact.push_back(category + ": " + r.name);
    if (options_.cp437) t.text = utf8_to_cp437(t.text, &result.replaced);
    out_.write(t.text.data(), static_cast<std::streamsize>(t.text.size()));
    if (!out_)
      throw jet::Error(jet::ErrorCode::kIoError, "The MealMaster text could not be written.");
    ++result.recipes;
  }

  ExportResult result;

 private:
  std::ostream& out_;
  const ExportOptions& options_;
};

void check_category(const std::string& category) {
  if (is_skipped_table(category)) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     category + " is a system table of the database, not a category.");
  }
}

}  // namespace

bool visit_recipes(jet::Database& db, const std::string& category, const std::string& name,
                   const RecipeVisitor& visit) {
  std::vector<std::string> categories;
  if (category.empty()) {
    for (const auto& t : db.TableDefs().names()) {
      // Over the whole book system tables are passed over silently; one asked for by name is
      // refused below.
      if (!is_skipped_table(t)) categories.push_back(t);
    }
  } else {
    check_category(category);
    categories.push_back(category);
  }
  const std::string wanted = trim_spaces(name);
  for (const auto& c : categories) {
    auto rs = db.OpenRecordset(c);
    // Fields are read by position, 0 to 3, so a narrower table cannot be read as a category.
    if (rs->columns().size() < 4) continue;
    if (rs->RecordCount() == 0) continue;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      if (!name.empty()) {
        std::optional<std::string> n = rs->Fields(0).Value();
        if (!n || trim_spaces(*n) != wanted) continue;
      }
      const Recipe r{text_of(*rs, 0), text_of(*rs, 1), text_of(*rs, 2), text_of(*rs, 3)};
      if (!visit(r, c)) return false;
      if (!name.empty()) return true;
    }
  }
  // A match returns from inside the loop, so getting here with a name means that no row had it.
  if (!name.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     "The category " + category + " has no recipe named \"" + wanted + "\".");
  }
  return true;
}

ExportResult export_mealmaster(jet::Database& db, std::ostream& out, const std::string& category,
                               const std::string& name, const ExportOptions& options) {
  Exporter exporter(out, options);
  const bool done = visit_recipes(db, category, name, [&](const Recipe& r, const std::string& c) {
    exporter.write(r, c);
    // Progress is asked only when no name was given; the export of a single named recipe cannot be
    // cancelled.
    return name.empty() && options.progress ? options.progress(exporter.result.recipes) : true;
  });
  exporter.result.cancelled = !done;
  return exporter.result;
}

}  // namespace savorin::recipe_io
