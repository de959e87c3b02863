#include "store/jet/format.h"

#include "store/jet/error.h"

namespace jet {

namespace {

Format make_jet3() {
  Format f{};
  f.version = 3;
  f.page_size = 2048;
  f.header_rc4_length = 126;
  f.password_size = 20;
  f.data_row_count_offset = 8;
  f.data_rows_offset = 10;
  f.row_count_size = 1;
  f.tdef_row_count_offset = 12;
  f.tdef_autonumber_offset = 16;
  f.tdef_table_type_offset = 20;
  f.tdef_max_cols_offset = 21;
  f.tdef_var_cols_offset = 23;
  f.tdef_num_cols_offset = 25;
  f.tdef_num_idx_offset = 27;
  f.tdef_num_real_idx_offset = 31;
  f.tdef_usage_map_offset = 35;
  f.tdef_free_map_offset = 39;
  f.tdef_header_size = 43;
  f.real_idx_stat_size = 8;
  f.column_entry_size = 18;
  f.col_type_offset = 0;
  f.col_num_offset = 1;
  f.col_var_offset = 3;
  f.col_id_offset = 5;
  f.col_misc_offset = 11;
  f.col_flags_offset = 13;
  f.col_ext_flags_offset = 0;
  f.col_fixed_offset = 14;
  f.col_size_offset = 16;
  f.name_length_size = 1;
  f.real_idx_entry_size = 39;
  f.real_idx_cols_offset = 0;
  f.real_idx_used_pages_offset = 30;
  f.real_idx_first_page_offset = 34;
  f.real_idx_flags_offset = 38;
  f.logical_idx_entry_size = 20;
  f.logical_idx_fields_offset = 0;
  f.max_row_size = 2048 - 10 - 2;
  return f;
}

Format make_jet4() {
  Format f{};
  f.version = 4;
  f.page_size = 4096;
  f.header_rc4_length = 128;
  f.password_size = 40;
  f.data_row_count_offset = 12;
  f.data_rows_offset = 14;
  f.row_count_size = 2;
  f.tdef_row_count_offset = 16;
  f.tdef_autonumber_offset = 20;
  f.tdef_table_type_offset = 40;
  f.tdef_max_cols_offset = 41;
  f.tdef_var_cols_offset = 43;
  f.tdef_num_cols_offset = 45;
  f.tdef_num_idx_offset = 47;
  f.tdef_num_real_idx_offset = 51;
  f.tdef_usage_map_offset = 55;
  f.tdef_free_map_offset = 59;
  f.tdef_header_size = 63;
  f.real_idx_stat_size = 12;
  f.column_entry_size = 25;
  f.col_type_offset = 0;
  f.col_num_offset = 5;
  f.col_var_offset = 7;
  f.col_id_offset = 9;
  f.col_misc_offset = 11;
  f.col_flags_offset = 15;
  f.col_ext_flags_offset = 16;
  f.col_fixed_offset = 21;
  f.col_size_offset = 23;
  f.name_length_size = 2;
  f.real_idx_entry_size = 52;
  f.real_idx_cols_offset = 4;
  f.real_idx_used_pages_offset = 34;
  f.real_idx_first_page_offset = 38;
  f.real_idx_flags_offset = 46;
  f.logical_idx_entry_size = 28;
  f.logical_idx_fields_offset = 4;
  f.max_row_size = 4096 - 14 - 2;
  return f;
}

}  // namespace

const Format& jet3_format() {
  static const Format f = make_jet3();
  return f;
}

const Format& jet4_format() {
  static const Format f = make_jet4();
  return f;
}

void throw_damaged(const std::string& what) {
  throw Error(ErrorCode::kDamaged,
              "The database file is damaged (" + what +
                  "). Repair it with Access's Compact and Repair, or restore a backup.");
}

void check_range(Bytes b, std::size_t off, std::size_t n, const char* where) {
  if (off > b.size() || n > b.size() - off) {
    throw_damaged(std::string(where) + ": data runs past its end");
  }
}

std::uint8_t read_u8(Bytes b, std::size_t off, const char* where) {
  check_range(b, off, 1, where);
  return b[off];
}

std::uint16_t read_u16(Bytes b, std::size_t off, const char* where) {
  check_range(b, off, 2, where);
  return get_u16(b.data() + off);
}

std::uint32_t read_u32(Bytes b, std::size_t off, const char* where) {
  check_range(b, off, 4, where);
  return get_u32(b.data() + off);
}

}  // namespace jet
