// Real processes: a savorin-db import killed at varying moments (one also
// while it writes ahead of its commit) leaves a file
// that recovers to the old or the new state; two imports into one file at
// once both land whole.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::RunResult;
using testing_support::TempDir;
using namespace std::chrono_literals;

// Runs the savorin-db import as child processes and checks what the database file holds during and
// after them. Every child started by spawn has to be reaped once, by wait_for or by a direct
// waitpid. csv_of and memo_csv build input whose first column names its import and row, and names
// reads that column back through the library, so a test can tell old rows from new. The last test
// forks without exec and uses two pipes to fix the order of events.
constexpr const char* kFile = "delTestV2003.mdb";
constexpr const char* kTable = "Table";

// savorin-db with the arguments, output discarded; returns its pid.
pid_t spawn(const std::vector<std::string>& args) {
  std::string exe = testing_support::savorin_db().string();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // execv wants mutable pointers and a closing null. The strings belong to exe and args, which
    // stay alive until the child is replaced. args leaves out the program name.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached when execv fails; wait_for then returns 127. _exit skips the exit handlers and stdio
    // buffers the child inherited from the test process, which would otherwise run or be flushed
    // twice.
    _exit(127);
  }
  return pid;
}

// Blocks until the child ends. A child ended by a signal gives -1, so a killed import can't pass
// for exit code 0.
int wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A header plus rows such as "seen 0" with forty x's. ReaderSeesWholeChangesOnly relies on the 40.
std::string csv_of(const std::string& tag, int rows) {
  std::string csv = "a,b\n";
  for (int i = 0; i < rows; ++i) {
    csv += "\"" + tag + " " + std::to_string(i) + "\",\"" + std::string(40, 'x') + "\"\n";
  }
  return csv;
}

// The first column of every row, in table order.
std::vector<std::string> names(const std::string& path, const std::string& table = kTable) {
  auto db = jet::OpenDatabase(path);
  auto rs = db->OpenRecordset(table);
  std::vector<std::string> out;
  // MoveFirst throws on an empty table, so that case returns first. Below, a null becomes "",
  // which keeps the size of the result equal to the number of rows.
  if (rs->RecordCount() == 0) return out;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
    out.push_back(rs->Fields(0).Value().value_or(""));
  return out;
}

void expect_sound(const std::string& path) {
  jet::CheckReport r = jet::check_database(path);
  EXPECT_TRUE(r.sound()) << (r.problems.empty() ? "" : r.problems[0]);
}

// name becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
struct KillCase {
  const char* name;
  const char* file;
  const char* table;  // "Recipes" is made first, with a text and a memo column
  int rows;
};

class KillTest : public ::testing::TestWithParam<KillCase> {};

// Even rows get 300 characters and odd ones 9000. 900 rows make 450 * 9300 = 4,185,000 characters,
// some 8 MB at two bytes each.
std::string memo_csv(int rows) {
  std::string csv = "Name,Ingredients\n";
  for (int i = 0; i < rows; ++i) {
    csv +=
        "\"killed " + std::to_string(i) + "\",\"" + std::string(i % 2 ? 9000 : 300, 'm') + "\"\n";
  }
  return csv;
}

TEST_P(KillTest, KilledImportLeavesOldOrNewState) {
  const KillCase& c = GetParam();
  const std::string table = c.table;
  TempDir dir;
  const std::string path = testing_support::copy_corpus(c.file, dir.path()).string();
  const bool memo = table == "Recipes";
  if (memo) {
    // db goes out of scope with this block, before the file is read as the original.
    auto db = jet::OpenDatabase(path);
    jet::TableDef t = db->CreateTableDef(table);
    t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
    t.Fields().Append(t.CreateField("Ingredients", jet::ColumnType::kMemo));
    db->TableDefs().Append(t);
  }
  // Taken after Recipes is made, so the old state includes the empty table.
  const std::string original = testing_support::read_file(path);
  const std::string csv = (dir / "rows.csv").string();
  testing_support::write_file(csv, memo ? memo_csv(c.rows) : csv_of("killed", c.rows));
  const std::size_t old_count = names(path, table).size();

  // How long a whole import takes here.
  auto t0 = std::chrono::steady_clock::now();
  // This uninterrupted run proves the import works and gives the time that the delays below are
  // scaled by.
  ASSERT_EQ(wait_for(spawn({"import", path, table, csv})), 0);
  auto whole = std::chrono::steady_clock::now() - t0;
  ASSERT_EQ(names(path, table).size(), old_count + c.rows);

  int olds = 0, news = 0;
  // The delay grows by a twentieth of a whole run: none at i = 0, half at 10, 1.15 times at 23.
  // The last round waits 1.2 times and isn't killed.
  for (int i = 0; i <= 24; ++i) {
    testing_support::write_file(path, original);
    auto delay = whole * i / 20;
    SCOPED_TRACE(
        "killed after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
        " us");
    pid_t pid = spawn({"import", path, table, csv});
    std::this_thread::sleep_for(delay);
    // The import may have ended by now. Its pid stays reserved until wait_for reaps it, so the
    // signal can't reach an unrelated process.
    if (i < 24) kill(pid, SIGKILL);  // the last one runs to its end
    wait_for(pid);
    std::size_t count = names(path, table).size();  // opening rolls back
    // Checked after names, because it is the opening there that rolls back.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_TRUE(count == old_count || count == old_count + c.rows) << count;
    (count == old_count ? olds : news)++;
    // Stricter than the row count: a rolled back file must match the original byte for byte.
    if (count == old_count) {
      EXPECT_EQ(testing_support::read_file(path), original);
    }
    expect_sound(path);
    if (testing_support::have_mdbtools()) {
      // One line for each row and one for the header, hence count + 1.
      std::string exported = testing_support::mdb_export(path, table);
      EXPECT_EQ(static_cast<std::size_t>(std::count(exported.begin(), exported.end(), '\n')),
                count + 1);
    }
  }
  // Both outcomes must turn up, or the delays missed the commit and the rounds proved little.
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

const KillCase kKillCases[] = {
    {"Jet4", kFile, kTable, 300},
    {"Jet3Memo", "testV1997.mdb", "Recipes", 40},
    // Some 8 MB of memos: the import writes ahead of its commit.
    {"Jet4MemoWrittenAhead", kFile, "Recipes", 900},
};

INSTANTIATE_TEST_SUITE_P(Files, KillTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessTest, TwoImportsAtOnceBothLand) {
  TempDir dir;
  const std::string path = testing_support::copy_corpus(kFile, dir.path()).string();
  constexpr int kRows = 40;
  // Grows by 80 a round, since the file isn't restored between rounds. The round number in the tag
  // keeps the names distinct.
  std::size_t expected = names(path).size();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string a = (dir / "a.csv").string(), b = (dir / "b.csv").string();
    testing_support::write_file(a, csv_of("first" + std::to_string(round), kRows));
    testing_support::write_file(b, csv_of("second" + std::to_string(round), kRows));
    pid_t pa = spawn({"import", path, kTable, a});
    // Started before the first is waited for, so that the two can overlap.
    pid_t pb = spawn({"import", path, kTable, b});
    EXPECT_EQ(wait_for(pa), 0);
    EXPECT_EQ(wait_for(pb), 0);
    expected += 2 * kRows;
    std::vector<std::string> rows = names(path);
    ASSERT_EQ(rows.size(), expected);
    // The size check above rules out extra rows; the set shows that none of this round's 80 is
    // lost.
    std::set<std::string> unique(rows.begin(), rows.end());
    for (const char* tag : {"first", "second"}) {
      for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(unique.count(tag + std::to_string(round) + " " + std::to_string(i)))
            << tag << " " << i;
      }
    }
    expect_sound(path);
  }
  if (testing_support::have_mdb_reader()) {
    std::string json = testing_support::mdb_reader_json(path, "", {kTable});
    EXPECT_NE(json.find("second2 39"), std::string::npos);
  }
}

// A reader in this process, its database kept open, sees another process's
// change whole or not at all (every single read is consistent; a scan that
// spans the change continues in the new state), and sees it once it is done.
TEST(ProcessTest, ReaderSeesWholeChangesOnly) {
  TempDir dir;
  const std::string path = testing_support::copy_corpus(kFile, dir.path()).string();
  const std::string csv = (dir / "rows.csv").string();
  constexpr int kRows = 200;
  testing_support::write_file(csv, csv_of("seen", kRows));
  const std::vector<std::string> old_names = names(path);
  const std::int64_t before = static_cast<std::int64_t>(old_names.size());
  auto db = jet::OpenDatabase(path);
  // Opened before the import starts, so the same recordset has to notice the change.
  auto rs = db->OpenRecordset(kTable);
  pid_t pid = spawn({"import", path, kTable, csv});
  for (bool done = false; !done;) {
    int status = 0;
    // WNOHANG gives 0 while the child runs and its pid once it has ended. The pass that sets done
    // still scans, and it has reaped the child, so wait_for must not follow.
    done = waitpid(pid, &status, WNOHANG) == pid;
    std::int64_t count = rs->RecordCount();
    EXPECT_TRUE(count == before || count == before + kRows) << count;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      std::string a = rs->Fields(0).Value().value_or("");
      bool known = a.rfind("seen ", 0) == 0 ||
                   std::find(old_names.begin(), old_names.end(), a) != old_names.end();
      EXPECT_TRUE(known) << a;
      // Imported rows have 40 characters here and the old ones a single one; a null counts as "?",
      // also one.
      EXPECT_EQ(rs->Fields(1).Value().value_or("?").size(), a.rfind("seen ", 0) == 0 ? 40u : 1u);
    }
    if (done) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  std::int64_t n = 0;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) ++n;
  EXPECT_EQ(n, before + kRows);
  EXPECT_EQ(rs->RecordCount(), before + kRows);
}

// An exclusive open in another process shuts this one out with the locked
// error; once it closes, the file opens again.
TEST(ProcessTest, ExclusiveOpenElsewhereLocksTheFile) {
  TempDir dir;
  const std::string path = testing_support::copy_corpus(kFile, dir.path()).string();
  // ready tells the parent that the child holds the file; release tells the child to let go.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The child reports through its exit code. It leaves by _exit, so db is held until the process
    // ends.
    auto db = jet::OpenDatabase(path, true);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(1);
    if (read(release[0], &c, 1) != 1) _exit(1);
    _exit(0);
  }
  char c;
  // Blocks until the child has the file open; without this the open below could come first and
  // succeed.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  try {
    jet::OpenDatabase(path);
    ADD_FAILURE() << "opened a file held exclusively";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kLocked) << e.what();
  }
  RunResult r = testing_support::run({testing_support::savorin_db().string(), "tables", path});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("exclusively"), std::string::npos) << r.err;
  ASSERT_EQ(write(release[1], &c, 1), 1);
  // Reopening has to wait for the child's end, as the release byte alone doesn't mean the file is
  // free.
  EXPECT_EQ(wait_for(pid), 0);
  EXPECT_NO_THROW(jet::OpenDatabase(path));
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

}  // namespace
