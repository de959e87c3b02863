/*
 * Reads the recipe book for the plan, opening the database anew for each read and closing it
 * before a normal return, so no connection is kept between calls. The shopping list first gathers
 * ingredient texts into a map keyed by category and name, then gives make_shopping_list a lookup
 * into that map. A recipe absent from the map comes back as nullopt, while one with an empty text
 * still counts as found.
 */
#include "store/plan/plan_book.h"

#include <set>

#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/tree_read.h"

namespace savorin::plan {

std::shared_ptr<const TreeContent> read_book_tree(const std::string& book_path,
                                                  const std::string& connect) {
  auto db = jet::OpenDatabase(book_path, false, true, connect);
  std::unique_ptr<jet::Recordset> rs;
  TreeRead read = read_tree(*db, true, rs);
  if (rs) rs->Close();
  db->Close();
  // Rethrown only here, so that the recordset and the database are closed first.
  if (read.failure) std::rethrow_exception(read.failure);
  return read.content;
}

PlannedIngredients read_planned_ingredients(const std::string& book_path,
                                            const std::string& connect,
                                            const std::vector<PlanEntry>& entries) {
  // The set folds repeats: a soup planned on three days is looked up once, and its category is
  // opened once.
  std::map<std::string, std::set<std::string>> wanted;
  for (const auto& e : entries) wanted[e.category].insert(e.name);
  PlannedIngredients out;
  // With nothing planned the book is not opened, so an unreadable one raises no error here.
  if (wanted.empty()) return out;
  auto db = jet::OpenDatabase(book_path, false, true, connect);
  for (const auto& [category, names] : wanted) {
    // Caught per category, so that one failing table does not stop the rest.
    try {
      auto rs = db->OpenRecordset(category);
      const std::int64_t count = rs->RecordCount();
      if (count > 0) rs->MoveFirst();
      for (std::int64_t i = 0; i < count; ++i, rs->MoveNext()) {
        const auto stored = rs->Fields(0).Value();
        if (!stored) continue;
        const std::string name = trim_spaces(*stored);
        // The first recipe of a name is the one the tree shows.
        if (!names.count(name) || out.count({category, name})) continue;
        // A null text becomes "", which keeps the recipe apart from a missing one.
        out[{category, name}] = trim_spaces(rs->Fields(2).Value().value_or(""));
      }
      rs->Close();
    } catch (const jet::Error&) {
      // Unreadable or gone: its recipes are listed as missing.
    }
  }
  db->Close();
  return out;
}

ShoppingList shopping_list_from_book(const std::string& book_path, const std::string& connect,
                                     const std::vector<PlanEntry>& entries, const PlanStore* state,
                                     const std::string& scope) {
  const PlannedIngredients found = read_planned_ingredients(book_path, connect, entries);
  return make_shopping_list(
      entries,
      [&](const std::string& category, const std::string& name) -> std::optional<std::string> {
        auto it = found.find({category, name});
        if (it == found.end()) return std::nullopt;
        return it->second;
      },
      state, scope);
}

}  // namespace savorin::plan
