#pragma once

// The engine's names-only scan, the engine's part of a tree fill: open the
// file, list its tables and read the Name of every recipe of every category
// from one committed state. Shared by the benchmarks so that each compares
// against the same scan.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/recipe_bas.h"

namespace savorin_bench {

struct NamesScan {
  long names = 0;
  std::size_t bytes = 0;  // of UTF-8, to keep the work from being optimised away
  // The pages the scan read from the file, in order (page 0, the header,
  // first), when asked for.
  std::vector<std::uint32_t> pages;
};

inline NamesScan names_only_scan(const std::string& file, const std::string& password,
                                 bool log_pages = false) {
  NamesScan out;
  auto db = jet::OpenDatabase(file, false, true, ";Pwd=" + password);
  jet::ReadTransaction one_state = db->BeginRead();
  for (const std::string& table : db->TableDefs().names()) {
    if (savorin::is_skipped_table(table)) continue;
    auto rs = db->OpenRecordset(table);
    rs->ScanField(0, [&](jet::Bookmark, std::optional<std::string_view> name) {
      ++out.names;
      if (name) out.bytes += name->size();
    });
  }
  if (log_pages) {
    out.pages = db->impl().pager().read_log();
    out.pages.insert(out.pages.begin(), 0);
  }
  return out;
}

}  // namespace savorin_bench
