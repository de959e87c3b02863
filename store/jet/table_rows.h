#pragma once

// The rows of one table: reading them in table order, and the row-level
// changes every writer combines (the recordset, table creation in
// MSysObjects). All changes go to the pager's dirty set; the caller commits.
//
// Table order: the table's data pages in page order (its owned-pages usage
// map), rows in slot order. A slot holding an overflow pointer is read at the
// row it points to (which carries the deleted flag so that it is not read a
// second time where it lies).

#include <cstdint>
#include <vector>

#include "store/jet/format.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"

namespace jet {

struct TableDefinition;

class RowCursor {
 public:
  // Reads the table's owned-pages map; no data page yet.
  RowCursor(Pager& pager, const TableDefinition& def);

  // Moves to the next live row; false past the last. Inline: a scan takes
  // this step for every row.
  bool next();
  // Back to before the first row.
  void reset();
  // The table's data pages, in table order.
  const std::vector<std::uint32_t>& pages() const { return pages_; }
  // To just before (seek_to) or just after (seek_after) the row in `at` in
  // table order, whether or not that row still exists: next() then gives the
  // first live row from there.
  void seek_to(RowPointer at);
  void seek_after(RowPointer at);

  // The current row's slot in table order (its identity), where its bytes
  // lie (differs after an overflow), and the bytes.
  RowPointer slot() const { return slot_; }
  RowPointer location() const { return location_; }
  Bytes row() const { return Bytes(row_data_, row_size_); }
  // How many bytes of its page follow the current row: readable, though
  // not the row's.
  std::size_t bytes_after_row() const {
    const PageRef& p = moved_ ? moved_ : current_;
    return static_cast<std::size_t>(p->data() + format_.page_size - (row_data_ + row_size_));
  }
  // The page that holds the current row's bytes; nullptr before the first
  // row and after a seek.
  PageRef page() const { return !row_data_ ? nullptr : moved_ ? moved_ : current_; }

 private:
  // Makes the next data page of the table current; false past the last.
  bool load_page();
  // The current slot holds an overflow pointer: finds the row it leads to.
  void follow_overflow();

  Pager& pager_;
  const Format& format_;
  const TableDefinition& def_;
  std::vector<std::uint32_t> pages_;
  std::size_t page_index_ = 0;
  int next_slot_ = 0;
  PageRef current_;            // the data page being scanned
  std::uint32_t page_no_ = 0;  // its number
  std::uint16_t rows_on_page_ = 0;
  RowPointer slot_;
  RowPointer location_;
  PageRef moved_;  // the page an overflow row moved to
  const std::uint8_t* row_data_ = nullptr;
  std::uint32_t row_size_ = 0;
};

inline bool RowCursor::next() {
  for (;;) {
    if (current_) {
      while (next_slot_ < rows_on_page_) {
        const int s = next_slot_++;
        const RowSlot rs = row_slot_in(format_, current_->data(), rows_on_page_, s, page_no_);
        if (rs.deleted()) continue;
        slot_ = RowPointer{page_no_, static_cast<std::uint8_t>(s)};
        if (rs.overflow()) {
          follow_overflow();
          return true;
        }
        location_ = slot_;
        if (moved_) moved_.reset();
        row_data_ = current_->data() + rs.start;
        row_size_ = rs.end - rs.start;
        return true;
      }
      current_.reset();
      ++page_index_;
      next_slot_ = 0;
    }
    if (!load_page()) return false;
  }
}

// Where the bytes of the row in `slot` lie, following an overflow pointer.
struct RowLocation {
  RowPointer at;
  PageRef page;
  std::uint32_t start = 0, end = 0;
  bool overflowed = false;
  Bytes bytes() const { return Bytes(page->data() + start, end - start); }
};
// Throws kDamaged when the slot is deleted or a pointer leads nowhere.
RowLocation locate_row(Pager& pager, const TableDefinition& def, RowPointer slot);

// The stored values of a row image, as build_row takes them. Throws kDamaged.
std::vector<FieldValue> row_field_values(const Format& f, const TableDefinition& def, Bytes row);

// Adds a row image to the table: on a page of its free-space map with room,
// else a new page (from allocate_page()), added to both of its usage maps.
// Raises the table's row count. Returns the new row's slot. Both this and
// update_row throw kDamaged, writing nothing, when the table's definition
// would not read the row back as it was built (a damaged definition).
RowPointer insert_row(Pager& pager, TableDefinition& def, Bytes row);

// Replaces the row in `slot`: in place when it fits on its page, otherwise
// the row moves to a page with room and the slot keeps an overflow pointer.
// The row's identity (its slot) does not change.
void update_row(Pager& pager, TableDefinition& def, RowPointer slot, Bytes row);

// Marks the row in `slot` deleted (and the row it overflowed to), frees its
// long values when `free_long_values`, and lowers the table's row count.
void delete_row(Pager& pager, TableDefinition& def, RowPointer slot, bool free_long_values = true);

}  // namespace jet
