// tables, schema, export: reading a database.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/tree_read.h"
#include "tools/savorin-db/commands.h"
#include "tools/savorin-db/csv_out.h"
#include "tools/savorin-db/export_parts.h"

namespace savorin_db {

namespace {

// There is no default case, so compilers that check enum switches can point out a newly added
// type. A value outside the listed ones leaves the switch and gets the last return.
const char* type_name(jet::ColumnType t) {
  switch (t) {
    case jet::ColumnType::kBoolean:
      return "Boolean";
    case jet::ColumnType::kByte:
      return "Byte";
    case jet::ColumnType::kInteger:
      return "Integer";
    case jet::ColumnType::kLong:
      return "Long Integer";
    case jet::ColumnType::kCurrency:
      return "Currency";
    case jet::ColumnType::kSingle:
      return "Single";
    case jet::ColumnType::kDouble:
      return "Double";
    case jet::ColumnType::kDateTime:
      return "DateTime";
    case jet::ColumnType::kBinary:
      return "Binary";
    case jet::ColumnType::kText:
      return "Text";
    case jet::ColumnType::kOle:
      return "OLE";
    case jet::ColumnType::kMemo:
      return "Memo";
    case jet::ColumnType::kGuid:
      return "Replication ID";
    case jet::ColumnType::kNumeric:
      return "Numeric";
    case jet::ColumnType::kComplex:
      return "Long Binary";
    case jet::ColumnType::kComplexKey:
      return "Complex";
  }
  return "Unknown";
}

// Writes the head before looking for records, so an empty table still appears in the output with
// its columns. The named flag goes to the head writer and must be the same for each table of one
// export.
void export_table(jet::Database& db, const std::string& table, bool named, CsvOut& out) {
  auto rs = db.OpenRecordset(table);
  write_table_head(*rs, named, out);
  if (rs->RecordCount() == 0) return;
  try {
    rs->MoveFirst();
  } catch (const jet::Error& e) {
    // A nonzero count does not rule out an empty table, so finding no first record ends the table
    // normally, with its head already written. Other errors go up to the caller.
    if (e.code() == jet::ErrorCode::kNoCurrentRecord) return;  // an empty table
    throw;
  }
  write_records(*rs, quoted_columns(*rs), out);
}

}  // namespace

int cmd_tables(const Args& args) {
  expect_arguments(args, 1, 1, "expected a database file");
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  const bool all = args.has("--all");
  for (const auto& name : db->TableDefs().names()) {
    // Without --all, tables that do not hold a category are left out of the list.
    if (all || savorin::is_category_table(name)) std::cout << name << "\n";
  }
  return 0;
}

int cmd_schema(const Args& args) {
  expect_arguments(args, 2, 2, "expected a database file and a table");
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  for (const auto& c : rs->columns()) {
    // Text columns show their limit in characters; the others show the column's own size.
    int size = c.type == jet::ColumnType::kText ? c.max_chars : c.size;
    std::cout << c.position << "\t" << c.name << "\t" << type_name(c.type) << "\t" << size << "\n";
  }
  return 0;
}

int cmd_export(const Args& args) {
  expect_arguments(args, 2, kAnyNumber, "expected a database file and a table");
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  // Every table from one committed state, whatever others change meanwhile.
  jet::ReadTransaction state = db->BeginRead();
  CsvOut out(stdout);
  // One table is mdb-export's shape exactly; several are each named.
  const bool named = args.positional.size() > 2;
  const std::vector<std::string> tables(args.positional.begin() + 1, args.positional.end());
  // What the parts read on other threads leave (all but a failure's
  // table and those after it) is read here.
  const std::size_t done = export_in_parts(
      *db, {args.positional[0], connect_string(args), tables, named, export_threads()}, out);
  // done counts the tables already written, from the front. With five tables and done at 2, this
  // loop writes indexes 2 to 4, so each table comes out once and in the order asked for.
  for (std::size_t t = done; t < tables.size(); ++t) export_table(*db, tables[t], named, out);
  out.flush();
  // Ended only after the loop above, whose tables must come from the same state as the rest.
  state.End();
  // stdout is buffered, so a full disk may show only at this flush; unchecked, a cut-off CSV would
  // still return 0. out.flush() has to come first, so that rows still held by CsvOut are covered
  // too.
  if (std::fflush(stdout) != 0) {
    throw jet::Error(jet::ErrorCode::kIoError, i18n("The CSV could not be written out."));
  }
  return 0;
}

}  // namespace savorin_db
