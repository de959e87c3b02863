/*
 * Lists the tables named in the system catalog, sorted by name, and holds the case-folding
 * comparisons that give that order. read_catalog finds the catalog's columns by name, then walks
 * its rows once with a cursor, cracking a single column at a time so that rows of other kinds cost
 * little. The type is tested first, then the name, and only rows that pass both become entries.
 * One cracker and one text buffer serve all rows, so the name is copied into its entry before the
 * buffer is cleared for the next.
 */
#include "store/jet/catalog.h"

#include <algorithm>
#include <cctype>

#include "store/jet/error.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "store/jet/text_buffer.h"
#include "store/jet/value_text.h"

namespace jet {

namespace {

// ASCII letters folded without a call; other bytes as the C library folds
// them.
int fold(unsigned char c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return std::tolower(c);
}

const ColumnDef* find_column(const TableDefinition& def, const char* name) {
  for (const auto& c : def.columns) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Null, a field too short for its type and a column of another type all read as 0. Integer and
// Long keep their sign: the bytes FF FF in an Integer give -1.
std::int64_t int_value(const ColumnDef& c, Bytes row, const FieldSpan& s) {
  if (s.null) return 0;
  const std::uint8_t* p = row.data() + s.offset;
  switch (c.type) {
    case ColumnType::kByte:
      return s.length >= 1 ? p[0] : 0;
    case ColumnType::kInteger:
      return s.length >= 2 ? static_cast<std::int16_t>(get_u16(p)) : 0;
    case ColumnType::kLong:
      return s.length >= 4 ? static_cast<std::int32_t>(get_u32(p)) : 0;
    default:
      return 0;
  }
}

}  // namespace

bool name_less(const std::string& a, const std::string& b) {
  // The cast to unsigned char matters where char is signed: std::tolower is undefined for negative
  // values other than EOF.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
  });
}

bool name_equal(const std::string& a, const std::string& b) {
  // Folding maps one byte to one byte, so names of different lengths cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::vector<CatalogEntry> read_catalog(Pager& pager) {
  const Format& f = pager.format();
  TableDefinition def = read_table_def(pager, kCatalogPage);
  const ColumnDef* id = find_column(def, "Id");
  const ColumnDef* parent = find_column(def, "ParentId");
  const ColumnDef* name = find_column(def, "Name");
  const ColumnDef* type = find_column(def, "Type");
  const ColumnDef* flags = find_column(def, "Flags");
  if (!id || !name || !type)
    throw_damaged("the catalog (MSysObjects) lacks its Id, Name or Type column");
  std::vector<CatalogEntry> out;
  RowCursor cursor(pager, def);
  RowCracker cracker;
  TextBuffer text;
  // The value of column `c` of `row`, cracking only that column.
  auto int_at = [&](const ColumnDef& c, Bytes row) {
    return int_value(c, row, cracker.crack_one(f, def, row, static_cast<std::size_t>(c.position)));
  };
  std::size_t rows = 0;
  while (cursor.next()) {
    // Counts rows of every kind, not only tables, so a damaged catalog cannot keep the loop going
    // without end.
    if (++rows > 1000000) throw_damaged("the catalog holds implausibly many rows");
    Bytes row = cursor.row();
    // Only the low seven bits are compared. A null type reads as 0 and is skipped here.
    if ((int_at(*type, row) & 0x7F) != kObjectTypeTable) continue;
    const FieldSpan ns = cracker.crack_one(f, def, row, static_cast<std::size_t>(name->position));
    if (ns.null) continue;
    CatalogEntry e;
    text.clear();
    append_text(f.version, row.subspan(ns.offset, ns.length), text);
    e.name = text.view();
    // The page is the low 24 bits of Id: 0x0100002A gives page 42.
    e.tdef_page = static_cast<std::uint32_t>(int_at(*id, row)) & 0x00FFFFFF;
    if (parent) e.parent_id = static_cast<std::uint32_t>(int_at(*parent, row));
    if (flags) e.flags = static_cast<std::int32_t>(int_at(*flags, row));
    out.push_back(std::move(e));
  }
  std::stable_sort(out.begin(), out.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
    return name_less(a.name, b.name);
  });
  return out;
}

}  // namespace jet
