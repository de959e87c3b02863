/*
 * Opens the collection once, walks its tables one after another and gathers the third field of
 * their rows into a single in-memory list.
 */
#pragma once

// Every recipe's Ingredients field of a collection, as stored, for the
// ingredient benchmarks.

#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/recipe_bas.h"

namespace savorin_bench {

inline std::vector<std::string> recipe_ingredients(const std::string& file,
                                                   const std::string& password) {
  auto db = jet::OpenDatabase(file, false, true, password.empty() ? "" : ";Pwd=" + password);
  std::vector<std::string> out;
  for (const std::string& t : db->TableDefs().names()) {
    if (savorin::is_skipped_table(t)) continue;
    auto rs = db->OpenRecordset(t);
    // Fields(2) below needs a third column; tables with fewer than four are passed over, as are
    // empty ones, before MoveFirst.
    if (rs->columns().size() < 4 || rs->RecordCount() == 0) continue;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      auto v = rs->Fields(2).Value();
      // A null field adds no entry, so the list can be shorter than the number of rows.
      if (v) out.push_back(*v);
    }
  }
  return out;
}

}  // namespace savorin_bench
