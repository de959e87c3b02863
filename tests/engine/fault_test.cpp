// Crashes, power failures and failed writes at every disk operation of real
// multi-page changes to Access-made files (rows appended until new pages are
// needed, also by a transaction that outgrows its memory and writes ahead of
// its commit, a memo grown into a chain, a row with a chained memo deleted): the
// reopened file is byte for byte the old or the new one, passes the checker,
// and mdbtools reads what the engine reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "store/jet/file.h"
#include "tests/support/test_support.h"

namespace {

using jet::Env;
using jet::FaultEnv;
using testing_support::TempDir;

enum class Kind { kAppend, kGrowMemo, kDeleteMemoRow, kDropTable };

struct Case {
  const char* name;
  const char* file;
  const char* table;
  int rows;     // rows appended (by the change, or before a grow or delete)
  bool create;  // the table (a text and a memo) is made first
  Kind kind = Kind::kAppend;
  // The transaction's memory for changed pages (0: as it comes); a few
  // pages make it go to the file ahead of its commit again and again.
  std::size_t budget = 0;
};

const Case kCases[] = {
    {"Jet4", "delTestV2003.mdb", "Table", 120, false},  // two text columns
    {"Jet3", "testV1997.mdb", "Table3", 120, false},    // a long and a text, indexed
    // Memos inline, on one long-value page and in chains.
    {"Jet4Memo", "delTestV2003.mdb", "Recipes", 6, true},
    {"Jet3Memo", "testV1997.mdb", "Recipes", 6, true},
    {"Jet4GrowMemo", "delTestV2003.mdb", "Recipes", 3, true, Kind::kGrowMemo},
    {"Jet3GrowMemo", "testV1997.mdb", "Recipes", 3, true, Kind::kGrowMemo},
    {"Jet4DeleteMemoRow", "delTestV2003.mdb", "Recipes", 3, true, Kind::kDeleteMemoRow},
    {"Jet3DeleteMemoRow", "testV1997.mdb", "Recipes", 3, true, Kind::kDeleteMemoRow},
    {"Jet4Spilled", "delTestV2003.mdb", "Table", 300, false, Kind::kAppend, 2 * 4096},
    {"Jet3Spilled", "testV1997.mdb", "Table3", 120, false, Kind::kAppend, 4 * 2048},
    {"Jet4MemoSpilled", "delTestV2003.mdb", "Recipes", 6, true, Kind::kAppend, 3 * 4096},
    {"Jet3MemoSpilled", "testV1997.mdb", "Recipes", 6, true, Kind::kAppend, 3 * 2048},
};

// A table of memos inline, on long-value pages and in chains, dropped.
const Case kDropCases[] = {
    {"Jet4DropTable", "delTestV2003.mdb", "Recipes", 6, true, Kind::kDropTable},
    {"Jet3DropTable", "testV1997.mdb", "Recipes", 6, true, Kind::kDropTable},
};

void create_table(const std::string& path, const Case& c) {
  auto db = jet::OpenDatabase(path);
  jet::TableDef t = db->CreateTableDef(c.table);
  t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
  t.Fields().Append(t.CreateField("Ingredients", jet::ColumnType::kMemo));
  db->TableDefs().Append(t);
}

// Appends `rows` rows as one transaction through `env`.
void append_rows(const std::string& path, const Case& c, Env* env = nullptr) {
  auto db = jet::OpenDatabase(path, false, false, "", env);
  auto rs = db->OpenRecordset(c.table);
  if (c.budget) db->SetTransactionMemory(c.budget);
  db->BeginTrans();
  for (int i = 0; i < c.rows; ++i) {
    rs->AddNew();
    for (const auto& col : rs->columns()) {
      if (col.type == jet::ColumnType::kMemo) {
        const std::size_t sizes[] = {100, 3000, 20000};
        rs->Fields(col.position).SetValue(std::string(sizes[i % 3], static_cast<char>('a' + i)));
      } else if (col.type == jet::ColumnType::kText) {
        rs->Fields(col.position)
            .SetValue("row " + std::to_string(i) + " of the change, " + col.name);
      } else if (col.type == jet::ColumnType::kLong) {
        rs->Fields(col.position).SetValue(std::to_string(1000 + i));
      }
    }
    rs->Update();
  }
  db->CommitTrans();
}

// The case's change, through `env`.
void change(const std::string& path, const Case& c, Env* env) {
  if (c.kind == Kind::kAppend) return append_rows(path, c, env);
  auto db = jet::OpenDatabase(path, false, false, "", env);
  if (c.kind == Kind::kDropTable) return db->TableDefs().Delete(c.table);
  auto rs = db->OpenRecordset(c.table);
  rs->MoveFirst();
  if (c.kind == Kind::kGrowMemo) {
    // The first row's inline memo becomes a chain, its name longer.
    rs->Edit();
    rs->Fields(0).SetValue(std::string(200, 'N'));
    rs->Fields(1).SetValue(std::string(30000, 'G'));
    rs->Update();
  } else {
    // The third row holds a chained memo.
    rs->MoveNext();
    rs->MoveNext();
    rs->Delete();
  }
}

// The table as the engine exports it: one line per row.
std::string engine_rows(const std::string& path, const Case& c, Env* env = nullptr) {
  auto db = jet::OpenDatabase(path, false, false, "", env);
  const auto tables = db->TableDefs().names();
  if (std::find(tables.begin(), tables.end(), c.table) == tables.end()) return "<no table>";
  auto rs = db->OpenRecordset(c.table);
  std::string out;
  if (rs->RecordCount() == 0) return out;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    for (std::size_t i = 0; i < rs->columns().size(); ++i) {
      auto v = rs->Fields(static_cast<int>(i)).Value();
      out += (v ? *v : "<null>") + "|";
    }
    out += "\n";
  }
  return out;
}

class FaultTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    path_ = testing_support::copy_corpus(c.file, dir_.path()).string();
    if (c.create) create_table(path_, c);
    if (c.kind != Kind::kAppend) append_rows(path_, c);
    original_ = testing_support::read_file(path_);
    // The change once without faults: its operation count and its result.
    FaultEnv env(Env::posix(), false);
    try {
      change(path_, c, &env);
    } catch (const jet::Error& e) {
      if (e.code() == jet::ErrorCode::kUnsupported) GTEST_SKIP() << e.what();
      throw;
    }
    total_ = env.ops();
    changed_ = testing_support::read_file(path_);
    ASSERT_NE(changed_, original_);
    if (c.budget) {
      // The same transaction held in memory: fewer operations, the same file.
      fresh();
      Case in_memory = c;
      in_memory.budget = 0;
      FaultEnv plain(Env::posix(), false);
      change(path_, in_memory, &plain);
      EXPECT_LT(plain.ops(), total_) << "the transaction never wrote ahead of its commit";
      EXPECT_TRUE(testing_support::read_file(path_) == changed_)
          << "written ahead of its commit, the transaction made another file";
    }
    new_rows_ = engine_rows(path_, c);
    fresh();
    old_rows_ = engine_rows(path_, c);
  }
  // Overwritten in place: truncating first makes ext4 flush on close.
  void fresh() {
    auto f = Env::posix().open(path_, jet::OpenMode::kReadWrite);
    f->write_at(0, original_.data(), original_.size());
    f->truncate(original_.size());
    std::filesystem::remove(path_ + "-journal");
  }
  // After a crash or failure: reopening recovers; the file is exactly the
  // old or the new one, sound, and read alike by the engine and mdbtools.
  // Returns true for the new state.
  bool expect_old_or_new() {
    const Case& c = GetParam();
    // The open recovers (its syncs not passed on, for speed).
    FaultEnv quick(Env::posix(), false);
    std::string rows = engine_rows(path_, c, &quick);
    EXPECT_FALSE(Env::posix().exists(path_ + "-journal"));
    std::string bytes = testing_support::read_file(path_);
    bool is_new = bytes == changed_;
    EXPECT_TRUE(is_new || bytes == original_) << "neither the old nor the new file";
    EXPECT_EQ(rows, is_new ? new_rows_ : old_rows_);
    jet::CheckReport r = jet::check_database(path_);
    EXPECT_TRUE(r.sound()) << (r.problems.empty() ? "" : r.problems[0]);
    return is_new;
  }

  TempDir dir_;
  std::string path_, original_, changed_, old_rows_, new_rows_;
  int total_ = 0;
};

// How the machine goes down at the crash point.
enum class Crash { kKill, kKillTorn, kPowerLoss, kPowerLossJournal, kPowerLossDatabase };

TEST_P(FaultTest, CrashAtEveryOperation) {
  const Case& c = GetParam();
  ASSERT_GE(total_, 10);
  const std::string journal = path_ + "-journal";
  int news = 0;
  for (Crash crash : {Crash::kKill, Crash::kKillTorn, Crash::kPowerLoss, Crash::kPowerLossJournal,
                      Crash::kPowerLossDatabase}) {
    for (int k = 1; k <= total_ + 1; ++k) {
      SCOPED_TRACE("crash at operation " + std::to_string(k) + " of " + std::to_string(total_) +
                   ", kind " + std::to_string(static_cast<int>(crash)));
      fresh();
      {
        FaultEnv env(Env::posix(), false);
        env.stop_at(k, crash == Crash::kKillTorn);
        try {
          change(path_, c, &env);
        } catch (const jet::Error&) {
        }
        EXPECT_EQ(env.stopped(), k <= total_);
        // Writes no sync covered are lost; a change reported done is not.
        if (crash == Crash::kPowerLoss) env.lose_unsynced();
        if (crash == Crash::kPowerLossJournal) {
          env.lose_unsynced([&](const std::string& p) { return p == journal; });
        }
        if (crash == Crash::kPowerLossDatabase) {
          env.lose_unsynced([&](const std::string& p) { return p == path_; });
        }
      }
      bool is_new = expect_old_or_new();
      if (k == 1) {
        EXPECT_FALSE(is_new);
      }
      if (k == total_ + 1) {
        EXPECT_TRUE(is_new);
      }
      news += is_new;
    }
  }
  if (testing_support::have_mdbtools() && c.kind != Kind::kDropTable) {
    // Spot checks through mdbtools: a crash mid-write, rolled back.
    fresh();
    {
      FaultEnv env(Env::posix(), false);
      env.stop_at(total_ / 2);
      EXPECT_THROW(change(path_, c, &env), jet::Error);
    }
    EXPECT_FALSE(expect_old_or_new());
    const std::string old_export = testing_support::mdb_export(path_, c.table);
    // And the new state as mdbtools reads it.
    {
      FaultEnv env(Env::posix(), false);
      change(path_, c, &env);
    }
    EXPECT_TRUE(expect_old_or_new());
    std::string now = testing_support::mdb_export(path_, c.table);
    EXPECT_EQ(std::count(now.begin(), now.end(), '\n'),
              std::count(new_rows_.begin(), new_rows_.end(), '\n') + 1);
    EXPECT_EQ(std::count(old_export.begin(), old_export.end(), '\n'),
              std::count(old_rows_.begin(), old_rows_.end(), '\n') + 1);
    if (c.kind == Kind::kGrowMemo) {
      EXPECT_NE(now.find(std::string(30000, 'G')), std::string::npos);
    }
  }
  EXPECT_GE(news, 2);
}

TEST_P(FaultTest, FailureAtEveryOperationChangesNothing) {
  const Case& c = GetParam();
  for (int k = 1; k <= total_; ++k) {
    SCOPED_TRACE("failure at operation " + std::to_string(k));
    fresh();
    bool failed = false;
    {
      FaultEnv env(Env::posix(), false);
      env.fail_at(k);
      try {
        change(path_, c, &env);
      } catch (const jet::Error& e) {
        failed = true;
        EXPECT_EQ(e.code(), jet::ErrorCode::kIoError) << e.what();
        EXPECT_NE(std::string(e.what()).find("disk is full"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(expect_old_or_new(), !failed);
  }
}

TEST_P(FaultTest, FullDiskGivesClearErrorAndLeavesFile) {
  const Case& c = GetParam();
  for (int k : {1, 3, total_ / 2, total_ - 2}) {
    SCOPED_TRACE("disk full from operation " + std::to_string(k));
    fresh();
    bool failed = false;
    {
      FaultEnv env(Env::posix(), false);
      env.fail_writes_from(k);
      try {
        change(path_, c, &env);
      } catch (const jet::Error& e) {
        failed = true;
        EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(expect_old_or_new(), !failed);
  }
  // From the first operation the journal cannot even be written.
  fresh();
  FaultEnv env(Env::posix(), false);
  env.fail_writes_from(1);
  EXPECT_THROW(change(path_, c, &env), jet::Error);
  EXPECT_EQ(testing_support::read_file(path_), original_);
}

// Dropping a table journals only the bytes it overwrites (the pages it
// frees are marked, not copied), so a category can be dropped on a nearly
// full disk; a crash before the journal goes still brings the table back.
using DropTableTest = FaultTest;

TEST_P(DropTableTest, JournalHoldsOnlyWhatTheDropOverwrites) {
  const Case& c = GetParam();
  // The last crash point that leaves the journal: just before its removal.
  for (int k = total_; k > 0 && !std::filesystem::exists(path_ + "-journal"); --k) {
    fresh();
    FaultEnv env(Env::posix(), false);
    env.stop_at(k);
    try {
      change(path_, c, &env);
    } catch (const jet::Error&) {
    }
  }
  const auto journal = std::filesystem::file_size(path_ + "-journal");
  // What the rows of the table take: well above the journal.
  std::size_t stored = 0;
  for (const std::size_t size : {100, 3000, 20000}) stored += size * c.rows / 3;
  EXPECT_LT(journal * 10, stored) << journal << " bytes journalled";
  EXPECT_FALSE(expect_old_or_new());
}

INSTANTIATE_TEST_SUITE_P(Corpus, FaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Drop, FaultTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Drop, DropTableTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
