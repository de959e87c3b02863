// A scan sees one committed state. An export while another process deletes
// or imports rows shows the table exactly as it was at one moment between
// those changes, whole, and never stops early; a read transaction holds
// others' changes back only while it lives; a recordset read without one
// keeps its place when its row is deleted under it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr const char* kTable = "Recipes";

std::string name_of(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "row %04d", i);
  return buf;
}

// Long enough to live on a long-value page of its own row.
std::string notes_of(const std::string& name) {
  std::string s;
  while (s.size() < 150) s += "notes of " + name + "; ";
  return s;
}

// A table of `rows` recipes, "row 0000" onwards, each with its notes.
std::string make_database(const TempDir& dir, int rows) {
  const std::string path = (dir / "scan.mdb").string();
  jet::CreateDatabase(path);
  auto db = jet::OpenDatabase(path);
  jet::TableDef t = db->CreateTableDef(kTable);
  t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
  t.Fields().Append(t.CreateField("Notes", jet::ColumnType::kMemo));
  db->TableDefs().Append(t);
  auto rs = db->OpenRecordset(kTable);
  db->BeginTrans();
  for (int i = 0; i < rows; ++i) {
    rs->AddNew();
    rs->Fields(0).SetValue(name_of(i));
    rs->Fields(1).SetValue(notes_of(name_of(i)));
    rs->Update();
  }
  db->CommitTrans();
  return path;
}

struct Export {
  int exit_code = -1;
  std::vector<std::string> names;
  bool whole = true;  // every line a known record with its own notes
  std::string err;
};

Export export_table(const std::string& path) {
  auto r = testing_support::run({testing_support::savorin_db().string(), "export", path, kTable});
  Export e;
  e.exit_code = r.exit_code;
  e.err = r.err;
  std::istringstream in(r.out);
  std::string line;
  if (!std::getline(in, line) || line != "Name,Notes") e.whole = false;
  while (std::getline(in, line)) {
    const auto comma = line.find("\",\"");
    if (line.size() < 4 || line.front() != '"' || line.back() != '"' ||
        comma == std::string::npos) {
      e.whole = false;
      continue;
    }
    std::string name = line.substr(1, comma - 1);
    if (line.substr(comma + 3, line.size() - comma - 4) != notes_of(name)) e.whole = false;
    e.names.push_back(std::move(name));
  }
  return e;
}

// Runs `work` in a child process, which ends with 0 when it returned and 1
// when it threw.
pid_t in_child(const std::function<void()>& work) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = 0;
    try {
      work();
    } catch (...) {
      code = 1;
    }
    _exit(code);
  }
  return pid;
}

// Exports the table again and again while the process `pid` runs, and once
// more after it ended (having checked that it ended well).
std::vector<Export> export_while_running(pid_t pid, const std::string& path) {
  std::vector<Export> exports;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) exports.push_back(export_table(path));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  exports.push_back(export_table(path));
  return exports;
}

std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> out;
  std::istringstream in(testing_support::read_file(file));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Another process deletes rows one change at a time, in an order of its own
// choosing (every seventh live row, pass after pass), and says which.
TEST(ScanConsistencyTest, ExportDuringDeletesShowsOneWholeState) {
  TempDir dir;
  constexpr int kRows = 600;
  constexpr int kDeletes = 300;
  const std::string path = make_database(dir, kRows);
  const std::string order_file = (dir / "deleted.txt").string();
  const pid_t pid = in_child([&] {
    auto db = jet::OpenDatabase(path);
    auto rs = db->OpenRecordset(kTable);
    std::string order;
    int deleted = 0;
    while (deleted < kDeletes) {
      rs->MoveFirst();
      while (!rs->EOF_() && deleted < kDeletes) {
        order += *rs->Fields(0).Value() + "\n";
        rs->Delete();
        ++deleted;
        std::this_thread::sleep_for(1ms);  // room for exports in between
        rs->MoveNext();
        for (int k = 1; k < 7 && !rs->EOF_(); ++k) rs->MoveNext();
      }
    }
    testing_support::write_file(order_file, order);
  });
  const std::vector<Export> exports = export_while_running(pid, path);
  const std::vector<std::string> order = lines_of(order_file);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kDeletes));

  int between = 0;
  for (const Export& e : exports) {
    SCOPED_TRACE(std::to_string(e.names.size()) + " rows exported");
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_TRUE(e.whole);
    // The rows left after the first k deletions, in table order.
    const std::size_t k = kRows - e.names.size();
    ASSERT_LE(k, order.size());
    std::set<std::string> gone(order.begin(), order.begin() + static_cast<long>(k));
    std::vector<std::string> expected;
    for (int i = 0; i < kRows; ++i) {
      if (!gone.count(name_of(i))) expected.push_back(name_of(i));
    }
    EXPECT_EQ(e.names, expected);
    between += k > 0 && k < order.size();
  }
  EXPECT_EQ(exports.back().names.size(), static_cast<std::size_t>(kRows - kDeletes));
  EXPECT_GT(between, 0) << "no export ran while the rows were being deleted";
}

// Another process changes several rows at once: each change imports three
// rows and removes the first one in table order.
TEST(ScanConsistencyTest, ExportDuringImportsSeesWholeChanges) {
  TempDir dir;
  constexpr int kRows = 200;
  constexpr int kChanges = 60;
  const std::string path = make_database(dir, kRows);
  const std::string removed_file = (dir / "removed.txt").string();
  auto added = [](int change, int i) {
    return "batch " + std::to_string(change) + " " + std::to_string(i);
  };
  const pid_t pid = in_child([&] {
    auto db = jet::OpenDatabase(path);
    auto rs = db->OpenRecordset(kTable);
    std::string removed;
    for (int c = 0; c < kChanges; ++c) {
      db->BeginTrans();
      for (int i = 0; i < 3; ++i) {
        rs->AddNew();
        rs->Fields(0).SetValue(added(c, i));
        rs->Fields(1).SetValue(notes_of(added(c, i)));
        rs->Update();
      }
      rs->MoveFirst();
      removed += *rs->Fields(0).Value() + "\n";
      rs->Delete();
      db->CommitTrans();
      std::this_thread::sleep_for(2ms);  // room for exports in between
    }
    testing_support::write_file(removed_file, removed);
  });
  const std::vector<Export> exports = export_while_running(pid, path);
  const std::vector<std::string> removed = lines_of(removed_file);
  ASSERT_EQ(removed.size(), static_cast<std::size_t>(kChanges));

  int between = 0;
  for (const Export& e : exports) {
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_TRUE(e.whole);
    // After m changes: m * 3 rows more and m rows fewer.
    const std::size_t m = (e.names.size() - kRows) / 2;
    ASSERT_EQ(e.names.size(), kRows + 2 * m) << "part of a change was seen";
    std::multiset<std::string> expected;
    for (int i = 0; i < kRows; ++i) expected.insert(name_of(i));
    for (std::size_t c = 0; c < m; ++c) {
      for (int i = 0; i < 3; ++i) expected.insert(added(static_cast<int>(c), i));
      expected.erase(expected.find(removed[c]));
    }
    EXPECT_EQ(std::multiset<std::string>(e.names.begin(), e.names.end()), expected)
        << "after " << m << " changes";
    between += m > 0 && m < kChanges;
  }
  EXPECT_EQ(exports.back().names.size(), static_cast<std::size_t>(kRows + 2 * kChanges));
  EXPECT_GT(between, 0) << "no export ran while the rows were being changed";
}

// Without a read transaction every call reads the latest state; when the
// current row is deleted by someone else, the scan goes on after it.
TEST(ScanConsistencyTest, CursorKeepsItsPlaceWhenItsRowIsDeletedElsewhere) {
  TempDir dir;
  const std::string path = make_database(dir, 20);
  auto reader = jet::OpenDatabase(path);
  auto rs = reader->OpenRecordset(kTable);
  rs->MoveFirst();
  for (int i = 0; i < 4; ++i) rs->MoveNext();
  ASSERT_EQ(rs->Fields(0).Value(), name_of(4));
  {
    auto other = jet::OpenDatabase(path);
    auto ors = other->OpenRecordset(kTable);
    for (ors->MoveFirst(); !ors->EOF_(); ors->MoveNext()) {
      const std::string n = *ors->Fields(0).Value();
      if (n == name_of(4) || n == name_of(5)) ors->Delete();
    }
  }
  try {
    rs->Fields(0).Value();
    ADD_FAILURE() << "read a deleted row";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kNoCurrentRecord);
  }
  rs->MoveNext();
  std::vector<std::string> rest;
  for (; !rs->EOF_(); rs->MoveNext()) rest.push_back(*rs->Fields(0).Value());
  std::vector<std::string> expected;
  for (int i = 6; i < 20; ++i) expected.push_back(name_of(i));
  EXPECT_EQ(rest, expected);
}

// While a read transaction lives, another process's change waits and this
// one still sees the old state; once it ends, the change goes through and the
// next read sees it. A change through the same database inside it is refused.
TEST(ScanConsistencyTest, ReadTransactionHoldsChangesBackUntilItEnds) {
  TempDir dir;
  const std::string path = make_database(dir, 10);
  auto db = jet::OpenDatabase(path);
  auto rs = db->OpenRecordset(kTable);
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  jet::ReadTransaction state = db->BeginRead();
  ASSERT_EQ(rs->RecordCount(), 10);
  const pid_t pid = in_child([&] {
    auto other = jet::OpenDatabase(path);
    auto ors = other->OpenRecordset(kTable);
    ors->MoveFirst();
    ors->Delete();
    const char c = 0;
    if (write(done[1], &c, 1) != 1) throw std::runtime_error("no pipe");
  });
  close(done[1]);
  std::this_thread::sleep_for(300ms);
  fcntl(done[0], F_SETFL, O_NONBLOCK);
  char c = 0;
  EXPECT_EQ(read(done[0], &c, 1), -1) << "the delete went through during the read transaction";
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value(), name_of(0));
  EXPECT_EQ(rs->RecordCount(), 10);
  rs->Edit();
  rs->Fields(0).SetValue("changed");
  try {
    rs->Update();
    ADD_FAILURE() << "changed the file inside a read transaction";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kInvalidArgument);
  }
  state.End();
  fcntl(done[0], F_SETFL, 0);
  ASSERT_EQ(read(done[0], &c, 1), 1);
  EXPECT_EQ(c, 0);
  close(done[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(rs->RecordCount(), 9);
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value(), name_of(1));
}

}  // namespace

// Another program cuts the file short while it is being read: what was read
// is right, and the rest ends in the error for a damaged file, never a
// crash or rows made up. (Pages are copied out of the file, so a page gone
// is a short read.)
TEST(ScanConsistencyTest, AFileCutShortWhileReadEndsInAnError) {
  constexpr int kRows = 2000;
  TempDir dir;
  const std::string made = make_database(dir, kRows);
  const auto size = std::filesystem::file_size(made);
  struct Cut {
    const char* what;
    std::uintmax_t to;
  };
  for (const Cut& cut : {Cut{"to nothing", 0}, Cut{"to half", size / 2 / 4096 * 4096},
                         Cut{"inside a page", size / 2 + 100}}) {
    SCOPED_TRACE(cut.what);
    const std::string path = (dir / "cut.mdb").string();
    std::filesystem::copy_file(made, path, std::filesystem::copy_options::overwrite_existing);
    auto db = jet::OpenDatabase(path, false, true);
    jet::ReadTransaction state = db->BeginRead();
    auto rs = db->OpenRecordset(kTable);
    rs->MoveFirst();
    int read = 0;
    bool failed = false;
    try {
      for (; !rs->EOF_(); rs->MoveNext(), ++read) {
        if (read == 10) {
          ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(cut.to)), 0);
        }
        ASSERT_EQ(*rs->Fields(0).Value(), name_of(read));
        ASSERT_EQ(*rs->Fields(1).Value(), notes_of(name_of(read)));
      }
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged) << e.what();
      failed = true;
    }
    EXPECT_TRUE(failed) << read << " rows read from a file cut short";
    EXPECT_GE(read, 10);
  }

  // The export command, while the cut comes at a moment of its own.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const std::string path = (dir / "cut-export.mdb").string();
    std::filesystem::copy_file(made, path, std::filesystem::copy_options::overwrite_existing);
    const pid_t pid = in_child([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(500 * attempt));
      if (::truncate(path.c_str(), static_cast<off_t>(size / 3)) != 0) throw std::runtime_error("");
    });
    const Export e = export_table(path);
    int status = 0;
    waitpid(pid, &status, 0);
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    // Every row it wrote is one of the file's, whole and in order, whatever
    // came after.
    EXPECT_TRUE(e.whole);
    for (std::size_t i = 0; i < e.names.size(); ++i) ASSERT_EQ(e.names[i], name_of(int(i)));
    if (e.exit_code == 0) {
      EXPECT_EQ(e.names.size(), static_cast<std::size_t>(kRows));
    } else {
      EXPECT_EQ(e.exit_code, 1) << e.err;
      EXPECT_NE(e.err.find("damaged"), std::string::npos) << e.err;
    }
  }
}
