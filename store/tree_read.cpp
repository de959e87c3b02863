#include "store/tree_read.h"

#include <vector>

#include "store/failure_mode.h"
#include "store/recipe_bas.h"

namespace savorin {

namespace {

// Rows between two looks at the stop flag.
constexpr std::int64_t kStopPollRows = 256;

bool stop_raised(const std::atomic<bool>* stop) {
  return stop && stop->load(std::memory_order_relaxed);
}

}  // namespace

bool is_category_table(const std::string& name) {
  return !is_skipped_table(name) && name != kRootKey;
}

TreeRead read_tree(jet::Database& db, bool with_recipes, std::unique_ptr<jet::Recordset>& rs,
                   const std::atomic<bool>* stop) {
  TreeRead out;
  out.content = std::make_shared<TreeContent>();
  TreeContent& content = *out.content;
  content.has_root = true;
  content.with_recipes = with_recipes;

  bool skipped = false;
  bool ascending = true;
  try {
    // The whole tree from one committed state: others' changes wait the
    // length of the read.
    jet::ReadTransaction one_state = db.BeginRead();
    // Stop mode until the first category recordset is open.
    const jet::CommitMark before = db.Mark();
    const std::vector<std::string> tables = db.TableDefs().names();
    bool tolerant_mode = false;
    for (const std::string& table : tables) {
      if (!is_category_table(table)) continue;
      if (stop_raised(stop)) {
        out.stopped = true;
        return out;
      }
      auto category = std::make_shared<TreeCategory>();
      category->name = table;
      content.categories.push_back(category);
      if (!with_recipes) continue;

      if (tolerant_mode) {
        if (!tolerant([&] { rs = db.OpenRecordset(table); })) {
          content.unreadable.push_back(table);
          skipped = true;
          continue;
        }
      } else {
        rs = db.OpenRecordset(table);
        tolerant_mode = true;
      }

      // Tolerant from here on: a failing step is skipped and the fill goes on.
      jet::Recordset& records = *rs;
      std::int64_t count = 0;
      bool lost = !tolerant([&] { count = records.RecordCount(); });
      // An empty table has no first record: that is no loss.
      if (!tolerant([&] { records.MoveFirst(); }) && count > 0) lost = true;
      RecipeList& recipes = category->recipes;
      for (std::int64_t i = 0; i < count; ++i) {
        if (i % kStopPollRows == 0 && stop_raised(stop)) {
          out.stopped = true;
          return out;
        }
        lost |= !tolerant([&] {
          const std::optional<std::string> name = records.Fields(0).Value();
          const jet::Bookmark bookmark = records.GetBookmark();
          recipes.push_back(trim_spaces(name ? *name : std::string()), bookmark);
        });
        lost |= !tolerant([&] { records.MoveNext(); });
      }
      recipes.shrink_to_fit();
      ascending = ascending && recipes.ascending();
      if (lost) {
        content.unreadable.push_back(table);
        skipped = true;
      }
    }
    std::optional<jet::CommitMark> after;
    tolerant([&] { after = db.Mark(); });
    if (with_recipes && !skipped && ascending && after == before) out.mark = before;
  } catch (...) {
    out.failure = std::current_exception();
  }
  return out;
}

}  // namespace savorin
