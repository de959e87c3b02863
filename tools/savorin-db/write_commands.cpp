#include "tools/savorin-db/write_commands.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"

namespace savorin_db {

namespace {

// One CSV value: quoted values are text even when empty; a bare empty value
// is null, as export prints it.
struct CsvValue {
  std::string text;
  bool quoted = false;
};
struct CsvRecord {
  int line = 0;  // where it starts, 1-based
  std::vector<CsvValue> values;
};

std::vector<CsvRecord> parse_csv(const std::string& data, const std::string& name) {
  std::vector<CsvRecord> out;
  std::size_t i = 0;
  int line = 1;
  const std::size_t n = data.size();
  while (i < n) {
    CsvRecord rec;
    rec.line = line;
    for (;;) {
      CsvValue v;
      if (i < n && data[i] == '"') {
        v.quoted = true;
        ++i;
        for (;;) {
          if (i >= n) {
            throw jet::Error(jet::ErrorCode::kInvalidArgument,
                             name + ": the quoted value that starts on line " +
                                 std::to_string(rec.line) + " never ends.");
          }
          if (data[i] == '"') {
            if (i + 1 < n && data[i + 1] == '"') {
              v.text += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (data[i] == '\n') ++line;
          v.text += data[i++];
        }
        if (i < n && data[i] != ',' && data[i] != '\n' && data[i] != '\r') {
          throw jet::Error(jet::ErrorCode::kInvalidArgument,
                           name + ", line " + std::to_string(line) +
                               ": text follows a closing quote; double the quotes inside a value.");
        }
      } else {
        while (i < n && data[i] != ',' && data[i] != '\n' && data[i] != '\r') v.text += data[i++];
      }
      rec.values.push_back(std::move(v));
      if (i < n && data[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < n && data[i] == '\r') ++i;
    if (i < n && data[i] == '\n') {
      ++i;
      ++line;
    }
    // A blank line holds no record.
    if (!(rec.values.size() == 1 && !rec.values[0].quoted && rec.values[0].text.empty())) {
      out.push_back(std::move(rec));
    }
  }
  return out;
}

// Spaces only, as the store trims.
std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The column's position: exact name first, then ignoring case.
int column_of(const jet::Recordset& rs, const std::string& name) {
  const auto& cols = rs.columns();
  for (const auto& c : cols)
    if (c.name == name) return c.position;
  for (const auto& c : cols)
    if (same_ignoring_case(c.name, name)) return c.position;
  throw jet::Error(jet::ErrorCode::kInvalidArgument,
                   "The table " + rs.table_name() + " has no column \"" + name + "\".");
}

bool is_text(jet::ColumnType t) {
  return t == jet::ColumnType::kText || t == jet::ColumnType::kMemo;
}

std::pair<std::string, std::string> split_assignment(const std::string& a) {
  auto eq = a.find('=');
  if (eq == std::string::npos || eq == 0)
    throw UsageError{"expected COLUMN=VALUE, got \"" + a + "\""};
  return {a.substr(0, eq), a.substr(eq + 1)};
}

void rollback_quietly(jet::Database& db) noexcept {
  try {
    db.Rollback();
  } catch (...) {
  }
}

// Positions the recordset on the first record, in table order, whose trimmed
// value in `column` equals the trimmed `value`. False when there is none.
bool find_first(jet::Recordset& rs, int column, const std::string& value) {
  const std::string want = trim(value);
  if (rs.RecordCount() == 0) return false;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    std::optional<std::string> v = rs.Fields(column).Value();
    if (v && trim(*v) == want) return true;
  }
  return false;
}

struct Where {
  std::string column;
  std::string value;
};

Where where_of(const Args& args) {
  if (!args.has("--where")) throw UsageError{"--where COLUMN=VALUE is required"};
  auto [c, v] = split_assignment(args.option("--where"));
  return {c, v};
}

int no_match(const std::string& table, const Where& w) {
  std::cerr << "savorin-db: no row of " << table << " has " << w.column << " equal to \""
            << trim(w.value) << "\".\n";
  return 1;
}

}  // namespace

int cmd_check(const Args& args) {
  if (args.positional.size() != 1) throw UsageError{"expected a database file"};
  jet::CheckReport r = jet::check_database(args.positional[0], args.option("--password"));
  for (const auto& p : r.problems) std::cout << p << "\n";
  for (const auto& n : r.notes) std::cout << "note: " << n << "\n";
  if (!r.sound()) {
    std::cout << r.problems.size() << (r.problems.size() == 1 ? " problem" : " problems")
              << " found.\n";
    return 1;
  }
  std::cout << "No problems found (" << r.tables << " tables, " << r.rows << " rows, " << r.pages
            << " pages).\n";
  return 0;
}

int cmd_import(const Args& args) {
  if (args.positional.size() != 3)
    throw UsageError{"expected a database file, a table and a CSV file"};
  const std::string& csv_path = args.positional[2];
  std::ifstream in(csv_path, std::ios::binary);
  if (!in) {
    throw jet::Error(jet::ErrorCode::kFileMissing, "Could not read " + csv_path + ".");
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<CsvRecord> records = parse_csv(ss.str(), csv_path);
  if (records.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     csv_path + " is empty: its first line must name the columns.");
  }

  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  std::vector<int> positions;
  for (const CsvValue& h : records[0].values) {
    int pos = column_of(*rs, h.text);
    if (std::find(positions.begin(), positions.end(), pos) != positions.end()) {
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       csv_path + " names the column \"" + h.text + "\" twice.");
    }
    positions.push_back(pos);
  }
  const auto& cols = rs->columns();
  db->BeginTrans();
  std::size_t row = 0;
  try {
    for (std::size_t r = 1; r < records.size(); ++r) {
      const CsvRecord& rec = records[r];
      row = r;
      if (rec.values.size() != positions.size()) {
        throw jet::Error(jet::ErrorCode::kInvalidArgument,
                         "it has " + std::to_string(rec.values.size()) +
                             " values but the header names " + std::to_string(positions.size()) +
                             " columns");
      }
      rs->AddNew();
      for (std::size_t c = 0; c < positions.size(); ++c) {
        const CsvValue& v = rec.values[c];
        bool null = v.text.empty() && !(v.quoted && is_text(cols[positions[c]].type));
        rs->Fields(positions[c]).SetValue(null ? std::nullopt : std::optional<std::string>(v.text));
      }
      rs->Update();
    }
    db->CommitTrans();
  } catch (const jet::Error& e) {
    rollback_quietly(*db);
    std::string where = row ? csv_path + ", line " + std::to_string(records[row].line) + ": " : "";
    throw jet::Error(e.code(), where + e.what() + " Nothing was imported.");
  }
  std::cout << records.size() - 1 << (records.size() == 2 ? " row" : " rows") << " imported into "
            << rs->table_name() << ".\n";
  return 0;
}

int cmd_update(const Args& args) {
  if (args.positional.size() < 3) {
    throw UsageError{"expected a database file, a table and at least one COLUMN=VALUE"};
  }
  Where w = where_of(args);
  std::vector<std::pair<std::string, std::string>> sets;
  for (std::size_t i = 2; i < args.positional.size(); ++i)
    sets.push_back(split_assignment(args.positional[i]));

  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  int key = column_of(*rs, w.column);
  std::vector<std::pair<int, std::string>> changes;
  for (const auto& [c, v] : sets) changes.emplace_back(column_of(*rs, c), v);
  // Finding and changing under one lock: nobody changes the row in between.
  db->BeginTrans();
  try {
    if (!find_first(*rs, key, w.value)) {
      rollback_quietly(*db);
      return no_match(rs->table_name(), w);
    }
    rs->Edit();
    for (const auto& [pos, v] : changes) {
      // COLUMN= empties text and clears any other value.
      bool null = v.empty() && !is_text(rs->columns()[pos].type);
      rs->Fields(pos).SetValue(null ? std::nullopt : std::optional<std::string>(v));
    }
    rs->Update();
    db->CommitTrans();
  } catch (...) {
    rollback_quietly(*db);
    throw;
  }
  std::cout << "1 row updated in " << rs->table_name() << ".\n";
  return 0;
}

int cmd_delete(const Args& args) {
  if (args.positional.size() != 2) throw UsageError{"expected a database file and a table"};
  Where w = where_of(args);
  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  int key = column_of(*rs, w.column);
  db->BeginTrans();
  try {
    if (!find_first(*rs, key, w.value)) {
      rollback_quietly(*db);
      return no_match(rs->table_name(), w);
    }
    rs->Delete();
    db->CommitTrans();
  } catch (...) {
    rollback_quietly(*db);
    throw;
  }
  std::cout << "1 row deleted from " << rs->table_name() << ".\n";
  return 0;
}

}  // namespace savorin_db
