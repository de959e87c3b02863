// savorin-db check, import, update and delete, end to end on copies of
// Access-made files, with mdbtools and mdb-reader as independent readers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::RunResult;
using testing_support::TempDir;

RunResult db(const std::vector<std::string>& args) {
  std::vector<std::string> argv{testing_support::savorin_db().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return testing_support::run(argv);
}

// mdb-export prints empty text like null; our export keeps the quotes.
std::string without_empty_quotes(std::string csv) {
  for (const char* from : {",\"\"\n", "\n\"\","}) {
    std::string to = std::string(from) == ",\"\"\n" ? ",\n" : "\n,";
    for (std::size_t at; (at = csv.find(from)) != std::string::npos;) csv.replace(at, 4, to);
  }
  return csv;
}

class WriteCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testing_support::copy_corpus("delTestV2003.mdb", dir_.path()).string();
    csv_ = (dir_ / "in.csv").string();
  }
  std::string exported() { return db({"export", path_, "Table"}).out; }
  void expect_oracles_agree() {
    RunResult check = db({"check", path_});
    EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
    if (testing_support::have_mdbtools()) {
      EXPECT_EQ(testing_support::mdb_export(path_, "Table"), without_empty_quotes(exported()));
    }
  }

  TempDir dir_;
  std::string path_, csv_;
};

TEST_F(WriteCommandsTest, ImportTakesExportShapedCsv) {
  const std::string before = exported();
  // Quotes doubled, a line break kept, CRLF line ends, a bare empty value
  // (null) and a quoted one (empty text); b left out entirely on one line.
  testing_support::write_file(
      csv_, "b,a\r\n\"one\",\"first\"\r\n,\"say \"\"hi\"\"\"\r\n\"\",\"two\nlines\"\r\n\r\n");
  RunResult r = db({"import", path_, "Table", csv_});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "3 rows imported into Table.\n");
  EXPECT_EQ(exported(), before +
                            "\"first\",\"one\"\n"
                            "\"say \"\"hi\"\"\",\n"
                            "\"two\nlines\",\"\"\n");
  expect_oracles_agree();
  if (testing_support::have_mdb_reader()) {
    std::string json = testing_support::mdb_reader_json(path_, "", {"Table"});
    EXPECT_NE(json.find(R"({"a":"say \"hi\"","b":null})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"a":"two\nlines","b":""})"), std::string::npos) << json;
  }
  // A header naming only some columns leaves the others null.
  testing_support::write_file(csv_, "A\n\"only a\"\n");  // names match ignoring case
  ASSERT_EQ(db({"import", path_, "Table", csv_}).exit_code, 0);
  EXPECT_NE(exported().find("\"only a\",\n"), std::string::npos);
}

// Every refused import says why on one line, exits 1 and writes nothing.
TEST_F(WriteCommandsTest, RefusedImportChangesNothing) {
  const std::string original = testing_support::read_file(path_);
  struct Case {
    const char* name;
    std::string csv;
    const char* message;
  };
  const Case cases[] = {
      {"unknown column", "a,zz\n\"x\",\"y\"\n", "no column \"zz\""},
      {"column twice", "a,a\n\"x\",\"y\"\n", "twice"},
      {"too long on line 4", "a\n\"ok\"\n\"ok too\"\n\"" + std::string(51, 'L') + "\"\n",
       "line 4: a is at most 50 characters long. Nothing was imported."},
      {"too many values", "a\n\"x\",\"y\"\n",
       "line 2: it has more values than the 1 column the header names. Nothing"},
      {"too few values", "a,b\n\"x\",\"y\"\n\"z\"\n",
       "line 3: it has 1 value but the header names 2 columns. Nothing"},
      {"unterminated quote", "a\n\"x\n", "never ends"},
      {"empty file", "", "empty"},
      // The column is the value's number in its line, not a character's.
      {"not UTF-8", "a\n\"ok\"\n\"ab\xFF\"\n", "line 3, column 1: the byte 0xFF"},
      {"not UTF-8 in the second value", "a,b\n\"ok\",\"ab\xFF\"\n",
       "line 2, column 2: the byte 0xFF"},
      {"not UTF-8 first on a line", "a,b\n\"ok\",\"x\"\n\xFF\n", "line 3, column 1: the byte 0xFF"},
      {"cut UTF-8", "a\n\"caf\xC3\"\n", "line 2, column 1: the byte 0xC3"},
      {"overlong UTF-8", "a\n\"\xC0\xAF\"\n", "line 2, column 1"},
      {"NUL", std::string("a\n\"x\0y\"\n", 9), "line 2, column 1: it holds a NUL"},
      {"NUL in the header", std::string("a,b\0\n", 5), "line 1, column 2"},
      {"header name too long", std::string(65, 'n') + "\n", "line 1: A column name is at most 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_file(csv_, c.csv);
    RunResult r = db({"import", path_, "Table", csv_});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(testing_support::read_file(path_), original);
  }
  EXPECT_EQ(db({"import", path_, "Table", (dir_ / "missing.csv").string()}).exit_code, 1);
  EXPECT_EQ(db({"import", path_, "NoTable", csv_}).exit_code, 1);
  EXPECT_EQ(db({"import", path_}).exit_code, 2);
  EXPECT_EQ(db({"import", path_, "Table", csv_, "extra"}).exit_code, 2);
  EXPECT_EQ(testing_support::read_file(path_), original);
}

// What export writes of several tables, import takes back whole into the
// tables it names, in one change; one table's export keeps mdb-export's shape.
TEST(SeveralTablesTest, ExportOfSeveralTablesImportsBackWhole) {
  TempDir dir;
  const std::string from = (dir / "from.mdb").string(), to = (dir / "to.mdb").string();
  const std::string rows = (dir / "rows.csv").string(), both = (dir / "both.csv").string();
  // A value that starts a line with a bracket, and one that looks like a header.
  testing_support::write_file(rows, "Name,Author\n\"Leek\",\"Ann\"\n\"Two\n[Soups]\",\"Name\"\n");
  for (const std::string& file : {from, to}) {
    ASSERT_EQ(db({"create", file}).exit_code, 0);
    for (const char* t : {"Soups", "Main Dishes"})
      ASSERT_EQ(db({"add-category", file, t}).exit_code, 0);
  }
  ASSERT_EQ(db({"import", from, "Soups", rows}).exit_code, 0);
  ASSERT_EQ(db({"import", from, "Main Dishes", rows}).exit_code, 0);
  ASSERT_EQ(db({"delete", from, "Main Dishes", "--where", "Name=Leek"}).exit_code, 0);

  RunResult one = db({"export", from, "Soups"});
  EXPECT_EQ(one.out.rfind("Name,Author,Ingredients,Instructions\n", 0), 0u) << one.out;
  if (testing_support::have_mdbtools()) {
    EXPECT_EQ(testing_support::mdb_export(from, "Soups"), one.out);
  }
  RunResult out = db({"export", from, "Soups", "Main Dishes"});
  ASSERT_EQ(out.exit_code, 0) << out.err;
  testing_support::write_file(both, out.out);
  RunResult in = db({"import", to, both});
  ASSERT_EQ(in.exit_code, 0) << in.err;
  EXPECT_EQ(in.out, "2 rows imported into Soups.\n1 row imported into Main Dishes.\n");
  EXPECT_EQ(db({"export", to, "Soups", "Main Dishes"}).out, out.out);

  // Refused whole: a table named that is not there, or a table given too.
  const std::string before = testing_support::read_file(to);
  struct Case {
    std::vector<std::string> args;
    std::string csv;
    int exit_code;
    const char* message;
  };
  const Case refused[] = {
      {{"import", to, both}, out.out + "[Nowhere]\nName\n\"x\"\n", 1, "no table named \"Nowhere\""},
      {{"import", to, both}, "[Soups\nName\n\"x\"\n", 1, "line 1: a line starting with"},
      {{"import", to, both}, "[Soups]\n", 1, "no line naming the columns of Soups"},
      {{"import", to, "Soups", both}, out.out, 2, "give no table"},
      {{"import", to, rows}, "Name\n\"x\"\n", 2, "expected a table"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    testing_support::write_file(c.args.back(), c.csv);
    RunResult r = db(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(testing_support::read_file(to), before);
  }
}

// A UTF-8 byte-order mark is no part of the first column's name.
TEST_F(WriteCommandsTest, ImportSkipsAByteOrderMark) {
  testing_support::write_file(csv_,
                              "\xEF\xBB\xBF"
                              "a,b\n\"bom\",\"\xC3\xA9t\xC3\xA9\"\n");
  RunResult r = db({"import", path_, "Table", csv_});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(exported().find("\"bom\",\"\xC3\xA9t\xC3\xA9\"\n"), std::string::npos);
  expect_oracles_agree();
}

// Input without end is refused as soon as it cannot be stored: a value
// longer than its column before the rest of it is read, NUL bytes at once.
TEST_F(WriteCommandsTest, ImportRefusesEndlessInputEarly) {
  const std::string original = testing_support::read_file(path_);
  RunResult zero = db({"import", path_, "Table", "/dev/zero"});
  EXPECT_EQ(zero.exit_code, 1);
  EXPECT_NE(zero.err.find("/dev/zero, line 1, column 1: it holds a NUL"), std::string::npos)
      << zero.err;

  // A pipe that would give 64 MB of one value: the import stops reading it
  // after the 51st character of the column.
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::size_t written = 0;
  std::thread writer([&] {
    signal(SIGPIPE, SIG_IGN);
    // Waits for the reader without blocking for ever if it never comes.
    int fd = -1;
    for (int i = 0; i < 1000 && fd < 0; ++i) {
      fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fd < 0) return;
    fcntl(fd, F_SETFL, 0);
    const std::string head = "a\n\"";
    written += static_cast<std::size_t>(std::max<ssize_t>(0, write(fd, head.data(), head.size())));
    const std::string chunk(64 * 1024, 'L');
    while (written < (64u << 20)) {
      ssize_t n = write(fd, chunk.data(), chunk.size());
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    close(fd);
  });
  RunResult r = db({"import", path_, "Table", fifo});
  writer.join();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("line 2: a is at most 50 characters long. Nothing was imported."),
            std::string::npos)
      << r.err;
  EXPECT_LT(written, 4u << 20);
  EXPECT_EQ(testing_support::read_file(path_), original);
}

// A failure while the rows are saved is the saving's, not the CSV's last
// line's.
TEST_F(WriteCommandsTest, ImportCommitFailureIsNotBlamedOnALine) {
  const std::string original = testing_support::read_file(path_);
  testing_support::write_file(csv_, "a\n\"one\"\n\"two\"\n");
  // A link where the journal goes: the commit refuses to write through it.
  testing_support::fs::create_symlink(dir_ / "nowhere", path_ + "-journal");
  RunResult r = db({"import", path_, "Table", csv_});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("The rows of " + csv_ + " could not be saved: Could not create"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("not saved. Nothing was imported.\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line"), std::string::npos) << r.err;
  EXPECT_EQ(testing_support::read_file(path_), original);
}

// A change that crashed after writing part of the file left its journal
// beside path_.
void leave_hot_journal(const std::string& path) {
  auto change = [&](jet::Env* env) {
    auto dbh = jet::OpenDatabase(path, false, false, "", env);
    auto rs = dbh->OpenRecordset("Table");
    dbh->BeginTrans();
    for (int i = 0; i < 60; ++i) {
      rs->AddNew();
      rs->Fields(0).SetValue("crashed " + std::to_string(i));
      rs->Update();
    }
    dbh->CommitTrans();
  };
  const std::string original = testing_support::read_file(path);
  jet::FaultEnv counting(jet::Env::posix());
  change(&counting);
  const int total = counting.ops();
  for (int k = total; k > 0; --k) {
    testing_support::write_file(path, original);
    jet::FaultEnv env(jet::Env::posix());
    env.stop_at(k);
    try {
      change(&env);
    } catch (const jet::Error&) {
    }
    if (testing_support::fs::exists(path + "-journal") &&
        testing_support::read_file(path) != original)
      return;
  }
  ADD_FAILURE() << "no crash point left a hot journal";
}

// Through a symbolic link, the journal beside the real file is rolled back
// before the import, so the import survives the next open by the real name;
// through a second hard link, the import is refused, saying why.
TEST_F(WriteCommandsTest, ImportThroughAnotherNameKeepsEveryCommittedChange) {
  const std::string before = exported();
  testing_support::write_file(csv_, "a\n\"through a link\"\n");
  const std::string link = (dir_ / "alias.mdb").string();
  leave_hot_journal(path_);
  testing_support::fs::create_symlink(path_, link);
  RunResult r = db({"import", link, "Table", csv_});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(exported(), before + "\"through a link\",\n");
  expect_oracles_agree();

  const std::string now = exported();
  const std::string hard = (dir_ / "hard.mdb").string();
  testing_support::fs::remove(link);
  leave_hot_journal(path_);
  testing_support::fs::create_hard_link(path_, hard);
  r = db({"import", hard, "Table", csv_});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("hard links"), std::string::npos) << r.err;
  testing_support::fs::remove(hard);
  EXPECT_EQ(exported(), now);
  expect_oracles_agree();
}

TEST_F(WriteCommandsTest, UpdateAndDeleteTheFirstTrimmedMatch) {
  testing_support::write_file(csv_, "a,b\n\" twin \",\"first\"\n\"twin\",\"second\"\n");
  ASSERT_EQ(db({"import", path_, "Table", csv_}).exit_code, 0);
  // Growing a value in place of the first match only.
  RunResult r = db({"update", path_, "Table", "--where", "a=twin  ", "b=" + std::string(45, 'g')});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string out = exported();
  EXPECT_NE(out.find("\" twin \",\"" + std::string(45, 'g') + "\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"twin\",\"second\""), std::string::npos) << out;
  expect_oracles_agree();

  r = db({"delete", path_, "Table", "--where", "a= twin"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  out = exported();
  EXPECT_EQ(out.find(std::string(45, 'g')), std::string::npos) << out;
  EXPECT_NE(out.find("\"twin\",\"second\""), std::string::npos) << out;
  expect_oracles_agree();

  const std::string before = testing_support::read_file(path_);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"update", path_, "Table", "--where", "a=nobody", "b=x"},
           {"delete", path_, "Table", "--where", "a=nobody"},
       }) {
    r = db(args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("no row of Table has a equal to \"nobody\""), std::string::npos) << r.err;
  }
  EXPECT_EQ(db({"update", path_, "Table", "--where", "a=twin", "zz=1"}).exit_code, 1);
  EXPECT_EQ(
      db({"update", path_, "Table", "--where", "a=twin", "b=" + std::string(51, 'x')}).exit_code,
      1);
  EXPECT_EQ(db({"delete", path_, "Table"}).exit_code, 2);  // --where is required
  EXPECT_EQ(db({"update", path_, "Table", "--where", "a=twin", "novalue"}).exit_code, 2);
  r = db({"update", path_, "Table", "--where", "a=twin", "b=caf\xE9"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("change 1 is not UTF-8 text"), std::string::npos) << r.err;
  EXPECT_EQ(testing_support::read_file(path_), before);
}

TEST_F(WriteCommandsTest, CheckReportsProblemsAndExitCodes) {
  RunResult r = db({"check", path_});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("No problems found"), std::string::npos) << r.out;
  r = db({"check", testing_support::corpus("V2000_with-password.mdb").string(), "--password",
          "password"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  r = db({"check", testing_support::corpus("V2000_with-password.mdb").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("password"), std::string::npos) << r.err;
  // A table's row count one too high.
  std::string bytes = testing_support::read_file(path_);
  bytes[23 * 4096 + 16] = static_cast<char>(bytes[23 * 4096 + 16] + 1);
  testing_support::write_file(path_, bytes);
  r = db({"check", path_});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("rows but"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 problem found."), std::string::npos) << r.out;
  EXPECT_EQ(db({"check"}).exit_code, 2);
  EXPECT_EQ(db({"check", (dir_ / "missing.mdb").string()}).exit_code, 1);
}

// A Jet 3 table with an index: the checker verifies every entry against its
// row after each command; numbers are bare, and an AutoNumber cannot be changed.
TEST(WriteCommandsJet3Test, IndexedTableStaysConsistent) {
  TempDir dir;
  const std::string path = testing_support::copy_corpus("testV1997.mdb", dir.path()).string();
  const std::string csv = (dir / "in.csv").string();
  testing_support::write_file(csv, "a,b\n1,\"one\"\n2,\"two\"\n3,\"three\"\n");
  RunResult r = db({"import", path, "Table3", csv});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // "a" is an AutoNumber: its numbers stay as they were given.
  r = db({"update", path, "Table3", "--where", "b=two", "a=", "b=zwei"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("a is an AutoNumber field"), std::string::npos) << r.err;
  ASSERT_EQ(db({"update", path, "Table3", "--where", "b=two", "b=zwei"}).exit_code, 0);
  ASSERT_EQ(db({"delete", path, "Table3", "--where", "a=1"}).exit_code, 0);
  const std::string expected = "a,b\n2,\"zwei\"\n3,\"three\"\n";
  EXPECT_EQ(db({"export", path, "Table3"}).out, expected);
  if (testing_support::have_mdbtools()) {
    EXPECT_EQ(testing_support::mdb_export(path, "Table3"), expected);
  }
  r = db({"check", path});
  EXPECT_EQ(r.exit_code, 0) << r.out;
}

}  // namespace
