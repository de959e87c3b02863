/*
 * Gives a new record its AutoNumbers and checks a number supplied with it. A long column's next
 * number is one more than the larger of the counter on the table's definition page and the highest
 * number stored in its rows. That highest number comes from one scan and is remembered per column
 * until the database's generation moves or it is forgotten. A supplied number is looked up through
 * an index on the column alone, or by reading the rows where there is none.
 */
#include "store/jet/autonumber.h"

#include <algorithm>
#include <limits>
#include <random>

#include "store/jet/error.h"
#include "store/jet/field_values.h"
#include "store/jet/index_key.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"

namespace jet {

namespace {

// Lets the index lookup read pages through the pager. The calls that would change an index throw,
// since a lookup has no reason to make them.
class ReadOnlyPages final : public IndexPages {
 public:
  explicit ReadOnlyPages(Pager& p) : pager_(p) {}
  ByteVector read(std::uint32_t n) override { return *pager_.page(n); }
  void write(std::uint32_t, const ByteVector&) override { refuse(); }
  std::uint32_t allocate() override { refuse(); }
  void release(std::uint32_t) override { refuse(); }

 private:
  [[noreturn]] static void refuse() {
    throw Error(ErrorCode::kInvalidArgument, "An AutoNumber lookup changes no index.");
  }
  Pager& pager_;
};

std::optional<std::int32_t> stored_long(const FieldValue& v) {
  if (v.null || v.bytes.size() != 4) return std::nullopt;
  return static_cast<std::int32_t>(get_u32(v.bytes.data()));
}

// A random (version 4) GUID as Jet stores one: the first three groups
// little-endian.
FieldValue new_guid() {
  static std::mt19937_64 rng{std::random_device{}()};
  FieldValue v;
  v.null = false;
  v.bytes.resize(16);
  for (std::size_t i = 0; i < 16; i += 8) {
    const std::uint64_t r = rng();
    for (std::size_t k = 0; k < 8; ++k) v.bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  // The GUID's third group lies little-endian in bytes 6 and 7, so its version digit is the high
  // half of byte 7, not of byte 6: 0xAB becomes 0x4B. Byte 8 gets the variant bits 10 on top: 0xC5
  // becomes 0x85.
  v.bytes[7] = static_cast<std::uint8_t>((v.bytes[7] & 0x0F) | 0x40);
  v.bytes[8] = static_cast<std::uint8_t>((v.bytes[8] & 0x3F) | 0x80);
  return v;
}

std::int32_t counter_on_page(Pager& pager, const TableDefinition& def) {
  PageRef p = pager.page(def.page);
  return static_cast<std::int32_t>(get_u32(p->data() + pager.format().tdef_autonumber_offset));
}

// The page and the definition's raw copy are updated together, because autonumber_counter reads
// the raw copy while counter_on_page reads the page.
void write_counter(Pager& pager, TableDefinition& def, std::int32_t value) {
  const std::uint32_t at = pager.format().tdef_autonumber_offset;
  put_u32(pager.modify(def.page).data() + at, static_cast<std::uint32_t>(value));
  if (def.raw.size() >= at + 4) put_u32(def.raw.data() + at, static_cast<std::uint32_t>(value));
}

// The value of `column` in every live row.
template <typename Visit>
void each_value(Pager& pager, const TableDefinition& def, std::size_t column, Visit&& visit) {
  RowCursor cursor(pager, def);
  while (cursor.next()) {
    const Bytes row = cursor.row();
    // The span is copied out because the vector that crack_row returns is gone at the end of this
    // statement.
    const FieldSpan s = crack_row(pager.format(), def, row).at(column);
    if (s.null || s.length != 4) continue;
    if (!visit(static_cast<std::int32_t>(get_u32(row.data() + s.offset)))) return;
  }
}

}  // namespace

bool is_long_autonumber(const ColumnDef& c) {
  return c.type == ColumnType::kLong && (c.flags & kColumnAutoLong);
}

bool is_guid_autonumber(const ColumnDef& c) {
  return c.type == ColumnType::kGuid && (c.flags & kColumnAutoGuid);
}

std::int32_t autonumber_counter(const Format& f, const TableDefinition& def) {
  return static_cast<std::int32_t>(
      read_u32(Bytes(def.raw), f.tdef_autonumber_offset, "table definition"));
}

std::string autonumber_unchangeable(const ColumnDef& c) {
  return c.name +
         " is an AutoNumber field: Access numbers each record when it is added, and "
         "the number cannot be changed afterwards.";
}

std::int32_t AutoNumbers::highest(Pager& pager, const TableDefinition& def, std::size_t column) {
  const std::uint16_t num = def.columns[column].col_num;
  for (const Highest& h : highest_) {
    if (h.col_num == num) return h.value;
  }
  // With no stored number the result stays at the smallest 32-bit value, so the counter wins the
  // comparison in number_new_record.
  std::int32_t top = std::numeric_limits<std::int32_t>::min();
  each_value(pager, def, column, [&](std::int32_t v) {
    top = std::max(top, v);
    return true;
  });
  highest_.push_back({num, top});
  return top;
}

bool AutoNumbers::taken(Pager& pager, const TableDefinition& def, std::size_t column,
                        std::int32_t value) {
  // An index on the column alone answers without reading the rows.
  for (const RealIndex& ix : def.real_indexes) {
    if (ix.columns.size() != 1 || ix.columns[0].col_num != def.columns[column].col_num) continue;
    ByteVector key;
    append_long_key(key, value, ix.columns[0].ascending);
    ReadOnlyPages pages(pager);
    return index_contains_key(pager.format().version, pages, ix.root_page, key);
  }
  bool found = false;
  each_value(pager, def, column, [&](std::int32_t v) {
    found = v == value;
    return !found;
  });
  return found;
}

void AutoNumbers::number_new_record(Pager& pager, TableDefinition& def, std::uint64_t generation,
                                    std::vector<FieldValue>& values) {
  if (generation != generation_) {
    highest_.clear();
    generation_ = generation;
  }
  for (std::size_t i = 0; i < def.columns.size() && i < values.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    if (is_guid_autonumber(c) && values[i].null) values[i] = new_guid();
    if (!is_long_autonumber(c)) continue;
    const std::int32_t counter = counter_on_page(pager, def);
    // A file another writer left with numbers past its counter does not make
    // this record collide with them.
    const std::int32_t top = std::max(counter, highest(pager, def, i));
    std::int32_t number;
    if (auto given = stored_long(values[i])) {
      number = *given;
      // A number above both the counter and the highest stored one cannot be taken, so the lookup
      // is skipped for it.
      if (number <= top && taken(pager, def, i, number)) {
        throw Error(ErrorCode::kInvalidArgument,
                    "Another record already has " + std::to_string(number) +
                        " in the AutoNumber field " + c.name + "; leave " + c.name +
                        " empty to have the record numbered.");
      }
    } else {
      // Tested before adding one, because top + 1 would overflow a signed 32-bit value.
      if (top == std::numeric_limits<std::int32_t>::max()) {
        throw Error(ErrorCode::kInvalidArgument,
                    "The AutoNumber field " + c.name + " has no numbers left for a new record.");
      }
      // With the counter at 7 and 12 as the highest stored number, the record gets 13 and the
      // counter moves to 13. A supplied 5 that is free is kept and leaves the counter at 7.
      number = top + 1;
      values[i] = long_field(number);
    }
    if (number > counter) write_counter(pager, def, number);
    for (Highest& h : highest_) {
      if (h.col_num == c.col_num) h.value = std::max(h.value, number);
    }
  }
}

}  // namespace jet
