// What a change checks before it touches a file that may be damaged: a
// change on top of damage can make it worse (pages handed out twice, rows
// of one table read as another's), so a damaged file is left as it is.

#include <algorithm>

#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/usage_map.h"

namespace jet {

namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw Error(ErrorCode::kDamaged,
              "The database file is damaged (" + what +
                  "), so nothing was changed; what it holds can still be read. Save what can be "
                  "read into a new file with \"savorin-db recover\", or restore a backup.");
}

}  // namespace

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
