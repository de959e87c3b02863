#pragma once

// Table definitions for new tables: the definition page of a table of text
// and memo columns without indexes, and the empty usage-map rows a new
// table's definition points at.

#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/format.h"

namespace jet {

struct TableDefinition;

struct NewColumn {
  std::string name;  // UTF-8
  ColumnType type;   // kText or kMemo
  int max_chars;     // text: 1..255; memo: 0
};

struct NewTableLayout {
  RowPointer usage_map;  // the table's owned pages
  RowPointer free_map;   // its pages with free space
  // Per memo column, in column order: the maps of its long-value pages (owned,
  // with free space), as Access keeps them.
  std::vector<std::pair<RowPointer, RowPointer>> long_value_maps;
  std::uint16_t sort_order = 0x0409;
  std::uint16_t code_page = 1252;  // Jet 3 text columns name it
};

// A definition in full, for the system tables of a new database.
struct ColumnSpec {
  std::string name;
  ColumnType type;
  std::uint16_t col_num;
  std::uint16_t var_index;
  std::uint16_t fixed_offset;
  std::uint16_t size;
  std::uint8_t flags;
  std::uint8_t ext_flags = 0;  // Jet 4
};
struct RealIndexSpec {
  std::vector<std::pair<std::uint16_t, bool>> columns;  // col_num, ascending
  RowPointer used_pages;
  std::uint32_t root_page;
  std::uint8_t flags;
  std::uint32_t rows = 0;
};
struct LogicalIndexSpec {
  std::string name;
  std::uint32_t real_index;
  std::uint8_t index_type;  // 1 primary key
};
struct TableSpec {
  std::uint8_t table_type;  // 0x4E user, 0x53 system
  std::uint32_t rows = 0;
  std::vector<ColumnSpec> columns;
  std::vector<RealIndexSpec> real_indexes;
  std::vector<LogicalIndexSpec> indexes;
  RowPointer usage_map;
  RowPointer free_map;
  std::vector<std::pair<std::uint16_t, std::pair<RowPointer, RowPointer>>> long_value_maps;
  std::uint16_t sort_order = 0x0409;
  std::uint16_t code_page = 1252;
};
// The definition page of `desc`. Throws kInvalidArgument when it needs more
// than one page or a name cannot be stored.
std::vector<std::uint8_t> build_table_def(const Format& f, const TableSpec& desc);

// The definition page (one page, no next page) of a new user table holding
// `columns` in order, no rows. Throws kInvalidArgument when a column is not
// text or memo, a name cannot be stored, or the definition needs more than
// one page.
std::vector<std::uint8_t> build_table_def_page(const Format& f,
                                               const std::vector<NewColumn>& columns,
                                               const NewTableLayout& layout);

// An inline (type 0) usage map with no page set, covering pages from
// `first_page` (a multiple of 8) on: the row stored for a new table's maps.
std::vector<std::uint8_t> empty_usage_map_row(const Format& f, std::uint32_t first_page);

// Pages an inline usage map row covers.
std::uint32_t usage_map_span(const Format& f);

// The per-column long-value usage maps listed at the end of a definition.
struct ColumnMaps {
  std::uint16_t col_num;
  RowPointer used;
  RowPointer free;
};
// Throws kDamaged when the definition ends early.
std::vector<ColumnMaps> column_usage_maps(const Format& f, const TableDefinition& def);

}  // namespace jet
