#include "store/jet/table_def.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/pager.h"
#include "store/jet/text_buffer.h"
#include "store/jet/value_text.h"

namespace jet {

namespace {

constexpr std::uint32_t kMaxColumns = 4096;
constexpr std::uint32_t kMaxIndexes = 1024;
// Pages read with the first page of a definition.
constexpr std::uint32_t kFollowingPages = 4;

std::string where(std::uint32_t page, const char* what) {
  return "table definition on page " + std::to_string(page) + ": " + what;
}

}  // namespace

const ColumnDef* TableDefinition::column(int position) const {
  if (position < 0 || position >= static_cast<int>(columns.size())) return nullptr;
  return &columns[position];
}

std::size_t TableDefinition::fixed_columns() const {
  return static_cast<std::size_t>(std::count_if(columns.begin(), columns.end(),
                                                [](const ColumnDef& c) { return c.is_fixed(); }));
}

// Takes the furthest end rather than the sum of sizes, so gaps between columns count too: a 4-byte
// column at 0 and an 8-byte one at 8 give 16. Booleans are passed over because their value sits in
// the null mask.
std::uint32_t TableDefinition::fixed_area_size() const {
  std::uint32_t end = 0;
  for (const auto& c : columns) {
    if (c.is_fixed() && c.type != ColumnType::kBoolean) {
      end = std::max<std::uint32_t>(end, c.fixed_offset + c.size);
    }
  }
  return end;
}

std::pair<std::uint32_t, std::uint32_t> TableDefinition::locate(std::uint32_t raw_offset) const {
  if (pages.empty() || page_size <= 8) return {0, raw_offset};
  if (raw_offset < page_size) return {pages[0], raw_offset};
  // Later pages add page_size - 8 bytes each to the buffer. With 2048-byte pages, offset 5000
  // leaves rest 2952, so k is 1 + 2952 / 2040 = 2 and the byte on that page is 8 + 912 = 920.
  std::uint32_t rest = raw_offset - page_size;
  std::size_t k = 1 + rest / (page_size - 8);
  if (k >= pages.size()) return {0, raw_offset};
  return {pages[k], 8 + rest % (page_size - 8)};
}

TableDefinition read_table_def(Pager& pager, std::uint32_t page) {
  const Format& f = pager.format();
  const std::uint32_t ps = f.page_size;
  TableDefinition def;
  def.page = page;
  def.page_size = ps;
  std::uint32_t cur = page;
  while (cur != 0) {
    // Chains are short (most definitions fit one page): def.pages is the set seen.
    if (std::find(def.pages.begin(), def.pages.end(), cur) != def.pages.end())
      throw_damaged(where(page, "its page chain loops"));
    if (def.pages.size() >= 256) throw_damaged(where(page, "its page chain is implausibly long"));
    // A table's usage maps and first data pages usually follow its
    // definition: read them in the same go.
    PageRef p = cur == page ? pager.page_run(cur, kFollowingPages) : pager.page(cur);
    if ((*p)[0] != kPageTableDef) {
      throw_damaged("page " + std::to_string(cur) +
                    " should hold a table definition but is of type " + std::to_string((*p)[0]));
    }
    if (def.pages.empty()) {
      def.raw.assign(p->begin(), p->end());
    } else {
      def.raw.insert(def.raw.end(), p->begin() + 8, p->end());
    }
    def.pages.push_back(cur);
    cur = get_u32(p->data() + 4);
  }
  Bytes b(def.raw);
  def.row_count = read_u32(b, f.tdef_row_count_offset, "table definition");
  def.table_type = read_u8(b, f.tdef_table_type_offset, "table definition");
  def.max_cols = read_u16(b, f.tdef_max_cols_offset, "table definition");
  def.num_var_cols = read_u16(b, f.tdef_var_cols_offset, "table definition");
  std::uint32_t num_cols = read_u16(b, f.tdef_num_cols_offset, "table definition");
  def.num_logical_indexes = read_u32(b, f.tdef_num_idx_offset, "table definition");
  def.num_real_indexes = read_u32(b, f.tdef_num_real_idx_offset, "table definition");
  def.usage_map = RowPointer::decode(read_u32(b, f.tdef_usage_map_offset, "table definition"));
  def.free_map = RowPointer::decode(read_u32(b, f.tdef_free_map_offset, "table definition"));
  if (num_cols > kMaxColumns || num_cols > def.max_cols + 0u ||
      def.num_real_indexes > kMaxIndexes || def.num_logical_indexes > kMaxIndexes) {
    throw_damaged(where(page, "implausible column or index counts"));
  }

  std::size_t pos =
      f.tdef_header_size + static_cast<std::size_t>(def.num_real_indexes) * f.real_idx_stat_size;
  def.columns.resize(num_cols);
  for (std::uint32_t i = 0; i < num_cols; ++i) {
    check_range(b, pos, f.column_entry_size, "column definitions");
    const std::uint8_t* e = def.raw.data() + pos;
    ColumnDef& c = def.columns[i];
    c.entry_offset = static_cast<std::uint32_t>(pos);
    c.type = static_cast<ColumnType>(e[f.col_type_offset]);
    c.col_num = get_u16(e + f.col_num_offset);
    c.var_index = get_u16(e + f.col_var_offset);
    c.col_id = get_u16(e + f.col_id_offset);
    c.precision = e[f.col_misc_offset];
    c.scale = e[f.col_misc_offset + 1];
    c.flags = e[f.col_flags_offset];
    c.ext_flags = f.col_ext_flags_offset ? e[f.col_ext_flags_offset] : 0;
    c.fixed_offset = get_u16(e + f.col_fixed_offset);
    c.size = get_u16(e + f.col_size_offset);
    if (c.col_num >= def.max_cols) throw_damaged(where(page, "a column number past the row size"));
    pos += f.column_entry_size;
  }
  TextBuffer text;  // one buffer for every name
  for (std::uint32_t i = 0; i < num_cols; ++i) {
    std::size_t len = f.name_length_size == 1 ? read_u8(b, pos, "column names")
                                              : read_u16(b, pos, "column names");
    pos += f.name_length_size;
    check_range(b, pos, len, "column names");
    text.clear();
    append_text(f.version, b.subspan(pos, len), text);
    def.columns[i].name = text.view();
    pos += len;
  }
  auto by_number = [](const ColumnDef& a, const ColumnDef& c) { return a.col_num < c.col_num; };
  if (!std::is_sorted(def.columns.begin(), def.columns.end(), by_number))
    std::stable_sort(def.columns.begin(), def.columns.end(), by_number);
  for (std::uint32_t i = 0; i < num_cols; ++i) {
    def.columns[i].position = static_cast<int>(i);
    if (i > 0 && def.columns[i].col_num == def.columns[i - 1].col_num) {
      throw_damaged(where(page, "two columns share one column number"));
    }
  }

  def.real_indexes.resize(def.num_real_indexes);
  for (std::uint32_t i = 0; i < def.num_real_indexes; ++i) {
    check_range(b, pos, f.real_idx_entry_size, "index definitions");
    const std::uint8_t* e = def.raw.data() + pos;
    RealIndex& r = def.real_indexes[i];
    r.number = static_cast<int>(i);
    r.entry_offset = static_cast<std::uint32_t>(pos);
    for (int k = 0; k < 10; ++k) {
      const std::uint8_t* c = e + f.real_idx_cols_offset + 3 * k;
      std::uint16_t col = get_u16(c);
      if (col != 0xFFFF) r.columns.push_back(IndexColumn{col, c[2] != 0});
    }
    r.used_pages = RowPointer::decode(get_u32(e + f.real_idx_used_pages_offset));
    r.root_page = get_u32(e + f.real_idx_first_page_offset);
    r.flags = e[f.real_idx_flags_offset];
    pos += f.real_idx_entry_size;
  }
  def.indexes.resize(def.num_logical_indexes);
  for (std::uint32_t i = 0; i < def.num_logical_indexes; ++i) {
    check_range(b, pos, f.logical_idx_entry_size, "index definitions");
    const std::uint8_t* e = def.raw.data() + pos + f.logical_idx_fields_offset;
    LogicalIndex& l = def.indexes[i];
    l.entry_offset = static_cast<std::uint32_t>(pos);
    l.number = get_u32(e);
    l.real_index = get_u32(e + 4);
    l.rel_table_type = e[8];
    l.rel_index = get_u32(e + 9);
    l.rel_table_page = get_u32(e + 13);
    l.cascade_updates = e[17];
    l.cascade_deletes = e[18];
    l.index_type = e[19];
    pos += f.logical_idx_entry_size;
  }
  for (std::uint32_t i = 0; i < def.num_logical_indexes; ++i) {
    std::size_t len =
        f.name_length_size == 1 ? read_u8(b, pos, "index names") : read_u16(b, pos, "index names");
    pos += f.name_length_size;
    check_range(b, pos, len, "index names");
    text.clear();
    append_text(f.version, b.subspan(pos, len), text);
    def.indexes[i].name = text.view();
    pos += len;
  }
  return def;
}

void write_row_count(Pager& pager, TableDefinition& def, std::uint32_t count) {
  const Format& f = pager.format();
  auto& p = pager.modify(def.page);
  // One offset serves both the page and raw because the first page was copied into raw whole.
  put_u32(p.data() + f.tdef_row_count_offset, count);
  put_u32(def.raw.data() + f.tdef_row_count_offset, count);
  def.row_count = count;
}

}  // namespace jet
