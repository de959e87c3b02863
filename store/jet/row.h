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

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/jet/format.h"
#include "store/jet/table_def.h"

namespace jet {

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
[[noreturn]] void throw_row_out_of_page(std::uint32_t page_no, int row);
// The same for a page whose row count `n` is known and `row` below it; for
// scans, which take every slot of a page in turn.
inline RowSlot row_slot_in(const Format& f, const std::uint8_t* page, std::uint16_t n, int row,
                           std::uint32_t page_no) {
  RowSlot s;
  s.raw = get_u16(page + f.data_rows_offset + 2 * row);
  s.start = s.raw & kRowOffsetMask;
  s.end = row == 0 ? f.page_size
                   : (get_u16(page + f.data_rows_offset + 2 * (row - 1)) & kRowOffsetMask);
  const std::uint32_t table_end = f.data_rows_offset + 2u * n;
  if (s.start < table_end || s.start > s.end || s.end > f.page_size) {
    if (!s.deleted()) throw_row_out_of_page(page_no, row);
    s.end = s.start = std::min<std::uint32_t>(std::max(s.start, table_end), f.page_size);
  }
  return s;
}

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

// What a row's header and trailer say about where its columns lie: read
// once for each row, a local of the crack so that it stays in registers.
struct RowLayout {
  Bytes row;
  std::uint32_t cs = 0;  // bytes of the column count
  std::uint32_t cols = 0, nmask = 0, var_cols = 0, fixed_cols = 0;
  const std::uint8_t* mask = nullptr;
  // Jet 4: entry i lies 2 * i bytes below this one. Jet 3: worked out.
  const std::uint8_t* jet4_offsets = nullptr;
  const std::uint32_t* jet3_offsets = nullptr;
  std::uint32_t var_offset(std::uint32_t i) const {
    return jet4_offsets ? get_u16(jet4_offsets - 2 * i) : jet3_offsets[i];
  }
};

// crack_row for many rows, reusing its buffers. The spans stay valid until
// the next crack().
class RowCracker {
 public:
  const std::vector<FieldSpan>& crack(const Format& f, const TableDefinition& def, Bytes row);
  // The span of the column def.columns[index] alone, as crack() gives it.
  FieldSpan crack_one(const Format& f, const TableDefinition& def, Bytes row, std::size_t index);
  std::vector<FieldSpan> take() { return std::move(spans_); }

 private:
  RowLayout read_layout(const Format& f, const TableDefinition& def, Bytes row);
  void read_jet3_offsets(RowLayout& l);
  // `fixed_before`: fixed columns that come before `c` in the definition.
  static FieldSpan span(const RowLayout& l, const ColumnDef& c, std::uint32_t fixed_before);
  [[noreturn]] static void throw_short(const char* what);
  [[noreturn]] static void throw_bounds(const ColumnDef& c, const char* what);

  std::vector<FieldSpan> spans_;
  std::vector<std::uint32_t> var_off_;  // Jet 3: worked out from the jump table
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

// RowCracker's per-row work is inline: a scan of one field runs it for
// every record.

inline RowLayout RowCracker::read_layout(const Format& f, const TableDefinition& def, Bytes row) {
  RowLayout l;
  l.row = row;
  const std::size_t n = row.size();
  l.cs = f.row_count_size;
  if (n < l.cs) throw_short("a row too short for its column count");
  l.cols = l.cs == 1 ? row[0] : get_u16(row.data());
  l.nmask = (l.cols + 7) / 8;
  if (n < l.cs + l.nmask) throw_short("a row too short for its null mask");
  l.mask = row.data() + n - l.nmask;
  if (def.num_var_cols > 0) {
    if (f.version == 3) {
      read_jet3_offsets(l);
    } else {
      if (n < l.cs + l.nmask + 2) throw_short("a row too short for its variable columns");
      l.var_cols = get_u16(row.data() + n - l.nmask - 2);
      if (n < l.cs + l.nmask + 4 + 2 * l.var_cols) {
        throw_short("a row's variable-column table does not fit in it");
      }
      l.jet4_offsets = row.data() + n - l.nmask - 4;
    }
  }
  l.fixed_cols = l.cols >= l.var_cols ? l.cols - l.var_cols : 0;
  return l;
}

inline FieldSpan RowCracker::span(const RowLayout& l, const ColumnDef& c,
                                  std::uint32_t fixed_before) {
  FieldSpan s;
  const std::size_t n = l.row.size();
  const bool present_bit = c.col_num < l.cols && (l.mask[c.col_num / 8] & (1 << (c.col_num % 8)));
  if (c.type == ColumnType::kBoolean) {
    s.null = false;
    s.bool_value = present_bit;
    return s;
  }
  if (c.is_fixed()) {
    // Columns the row predates are null.
    if (fixed_before >= l.fixed_cols) return s;
    const std::size_t start = l.cs + c.fixed_offset;
    if (start + c.size > n - l.nmask) throw_bounds(c, "runs past its row");
    if (!present_bit) return s;
    s.null = false;
    s.offset = static_cast<std::uint32_t>(start);
    s.length = c.size;
    return s;
  }
  if (c.var_index >= l.var_cols) return s;
  const std::uint32_t start = l.var_offset(c.var_index);
  const std::uint32_t end = l.var_offset(c.var_index + 1u);
  if (!present_bit) return s;
  if (start > end || end > n - l.nmask || start < l.cs) {
    throw_bounds(c, "has impossible bounds in its row");
  }
  s.null = false;
  s.offset = start;
  s.length = end - start;
  return s;
}

inline FieldSpan RowCracker::crack_one(const Format& f, const TableDefinition& def, Bytes row,
                                       std::size_t index) {
  const RowLayout l = read_layout(f, def, row);
  std::uint32_t fixed_before = 0;
  for (std::size_t i = 0; i < index; ++i) fixed_before += def.columns[i].is_fixed();
  return span(l, def.columns[index], fixed_before);
}

}  // namespace jet
