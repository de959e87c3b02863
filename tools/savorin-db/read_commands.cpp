// tables, schema, export: reading a database.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/text_buffer.h"
#include "store/tree_read.h"
#include "tools/savorin-db/commands.h"

namespace savorin_db {

namespace {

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

// CSV built in one buffer that goes out in large blocks; values are
// decoded straight into it, and quotes inside a value (rare) doubled after.
class CsvOut {
 public:
  explicit CsvOut(std::FILE* to) : to_(to) {}
  // The records built before a failure still go out, as they would have
  // row by row; half a record does not.
  ~CsvOut() {
    buf_.truncate(records_end_);
    try {
      flush();
    } catch (const jet::Error&) {
    }
  }

  void raw(std::string_view s) { buf_.append(s.data(), s.size()); }
  void raw(char c) { buf_.push_back(c); }
  void value(jet::Recordset& rs, int position, bool quote) {
    if (!quote) {
      rs.AppendValue(position, buf_);
      return;
    }
    const std::size_t open = buf_.size();
    buf_.push_back('"');
    if (!rs.AppendValue(position, buf_)) {
      buf_.truncate(open);  // null: nothing at all
      return;
    }
    const std::size_t from = open + 1;
    if (std::memchr(buf_.data() + from, '"', buf_.size() - from)) double_quotes(from);
    buf_.push_back('"');
  }
  // At the end of a record.
  void end_record() {
    buf_.push_back('\n');
    records_end_ = buf_.size();
    if (buf_.size() >= kFlushAt) flush();
  }
  void flush() {
    if (buf_.size() && std::fwrite(buf_.data(), 1, buf_.size(), to_) != buf_.size()) {
      throw jet::Error(jet::ErrorCode::kIoError, i18n("The CSV could not be written out."));
    }
    buf_.clear();
    records_end_ = 0;
  }

 private:
  // Small enough to stay in the processor's cache between flushes.
  static constexpr std::size_t kFlushAt = 1 << 17;

  void double_quotes(std::size_t from) {
    const std::string text(buf_.data() + from, buf_.size() - from);
    buf_.truncate(from);
    for (char c : text) {
      if (c == '"') buf_.push_back('"');
      buf_.push_back(c);
    }
  }

  std::FILE* to_;
  jet::TextBuffer buf_;
  std::size_t records_end_ = 0;  // in buf_, after the last whole record
};

// `named`: the header is preceded by a line "[TABLE]" (Jet names hold no
// brackets, so no header or row of numbers looks like it), which import
// reads as the start of the table's rows.
void export_table(jet::Database& db, const std::string& table, bool named, CsvOut& out) {
  auto rs = db.OpenRecordset(table);
  const auto& cols = rs->columns();
  if (named) {
    out.raw('[');
    out.raw(rs->table_name());
    out.raw(']');
    out.end_record();
  }
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i) out.raw(',');
    out.raw(cols[i].name);
  }
  out.end_record();
  if (rs->RecordCount() == 0) return;
  try {
    rs->MoveFirst();
  } catch (const jet::Error& e) {
    if (e.code() == jet::ErrorCode::kNoCurrentRecord) return;  // an empty table
    throw;
  }
  std::vector<bool> quote(cols.size());
  for (std::size_t i = 0; i < cols.size(); ++i) quote[i] = quoted(cols[i].type);
  while (!rs->EOF_()) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (i) out.raw(',');
      out.value(*rs, static_cast<int>(i), quote[i]);
    }
    out.end_record();
    rs->MoveNext();
  }
}

}  // namespace

int cmd_tables(const Args& args) {
  expect_arguments(args, 1, 1, "expected a database file");
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  const bool all = args.has("--all");
  for (const auto& name : db->TableDefs().names()) {
    if (all || savorin::is_category_table(name)) std::cout << name << "\n";
  }
  return 0;
}

int cmd_schema(const Args& args) {
  expect_arguments(args, 2, 2, "expected a database file and a table");
  auto db = jet::OpenDatabase(args.positional[0], false, true, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  for (const auto& c : rs->columns()) {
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
  for (std::size_t t = 1; t < args.positional.size(); ++t)
    export_table(*db, args.positional[t], named, out);
  out.flush();
  state.End();
  if (std::fflush(stdout) != 0) {
    throw jet::Error(jet::ErrorCode::kIoError, i18n("The CSV could not be written out."));
  }
  return 0;
}

}  // namespace savorin_db
