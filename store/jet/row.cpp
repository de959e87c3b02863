/*
 * Builds Jet row bytes from column values, finds the fields in such bytes, and keeps rows on data
 * pages. build_row and RowCracker must agree on the tail of a row, where offsets and null mask are
 * read from the end backwards. Adding or replacing a row copies all rows out of the page, changes
 * the list and lays it back, so row offsets may move while slot numbers stay. Deleting only sets
 * flags; the bytes go when a later write needs the room.
 */
#include "store/jet/row.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/table_def.h"

namespace jet {

namespace {

std::string on_page(std::uint32_t page_no, int row, const char* what) {
  return "page " + std::to_string(page_no) + ", row " + std::to_string(row) + ": " + what;
}

struct PageRow {
  std::uint16_t flags;
  std::vector<std::uint8_t> bytes;
};

// Each row is copied, so the page can be laid out anew without overwriting bytes still to be
// moved.
std::vector<PageRow> page_rows(const Format& f, Bytes page) {
  std::uint16_t n = data_page_row_count(f, page);
  std::vector<PageRow> rows;
  rows.reserve(n);
  for (int i = 0; i < n; ++i) {
    RowSlot s = row_slot(f, page, i, 0);
    rows.push_back(
        PageRow{static_cast<std::uint16_t>(s.raw & ~kRowOffsetMask),
                std::vector<std::uint8_t>(page.begin() + s.start, page.begin() + s.end)});
  }
  return rows;
}

// Lays `rows` out from the end of the page; false (page untouched) when they
// do not fit.
bool write_rows(const Format& f, std::vector<std::uint8_t>& page,
                const std::vector<PageRow>& rows) {
  std::size_t table_end = f.data_rows_offset + 2 * rows.size();
  std::size_t total = 0;
  for (const auto& r : rows) total += r.bytes.size();
  if (table_end + total > f.page_size || rows.size() > 0xFFFF) return false;
  std::size_t pos = f.page_size;
  put_u16(page.data() + f.data_row_count_offset, static_cast<std::uint16_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Slot order is kept and rows lie without gaps: on a 4096-byte page, rows of 100 and 50 bytes
    // start at 3996 and 3946, and each ends where the one before starts.
    pos -= rows[i].bytes.size();
    std::copy(rows[i].bytes.begin(), rows[i].bytes.end(), page.begin() + pos);
    put_u16(page.data() + f.data_rows_offset + 2 * i,
            static_cast<std::uint16_t>(pos | rows[i].flags));
  }
  // Bytes 2-3 hold the free space between the slot table and the lowest row.
  put_u16(page.data() + 2, static_cast<std::uint16_t>(pos - table_end));
  return true;
}

// Writes rows, first keeping deleted rows' bytes, then without them.
bool write_rows_compacting(const Format& f, std::vector<std::uint8_t>& page,
                           std::vector<PageRow>& rows) {
  if (write_rows(f, page, rows)) return true;
  // Only rows deleted outright give up their bytes: a row with the deleted
  // flag alone is the moved copy an overflow pointer leads to.
  for (auto& r : rows) {
    // The emptied row keeps its slot, since dropping it would renumber the rows after it and
    // mislead pointers to them.
    if ((r.flags & (kRowDeleted | kRowOverflow)) == (kRowDeleted | kRowOverflow)) r.bytes.clear();
  }
  return write_rows(f, page, rows);
}

}  // namespace

std::uint16_t data_page_row_count(const Format& f, Bytes page) {
  std::uint16_t n = read_u16(page, f.data_row_count_offset, "data page");
  // Past this check, the whole slot table lies inside the page.
  if (f.data_rows_offset + 2u * n > page.size())
    throw_damaged("a data page claims more rows than fit");
  return n;
}

std::uint32_t data_page_tdef(Bytes page) {
  return read_u32(page, 4, "data page");
}

RowSlot row_slot(const Format& f, Bytes page, int row, std::uint32_t page_no) {
  std::uint16_t n = data_page_row_count(f, page);
  if (row < 0 || row >= n) throw_damaged(on_page(page_no, row, "no such row on the page"));
  return row_slot_in(f, page.data(), n, row, page_no);
}

void throw_row_out_of_page(std::uint32_t page_no, int row) {
  throw_damaged(on_page(page_no, row, "its bounds lie outside the page"));
}

std::vector<FieldSpan> crack_row(const Format& f, const TableDefinition& def, Bytes row) {
  RowCracker cracker;
  cracker.crack(f, def, row);
  return cracker.take();
}

// Reading back from the end, a Jet 3 row has the null mask, the count of variable columns, the
// jump bytes, then one-byte offsets with entry 0 highest. With n = 300, a 2-byte mask and 3
// variable columns, the count is at 297, the one jump at 296 and the offsets at 295 down to 292.
void RowCracker::read_jet3_offsets(RowLayout& l) {
  const Bytes row = l.row;
  const std::size_t n = row.size();
  const std::size_t cs = l.cs;
  if (n < cs + l.nmask + 1) throw_damaged("a row too short for its variable columns");
  l.var_cols = row[n - 1 - l.nmask];
  std::size_t num_jumps = (n - 1) / 256;
  // col_ptr: the first (highest) entry of the offset table.
  std::int64_t col_ptr = static_cast<std::int64_t>(n) - 1 - l.nmask - num_jumps - 1;
  // Signed arithmetic, because a short row can push col_ptr below zero. The lowest entry must
  // still lie past the column count.
  if (col_ptr - static_cast<std::int64_t>(l.var_cols) < static_cast<std::int64_t>(cs)) {
    throw_damaged("a row's variable-column table does not fit in it");
  }
  // The row's tail alone may have crossed a 256-byte boundary, leaving a jump byte no offset
  // needs. With n = 258, a 2-byte mask and 3 columns, col_ptr is 253 and 250 / 256 is 0, so the
  // one jump is ignored, though col_ptr still skips its byte.
  if (static_cast<std::size_t>(col_ptr - l.var_cols) / 256 < num_jumps) --num_jumps;
  var_off_.resize(l.var_cols + 1);
  std::size_t jumps_used = 0;
  // A loop, not a single test, since one long value can cross several boundaries at the same
  // entry. For offsets 10 and 300 the jump names entry 1, whose stored 44 becomes 300.
  for (std::uint32_t i = 0; i <= l.var_cols; ++i) {
    while (jumps_used < num_jumps && i == row[n - 1 - l.nmask - 1 - jumps_used]) ++jumps_used;
    var_off_[i] = row[col_ptr - i] + static_cast<std::uint32_t>(jumps_used * 256);
  }
  // Points into var_off_, so the layout holds only until the next row is read.
  l.jet3_offsets = var_off_.data();
}

void RowCracker::throw_short(const char* what) {
  throw_damaged(what);
}

void RowCracker::throw_bounds(const ColumnDef& c, const char* what) {
  throw_damaged("column " + c.name + " " + what);
}

// The returned spans live in the cracker, and the next call overwrites them. fixed_found goes up
// after span() has run, so each column is given the number of fixed columns before it.
const std::vector<FieldSpan>& RowCracker::crack(const Format& f, const TableDefinition& def,
                                                Bytes row) {
  const RowLayout l = read_layout(f, def, row);
  spans_.resize(def.columns.size());
  std::uint32_t fixed_found = 0;
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    spans_[i] = span(l, c, fixed_found);
    if (c.is_fixed()) ++fixed_found;
  }
  return spans_;
}

namespace {

// A definition whose columns share a place in the row would have one value
// overwrite another: refuse to write rows through it.
void check_row_layout(const TableDefinition& def) {
  std::vector<std::pair<std::uint32_t, const ColumnDef*>> fixed;
  std::vector<const ColumnDef*> var_slot(def.num_var_cols, nullptr);
  const std::string where = "the table definition on page " + std::to_string(def.page);
  for (const ColumnDef& c : def.columns) {
    // Compares mask bytes, which keeps build_row's writes inside the mask: 10 columns take 2
    // bytes, so numbers up to 15 pass.
    if (c.col_num / 8u >= (def.max_cols + 7u) / 8u) {
      throw_damaged(where + " numbers column \"" + c.name + "\" past its column count");
    }
    // A Boolean lives in the mask alone and takes no place in the row.
    if (c.type == ColumnType::kBoolean) continue;
    if (c.is_fixed()) {
      if (c.size > 0) fixed.emplace_back(c.fixed_offset, &c);
      continue;
    }
    if (c.var_index >= var_slot.size() || var_slot[c.var_index]) {
      throw_damaged(where + " gives column \"" + c.name + "\" a variable slot it cannot have");
    }
    var_slot[c.var_index] = &c;
  }
  std::sort(fixed.begin(), fixed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Once sorted by offset, comparing neighbours is enough. A 4-byte column at 0 followed by one at
  // 2 gives 4 > 2 and is refused.
  for (std::size_t i = 1; i < fixed.size(); ++i) {
    const ColumnDef& prev = *fixed[i - 1].second;
    if (prev.fixed_offset + prev.size > fixed[i].first) {
      throw_damaged(where + " places columns \"" + prev.name + "\" and \"" + fixed[i].second->name +
                    "\" on the same bytes of a row");
    }
  }
}

}  // namespace

// values must run parallel to def.columns, one for each. The row is the column count, the fixed
// area, the variable data, its offset table and count, then the mask.
std::vector<std::uint8_t> build_row(const Format& f, const TableDefinition& def,
                                    const std::vector<FieldValue>& values) {
  check_row_layout(def);
  const std::size_t cs = f.row_count_size;
  std::uint32_t row_cols = def.max_cols;
  std::size_t nmask = (row_cols + 7) / 8;
  std::vector<std::uint8_t> mask(nmask, 0);
  std::vector<std::uint8_t> row(cs + def.fixed_area_size(), 0);
  if (cs == 1)
    row[0] = static_cast<std::uint8_t>(row_cols);
  else
    put_u16(row.data(), static_cast<std::uint16_t>(row_cols));

  std::vector<const FieldValue*> var_by_slot(def.num_var_cols, nullptr);
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    const FieldValue& v = values[i];
    if (c.type == ColumnType::kBoolean) {
      // The mask bit is the Boolean's value itself; for other columns a set bit means not null.
      if (v.bool_value) mask[c.col_num / 8] |= static_cast<std::uint8_t>(1 << (c.col_num % 8));
      continue;
    }
    if (v.null) continue;
    mask[c.col_num / 8] |= static_cast<std::uint8_t>(1 << (c.col_num % 8));
    if (c.is_fixed()) {
      // A shorter value leaves zeros behind it; a longer one is cut to the column's size.
      std::size_t n = std::min<std::size_t>(v.bytes.size(), c.size);
      std::copy(v.bytes.begin(), v.bytes.begin() + n, row.begin() + cs + c.fixed_offset);
    } else if (c.var_index < var_by_slot.size()) {
      var_by_slot[c.var_index] = &v;
    }
  }
  if (def.num_var_cols == 0) {
    row.insert(row.end(), mask.begin(), mask.end());
    return row;
  }
  std::vector<std::uint32_t> offs(def.num_var_cols + 1);
  for (std::size_t slot = 0; slot < var_by_slot.size(); ++slot) {
    // An empty slot gets the same offset as the next, so its length reads as zero: after 10 bytes,
    // values of 3 bytes, null and 5 bytes give 10, 13, 13 and, as the end, 18.
    offs[slot] = static_cast<std::uint32_t>(row.size());
    if (var_by_slot[slot])
      row.insert(row.end(), var_by_slot[slot]->bytes.begin(), var_by_slot[slot]->bytes.end());
  }
  const std::uint32_t eod = static_cast<std::uint32_t>(row.size());
  offs[def.num_var_cols] = eod;
  const std::uint32_t var_cols = def.num_var_cols;
  if (f.version == 4) {
    // Entries go in from last to first, the end of data leading, because readers count back from
    // the row's end.
    for (std::uint32_t i = var_cols + 1; i-- > 0;) {
      std::uint8_t b[2];
      put_u16(b, static_cast<std::uint16_t>(offs[i]));
      row.insert(row.end(), b, b + 2);
    }
    std::uint8_t b[2];
    put_u16(b, static_cast<std::uint16_t>(var_cols));
    row.insert(row.end(), b, b + 2);
    row.insert(row.end(), mask.begin(), mask.end());
    return row;
  }
  // Jet 3: one-byte offsets; a jump table names, for each 256-byte boundary,
  // the first entry at or past it.
  std::size_t num_jumps = 0;
  // The jump bytes count towards the length that decides their number, so this repeats until it
  // settles. With eod 250, 3 variable columns and a 2-byte mask, n is 257, which wants one jump;
  // then 258, which still wants one.
  for (int iter = 0; iter < 8; ++iter) {
    std::size_t n = eod + (var_cols + 1) + num_jumps + 1 + nmask;
    std::size_t want = (n - 1) / 256;
    if (want == num_jumps) break;
    num_jumps = want;
  }
  std::size_t real_jumps = eod / 256;
  // The reader can drop one spare jump, not two, so a tail that crosses more boundaries cannot be
  // stored.
  if (num_jumps < real_jumps || num_jumps > real_jumps + 1) {
    throw Error(ErrorCode::kUnsupported, "This row's layout is too large for an Access 97 table.");
  }
  for (std::uint32_t i = var_cols + 1; i-- > 0;)
    row.push_back(static_cast<std::uint8_t>(offs[i] & 0xFF));
  std::vector<std::uint8_t> jumps(num_jumps, 0xFF);
  for (std::size_t j = 0; j < real_jumps; ++j) {
    // The search always ends in a hit, as the last entry is eod and real_jumps is eod / 256.
    for (std::uint32_t i = 0; i <= var_cols; ++i) {
      if (offs[i] >= 256 * (j + 1)) {
        jumps[j] = static_cast<std::uint8_t>(i);
        break;
      }
    }
  }
  // Stored from the end backwards: jump 0 sits just before the count byte.
  for (std::size_t j = num_jumps; j-- > 0;) row.push_back(jumps[j]);
  row.push_back(static_cast<std::uint8_t>(var_cols));
  row.insert(row.end(), mask.begin(), mask.end());
  return row;
}

// Counts only the gap below the lowest row. A new row also needs 2 bytes for its slot, yet a
// larger one may fit, because adding can drop deleted rows' bytes.
std::uint32_t data_page_free_space(const Format& f, Bytes page) {
  std::uint16_t n = data_page_row_count(f, page);
  std::uint32_t lowest = f.page_size;
  for (int i = 0; i < n; ++i) {
    RowSlot s = row_slot(f, page, i, 0);
    lowest = std::min(lowest, s.start);
  }
  std::uint32_t table_end = f.data_rows_offset + 2u * n;
  return lowest > table_end ? lowest - table_end : 0;
}

void init_data_page(const Format& f, std::vector<std::uint8_t>& page, std::uint32_t tdef_page) {
  std::fill(page.begin(), page.end(), 0);
  page[0] = kPageData;
  page[1] = 0x01;
  put_u32(page.data() + 4, tdef_page);
  put_u16(page.data() + f.data_row_count_offset, 0);
  put_u16(page.data() + 2, static_cast<std::uint16_t>(f.page_size - f.data_rows_offset));
}

// Returns the new row's slot, always the last, as deleted slots are not reused. `row` is copied
// first and may lie in the page itself.
std::optional<int> add_row_to_page(const Format& f, std::vector<std::uint8_t>& page, Bytes row,
                                   std::uint16_t flags) {
  auto rows = page_rows(f, page);
  rows.push_back(PageRow{flags, std::vector<std::uint8_t>(row.begin(), row.end())});
  std::vector<std::uint8_t> copy = page;
  if (!write_rows_compacting(f, copy, rows)) return std::nullopt;
  // The swap replaces the page's buffer, so spans taken from it earlier no longer hold.
  page.swap(copy);
  return static_cast<int>(rows.size() - 1);
}

// On false the old row is still in place, and the caller must find room elsewhere.
bool replace_row_on_page(const Format& f, std::vector<std::uint8_t>& page, int slot, Bytes row,
                         std::uint16_t flags) {
  auto rows = page_rows(f, page);
  if (slot < 0 || slot >= static_cast<int>(rows.size()))
    throw_damaged("a row pointer to a missing row");
  rows[slot] = PageRow{flags, std::vector<std::uint8_t>(row.begin(), row.end())};
  std::vector<std::uint8_t> copy = page;
  if (!write_rows_compacting(f, copy, rows)) return false;
  page.swap(copy);
  return true;
}

// The slot and its bytes stay, so data_page_free_space does not grow.
void delete_row_on_page(const Format& f, std::vector<std::uint8_t>& page, int slot) {
  std::uint16_t n = data_page_row_count(f, page);
  if (slot < 0 || slot >= n) throw_damaged("a row pointer to a missing row");
  std::uint8_t* e = page.data() + f.data_rows_offset + 2 * slot;
  // Access sets both flags; mdbtools and others skip rows by the second.
  put_u16(e, static_cast<std::uint16_t>(get_u16(e) | kRowDeleted | kRowOverflow));
}

}  // namespace jet
