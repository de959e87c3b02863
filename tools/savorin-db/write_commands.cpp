/*
 * Verifies a database, and changes one from the command line by loading CSV rows, editing a row or
 * removing one. The changing commands settle what they can from their arguments before opening the
 * database, then work inside one transaction, which is rolled back when a row cannot be found or
 * written. Update and delete share a path: the --where text is split, its column resolved to a
 * position, and a scan leaves the recordset on the first matching record for the next call to act
 * on. Import walks the CSV one table at a time, each part handing the next table's start line back
 * to the loop.
 */
#include "tools/savorin-db/write_commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/long_value.h"
#include "store/jet/value_text.h"
#include "tools/savorin-db/csv_reader.h"

namespace savorin_db {

namespace {

// Spaces only, as the store trims.
std::string trim(const std::string& s) {
  // Text of nothing but spaces gives "". Otherwise both ends are inclusive, hence the + 1: for "
  // ab " b is 2 and e is 3, so two characters are kept. Tabs and line breaks stay.
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Compares byte by byte, so letters that take several bytes in UTF-8 are not folded as letters.
// The size test comes first because std::equal reads as many bytes of b as a has, and the casts
// are needed because tolower is undefined for negative char values.
bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The column's position: exact name first, then ignoring case.
int column_of(const jet::Recordset& rs, const std::string& name) {
  const auto& cols = rs.columns();
  // Two full passes, so that an exact name later in the table wins over an earlier one differing
  // only in case.
  for (const auto& c : cols)
    if (c.name == name) return c.position;
  for (const auto& c : cols)
    if (same_ignoring_case(c.name, name)) return c.position;
  throw jet::Error(jet::ErrorCode::kInvalidArgument,
                   i18n("The table %1 has no column \"%2\".", {rs.table_name(), name}));
}

bool is_text(jet::ColumnType t) {
  return t == jet::ColumnType::kText || t == jet::ColumnType::kMemo;
}

// `what` names the argument; its text is never shown, as it may be a
// password typed in the wrong place.
std::pair<std::string, std::string> split_assignment(const std::string& a,
                                                     const std::string& what) {
  // Splits at the first '=', so the value may hold more of them: "Note=a=b" gives "Note" and
  // "a=b". "Note=" is accepted with an empty value, while "=a" is refused for want of a column.
  auto eq = a.find('=');
  if (eq == std::string::npos || eq == 0) throw UsageError{i18n("%1 is not COLUMN=VALUE", {what})};
  return {a.substr(0, eq), a.substr(eq + 1)};
}

// A message as a whole sentence, so that another can follow it.
std::string sentence(const std::string& s) {
  if (s.empty()) return s;
  const char last = s.back();
  return last == '.' || last == '!' || last == '?' ? s : s + ".";
}

// The most one value of `c` may hold, and the sentence refusing more.
CsvReader::Limit limit_of(const jet::ColumnInfo& c, int version) {
  // The unit depends on the type: characters for text, bytes for binary. Numbers, dates and the
  // other kinds are limited by the length of their written form.
  switch (c.type) {
    case jet::ColumnType::kText:
      return {static_cast<std::size_t>(c.max_chars),
              i18np("%2 is at most %1 character long.", "%2 is at most %1 characters long.",
                    static_cast<unsigned long>(c.max_chars), {c.name})};
    case jet::ColumnType::kBinary:
      return {static_cast<std::size_t>(c.size),
              i18np("%2 is at most %1 byte long.", "%2 is at most %1 bytes long.",
                    static_cast<unsigned long>(c.size), {c.name})};
    case jet::ColumnType::kMemo:
    case jet::ColumnType::kOle:
      return {version == 4 ? jet::kLongValueLengthMask / 2 : jet::kLongValueLengthMask,
              i18n("%1 is at most 1 GB long.", {c.name})};
    default:
      return {255, i18n("A value of %1 is at most 255 characters long.", {c.name})};
  }
}

// Meant for catch blocks: a rollback that itself fails must not replace the error being reported,
// and an exception leaving this noexcept function would end the program.
void rollback_quietly(jet::Database& db) noexcept {
  try {
    db.Rollback();
  } catch (...) {
  }
}

// Positions the recordset on the first record, in table order, whose trimmed
// value in `column` equals the trimmed `value`. False when there is none.
bool find_first(jet::Recordset& rs, int column, const std::string& value) {
  // On success the recordset stays on the match, which is what Edit() and Delete() then work on.
  // When several rows match, only the first is found.
  const std::string want = trim(value);
  if (rs.RecordCount() == 0) return false;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    std::optional<std::string> v = rs.Fields(column).Value();
    // A null never matches, not even an empty or all-space value; a stored empty string does match
    // those.
    if (v && trim(*v) == want) return true;
  }
  return false;
}

// The split --where argument. The value is kept as typed, spaces included; find_first and no_match
// trim it themselves.
struct Where {
  std::string column;
  std::string value;
};

Where where_of(const Args& args) {
  if (!args.has("--where")) throw UsageError{i18n("--where COLUMN=VALUE is required")};
  auto [c, v] = split_assignment(args.option("--where"), i18n("the value of --where"));
  return {c, v};
}

// Reports on standard error and returns the command's exit status instead of throwing, so the
// callers' catch blocks do not run: they must roll back before calling this.
int no_match(const std::string& table, const Where& w) {
  std::cerr << "savorin-db: "
            << i18n("no row of %1 has %2 equal to \"%3\".", {table, w.column, trim(w.value)})
            << "\n";
  return 1;
}

}  // namespace

int cmd_check(const Args& args) {
  expect_arguments(args, 1, 1, "expected a database file");
  jet::CheckReport r = jet::check_database(args.positional[0], args.option("--password"));
  for (const auto& p : r.problems) std::cout << p << "\n";
  for (const auto& n : r.notes) std::cout << "note: " << n << "\n";
  // Problems and notes are printed either way; sound() alone decides between exit status 1 and 0.
  if (!r.sound()) {
    std::cout << i18np("%1 problem found.", "%1 problems found.", r.problems.size()) << "\n";
    return 1;
  }
  std::cout << i18n("No problems found (%1 tables, %2 rows, %3 pages).",
                    {std::to_string(r.tables), std::to_string(r.rows), std::to_string(r.pages)})
            << "\n";
  return 0;
}

namespace {

// One table's part of a CSV: after its header, the rows up to the next
// table's start or the end. Returns how many rows were added; `next` is the
// table start that ended it, if any.
std::size_t import_rows(jet::Database& db, const std::string& table, const CsvRecord& header,
                        CsvReader& csv, std::optional<CsvRecord>& next, std::string& table_name) {
  const std::string& csv_path = csv.name();
  auto rs = db.OpenRecordset(table);
  // The name as the recordset gives it, handed back for the caller's final report in place of the
  // spelling in the CSV or on the command line.
  table_name = rs->table_name();
  const auto& cols = rs->columns();
  // Both lists follow the order of the CSV's header, not the table's. With Id at position 0 and
  // Name at 1, the header "Name,Id" gives positions {1, 0}.
  std::vector<int> positions;
  std::vector<CsvReader::Limit> limits;
  for (const CsvValue& h : header.values) {
    int pos = column_of(*rs, h.text);
    // Compares positions rather than names, so "Name" and "name" are caught as well when both
    // resolve to one column.
    if (std::find(positions.begin(), positions.end(), pos) != positions.end()) {
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       i18n("%1 names the column \"%2\" twice.", {csv_path, h.text}));
    }
    positions.push_back(pos);
    limits.push_back(limit_of(cols[pos], db.jet_version()));
  }
  // Must come before the first data row is read, as the reader applies these limits to the values
  // it reads. They belong to this table's header and are set anew for each table.
  csv.set_limits(std::move(limits), db.jet_version() == 4);

  std::size_t rows = 0;
  // The count goes up only after a row is stored, so the start line that ends the part is not
  // counted. Errors thrown by next() itself arise outside the try below and do not get its file
  // and line prefix.
  for (CsvRecord rec; csv.next(rec); ++rows) {
    if (rec.table_start) {
      next = std::move(rec);
      return rows;
    }
    try {
      if (rec.values.size() != positions.size()) {
        throw jet::Error(jet::ErrorCode::kInvalidArgument,
                         i18np("it has %1 value", "it has %1 values", rec.values.size()) + " " +
                             i18np("but the header names %1 column.",
                                   "but the header names %1 columns.", positions.size()));
      }
      rs->AddNew();
      for (std::size_t c = 0; c < positions.size(); ++c) {
        CsvValue& v = rec.values[c];
        // A bare empty value is null. A quoted one is an empty string in a text or memo column,
        // but still null elsewhere: for the line `"",""` over a text and a number column, the
        // first stores "" and the second null.
        bool null = v.text.empty() && !(v.quoted && is_text(cols[positions[c]].type));
        // Handed over, not copied: a long memo is held once here, not twice.
        std::optional<std::string> value;
        if (!null) value = std::move(v.text);
        rs->Fields(positions[c]).SetValue(value);
      }
      rs->Update();
    } catch (const jet::Error& e) {
      // Keeps the error's code and puts the file and line in front of its text, since the engine's
      // message cannot say which CSV line was at fault.
      throw jet::Error(e.code(), i18n("%1, line %2: %3", {csv_path, std::to_string(rec.line),
                                                          sentence(engine_text(e))}));
    }
  }
  // The caller still has this table's own start line in `next`. Left there, it would keep the loop
  // going and send it looking for a header past the end of the file.
  next.reset();
  return rows;
}

}  // namespace

// A CSV of one table (given on the command line), or of several, each
// after its "[TABLE]" line, as export writes them; all in one change.
int cmd_import(const Args& args) {
  expect_arguments(args, 2, 3, "expected a database file, a table and a CSV file");
  // With two arguments they are the database and the CSV, with three the table stands between
  // them; the CSV is last in both cases.
  const bool table_given = args.positional.size() == 3;
  const std::string& csv_path = args.positional.back();
  std::ifstream in(csv_path, std::ios::binary);
  if (!in) {
    throw jet::Error(jet::ErrorCode::kFileMissing,
                     i18n("Could not read %1: %2.", {csv_path, std::strerror(errno)}));
  }
  CsvReader csv(in, csv_path);
  CsvRecord first;
  if (!csv.next(first)) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     i18n("%1 is empty: its first line must name the columns.", {csv_path}));
  }
  // The table's name must come from exactly one place: the command line or the CSV. Both
  // mismatches are refused before the database is opened.
  if (first.table_start && table_given) {
    throw UsageError{i18n("the CSV names its tables on \"[TABLE]\" lines: give no table")};
  }
  if (!first.table_start && !table_given)
    throw UsageError{i18n("expected a table: the CSV names none")};

  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  // One change: every row lands, or none.
  db->BeginTrans();
  // Counts are held back and printed only after the commit, since until then a later table can
  // still undo the rows of an earlier one.
  std::vector<std::pair<std::string, std::size_t>> done;
  try {
    std::optional<CsvRecord> next;
    if (first.table_start) next = std::move(first);
    // `first` is moved from only once: it is either the start line taken above or the header
    // itself. In the former case the header stays empty here and is read in the loop.
    CsvRecord header = next ? CsvRecord{} : std::move(first);
    std::string table = table_given ? args.positional[1] : std::string();
    do {
      if (next) {
        table = next->values[0].text;
        // A start line followed by the end of the file, or directly by another start line, has no
        // header to map its values by.
        if (!csv.next(header) || header.table_start) {
          throw jet::Error(jet::ErrorCode::kInvalidArgument,
                           i18n("%1 has no line naming the columns of %2.", {csv_path, table}));
        }
      }
      std::string name;
      const std::size_t rows = import_rows(*db, table, header, csv, next, name);
      done.emplace_back(name, rows);
    } while (next);
  } catch (const jet::Error& e) {
    rollback_quietly(*db);
    throw jet::Error(e.code(), sentence(engine_text(e)) + " " + i18n("Nothing was imported."));
  }
  // Only after this commit is anything imported, so a failure here gets a sentence of its own
  // about saving instead of one naming a CSV line.
  try {
    db->CommitTrans();
  } catch (const jet::Error& e) {
    throw jet::Error(e.code(), i18n("The rows of %1 could not be saved: %2",
                                    {csv_path, sentence(engine_text(e))}) +
                                   " " + i18n("Nothing was imported."));
  }
  for (const auto& [name, rows] : done) {
    std::cout << i18np("%1 row imported into %2.", "%1 rows imported into %2.", rows, {name})
              << "\n";
  }
  return 0;
}

int cmd_update(const Args& args) {
  expect_arguments(args, 3, kAnyNumber,
                   "expected a database file, a table and at least one COLUMN=VALUE");
  Where w = where_of(args);
  std::vector<std::pair<std::string, std::string>> sets;
  for (std::size_t i = 2; i < args.positional.size(); ++i) {
    // Numbered from 1 for messages: the argument at index 2 is "change 1". The number stands in
    // for the argument's text, which is not shown.
    const std::string what = i18n("change %1", {std::to_string(i - 1)});
    sets.push_back(split_assignment(args.positional[i], what));
    // Stored text is UTF-8; anything else would be kept as U+FFFD.
    if (!jet::utf8_to_code_points(args.positional[i])) {
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       i18n("The value of %1 is not UTF-8 text, so nothing was changed.", {what}));
    }
  }

  auto db = jet::OpenDatabase(args.positional[0], false, false, connect_string(args));
  auto rs = db->OpenRecordset(args.positional[1]);
  // All column names are resolved before the transaction begins, so an unknown one throws with
  // nothing to roll back.
  int key = column_of(*rs, w.column);
  std::vector<std::pair<int, std::string>> changes;
  for (const auto& [c, v] : sets) changes.emplace_back(column_of(*rs, c), v);
  // Finding and changing under one lock: nobody changes the row in between.
  db->BeginTrans();
  try {
    if (!find_first(*rs, key, w.value)) {
      // This return does not pass through the catch block, so the transaction is ended by hand.
      rollback_quietly(*db);
      return no_match(rs->table_name(), w);
    }
    rs->Edit();
    // The values go into the record opened by Edit() and are stored by Update(). "Price=" on a
    // number column sets null, while "Name=" on a text column sets an empty string.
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
  std::cout << i18n("1 row updated in %1.", {rs->table_name()}) << "\n";
  return 0;
}

// Removes at most one row, the first match, even when more rows hold the value. No match is exit
// status 1, with the transaction rolled back first.
int cmd_delete(const Args& args) {
  expect_arguments(args, 2, 2, "expected a database file and a table");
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
  std::cout << i18n("1 row deleted from %1.", {rs->table_name()}) << "\n";
  return 0;
}

}  // namespace savorin_db
