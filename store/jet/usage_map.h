#pragma once

// Usage maps: bitmaps of pages kept in a row of a data page. Type 0 holds the
// bitmap inline after a 4-byte first page; type 1 holds pointers to type-5
// pages, each covering (page size - 4) * 8 pages from its slot's start.
//
// Three kinds: a table's owned pages, a table's pages with free space, and the
// database's free pages (page 1, row 0; a set bit is a free page). Page
// allocation lives here too: free pages first, then the end of the file.

#include <cstdint>
#include <vector>

#include "store/jet/format.h"

namespace jet {

class Pager;

class UsageMap {
 public:
  // Reads the map stored at `where`. Throws kDamaged.
  static UsageMap read(Pager& pager, RowPointer where);

  // The pages whose bit is set, ascending, limited to pages of the file.
  std::vector<std::uint32_t> pages(Pager& pager) const;
  // The same, from `first` on.
  std::vector<std::uint32_t> pages_from(Pager& pager, std::uint32_t first) const;
  bool contains(Pager& pager, std::uint32_t page) const;
  // The first page at or past `end` whose bit is set, or 0 when there is none
  // (a map of a file cut short claims pages it no longer holds).
  std::uint32_t first_claimed_from(Pager& pager, std::uint32_t end) const;
  // Sets or clears the bit of `page` (into the pager's dirty set). An inline
  // map that cannot reach the page becomes an indirect one (type 1, with
  // type-5 pages appended to the file). Throws kUnsupported when even that
  // cannot hold the page.
  void set(Pager& pager, std::uint32_t page, bool on);

  // Clears the bit of `page`, first extending the map (an inline one
  // becomes indirect) when it does not reach that far: other readers take a
  // page no map describes for a free one. Throws kUnsupported as set does.
  void clear_covering(Pager& pager, std::uint32_t page);

  RowPointer location() const { return where_; }
  int type() const { return type_; }

 private:
  void convert_to_indirect(Pager& pager);
  // set, or with `extend` also a clear that reaches past the map's end.
  void change(Pager& pager, std::uint32_t page, bool on, bool extend);

  RowPointer where_;
  int type_ = 0;
  std::uint32_t row_start_ = 0;  // offset of the map row on its page
  std::uint32_t row_length_ = 0;
};

// The database's free-page map (page 1, row 0).
UsageMap global_free_map(Pager& pager);

// A page for new data: the lowest free page of the database, else a new page
// at the end of the file. Its bytes are zeroed in the dirty set; the free map
// is updated. Throws kDamaged when the free map is unreadable.
std::uint32_t allocate_page(Pager& pager);
// Marks `page` free in the database's map and clears its type byte.
void free_page(Pager& pager, std::uint32_t page);

}  // namespace jet
