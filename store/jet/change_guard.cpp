// What a change checks before it touches a file that may be damaged: a
// change on top of damage can make it worse (pages handed out twice, rows
// of one table read as another's), so a damaged file is left as it is.

#include <algorithm>

#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/row.h"
#include "store/jet/table_def_write.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"

namespace jet {

namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw Error(ErrorCode::kDamaged,
              Sentence{"The database file is damaged (%1), so nothing was changed; what it holds "
                       "can still be read. Save what can be read into a new file with "
                       "\"savorin-db recover\", or restore a backup.",
                       {what}});
}

}  // namespace

std::string reaches_past(Pager& pager, const TableDefinition& def, std::uint32_t end,
                         bool own_maps) {
  struct Map {
    RowPointer at;
    const char* what;
  };
  std::vector<Map> maps;
  if (own_maps) {
    for (const auto& ix : def.real_indexes) {
      if (ix.root_page >= end) {
        return "has an index whose root page " + std::to_string(ix.root_page) +
               " lies past the end of the file";
      }
    }
    maps = {{def.usage_map, "usage map"}, {def.free_map, "free-space map"}};
  }
  for (const auto& ix : def.real_indexes) {
    if (ix.used_pages.page != 0) maps.push_back({ix.used_pages, "index's page map"});
  }
  try {
    // Jet 4 keeps the long-value pages of each memo and OLE column in maps of
    // their own.
    for (const ColumnMaps& m : column_usage_maps(pager.format(), def)) {
      if (m.used.page != 0) maps.push_back({m.used, "long-value page map"});
      if (m.free.page != 0) maps.push_back({m.free, "long-value page map"});
    }
  } catch (const Error&) {
    return "has a definition that ends early";
  }
  for (const Map& m : maps) {
    try {
      if (std::uint32_t past = UsageMap::read(pager, m.at).first_claimed_from(pager, end)) {
        return std::string("has a ") + m.what + " claiming page " + std::to_string(past) +
               ", past the end of the file";
      }
    } catch (const Error& e) {
      if (e.code() != ErrorCode::kDamaged) throw;
      return std::string("has a ") + m.what + " that cannot be read";
    }
  }
  return "";
}

void DatabaseImpl::expect_unreferenced_past_end(std::uint32_t n) {
  // A page just appended is the last one; most pages asked about are not.
  if (n + 1 < pager_->page_count() || n < file_->size() / pager_->page_size()) return;
  if (!long_value_reach_) {
    // The first page a change appends: the long values of a file cut short
    // may still point past its end, and would read whatever went there as
    // their own. The rows of each table's last page are the ones whose
    // values went last to the end of the file; reading every row would cost
    // a change on a large book as much again.
    LongValueReach reach;
    for (const DefinitionFacts::Tail& tail : definition_facts().tails) {
      const TableDefinition& def = tail.def;
      for (std::uint32_t p : tail.pages) {
        try {
          PageRef page = pager_->page(p);
          if ((*page)[0] != kPageData || data_page_tdef(*page) != def.page) continue;
          const int rows = data_page_row_count(format(), *page);
          for (int r = 0; r < rows; ++r) {
            const RowSlot slot = row_slot(format(), *page, r, p);
            if (slot.deleted() || slot.overflow()) continue;
            const Bytes row(page->data() + slot.start, slot.end - slot.start);
            const std::vector<FieldSpan> spans = crack_row(format(), def, row);
            for (std::size_t c = 0; c < def.columns.size(); ++c) {
              const FieldSpan& f = spans[c];
              if (!def.columns[c].is_long_value() || f.null || f.length < 12) continue;
              const std::uint8_t* field = row.data() + f.offset;
              if (get_u32(field) & 0x80000000u) continue;  // held in the row
              const std::uint32_t to = RowPointer::decode(get_u32(field + 4)).page;
              if (to >= reach.page) reach = LongValueReach{to, tail.table};
            }
          }
        } catch (const Error& e) {
          if (e.code() != ErrorCode::kDamaged) throw;
          // What cannot be read points nowhere a change would follow.
        }
      }
    }
    long_value_reach_ = reach;
  }
  if (long_value_reach_->page >= n) {
    refuse("a long value of table \"" + long_value_reach_->table + "\" points at page " +
           std::to_string(long_value_reach_->page) + ", past the end of the file");
  }
}

KnownDamage DatabaseImpl::known_damage() {
  KnownDamage known;
  const std::uint64_t size = file_->size();
  if (size % pager_->page_size() != 0) {
    known.what = "its size, " + std::to_string(size) +
                 " bytes, is not a whole number of pages: it was cut short";
  }
  for (const auto& [table, what] : definition_facts().damage) {
    if (known.what.empty()) known.what = what;
    if (std::find(known.tables.begin(), known.tables.end(), table) == known.tables.end())
      known.tables.push_back(table);
  }
  return known;
}

void DatabaseImpl::expect_whole_file() {
  const KnownDamage known = known_damage();
  if (known.any()) refuse(known.what);
}

KnownDamage known_damage(Database& db) {
  DatabaseImpl::Read read(db.impl());
  return db.impl().known_damage();
}

void DatabaseImpl::expect_own_pages_fit(const TableDefinition& def) {
  if (std::find(changeable_.begin(), changeable_.end(), def.page) != changeable_.end()) return;
  UsageMap owned = UsageMap::read(*pager_, def.usage_map);
  UsageMap::read(*pager_, def.free_map);
  std::optional<UsageMap> free_pages;
  for (std::uint32_t p : owned.pages(*pager_)) {
    PageRef page = pager_->page(p);
    const std::uint8_t type = (*page)[0];
    const std::uint32_t owner = type == kPageData ? data_page_tdef(*page) : 0;
    if (type == kPageData && (owner == def.page || owner == kLongValuePageTag)) continue;
    // Access leaves the bits of pages it freed.
    if (type == kPageData || type == kPageDatabase) {
      if (!free_pages) free_pages = global_free_map(*pager_);
      if (free_pages->contains(*pager_, p)) continue;
    }
    refuse("the table on page " + std::to_string(def.page) + " has a usage map claiming page " +
           std::to_string(p) + ", which is not one of its data pages");
  }
  for (const auto& ix : def.real_indexes) {
    if (ix.root_page == 0) continue;
    const std::uint8_t type = (*pager_->page(ix.root_page))[0];
    if (type != kPageIndexNode && type != kPageIndexLeaf) {
      refuse("the table on page " + std::to_string(def.page) + " has an index whose root page " +
             std::to_string(ix.root_page) + " is not an index page");
    }
  }
  changeable_.push_back(def.page);
}

}  // namespace jet
