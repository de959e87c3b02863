// savorin-db recover on damaged copies of books: the new book holds every
// row that can be read, exactly as the sound book held it, keeps the
// password, and passes our check, mdbtools, mdb-reader and Jackcess.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

using Row = std::vector<std::string>;
using Rows = std::multiset<Row>;

// Every row of every table that is not a system one, as text.
std::map<std::string, Rows> contents(const ts::fs::path& file, const std::string& connect = "") {
  auto db = jet::OpenDatabase(file.string(), false, true, connect);
  std::map<std::string, Rows> out;
  for (const auto& name : db->TableDefs().names()) {
    if (name.rfind("MSys", 0) == 0) continue;
    auto rs = db->OpenRecordset(name);
    // The entry is made before the first row is sought, so a table without rows still appears with
    // an empty set and counts when the numbers of tables are compared.
    Rows& rows = out[name];
    try {
      rs->MoveFirst();
    } catch (const jet::Error&) {
      continue;  // no records
    }
    for (; !rs->EOF_(); rs->MoveNext()) {
      Row row;
      // A null becomes "<null>", so a null saved as empty text, or the reverse, makes the rows
      // differ.
      for (std::size_t c = 0; c < rs->columns().size(); ++c)
        row.push_back(rs->Fields(static_cast<int>(c)).Value().value_or("<null>"));
      rows.insert(row);
    }
  }
  return out;
}

// A book of two categories whose rows reach the end of the file.
void make_book(const ts::fs::path& file) {
  jet::CreateDatabase(file.string());
  auto db = jet::OpenDatabase(file.string());
  for (const char* name : {"Soups", "Cakes"}) {
    jet::TableDef def = db->CreateTableDef(name);
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
    def.Fields().Append(def.CreateField("Author", jet::ColumnType::kText, 50));
    def.Fields().Append(def.CreateField("Ingredients", jet::ColumnType::kMemo));
    def.Fields().Append(def.CreateField("Instructions", jet::ColumnType::kMemo));
    db->TableDefs().Append(def);
  }
  db->BeginTrans();
  // Rows go to the two tables in turn, so both are still growing when the last pages are written
  // and a cut at the end can reach either.
  for (int i = 0; i < 300; ++i) {
    for (const char* name : {"Soups", "Cakes"}) {
      auto rs = db->OpenRecordset(name);
      rs->AddNew();
      rs->Fields(0).SetValue(std::string(name) + " " + std::to_string(i));
      rs->Fields(1).SetValue("Ann");
      rs->Fields(2).SetValue(std::string(static_cast<std::size_t>(i % 40 + 1), 'w'));
      // The length runs from 1 up to 2991 (i = 230) and then starts again at 4 (i = 231), so the
      // memos are never empty and vary widely in size.
      rs->Fields(3).SetValue(std::string(static_cast<std::size_t>(i * 13 % 3000 + 1), 'b'));
      rs->Update();
    }
  }
  db->CommitTrans();
}

// Takes `bytes` off the end of the file.
std::function<void(const ts::fs::path&)> cut(std::uint64_t bytes) {
  // `bytes` is captured by value because the function runs long after cut() has returned. The file
  // must be longer than `bytes`, or the unsigned subtraction wraps.
  return [bytes](const ts::fs::path& file) {
    ts::fs::resize_file(file, ts::fs::file_size(file) - bytes);
  };
}

// Gives the usage map of Soups an unknown type: its rows are found by their
// pages' owner instead.
void break_usage_map(const ts::fs::path& file) {
  std::uint64_t at = 0;
  {
    // The inner block closes the database before the file's bytes are read and rewritten below;
    // only the offset leaves it.
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto& impl = db->impl();
    const auto def = jet::read_table_def(impl.pager(), impl.find_table("Soups")->tdef_page);
    const auto slot = jet::row_slot(impl.format(), *impl.pager().page(def.usage_map.page),
                                    def.usage_map.row, def.usage_map.page);
    // Page number times page size, plus the row's start within the page: page 5 and start 4000
    // with 4096-byte pages give 24480. The product is taken in 64 bits.
    at = std::uint64_t{def.usage_map.page} * impl.pager().page_size() + slot.start;
  }
  std::string bytes = ts::read_file(file);
  bytes[at] = 7;
  ts::write_file(file, bytes);
}

struct Case {
  const char* name;
  const char* corpus;  // nullptr: a book made here
  const char* password;
  std::function<void(const ts::fs::path&)> damage;
  bool loses;  // some rows cannot be saved
};

// The cuts of 4096n + 100 or + 10 bytes end inside a page, leaving a partial one at the end; 2048
// is exactly one Jet 3 page.
const Case kCases[] = {
    {"BookCutAcrossPages", nullptr, "", cut(3 * 4096 + 100), true},
    {"BookWithAnUnreadableUsageMap", nullptr, "", break_usage_map, false},
    {"Jet4CutAcrossPages", "compIndexTestV2003.mdb", "", cut(2 * 4096 + 100), false},
    {"Jet3CutByAPage", "testV1997.mdb", "", cut(2048), false},
    {"PasswordKept", "V2000_with-password.mdb", "password", cut(4096 + 10), false},
};

// Each case reads the sound book first, damages a copy, recovers that copy into a third file and
// compares the two sets of rows. The directory outlives the loop because the new files are judged
// together at the end.
TEST(SavorinDbRecover, SavesWhatCanBeReadIntoABookEveryReaderAccepts) {
  ts::TempDir dir;
  std::vector<ts::fs::path> made;
  std::vector<std::string> passwords;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ts::fs::path sound = dir.path() / (std::string(c.name) + "-sound.mdb");
    if (c.corpus) {
      ts::fs::copy_file(ts::copy_corpus(c.corpus, dir.path()), sound);
    } else {
      make_book(sound);
    }
    // Opening takes the password as a connect string, such as ";Pwd=password", while the checker
    // and the command take it bare. An empty password leaves the connect string empty.
    const std::string connect = *c.password ? std::string(";Pwd=") + c.password : "";
    const auto before = contents(sound, connect);
    const ts::fs::path damaged = dir.path() / (std::string(c.name) + ".mdb");
    ts::fs::copy_file(sound, damaged);
    c.damage(damaged);
    // The checker must see the damage, or the case would prove nothing about recovery.
    ASSERT_FALSE(jet::check_database(damaged.string(), c.password).sound());
    const std::string damaged_bytes = ts::read_file(damaged);

    const ts::fs::path fresh = dir.path() / (std::string(c.name) + "-new.mdb");
    std::vector<std::string> args{"recover", damaged.string(), fresh.string()};
    if (*c.password) args.push_back(std::string("--password=") + c.password);
    const auto run = ts::run_savorin_db(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(ts::read_file(damaged) == damaged_bytes) << "the damaged file changed";

    // Every row saved is one the sound book held; saved and lost add up.
    const auto after = contents(fresh, connect);
    // A table that lost all its rows must still be in the new book.
    EXPECT_EQ(after.size(), before.size());
    std::uint64_t lost_here = 0;
    for (const auto& [table, rows] : before) {
      SCOPED_TRACE(table);
      const Rows& saved = after.count(table) ? after.at(table) : Rows{};
      // std::includes needs sorted ranges, which multisets give, and it counts duplicates: a row
      // held once but saved twice fails.
      EXPECT_TRUE(std::includes(rows.begin(), rows.end(), saved.begin(), saved.end()));
      // With 290 of 300 rows saved, the line is "Soups: 290 recipes saved, 10 lost"; a single
      // saved row reads "1 recipe".
      const std::string line = table + ": " + std::to_string(saved.size()) +
                               (saved.size() == 1 ? " recipe" : " recipes") + " saved, " +
                               std::to_string(rows.size() - saved.size()) + " lost\n";
      EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
      lost_here += rows.size() - saved.size();
    }
    // The total lost is checked only for books made here or cases marked as losing rows; for the
    // other corpus files the printed counts must merely add up.
    if (c.loses) {
      EXPECT_GT(lost_here, 0u) << "the damage lost nothing";
    } else if (!c.corpus) {
      EXPECT_EQ(lost_here, 0u);
    }

    const auto report = jet::check_database(fresh.string(), c.password);
    EXPECT_TRUE(report.sound()) << (report.problems.empty() ? "" : report.problems[0]);
    if (*c.password) {
      // Opening without the password must fail, which shows that the new book kept it.
      EXPECT_THROW(jet::OpenDatabase(fresh.string(), false, true), jet::Error);
    }
    if (ts::have_mdb_reader()) {
      EXPECT_NE(ts::mdb_reader_json(fresh, c.password).find("\"tables\""), std::string::npos);
    }
    if (ts::have_mdbtools() && !*c.password) {
      std::set<std::string> listed;
      for (const auto& t : ts::mdb_tables(fresh)) listed.insert(t);
      for (const auto& [table, rows] : before) EXPECT_TRUE(listed.count(table)) << table;
    }
    made.push_back(fresh);
    passwords.push_back(c.password);
  }
  if (ts::have_java()) {
    // The two lists run in parallel: each password belongs to the file at the same index.
    for (const auto& judged : ts::jetjudge_check(made, passwords)) {
      EXPECT_TRUE(judged.passed()) << judged.file << ": " << judged.result.out << judged.result.err;
    }
  }
}

// The new file is never put in place of one that exists, and nothing is made
// from a file that is not a database.
TEST(SavorinDbRecover, RefusesToReplaceAFileOrReadANonDatabase) {
  ts::TempDir dir;
  // Nothing damages this copy: the refusal comes from the name already taken.
  const auto damaged = ts::copy_corpus("test2V2003.mdb", dir.path());
  const auto taken = dir.path() / "taken.mdb";
  ts::write_file(taken, "mine");
  auto run = ts::run_savorin_db({"recover", damaged.string(), taken.string()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
  EXPECT_EQ(ts::read_file(taken), "mine");

  const auto text = dir.path() / "notes.mdb";
  // The text is longer than a 4096-byte page, so the file is not merely too short to hold a first
  // page.
  ts::write_file(text, std::string(5000, 'x'));
  const auto fresh = dir.path() / "new.mdb";
  run = ts::run_savorin_db({"recover", text.string(), fresh.string()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_FALSE(ts::fs::exists(fresh));
}

}  // namespace
