#pragma once

// Data pages and the rows on them. A data page holds a header, a table of
// row offsets growing down from the header, and rows growing up from the end
// of the page: row i runs from its offset to the offset of row i-1 (row 0 to
// the end of the page), deleted rows included.
//
// A row: the column count, the fixed columns, the variable columns, then from
// the end backwards the null mask (1 = not null; booleans keep their value
// there), the variable-column count and the table of variable-column offsets
// (Jet 3: one byte each plus a jump table for rows over 256 bytes; Jet 4: two
// bytes each), ending with the offset of the end of the variable data.

#include <cstdint>
#include <optional>
#include <vector>

#include "store/jet/format.h"

namespace jet {

struct TableDefinition;

struct RowSlot {
  std::uint16_t raw = 0;    // the offset entry with its flags
  std::uint32_t start = 0;  // first byte of the row on the page
  std::uint32_t end = 0;    // one past its last byte
  bool deleted() const { return raw & kRowDeleted; }
  bool overflow() const { return raw & kRowOverflow; }
};

// The data page header.
std::uint16_t data_page_row_count(const Format& f, Bytes page);
std::uint32_t data_page_tdef(Bytes page);
// Row `row` of a data page. Throws kDamaged (naming `page_no`) when the slot
// does not exist or its bounds are impossible.
RowSlot row_slot(const Format& f, Bytes page, int row, std::uint32_t page_no);

// Where each column's value lies in one row image (offsets into the row).
struct FieldSpan {
  bool null = true;
  bool bool_value = false;  // booleans: the value (they are never null)
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// Splits a row image into its columns (TableDefinition::columns order).
// Columns the row predates are null. Throws kDamaged.
std::vector<FieldSpan> crack_row(const Format& f, const TableDefinition& def, Bytes row);

// crack_row for many rows, reusing its buffers. The spans stay valid until
// the next crack().
class RowCracker {
 public:
  const std::vector<FieldSpan>& crack(const Format& f, const TableDefinition& def, Bytes row);
  std::vector<FieldSpan> take() { return std::move(spans_); }

 private:
  std::vector<FieldSpan> spans_;
  std::vector<std::uint32_t> var_off_;
};

// One column's value for build_row: null, a boolean, or the stored bytes
// (fixed columns exactly their size; long values their 12-byte field and
// inline data).
struct FieldValue {
  bool null = true;
  bool bool_value = false;
  std::vector<std::uint8_t> bytes;
};

// Builds a row image holding `values` (one per column, TableDefinition
// order), with every column slot of the table (max_cols) present.
std::vector<std::uint8_t> build_row(const Format& f, const TableDefinition& def,
                                    const std::vector<FieldValue>& values);

// Page changes. All keep rows packed from the end of the page in slot order
// and the header's free-space count right.

// Free bytes a new row (plus its offset entry) may use.
std::uint32_t data_page_free_space(const Format& f, Bytes page);
// Initializes `page` as an empty data page of table `tdef_page` (or
// kLongValuePageTag).
void init_data_page(const Format& f, std::vector<std::uint8_t>& page, std::uint32_t tdef_page);
// Appends a row; returns its slot, or nullopt when it does not fit.
std::optional<int> add_row_to_page(const Format& f, std::vector<std::uint8_t>& page, Bytes row,
                                   std::uint16_t flags = 0);
// Replaces row `slot` with `row` (flags as given); false when it does not fit.
bool replace_row_on_page(const Format& f, std::vector<std::uint8_t>& page, int slot, Bytes row,
                         std::uint16_t flags = 0);
// Marks row `slot` deleted (both flags, as Access does); its bytes stay until
// the page needs the room.
void delete_row_on_page(const Format& f, std::vector<std::uint8_t>& page, int slot);

}  // namespace jet
