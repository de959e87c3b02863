#pragma once

// What differs between Jet 3 (Access 97, 2 KB pages) and Jet 4 (Access
// 2000-2003, 4 KB pages): one table of constants per version, chosen once at
// open. Also the little-endian accessors every layer uses; the checked ones
// throw kDamaged instead of reading outside their buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace jet {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

// Page types: the first byte of every page.
constexpr std::uint8_t kPageDatabase = 0x00;
constexpr std::uint8_t kPageData = 0x01;  // table rows, and long values (tdef field "LVAL")
constexpr std::uint8_t kPageTableDef = 0x02;
constexpr std::uint8_t kPageIndexNode = 0x03;
constexpr std::uint8_t kPageIndexLeaf = 0x04;
constexpr std::uint8_t kPageUsageMap = 0x05;

// Row offset table entries on data pages.
constexpr std::uint16_t kRowDeleted = 0x8000;   // slot no longer holds a row
constexpr std::uint16_t kRowOverflow = 0x4000;  // slot holds a 4-byte pointer to the moved row
constexpr std::uint16_t kRowOffsetMask = 0x1FFF;

// The tdef field of a long-value data page: "LVAL".
constexpr std::uint32_t kLongValuePageTag = 0x4C41564C;

// Column flags (ColumnDef::flags).
constexpr std::uint8_t kColumnFixed = 0x01;
constexpr std::uint8_t kColumnUpdatable = 0x02;
constexpr std::uint8_t kColumnAutoLong = 0x04;
constexpr std::uint8_t kColumnHyperlink = 0x80;
// Jet 4 extended column flags (ColumnDef::ext_flags).
constexpr std::uint8_t kColumnCompressedUnicode = 0x01;

struct Format {
  int version;                      // 3 or 4
  std::uint32_t page_size;          // 2048 or 4096
  std::uint32_t header_rc4_length;  // obfuscated bytes of page 0 from 0x18
  std::uint32_t password_size;      // bytes at 0x42 of page 0

  // Data pages.
  std::uint32_t data_row_count_offset;  // u16 number of row slots
  std::uint32_t data_rows_offset;       // first u16 row offset entry
  std::uint32_t row_count_size;         // bytes of a row's column count (and var-table entries)

  // Table definition block (offsets into the joined definition bytes).
  std::uint32_t tdef_row_count_offset;
  std::uint32_t tdef_autonumber_offset;
  std::uint32_t tdef_table_type_offset;
  std::uint32_t tdef_max_cols_offset;
  std::uint32_t tdef_var_cols_offset;
  std::uint32_t tdef_num_cols_offset;
  std::uint32_t tdef_num_idx_offset;
  std::uint32_t tdef_num_real_idx_offset;
  std::uint32_t tdef_usage_map_offset;
  std::uint32_t tdef_free_map_offset;
  std::uint32_t tdef_header_size;    // where the real-index statistics start
  std::uint32_t real_idx_stat_size;  // per real index, before the columns
  std::uint32_t column_entry_size;
  // Offsets within a column entry.
  std::uint32_t col_type_offset;
  std::uint32_t col_num_offset;
  std::uint32_t col_var_offset;
  std::uint32_t col_id_offset;
  std::uint32_t col_misc_offset;  // precision/scale, or text sort order
  std::uint32_t col_flags_offset;
  std::uint32_t col_ext_flags_offset;  // Jet 4 only; 0 when absent
  std::uint32_t col_fixed_offset;
  std::uint32_t col_size_offset;
  std::uint32_t name_length_size;      // 1 (Jet 3) or 2 (Jet 4) bytes before each name
  std::uint32_t real_idx_entry_size;   // physical index definition
  std::uint32_t real_idx_cols_offset;  // the ten (col_num u16, order u8) triples
  std::uint32_t real_idx_used_pages_offset;
  std::uint32_t real_idx_first_page_offset;
  std::uint32_t real_idx_flags_offset;
  std::uint32_t logical_idx_entry_size;
  std::uint32_t logical_idx_fields_offset;  // where index_num starts within the entry

  // Long values: longest value stored inline in a row, on one page (type 1).
  std::uint32_t max_row_size;  // the most bytes one row may take on a page
};

const Format& jet3_format();
const Format& jet4_format();

// Unchecked little-endian access; callers check bounds first.
inline std::uint16_t get_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t get_u24(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
}
inline std::uint32_t get_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t get_u64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(get_u32(p)) |
         (static_cast<std::uint64_t>(get_u32(p + 4)) << 32);
}
inline void put_u16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_u24(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}
inline void put_u32(std::uint8_t* p, std::uint32_t v) {
  put_u16(p, static_cast<std::uint16_t>(v));
  put_u16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
inline void put_u64(std::uint8_t* p, std::uint64_t v) {
  put_u32(p, static_cast<std::uint32_t>(v));
  put_u32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Throws Error(kDamaged) naming what was wrong where.
[[noreturn]] void throw_damaged(const std::string& what);

// Checked reads: throw kDamaged (mentioning `where`) when [off, off+n) is not
// inside `b`.
void check_range(Bytes b, std::size_t off, std::size_t n, const char* where);
std::uint8_t read_u8(Bytes b, std::size_t off, const char* where);
std::uint16_t read_u16(Bytes b, std::size_t off, const char* where);
std::uint32_t read_u32(Bytes b, std::size_t off, const char* where);

// A row pointer as stored in long-value fields, overflow rows and usage-map
// references: the row number in the low byte, the page in the upper three.
struct RowPointer {
  std::uint32_t page = 0;
  std::uint8_t row = 0;
  static RowPointer decode(std::uint32_t v) {
    return RowPointer{v >> 8, static_cast<std::uint8_t>(v & 0xFF)};
  }
  std::uint32_t encode() const { return (page << 8) | row; }
  bool operator==(const RowPointer&) const = default;
};

}  // namespace jet
