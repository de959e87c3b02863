// savorin-db export reads large tables in parts on several threads: the
// output is byte for byte what reading them on one thread gives, and a
// failure part way ends it the same way (the whole records before it, the
// same message, the same exit code).

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/format.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;

constexpr int kBigRows = 9000;

// Text of every kind the decoders take apart: accents, quotes, text past
// 8 kB, characters beyond U+07FF, nulls.
std::string notes_of(int i) {
  std::string s = "Stir \"gently\" for " + std::to_string(i) + " minutes; crème brûlée, ";
  if (i % 7 == 0) s += "\xE2\x82\xAC 3 \xE5\x92\x8C ";
  const std::size_t size = i % 100 == 0 ? 9000 : 150 + i % 1200;
  while (s.size() < size) s += "fold the beaten whites in, ";
  return s;
}

void add_table(jet::Database& db, const std::string& name, int rows) {
  jet::TableDef t = db.CreateTableDef(name);
  t.Fields().Append(t.CreateField("Name", jet::ColumnType::kText));
  t.Fields().Append(t.CreateField("Notes", jet::ColumnType::kMemo));
  db.TableDefs().Append(t);
  auto rs = db.OpenRecordset(name);
  db.BeginTrans();
  for (int i = 0; i < rows; ++i) {
    rs->AddNew();
    rs->Fields(0).SetValue(name + " " + std::to_string(i));
    if (i % 13 != 5) rs->Fields(1).SetValue(notes_of(i));
    rs->Update();
  }
  db.CommitTrans();
}

// Small tables, an empty one and a large one between them.
std::string make_book(const TempDir& dir) {
  const std::string path = (dir / "parts.mdb").string();
  jet::CreateDatabase(path);
  auto db = jet::OpenDatabase(path);
  add_table(*db, "Alpha", 3);
  add_table(*db, "Empty", 0);
  add_table(*db, "Big", kBigRows);
  add_table(*db, "Omega", 1);
  return path;
}

testing_support::RunResult export_with(unsigned threads, const std::vector<std::string>& args) {
  ::setenv("SAVORIN_EXPORT_THREADS", std::to_string(threads).c_str(), 1);
  std::vector<std::string> argv = {testing_support::savorin_db().string(), "export"};
  argv.insert(argv.end(), args.begin(), args.end());
  auto r = testing_support::run(argv);
  ::unsetenv("SAVORIN_EXPORT_THREADS");
  return r;
}

// The data pages of `table`, in page order.
std::vector<std::uint32_t> data_pages(const std::string& path, const std::string& table) {
  auto db = jet::OpenDatabase(path, false, true);
  const std::uint32_t tdef = db->impl().find_table(table)->tdef_page;
  const std::size_t ps = db->impl().format().page_size;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> page(ps);
  std::vector<std::uint32_t> pages;
  for (std::uint32_t n = 0; in.read(page.data(), static_cast<std::streamsize>(ps)); ++n) {
    if (page[0] == jet::kPageData &&
        jet::get_u32(reinterpret_cast<const std::uint8_t*>(page.data()) + 4) == tdef)
      pages.push_back(n);
  }
  return pages;
}

TEST(SavorinDbExportPartsTest, PartsOnThreadsGiveTheBytesOfOneThread) {
  TempDir dir;
  const std::string path = make_book(dir);
  {
    // Enough pages that the large table is read in many parts.
    auto db = jet::OpenDatabase(path, false, true);
    ASSERT_GE(db->OpenRecordset("Big")->PartStarts(8).size(), 6u);
  }
  for (const std::vector<std::string>& tables :
       {std::vector<std::string>{"Alpha", "Empty", "Big", "Omega"}, {"Big"}, {"Big", "big"}}) {
    std::vector<std::string> args = {path};
    args.insert(args.end(), tables.begin(), tables.end());
    const auto plain = export_with(1, args);
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    // Every record of the large table is there.
    EXPECT_NE(plain.out.find("\"Big " + std::to_string(kBigRows - 1) + "\","), std::string::npos);
    for (unsigned threads : {2u, 3u, 8u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(tables.size()) +
                   " tables");
      const auto parts = export_with(threads, args);
      EXPECT_EQ(parts.exit_code, 0) << parts.err;
      EXPECT_TRUE(parts.out == plain.out) << "output differs from one thread's";
    }
  }
}

TEST(SavorinDbExportPartsTest, AFailurePartWayEndsAsOnOneThread) {
  TempDir dir;
  const std::string made = make_book(dir);
  const std::vector<std::uint32_t> pages = data_pages(made, "Big");
  ASSERT_GE(pages.size(), 40u);
  struct Case {
    const char* what;
    std::vector<std::string> tables;
    std::uint32_t damaged_page;  // 0: none
  };
  const Case cases[] = {
      {"a row outside its page, mid-table", {"Alpha", "Big", "Omega"}, pages[pages.size() / 2]},
      {"a row outside its page, in the last part", {"Alpha", "Big", "Omega"}, pages.back()},
      {"a table that does not exist after a large one", {"Big", "Missing", "Omega"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / "damaged.mdb").string();
    std::filesystem::copy_file(made, path, std::filesystem::copy_options::overwrite_existing);
    if (c.damaged_page) {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      // The fourth row's offset points past the page's end.
      f.seekp(static_cast<std::streamoff>(c.damaged_page) * 4096 + 14 + 2 * 3);
      const char past_end[2] = {'\xFF', '\x1F'};
      f.write(past_end, 2);
    }
    std::vector<std::string> args = {path};
    args.insert(args.end(), c.tables.begin(), c.tables.end());
    const auto plain = export_with(1, args);
    EXPECT_EQ(plain.exit_code, 1);
    EXPECT_FALSE(plain.err.empty());
    // The whole records before the failure, and nothing of the record it hit.
    ASSERT_FALSE(plain.out.empty());
    EXPECT_EQ(plain.out.back(), '\n');
    EXPECT_NE(plain.out.find("\"Big 100\","), std::string::npos);
    for (unsigned threads : {2u, 8u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      const auto parts = export_with(threads, args);
      EXPECT_EQ(parts.exit_code, plain.exit_code);
      EXPECT_EQ(parts.err, plain.err);
      EXPECT_TRUE(parts.out == plain.out)
          << parts.out.size() << " bytes against " << plain.out.size();
    }
  }
}

// The parts PartStarts cuts a table into, each read from its Seek to the
// next one's start, give every record once, in table order.
TEST(SavorinDbExportPartsTest, PartsCoverEveryRecordOnce) {
  TempDir dir;
  const std::string path = make_book(dir);
  auto db = jet::OpenDatabase(path);
  {
    // Gaps: records deleted at a part's start and elsewhere.
    auto rs = db->OpenRecordset("Big");
    const std::vector<jet::Bookmark> starts = rs->PartStarts(3);
    rs->MoveFirst();
    for (int i = 0; !rs->EOF_(); ++i) {
      const jet::Bookmark b = rs->GetBookmark();
      if (i % 11 == 0 || (starts.size() > 1 && (b == starts[0] || b == starts[1] + 1)))
        rs->Delete();
      rs->MoveNext();
    }
  }
  auto rs = db->OpenRecordset("Big");
  std::vector<jet::Bookmark> whole;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) whole.push_back(rs->GetBookmark());
  for (std::size_t pages : {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{100000}}) {
    SCOPED_TRACE(std::to_string(pages) + " pages a part");
    std::vector<jet::Bookmark> starts = rs->PartStarts(pages);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    starts.insert(starts.begin(), 0);
    std::vector<jet::Bookmark> read;
    auto other = jet::OpenDatabase(path, false, true)->OpenRecordset("Big");
    for (std::size_t p = 0; p < starts.size(); ++p) {
      other->Seek(starts[p]);
      for (; !other->EOF_() && (p + 1 == starts.size() || other->GetBookmark() < starts[p + 1]);
           other->MoveNext())
        read.push_back(other->GetBookmark());
    }
    EXPECT_EQ(read, whole);
  }
  // Past the last record there is none.
  rs->Seek(whole.back() + 1);
  EXPECT_TRUE(rs->EOF_());
}

// With its standard output closed the command fails to write, and the book
// (which would otherwise have taken that descriptor) is left as it was.
TEST(SavorinDbExportPartsTest, AClosedStandardOutputLeavesTheBookAlone) {
  TempDir dir;
  const std::string path = make_book(dir);
  const std::string before = testing_support::read_file(path);
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string(threads) + " threads");
    const std::string db = testing_support::savorin_db().string();
    const pid_t pid = fork();
    if (pid == 0) {
      ::setenv("SAVORIN_EXPORT_THREADS", threads, 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::close(null);
      ::close(1);
      ::execl(db.c_str(), db.c_str(), "export", path.c_str(), "Alpha", "Big", nullptr);
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(testing_support::read_file(path) == before) << "the book was written to";
  }
}

// The engine's own rule, for programs that do not hold their streams as
// savorin-db does: with descriptors 0 to 2 closed, the book takes none of them.
TEST(SavorinDbExportPartsTest, TheBookNeverTakesAStandardStreamsNumber) {
  TempDir dir;
  const std::string path = make_book(dir);
  const pid_t pid = fork();
  if (pid == 0) {
    for (int fd = 0; fd <= 2; ++fd) ::close(fd);
    int code = 0;
    try {
      auto db = jet::OpenDatabase(path);
      for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) code = 10 + fd;
      }
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + the stream's number the book took; 2: not opened";
}

}  // namespace
