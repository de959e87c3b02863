#pragma once

// AutoNumber columns. Jet numbers a new record itself: a long AutoNumber
// gets the table's counter (kept in its definition: the last number given)
// plus one, and the counter moves on; a replication-id AutoNumber gets a new
// random GUID. A number given explicitly (an import of numbered records) is
// kept when no other record has it, and the counter moves past it. Access
// never changes an AutoNumber of a stored record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/format.h"
#include "store/jet/row.h"

namespace jet {

class Pager;
struct ColumnDef;
struct TableDefinition;

// Column flag of a replication-id (GUID) AutoNumber.
constexpr std::uint8_t kColumnAutoGuid = 0x40;

bool is_long_autonumber(const ColumnDef& c);
bool is_guid_autonumber(const ColumnDef& c);
inline bool is_autonumber(const ColumnDef& c) {
  return is_long_autonumber(c) || is_guid_autonumber(c);
}

// The last long AutoNumber the table gave, as its definition holds it.
std::int32_t autonumber_counter(const Format& f, const TableDefinition& def);

// The AutoNumbers of one table's new records, for one recordset. Remembers
// the highest number stored, so that numbering a record does not read the
// whole table each time.
class AutoNumbers {
 public:
  // Fills the AutoNumbers of a new record (`values`, one per column) that
  // were left null, and checks those given. Moves the counter in the
  // definition (into the pager's dirty set). `generation` is the
  // database's; when it moves, what was remembered is read again. Throws
  // kInvalidArgument naming the field when a given number is another
  // record's, or when the numbers have run out.
  void number_new_record(Pager& pager, TableDefinition& def, std::uint64_t generation,
                         std::vector<FieldValue>& values);

  // Forgets what was remembered (after a failed change).
  void forget() { highest_.clear(); }

 private:
  struct Highest {
    std::uint16_t col_num;
    std::int32_t value;  // the highest number any record holds
  };
  std::int32_t highest(Pager& pager, const TableDefinition& def, std::size_t column);
  bool taken(Pager& pager, const TableDefinition& def, std::size_t column, std::int32_t value);

  std::uint64_t generation_ = 0;
  std::vector<Highest> highest_;
};

// The message a change of a stored record's AutoNumber gets.
std::string autonumber_unchangeable(const ColumnDef& c);

}  // namespace jet
