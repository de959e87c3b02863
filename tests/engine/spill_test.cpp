// Transactions whose changed pages outgrow their memory and go to the file
// before the commit: committed, the file is byte for byte the one the same
// transaction makes in memory, and every judge reads it; rolled back or
// failed, the old file is back byte for byte; another process meanwhile
// waits, then sees the change whole, or (its writer killed) not at all.
// Crashes at every operation of such transactions are in fault_test.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using namespace std::chrono_literals;

struct Case {
  const char* name;
  const char* file;
  const char* table;  // "Recipes" is made first, with a text and a memo column
  int rows;
  std::size_t budget;  // a few pages
};

const Case kCases[] = {
    {"Jet4", "delTestV2003.mdb", "Table", 600, 3 * 4096},
    {"Jet3Indexed", "testV1997.mdb", "Table3", 300, 4 * 2048},
    {"Jet4Memo", "delTestV2003.mdb", "Recipes", 40, 3 * 4096},
    {"Jet3Memo", "testV1997.mdb", "Recipes", 40, 3 * 2048},
};

std::string row_name(int i) {
  return "spilled row " + std::to_string(i);
}

// Rows from..from+count-1; after each, `after` (when given).
void add_rows(jet::Recordset& rs, int from, int count,
              const std::function<void()>& after = nullptr) {
  for (int i = from; i < from + count; ++i) {
    rs.AddNew();
    for (const auto& col : rs.columns()) {
      if (col.type == jet::ColumnType::kMemo) {
        const std::size_t sizes[] = {150, 5000, 1200};
        rs.Fields(col.position)
            .SetValue(std::string(sizes[i % 3], static_cast<char>('a' + i % 26)));
      } else if (col.type == jet::ColumnType::kText) {
        rs.Fields(col.position).SetValue(row_name(i));
      } else if (col.type == jet::ColumnType::kLong) {
        rs.Fields(col.position).SetValue(std::to_string(5000 + i));
      }
    }
    rs.Update();
    if (after) after();
  }
}

class SpillTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    path_ = testing_support::copy_corpus(c.file, dir_.path()).string();
    journal_ = path_ + "-journal";
    if (std::string(c.table) == "Recipes") {
      auto db = jet::OpenDatabase(path_);
      jet::TableDef t = db->CreateTableDef(c.table);
      t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
      t.Fields().Append(t.CreateField("Ingredients", jet::ColumnType::kMemo));
      db->TableDefs().Append(t);
    }
    original_ = testing_support::read_file(path_);
    old_count_ = count_rows();
    // The transaction held in memory all along, on a copy.
    const std::string copy = (dir_ / "in_memory.mdb").string();
    testing_support::write_file(copy, original_);
    {
      auto db = jet::OpenDatabase(copy);
      auto rs = db->OpenRecordset(c.table);
      db->BeginTrans();
      add_rows(*rs, 0, c.rows);
      db->CommitTrans();
    }
    in_memory_ = testing_support::read_file(copy);
  }

  std::size_t count_rows() {
    auto db = jet::OpenDatabase(path_);
    return static_cast<std::size_t>(db->OpenRecordset(GetParam().table)->RecordCount());
  }

  // The case's rows in one transaction with a budget of a few pages,
  // watching it go to the file: how many times the file or its journal
  // changed between two rows. `end` commits or rolls back.
  int spilled_transaction(const std::function<void(jet::Database&)>& end) {
    const Case& c = GetParam();
    auto db = jet::OpenDatabase(path_);
    auto rs = db->OpenRecordset(c.table);
    db->SetTransactionMemory(c.budget);
    db->BeginTrans();
    int steps = 0;
    std::uintmax_t last_size = fs::file_size(path_), last_journal = 0;
    add_rows(*rs, 0, c.rows, [&] {
      const std::uintmax_t size = fs::file_size(path_);
      const std::uintmax_t journal = fs::exists(journal_) ? fs::file_size(journal_) : 0;
      if (size != last_size || journal != last_journal) ++steps;
      last_size = size;
      last_journal = journal;
    });
    EXPECT_TRUE(fs::exists(journal_)) << "nothing went to the file before the commit";
    end(*db);
    return steps;
  }

  TempDir dir_;
  std::string path_, journal_, original_, in_memory_;
  std::size_t old_count_ = 0;
};

TEST_P(SpillTest, CommittedIsTheFileTheTransactionMakesInMemoryAndJudgesReadIt) {
  const Case& c = GetParam();
  EXPECT_GE(spilled_transaction([](jet::Database& db) { db.CommitTrans(); }), 3);
  EXPECT_FALSE(fs::exists(journal_));
  EXPECT_TRUE(testing_support::read_file(path_) == in_memory_) << "another file than in memory";
  EXPECT_EQ(count_rows(), old_count_ + c.rows);
  jet::CheckReport r = jet::check_database(path_);
  EXPECT_TRUE(r.sound()) << (r.problems.empty() ? "" : r.problems[0]);

  const std::string last = row_name(c.rows - 1);
  if (testing_support::have_mdbtools()) {
    const std::string csv = testing_support::mdb_export(path_, c.table);
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')),
              old_count_ + c.rows + 1);
    EXPECT_NE(csv.find(last), std::string::npos);
  }
  if (testing_support::have_mdb_reader()) {
    const std::string json = testing_support::mdb_reader_json(path_, "", {c.table});
    EXPECT_NE(json.find(last), std::string::npos);
    if (std::string(c.table) == "Recipes") {
      int chained = c.rows - 1;  // the last row with a memo of 5000 characters
      while (chained % 3 != 1) --chained;
      EXPECT_NE(json.find(std::string(5000, static_cast<char>('a' + chained % 26))),
                std::string::npos);
    }
  }
  (void)testing_support::jetjudge_jar();
  if (testing_support::have_java()) {
    for (const auto& run : testing_support::jetjudge_check({path_})) {
      EXPECT_TRUE(run.passed()) << run.result.out << run.result.err;
    }
  }
}

TEST_P(SpillTest, RolledBackTheOldFileIsBackAndTheDatabaseGoesOn) {
  const Case& c = GetParam();
  auto db = jet::OpenDatabase(path_);
  auto rs = db->OpenRecordset(c.table);
  // Written ahead twice, then held in memory: the same Database each time.
  const std::size_t in_memory = std::size_t{64} << 20;
  for (std::size_t budget : {c.budget, c.budget, in_memory}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    db->SetTransactionMemory(budget);
    db->BeginTrans();
    add_rows(*rs, 0, c.rows);
    EXPECT_EQ(fs::exists(journal_), budget != in_memory);
    db->Rollback();
    EXPECT_FALSE(fs::exists(journal_));
    EXPECT_TRUE(testing_support::read_file(path_) == original_) << "not the old file";
    EXPECT_EQ(rs->RecordCount(), static_cast<std::int64_t>(old_count_));
  }
  db->BeginTrans();
  add_rows(*rs, 0, c.rows);
  db->CommitTrans();
  rs.reset();
  db.reset();
  EXPECT_TRUE(testing_support::read_file(path_) == in_memory_) << "another file than in memory";
}

INSTANTIATE_TEST_SUITE_P(Files, SpillTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process that reads while a transaction's pages are in the file
// waits for it: it sees the change whole once it commits, or the old state
// once its writer is killed, never the pages in between.
TEST(SpillProcessTest, AnotherProcessWaitsThenSeesTheChangeWholeOrNotAtAll) {
  const Case& c = kCases[0];
  for (bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "the writer commits" : "the writer is killed");
    TempDir dir;
    const std::string path = testing_support::copy_corpus(c.file, dir.path()).string();
    const std::string original = testing_support::read_file(path);
    std::size_t before = 0;
    {
      auto db = jet::OpenDatabase(path);
      before = static_cast<std::size_t>(db->OpenRecordset(c.table)->RecordCount());
    }
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t pid = fork();
    if (pid == 0) {
      auto db = jet::OpenDatabase(path);
      auto rs = db->OpenRecordset(c.table);
      db->SetTransactionMemory(c.budget);
      db->BeginTrans();
      add_rows(*rs, 0, c.rows);
      char b = fs::exists(path + "-journal") ? 'y' : 'n';
      if (write(ready[1], &b, 1) != 1 || read(release[0], &b, 1) != 1) _exit(1);
      db->CommitTrans();
      _exit(0);
    }
    char spilled = 0;
    ASSERT_EQ(read(ready[0], &spilled, 1), 1);
    EXPECT_EQ(spilled, 'y') << "nothing went to the file before the commit";
    auto reader = std::async(std::launch::async, [&] {
      return testing_support::run_savorin_db({"export", path, c.table});
    });
    EXPECT_EQ(reader.wait_for(300ms), std::future_status::timeout)
        << "read the file while another process's transaction was in it";
    if (commit) {
      char go = 'c';
      ASSERT_EQ(write(release[1], &go, 1), 1);
    } else {
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    testing_support::RunResult r = reader.get();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::size_t lines =
        static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
    EXPECT_EQ(lines, 1 + before + (commit ? c.rows : 0));
    EXPECT_EQ(r.out.find(row_name(c.rows - 1)) != std::string::npos, commit);
    EXPECT_FALSE(fs::exists(path + "-journal"));
    if (!commit) {
      EXPECT_TRUE(testing_support::read_file(path) == original) << "not the old file";
    }
    jet::CheckReport report = jet::check_database(path);
    EXPECT_TRUE(report.sound()) << (report.problems.empty() ? "" : report.problems[0]);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  }
}

// savorin-db import of a CSV whose rows take more than the transaction's
// memory: a bad last line leaves the file as it was, byte for byte; without
// it, every row lands.
TEST(SpillImportTest, ImportLargerThanItsMemoryLandsWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = testing_support::copy_corpus("delTestV2003.mdb", dir.path()).string();
  {
    auto db = jet::OpenDatabase(path);
    jet::TableDef t = db->CreateTableDef("Recipes");
    t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
    t.Fields().Append(t.CreateField("Ingredients", jet::ColumnType::kMemo));
    db->TableDefs().Append(t);
  }
  const std::string original = testing_support::read_file(path);
  std::string csv = "Name,Ingredients\n";
  constexpr int kRows = 1500;  // some 15 MB of pages
  for (int i = 0; i < kRows; ++i) {
    csv += "\"imported " + std::to_string(i) + "\",\"" + std::string(5000, 'a' + i % 26) + "\"\n";
  }
  const std::string good = (dir / "good.csv").string(), bad = (dir / "bad.csv").string();
  testing_support::write_file(good, csv);
  testing_support::write_file(bad, csv + "\"one\",\"two\",\"three\"\n");

  testing_support::RunResult r = testing_support::run_savorin_db({"import", path, "Recipes", bad});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.err.find("line " + std::to_string(kRows + 2)), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Nothing was imported"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_TRUE(testing_support::read_file(path) == original) << "not the old file";

  r = testing_support::run_savorin_db({"import", path, "Recipes", good});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(path + "-journal"));
  auto db = jet::OpenDatabase(path);
  auto rs = db->OpenRecordset("Recipes");
  int n = 0;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++n) {
    EXPECT_EQ(rs->Fields(0).Value().value_or(""), "imported " + std::to_string(n));
    EXPECT_EQ(rs->Fields(1).Value().value_or(""), std::string(5000, 'a' + n % 26));
  }
  EXPECT_EQ(n, kRows);
  jet::CheckReport report = jet::check_database(path);
  EXPECT_TRUE(report.sound()) << (report.problems.empty() ? "" : report.problems[0]);
}

}  // namespace
