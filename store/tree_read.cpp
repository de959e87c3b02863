#include "store/tree_read.h"

#include <algorithm>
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

// Thrown out of a scan when the stop flag is raised.
struct StopRaised {};

// A category's names one step at a time, each failing step skipped: for a
// table whose scan failed part way. Returns whether a step failed; sets
// `stopped` when the stop flag ended it.
bool read_names_stepwise(jet::Recordset& records, RecipeList& recipes,
                         const std::atomic<bool>* stop, bool& stopped) {
  std::int64_t count = 0;
  bool lost = !tolerant([&] { count = records.RecordCount(); });
  // An empty table has no first record: that is no loss.
  if (!tolerant([&] { records.MoveFirst(); }) && count > 0) lost = true;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kStopPollRows == 0 && stop_raised(stop)) {
      stopped = true;
      return lost;
    }
    lost |= !tolerant([&] {
      const std::optional<std::string> name = records.Fields(0).Value();
      const jet::Bookmark bookmark = records.GetBookmark();
      recipes.push_back(trimmed_spaces(name ? *name : std::string()), bookmark);
    });
    lost |= !tolerant([&] { records.MoveNext(); });
  }
  return lost;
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
      // One scan of the names; a table it cannot read through is read again
      // a step at a time, passing over what fails.
      jet::Recordset& records = *rs;
      RecipeList& recipes = category->recipes;
      bool lost = false;
      bool scanned = false;
      // The count a damaged definition gives may be anything: room for at
      // most this many is made ahead.
      constexpr std::int64_t kMostReserved = 1 << 18;
      tolerant([&] {
        recipes.reserve(static_cast<std::size_t>(
            std::clamp<std::int64_t>(records.RecordCount(), 0, kMostReserved)));
      });
      try {
        std::int64_t seen = 0;
        records.ScanField(0, [&](jet::Bookmark bookmark, std::optional<std::string_view> name) {
          if (seen++ % kStopPollRows == 0 && stop_raised(stop)) throw StopRaised{};
          recipes.push_back(trimmed_spaces(name.value_or(std::string_view())), bookmark);
        });
        scanned = true;
      } catch (const StopRaised&) {
        out.stopped = true;
        return out;
      } catch (const jet::Error&) {
      } catch (const std::exception&) {
      }
      if (!scanned) {
        recipes = RecipeList();
        lost = read_names_stepwise(records, recipes, stop, out.stopped);
        if (out.stopped) return out;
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
