#pragma once

// A table definition (TDEF): the chain of type-2 pages that describes one
// table's columns, indexes, row count and usage maps. The pages of the chain
// are read as one buffer: the first page whole, each later page from byte 8
// (after its own header); every offset below is into that buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/format.h"

namespace jet {

class Pager;

struct ColumnDef {
  std::string name;
  ColumnType type = ColumnType::kText;
  std::uint16_t col_num = 0;       // bit in the null mask; counts deleted columns too
  std::uint16_t var_index = 0;     // slot in a row's variable-column table
  std::uint16_t col_id = 0;        // id given at creation, never renumbered
  std::uint16_t fixed_offset = 0;  // offset in a row's fixed area (after the column count)
  std::uint16_t size = 0;          // stored size in bytes (Jet 4 text: 2 per character)
  std::uint8_t flags = 0;          // kColumnFixed, ...
  std::uint8_t ext_flags = 0;      // Jet 4: kColumnCompressedUnicode, ...
  std::uint8_t precision = 0;      // numeric
  std::uint8_t scale = 0;          // numeric
  int position = 0;                // 0-based, in col_num order: what Fields() takes
  std::uint32_t entry_offset = 0;  // where its column entry starts in the buffer

  bool is_fixed() const { return flags & kColumnFixed; }
  bool is_long_value() const { return type == ColumnType::kMemo || type == ColumnType::kOle; }
  bool is_text() const { return type == ColumnType::kText || type == ColumnType::kMemo; }
};

struct IndexColumn {
  std::uint16_t col_num = 0;  // ColumnDef::col_num of the indexed column
  bool ascending = true;
};

// A physical index: the B-tree that holds the entries.
struct RealIndex {
  int number = 0;                    // position among the real indexes
  std::vector<IndexColumn> columns;  // at most 10
  RowPointer used_pages;             // the index's owned-pages usage map
  std::uint32_t root_page = 0;       // first_dp: the root index page
  std::uint8_t flags = 0;            // 0x01 unique, 0x02 ignore nulls, 0x08 required
  std::uint32_t entry_offset = 0;    // where its definition starts in the buffer
};

// A logical index: a named index, primary key or foreign-key reference; it
// shares the B-tree of real_index.
struct LogicalIndex {
  std::uint32_t number = 0;
  std::uint32_t real_index = 0;  // into TableDefinition::real_indexes (by RealIndex::number)
  std::uint8_t rel_table_type = 0;
  std::uint32_t rel_index = 0xFFFFFFFF;
  std::uint32_t rel_table_page = 0;
  std::uint8_t cascade_updates = 0;
  std::uint8_t cascade_deletes = 0;
  std::uint8_t index_type = 0;  // 1 primary key, 2 foreign key
  std::string name;
  std::uint32_t entry_offset = 0;
};

struct TableDefinition {
  std::uint32_t page = 0;            // the first TDEF page: the table's id
  std::vector<std::uint32_t> pages;  // every page of the chain, in order
  std::vector<std::uint8_t> raw;     // the joined definition bytes
  std::uint32_t page_size = 0;
  std::uint32_t row_count = 0;
  std::uint8_t table_type = 0;     // 0x4E user table, 0x53 system table
  std::uint16_t max_cols = 0;      // columns a row may hold (deleted ones count)
  std::uint16_t num_var_cols = 0;  // variable-column slots (deleted ones count)
  std::uint32_t num_logical_indexes = 0;
  std::uint32_t num_real_indexes = 0;
  RowPointer usage_map;            // owned pages
  RowPointer free_map;             // owned pages with free space
  std::vector<ColumnDef> columns;  // sorted by col_num
  std::vector<RealIndex> real_indexes;
  std::vector<LogicalIndex> indexes;
  // Not of the file: where the last row went, and the most room any page
  // of the free-space map before it had then. A row needing more room than
  // that is looked for from there on, so that adding rows one after another
  // does not read the whole map for each.
  std::uint32_t room_from = 0;
  std::uint32_t room_before = 0;

  bool has_indexes() const { return num_real_indexes > 0; }
  // The column at `position`, or nullptr.
  const ColumnDef* column(int position) const;
  // Columns that hold no fixed value (text, memo, OLE, binary).
  std::size_t fixed_columns() const;
  // Bytes of a row's fixed area: the end of the furthest fixed column.
  std::uint32_t fixed_area_size() const;

  // Where a buffer offset lives on disk: the page of the chain and the
  // offset in it ({0, offset} when past the chain).
  std::pair<std::uint32_t, std::uint32_t> locate(std::uint32_t raw_offset) const;
};

// Reads the definition that starts at `page`. Throws kDamaged when the chain
// is not a table definition, loops, or contradicts itself.
TableDefinition read_table_def(Pager& pager, std::uint32_t page);

// Writes the row count into the definition's first page (in the dirty set).
void write_row_count(Pager& pager, TableDefinition& def, std::uint32_t count);

}  // namespace jet
