/*
 * Builds a table definition as one page image that read_table_def can parse. build_table_def
 * appends each section to a growing buffer, so the order of its steps is the layout on the page,
 * and it fills in the lengths and pads the page last. build_table_def_page checks a list of text
 * and memo columns and turns it into a TableSpec for build_table_def. column_usage_maps works in
 * the other direction, finding the section at the tail of a parsed definition. The builders only
 * return bytes; placing them in a file is left to the caller.
 */
#include "store/jet/table_def_write.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/index_key.h"
#include "store/jet/table_def.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

constexpr std::uint8_t kUserTable = 0x4E;
// Jet 4 repeats this word in the header and every column entry of the
// definitions Access writes.
constexpr std::uint32_t kJet4DefinitionMark = 0x0659;
// Serves two purposes: it fills the unused column slots of an index and ends the list of column
// usage maps.
constexpr std::uint16_t kNoColumn = 0xFFFF;
// Starts every Jet 4 physical index definition the engine writes.
constexpr std::uint32_t kJet4RealIndexMark = 0x0783;
// The inline bitmap of a table's usage map: 128 bytes in Jet 3, 64 in Jet 4.
std::size_t bitmap_bytes(const Format& f) {
  return f.version == 3 ? 128 : 64;
}

// Appends a length and then the stored characters, for column and index names alike. A name that
// is not valid UTF-8 is refused in the same way as an empty one.
void append_name(const Format& f, std::vector<std::uint8_t>& out, const std::string& name) {
  auto cps = utf8_to_code_points(name);
  if (!cps || cps->empty()) throw Error(ErrorCode::kInvalidArgument, "A column needs a name.");
  std::vector<std::uint8_t> bytes;
  for (char32_t c : *cps) {
    if (f.version == 3) {
      // Latin-1 letters only: Jet 3 names are stored in code page 1252.
      if (c > 0xFF || (c >= 0x80 && c < 0xA0)) {
        throw Error(ErrorCode::kInvalidArgument, "The column name " + name + " cannot be stored.");
      }
      bytes.push_back(static_cast<std::uint8_t>(c));
    } else {
      // Each character gets exactly two bytes, low byte first, so one that would need a surrogate
      // pair is refused.
      if (c > 0xFFFF) {
        throw Error(ErrorCode::kInvalidArgument, "The column name " + name + " cannot be stored.");
      }
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  // The length counts stored bytes, not characters: a four-letter name gives 4 in Jet 3 and 8 in
  // Jet 4.
  std::uint8_t len[2];
  put_u16(len, static_cast<std::uint16_t>(bytes.size()));
  out.insert(out.end(), len, len + f.name_length_size);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

// Each bit of the inline bitmap stands for one page, so a map covers 128 * 8 = 1024 pages in Jet 3
// and 64 * 8 = 512 in Jet 4.
std::uint32_t usage_map_span(const Format& f) {
  return static_cast<std::uint32_t>(bitmap_bytes(f) * 8);
}

// The row is a type byte, the four-byte number of the page that bit 0 stands for, and a bitmap
// with no page set: 133 bytes in Jet 3, 69 in Jet 4.
std::vector<std::uint8_t> empty_usage_map_row(const Format& f, std::uint32_t first_page) {
  std::vector<std::uint8_t> row(5 + bitmap_bytes(f), 0);
  row[0] = 0x00;  // inline map
  put_u32(row.data() + 1, first_page);
  return row;
}

// The result is always a single page: bytes 4 to 7, where read_table_def looks for the next page
// of the chain, stay 0. Column entries and names are both written in the order of desc.columns.
std::vector<std::uint8_t> build_table_def(const Format& f, const TableSpec& desc) {
  if (desc.columns.empty()) throw Error(ErrorCode::kInvalidArgument, "A table needs a column.");
  const std::uint32_t ps = f.page_size;
  std::vector<std::uint8_t> page(f.tdef_header_size, 0);
  page[0] = kPageTableDef;
  page[1] = 0x01;
  if (f.version == 3) {
    page[2] = 'V';
    page[3] = 'C';
  } else {
    put_u32(page.data() + 12, kJet4DefinitionMark);
    page[24] = 0x01;  // lets Access use autonumbers
  }
  const auto n = static_cast<std::uint16_t>(desc.columns.size());
  std::uint16_t max_col = 0, var_cols = 0;
  for (const auto& c : desc.columns) {
    // The row needs a slot up to the highest column number, not just one per column: numbers 0, 1
    // and 4 give max_col 5 while n is 3.
    max_col = std::max<std::uint16_t>(max_col, static_cast<std::uint16_t>(c.col_num + 1));
    if (!(c.flags & kColumnFixed)) ++var_cols;
  }
  put_u32(page.data() + f.tdef_row_count_offset, desc.rows);
  page[f.tdef_table_type_offset] = desc.table_type;
  put_u16(page.data() + f.tdef_max_cols_offset, max_col);
  put_u16(page.data() + f.tdef_var_cols_offset, var_cols);
  put_u16(page.data() + f.tdef_num_cols_offset, n);
  put_u32(page.data() + f.tdef_num_idx_offset, static_cast<std::uint32_t>(desc.indexes.size()));
  put_u32(page.data() + f.tdef_num_real_idx_offset,
          static_cast<std::uint32_t>(desc.real_indexes.size()));
  put_u32(page.data() + f.tdef_usage_map_offset, desc.usage_map.encode());
  put_u32(page.data() + f.tdef_free_map_offset, desc.free_map.encode());
  auto append = [&](const std::vector<std::uint8_t>& b) {
    page.insert(page.end(), b.begin(), b.end());
  };

  // These blocks must come before the column entries, since the reader finds the first column by
  // skipping one block per physical index.
  for (const auto& r : desc.real_indexes) {
    std::vector<std::uint8_t> e(f.real_idx_stat_size, 0);
    put_u32(e.data() + 4, r.rows);  // rows the index holds
    append(e);
  }
  for (const auto& c : desc.columns) {
    std::vector<std::uint8_t> e(f.column_entry_size, 0);
    e[f.col_type_offset] = static_cast<std::uint8_t>(c.type);
    put_u16(e.data() + f.col_num_offset, c.col_num);
    put_u16(e.data() + f.col_var_offset, c.var_index);
    put_u16(e.data() + f.col_id_offset, c.col_num);
    // The two bytes at col_misc_offset hold the code page in Jet 3 and the sort order in Jet 4.
    // read_table_def loads the same bytes as precision and scale, so for text columns those two
    // fields are not numeric settings.
    if (f.version == 3) {
      put_u16(e.data() + 7, 0x0001);
      put_u16(e.data() + 9, desc.sort_order);
      put_u16(e.data() + f.col_misc_offset, desc.code_page);
    } else {
      put_u32(e.data() + 1, kJet4DefinitionMark);
      put_u16(e.data() + f.col_misc_offset, desc.sort_order);
      e[f.col_ext_flags_offset] = c.ext_flags;
    }
    e[f.col_flags_offset] = c.flags;
    put_u16(e.data() + f.col_fixed_offset, c.fixed_offset);
    put_u16(e.data() + f.col_size_offset, c.size);
    append(e);
  }
  // The reader gives the i-th name to the i-th entry, so this loop must run in the same order as
  // the one above.
  for (const auto& c : desc.columns) append_name(f, page, c.name);
  for (const auto& r : desc.real_indexes) {
    std::vector<std::uint8_t> e(f.real_idx_entry_size, 0);
    if (f.version == 4) put_u32(e.data(), kJet4RealIndexMark);
    for (std::size_t k = 0; k < 10; ++k) {
      std::uint8_t* slot = e.data() + f.real_idx_cols_offset + 3 * k;
      if (k < r.columns.size()) {
        put_u16(slot, r.columns[k].first);
        slot[2] = r.columns[k].second ? 1 : 0;
      } else {
        // A slot left at zero would read back as column number 0, which is a real column.
        put_u16(slot, kNoColumn);
      }
    }
    put_u32(e.data() + f.real_idx_used_pages_offset, r.used_pages.encode());
    put_u32(e.data() + f.real_idx_first_page_offset, r.root_page);
    e[f.real_idx_flags_offset] = r.flags;
    append(e);
  }
  for (std::size_t i = 0; i < desc.indexes.size(); ++i) {
    const auto& l = desc.indexes[i];
    std::vector<std::uint8_t> e(f.logical_idx_entry_size, 0);
    std::uint8_t* p = e.data();
    // In Jet 4 the mark takes the first four bytes and moves every later field up by four; the
    // offsets from p are then the same for both formats.
    if (f.version == 4) {
      put_u32(p, kJet4DefinitionMark);
      p += 4;
    }
    put_u32(p, static_cast<std::uint32_t>(i));
    put_u32(p + 4, l.real_index);
    p[8] = 0;                    // no related table
    put_u32(p + 9, 0xFFFFFFFF);  // no related index
    put_u32(p + 13, 0);
    p[17] = 0x04;  // what the engine writes for indexes that are not foreign keys
    p[18] = 0x04;
    p[19] = l.index_type;
    append(e);
  }
  for (const auto& l : desc.indexes) append_name(f, page, l.name);
  // Each entry is ten bytes: the column number and two encoded row pointers.
  for (const auto& [col, maps] : desc.long_value_maps) {
    std::vector<std::uint8_t> e(10);
    put_u16(e.data(), col);
    put_u32(e.data() + 2, maps.first.encode());
    put_u32(e.data() + 6, maps.second.encode());
    append(e);
  }
  // The closing entry has full length, but column_usage_maps looks only at its first two bytes.
  std::vector<std::uint8_t> end(10, 0);
  put_u16(end.data(), kNoColumn);
  append(end);

  if (page.size() > ps) {
    throw Error(ErrorCode::kInvalidArgument, "The table definition does not fit one page.");
  }
  // Taken before the padding below, which would hide the real length. A 500-byte definition on a
  // 4096-byte Jet 4 page stores 492 as its length and 3596 as the free space.
  const auto used = static_cast<std::uint32_t>(page.size());
  put_u32(page.data() + 8, used - 8);  // length of the definition after the page header
  if (f.version == 4) put_u16(page.data() + 2, static_cast<std::uint16_t>(ps - used));
  page.resize(ps, 0);
  return page;
}

std::vector<std::uint8_t> build_table_def_page(const Format& f,
                                               const std::vector<NewColumn>& columns,
                                               const NewTableLayout& layout) {
  TableSpec desc;
  desc.table_type = kUserTable;
  desc.usage_map = layout.usage_map;
  desc.free_map = layout.free_map;
  desc.sort_order = layout.sort_order;
  desc.code_page = layout.code_page;
  // Counts memo columns only, so maps are handed out in column order: for text, memo, text, memo,
  // the first map goes to column 1 and the second to column 3.
  std::size_t next_map = 0;
  for (std::uint16_t i = 0; i < columns.size(); ++i) {
    const NewColumn& c = columns[i];
    std::uint16_t size = 0;
    if (c.type == ColumnType::kText) {
      if (c.max_chars < 1 || c.max_chars > 255) {
        throw Error(ErrorCode::kInvalidArgument, "A text field holds 1 to 255 characters.");
      }
      // The size is in bytes: 255 characters take 255 in Jet 3 and 510 in Jet 4. A memo column
      // keeps size 0.
      size = static_cast<std::uint16_t>(f.version == 3 ? c.max_chars : 2 * c.max_chars);
    } else if (c.type == ColumnType::kMemo) {
      if (next_map >= layout.long_value_maps.size()) {
        throw Error(ErrorCode::kInvalidArgument, "A memo field needs its usage maps.");
      }
      desc.long_value_maps.push_back({i, layout.long_value_maps[next_map++]});
    } else {
      throw Error(ErrorCode::kInvalidArgument, "Only text and memo fields can be created.");
    }
    // Text and memo are variable-length: slot i of the variable-column table.
    desc.columns.push_back(ColumnSpec{c.name, c.type, i, i, 0, size, kColumnUpdatable,
                                      f.version == 4 ? kColumnCompressedUnicode : std::uint8_t{0}});
  }
  return build_table_def(f, desc);
}

// Nothing in the definition points at this section, so its start is worked out again by stepping
// over everything before it. def must be as read_table_def left it, because the counts and raw
// have to agree.
std::vector<ColumnMaps> column_usage_maps(const Format& f, const TableDefinition& def) {
  Bytes raw(def.raw.data(), def.raw.size());
  const char* where = "table definition's column usage maps";
  std::size_t pos = f.tdef_header_size + def.num_real_indexes * f.real_idx_stat_size +
                    def.columns.size() * f.column_entry_size;
  // Names vary in length, so each length has to be read in turn to reach the next name; the text
  // itself is not decoded.
  auto skip_names = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t len =
          f.name_length_size == 1 ? read_u8(raw, pos, where) : read_u16(raw, pos, where);
      pos += f.name_length_size + len;
    }
  };
  skip_names(def.columns.size());
  // Both kinds of index entries lie between the column names and the index names.
  pos += def.num_real_indexes * f.real_idx_entry_size +
         def.num_logical_indexes * f.logical_idx_entry_size;
  skip_names(def.num_logical_indexes);
  std::vector<ColumnMaps> out;
  for (;;) {
    const std::uint16_t col = read_u16(raw, pos, where);
    if (col == kNoColumn) break;
    out.push_back(ColumnMaps{col, RowPointer::decode(read_u32(raw, pos + 2, where)),
                             RowPointer::decode(read_u32(raw, pos + 6, where))});
    pos += 10;
    // The list may hold one entry per column at most; with three columns, a fourth entry means the
    // end marker is missing.
    if (out.size() > def.columns.size()) throw_damaged(std::string(where) + " do not end");
  }
  return out;
}

}  // namespace jet
