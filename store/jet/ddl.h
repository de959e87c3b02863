#pragma once

// Creating and dropping tables (DAO's TableDefs.Append and TableDefs.Delete)
// as Access does it: the table definition and its usage maps, the table's
// row in MSysObjects with the entries of MSysObjects' indexes, and the
// MSysACEs rows the Tables container hands down. Also the index upkeep any
// writer of indexed rows needs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/format.h"
#include "store/jet/index_key.h"
#include "store/jet/row.h"

namespace jet {

class DatabaseImpl;
class Pager;
struct TableDefinition;
struct RealIndex;

// The longest table name Jet accepts.
constexpr std::size_t kMaxTableNameChars = 64;

// Checks a name for a new table against Jet's rules and against `taken`
// (names already used in the Tables container; compared ignoring case).
// Throws kInvalidName or kNameTaken with a message saying why.
void check_new_table_name(int jet_version, const std::string& name,
                          const std::vector<std::string>& taken);

// TableDefs.Append: creates the table, one atomic change. Throws
// kInvalidName, kNameTaken, kReadOnly, kUnsupported (a catalog this engine
// cannot extend), kIoError; nothing is written then.
void create_table(DatabaseImpl& db, const TableDef& def);

// TableDefs.Delete: removes the table, its rows and every page it owned, one
// atomic change. Throws kNoSuchTable, kInUse (a recordset has it open),
// kInvalidArgument (a system table), kUnsupported (a table in a relationship),
// kReadOnly, kIoError.
void drop_table(DatabaseImpl& db, const std::string& name);

// Index upkeep for rows of `def`. values: one per column (TableDefinition
// order), as build_row takes them. Numeric, date and text key columns (text
// in the General sort order) can be encoded.
bool can_maintain_indexes(const Format& f, const TableDefinition& def);
// The key of a row in one of the table's indexes; nullopt when a text holds
// a character without a proven key. Throws kUnsupported for a key column
// whose encoding is not known (check can_maintain_indexes first).
std::optional<ByteVector> row_index_key(const Format& f, const TableDefinition& def,
                                        const RealIndex& ix, const std::vector<FieldValue>& values);
// The rows each index points at (by its root page): learnt from one walk of
// its leaves, then kept up by the calls below, so that finding whether a
// damaged index already points at a new row's slot need not walk them again.
// Holds only while every change to those indexes goes through the calls
// below with it; forget() whenever that is not so.
class IndexedRows {
 public:
  void forget() { by_root_.clear(); }

 private:
  friend void add_index_entries(Pager&, const TableDefinition&, const std::vector<FieldValue>&,
                                RowPointer, IndexedRows*);
  friend void remove_index_entries(Pager&, const TableDefinition&, const std::vector<FieldValue>&,
                                   RowPointer, IndexedRows*);
  using Rows = std::unordered_map<std::uint32_t, std::array<std::uint64_t, 4>>;  // page: row bits
  // Those of the index at `root`, read from the tree the first time.
  Rows& of(Pager& pager, const RealIndex& ix);
  static bool has(const Rows& rows, RowPointer slot);
  static void set(Rows& rows, RowPointer slot, bool on);
  std::unordered_map<std::uint32_t, Rows> by_root_;
};

// Adds (remove: deletes) the row's entry to every real index of the table.
// Throws kUnsupported when a key cannot be encoded (check first), kDamaged.
void add_index_entries(Pager& pager, const TableDefinition& def,
                       const std::vector<FieldValue>& values, RowPointer slot,
                       IndexedRows* known = nullptr);
void remove_index_entries(Pager& pager, const TableDefinition& def,
                          const std::vector<FieldValue>& values, RowPointer slot,
                          IndexedRows* known = nullptr);

}  // namespace jet
