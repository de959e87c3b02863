// tables, schema, export: reading a database.

#include <iostream>
#include <string>

#include "store/jet/database.h"
#include "tools/savorin-db/commands.h"

namespace savorin_db {

namespace {

void need(const Args& args, std::size_t n) {
  if (args.positional.size() != n) {
    throw UsageError{n == 1 ? "expected a database file" : "expected a database file and a table"};
  }
}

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

// mdb-export quotes text-like values and leaves numbers bare.
bool quoted(jet::ColumnType t) {
  switch (t) {
    case jet::ColumnType::kText:
    case jet::ColumnType::kMemo:
    case jet::ColumnType::kDateTime:
    case jet::ColumnType::kBinary:
    case jet::ColumnType::kOle:
    case jet::ColumnType::kGuid:
    case jet::ColumnType::kComplex:
      return true;
    default:
      return false;
  }
}

void put_csv(std::string& out, const std::string& v, bool quote) {
  if (!quote) {
    out += v;
    return;
  }
  out += '"';
  for (char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

int cmd_tables(const Args& args) {
  need(args, 1);
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  for (const auto& name : db->TableDefs().names()) std::cout << name << "\n";
  return 0;
}

int cmd_schema(const Args& args) {
  need(args, 2);
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  for (const auto& c : rs->columns()) {
    int size = c.type == jet::ColumnType::kText ? c.max_chars : c.size;
    std::cout << c.position << "\t" << c.name << "\t" << type_name(c.type) << "\t" << size << "\n";
  }
  return 0;
}

int cmd_export(const Args& args) {
  need(args, 2);
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  const auto& cols = rs->columns();
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i) out += ',';
    out += cols[i].name;
  }
  out += '\n';
  std::cout << out;
  try {
    rs->MoveFirst();
  } catch (const jet::Error& e) {
    if (e.code() == jet::ErrorCode::kNoCurrentRecord) return 0;  // an empty table
    throw;
  }
  while (!rs->EOF_()) {
    out.clear();
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (i) out += ',';
      auto v = rs->Fields(static_cast<int>(i)).Value();
      if (v) put_csv(out, *v, quoted(cols[i].type));
    }
    out += '\n';
    std::cout << out;
    rs->MoveNext();
  }
  return 0;
}

}  // namespace savorin_db
