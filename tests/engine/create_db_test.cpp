// New databases: the engine's own minimal catalog, compared with the
// engine-made references in the corpus through mdbtools, read by mdb-reader,
// checked by the checker, protected by the password, and made atomically.

#include "store/jet/create_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "store/jet/index_key.h"
#include "store/jet/index_page.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using jet::ErrorCode;

// The four tables a fresh database holds. The literal 4 in expect_sound and in the names().size()
// checks states the same count, so a change to this list must be matched there.
const char* const kSystemTables[] = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"};

// Splits at newlines only. A final newline gives no extra empty entry, and empty text gives an
// empty vector. The export checks rely on one row per line, so a quoted value with a newline
// inside would count as two rows.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Reports each problem as its own failure, so the log names them all. The exact count of 4 limits
// this helper to databases with no tables added; the test that creates categories loops over the
// problems itself.
void expect_sound(const ts::fs::path& file, const std::string& password = "") {
  auto report = jet::check_database(file.string(), password);
  for (const auto& p : report.problems) ADD_FAILURE() << p;
  EXPECT_EQ(report.tables, 4);
}

// Returns the code of a jet::Error, or -1 cast to ErrorCode when f returns normally, so success
// can be compared like any other result. Exceptions of other types pass through and fail the test.
ErrorCode code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const jet::Error& e) {
    return e.code();
  }
  return static_cast<ErrorCode>(-1);
}

TEST(CreateDatabase, HasTheEnginesSystemTablesAsTheReferenceFilesDo) {
  ts::TempDir dir;
  const auto file = dir / "new.mdb";
  jet::CreateDatabase(file.string());
  expect_sound(file);
  if (ts::have_mdbtools()) {
    auto tables = ts::mdb_tables(file);
    auto reference = ts::mdb_tables(ts::corpus("adox_jet4.mdb"));
    std::sort(tables.begin(), tables.end());
    std::sort(reference.begin(), reference.end());
    EXPECT_EQ(tables, reference);
    for (const char* reference_file : {"adox_jet4.mdb", "emptyJet4.mdb"}) {
      for (const char* t : kSystemTables) {
        auto mine = ts::run({"mdb-schema", "-T", t, file.string()});
        auto theirs = ts::run({"mdb-schema", "-T", t, ts::corpus(reference_file).string()});
        EXPECT_EQ(mine.out, theirs.out) << t << " vs " << reference_file;
      }
    }
    // The catalog rows: names, ids, parents and types as the engine writes them.
    auto catalog = [](const ts::fs::path& f) {
      std::vector<std::string> out;
      for (const auto& l : lines(ts::mdb_export(f, "MSysObjects"))) {
        std::vector<std::string> cells;
        std::istringstream in(l);
        for (std::string c; std::getline(in, c, ',');) cells.push_back(c);
        // Keeps columns 0 to 3 and 7 and drops the rest. The split ignores quotes, so it holds
        // only while the values up to column 7 contain no comma, and each line must give at least
        // eight cells. The header line goes through too, so the column names are compared as well.
        out.push_back(cells[0] + "," + cells[1] + "," + cells[2] + "," + cells[3] + "," + cells[7]);
      }
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(catalog(file), catalog(ts::corpus("adox_jet4.mdb")));
    // Rights: as many, with the same masks and inheritance.
    auto rights = [](const ts::fs::path& f) {
      std::vector<std::string> out;
      for (const auto& l : lines(ts::mdb_export(f, "MSysACEs"))) {
        // ObjectId, ACM, FInheritable: the SIDs differ from file to file.
        const auto first = l.find(',');
        // Cuts out the second column: "12,345,6,7" becomes "12" plus ",6,7", that is "12,6,7".
        // Duplicates stay in the sorted list, so the number of rights is compared along with their
        // values.
        out.push_back(l.substr(0, first) + l.substr(l.find(',', first + 1)));
      }
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(rights(file), rights(ts::corpus("adox_jet4.mdb")));
  }
  // The engine's own view of the columns agrees too.
  for (const char* t : kSystemTables) {
    auto mine = ts::run({ts::savorin_db().string(), "schema", file.string(), t});
    auto theirs =
        ts::run({ts::savorin_db().string(), "schema", ts::corpus("adox_jet4.mdb").string(), t});
    // The exit code is checked as well, since two failed runs with empty output would otherwise
    // compare equal.
    EXPECT_EQ(mine.exit_code, 0) << mine.err;
    EXPECT_EQ(mine.out, theirs.out) << t;
  }
  if (ts::have_mdb_reader()) {
    const std::string json = ts::mdb_reader_json(file, "", {"MSysObjects"});
    EXPECT_NE(json.find("\"Name\":\"MSysRelationships\""), std::string::npos);
  }
  auto db = jet::OpenDatabase(file.string());
  EXPECT_EQ(db->jet_version(), 4);
  auto names = db->TableDefs().names();
  EXPECT_EQ(names.size(), 4u);
}

TEST(CreateDatabase, PasswordProtectsTheNewFile) {
  ts::TempDir dir;
  const auto file = dir / "secret.mdb";
  jet::CreateDatabase(file.string(), "qehzom53704196");
  EXPECT_EQ(code_of([&] { jet::OpenDatabase(file.string(), false, false, ";Pwd=wrong"); }),
            ErrorCode::kWrongPassword);
  // Giving no password fails with the same code as giving a wrong one.
  EXPECT_EQ(code_of([&] { jet::OpenDatabase(file.string()); }), ErrorCode::kWrongPassword);
  auto db = jet::OpenDatabase(file.string(), false, false, ";Pwd=qehzom53704196");
  EXPECT_EQ(db->TableDefs().names().size(), 4u);
  db->Close();
  expect_sound(file, "qehzom53704196");
  if (ts::have_mdb_reader()) {
    EXPECT_NE(ts::mdb_reader_json(file, "qehzom53704196", {"MSysObjects"}).find("MSysDb"),
              std::string::npos);
  }
}

// A password is compared whole, ";" and all, and one the file cannot hold is
// refused with the reason before any file is made.
TEST(CreateDatabase, PasswordsAreComparedWholeAndRefusedWhenTheFileCannotHoldThem) {
  ts::TempDir dir;
  const auto file = dir / "semi.mdb";
  jet::CreateDatabase(file.string(), "se;cret");
  // The password is everything after "Pwd=", up to the end of the string. That is why
  // ";Pwd=se;cret;" fails: its last semicolon counts as part of the password. "MS Access;PWD="
  // shows that text may come before the key and that the key's case does not matter.
  const struct {
    const char* connect;
    bool opens;
  } opens[] = {{";Pwd=se;cret", true},          {";Pwd=se", false},
               {";Pwd=se;cret;", false},        {";Pwd=se;cretX", false},
               {"MS Access;PWD=se;cret", true}, {";Pwd=", false}};
  for (const auto& o : opens) {
    SCOPED_TRACE(o.connect);
    ErrorCode code = code_of([&] { jet::OpenDatabase(file.string(), false, true, o.connect); });
    EXPECT_EQ(code, o.opens ? static_cast<ErrorCode>(-1) : ErrorCode::kWrongPassword);
  }
  expect_sound(file, "se;cret");
  if (ts::have_mdb_reader()) {
    EXPECT_NE(ts::mdb_reader_json(file, "se;cret", {"MSysObjects"}).find("MSysDb"),
              std::string::npos);
  }

  // The limit is 20 UTF-16 units, not bytes: the accented case is 20 characters but 24 bytes in
  // UTF-8 and passes. The character beyond U+FFFF takes two units, so with 18 letters it makes 20
  // and passes, and with 19 it makes 21 and is refused. The NUL case passes its length of 7
  // because the string would otherwise end at "se".
  const struct {
    const char* name;
    std::string password;
    const char* why;  // empty: accepted
  } cases[] = {
      {"twenty", std::string(20, 'p'), ""},
      {"twenty-one", std::string(21, 'p'), "at most 20 characters"},
      {"accented", "Crème brûlée à 20 ch", ""},
      {"beyond U+FFFF counts twice", "\xF0\x9F\x8D\xB0" + std::string(18, 'p'), ""},
      {"beyond U+FFFF, one too many", "\xF0\x9F\x8D\xB0" + std::string(19, 'p'),
       "at most 20 characters"},
      {"NUL", std::string("se\0cret", 7), "U+0000"},
      {"not UTF-8", "caf\xE9", "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty why is found in any string, so for accepted passwords this line proves nothing; the
    // next one checks that no problem is reported.
    EXPECT_EQ(jet::password_problem(c.password).find(c.why) != std::string::npos, true);
    EXPECT_EQ(jet::password_problem(c.password).empty(), *c.why == '\0');
    const auto target = dir / (std::string(c.name) + ".mdb");
    if (*c.why) {
      try {
        jet::CreateDatabase(target.string(), c.password);
        ADD_FAILURE() << "created";
      } catch (const jet::Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::kInvalidArgument);
        EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
      }
      EXPECT_FALSE(ts::fs::exists(target));
    } else {
      jet::CreateDatabase(target.string(), c.password);
      // An accepted password must also open the file, which shows that it was stored whole and not
      // cut or altered.
      EXPECT_NO_THROW(jet::OpenDatabase(target.string(), false, true, ";Pwd=" + c.password));
    }
  }
}

TEST(CreateDatabase, NeverReplacesAFileAndLeavesNothingHalfMade) {
  ts::TempDir dir;
  const auto file = dir / "Recipe.mdb";
  ts::write_file(file, "not mine");
  EXPECT_EQ(code_of([&] { jet::CreateDatabase(file.string()); }), ErrorCode::kNameTaken);
  EXPECT_EQ(ts::read_file(file), "not mine");

  // Even when the file appears after the check for it (the Env here does
  // not see it), the rename into place refuses to replace it.
  class Blind final : public jet::Env {
   public:
    explicit Blind(std::string hidden) : hidden_(std::move(hidden)) {}
    std::unique_ptr<jet::File> open(const std::string& p, jet::OpenMode m) override {
      return jet::Env::posix().open(p, m);
    }
    bool exists(const std::string& p) override {
      // Hides just the one path, compared as an exact string. If CreateDatabase asked for it in
      // another spelling, the early check would answer kNameTaken and the rename would go
      // untested.
      return p != hidden_ && jet::Env::posix().exists(p);
    }
    void remove(const std::string& p) override { jet::Env::posix().remove(p); }
    void rename(const std::string& f, const std::string& t) override {
      jet::Env::posix().rename(f, t);
    }
    // The step under test: the real rename meets the existing file, and its refusal must reach the
    // caller as kNameTaken.
    void rename_noreplace(const std::string& f, const std::string& t) override {
      jet::Env::posix().rename_noreplace(f, t);
    }
    void sync_dir(const std::string& p) override { jet::Env::posix().sync_dir(p); }

   private:
    std::string hidden_;
  } blind(file.string());
  try {
    jet::CreateDatabase(file.string(), "", &blind);
    ADD_FAILURE() << "replaced";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kNameTaken);
    EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ts::read_file(file), "not mine");
  // Only Recipe.mdb may be left, so neither failed attempt has left a temporary file behind.
  EXPECT_EQ(std::distance(ts::fs::directory_iterator(dir.path()), ts::fs::directory_iterator()), 1);

  // Several creating one name at once: one wins, the others are told.
  for (int round = 0; round < 5; ++round) {
    // A fresh name each round, so every round is a new race with no file there at the start.
    const auto raced = dir / ("raced" + std::to_string(round) + ".mdb");
    std::atomic<int> made{0}, taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
      threads.emplace_back([&] {
        try {
          jet::CreateDatabase(raced.string());
          ++made;
        } catch (const jet::Error& e) {
          if (e.code() == ErrorCode::kNameTaken) ++taken;
        }
      });
    }
    // The threads hold references to this round's counters and path, so they must finish before
    // the counts are read and the round's variables go away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(made, 1);
    // One made and five taken account for all six threads, so a thread that failed with any other
    // code would show up here.
    EXPECT_EQ(taken, 5);
  }

  // ".mdb" is added to a name without an extension, as opening does.
  jet::CreateDatabase((dir / "Plain").string());
  EXPECT_TRUE(ts::fs::exists(dir / "Plain.mdb"));

  // Whatever write fails, the target either does not exist or is whole.
  jet::FaultEnv counting(jet::Env::posix());
  jet::CreateDatabase((dir / "count.mdb").string(), "", &counting);
  // A run without faults counts the operations, so the loop below can fail each one in turn. The
  // assertion keeps the loop from passing with almost nothing tried.
  const int ops = counting.ops();
  ASSERT_GT(ops, 3);
  for (int k = 1; k <= ops; ++k) {
    // Each k gets its own directory and FaultEnv, so nothing left by one failure can affect the
    // next.
    ts::TempDir d;
    const auto target = d / "Recipe.mdb";
    jet::FaultEnv env(jet::Env::posix());
    env.fail_at(k);
    try {
      jet::CreateDatabase(target.string(), "", &env);
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::kIoError) << k;
    }
    // Both a throw and a normal return are accepted. What matters is that a target which exists
    // passes the checker, whichever operation failed.
    if (ts::fs::exists(target)) {
      auto report = jet::check_database(target.string());
      EXPECT_TRUE(report.sound()) << "failure at operation " << k;
    }
    int leftovers = 0;
    for (const auto& entry : ts::fs::directory_iterator(d.path())) {
      if (entry.path() != target) ++leftovers;
    }
    // The temporary file must be gone even when the failure came partway through creation.
    EXPECT_EQ(leftovers, 0) << "failure at operation " << k;
  }
}

// The new file takes categories and recipes; its catalog index keys equal
// what the encoder gives for the rows mdbtools reads.
TEST(CreateDatabase, TakesCategoriesAndKeepsItsCatalogIndexRight) {
  ts::TempDir dir;
  const auto file = dir / "book.mdb";
  jet::CreateDatabase(file.string());
  {
    auto db = jet::OpenDatabase(file.string());
    // The names are not in alphabetical order, so new index keys also have to go in between or
    // before existing ones.
    for (const char* name : {"Soups", "Main Dishes", "Desserts", "Breads 2", "Salads"}) {
      jet::TableDef def(name);
      def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
      def.Fields().Append(def.CreateField("Author", jet::ColumnType::kText));
      def.Fields().Append(def.CreateField("Ingredients", jet::ColumnType::kMemo));
      def.Fields().Append(def.CreateField("Instructions", jet::ColumnType::kMemo));
      db->TableDefs().Append(def);
    }
    // A key left in the index after this delete would have no matching row and would fail the
    // final comparison.
    db->TableDefs().Delete("Desserts");
    auto rs = db->OpenRecordset("Soups");
    rs->AddNew();
    rs->Fields(0).SetValue("Minestrone ");
    // Fields 1 and 2 stay unset, which gives the two empty columns in the export searched for
    // below. The trailing space in the name must survive storage too.
    rs->Fields(3).SetValue(std::string(5000, 'y') + " ");
    rs->Update();
  }
  auto report = jet::check_database(file.string());
  for (const auto& p : report.problems) ADD_FAILURE() << p;
  // The remaining checks take their rows from mdbtools, so without it the test ends after the
  // checker's verdict.
  if (!ts::have_mdbtools()) return;
  auto tables = ts::mdb_tables(file);
  for (const char* t : {"Soups", "Main Dishes", "Breads 2", "Salads"}) {
    EXPECT_NE(std::find(tables.begin(), tables.end(), t), tables.end()) << t;
  }
  EXPECT_EQ(std::find(tables.begin(), tables.end(), "Desserts"), tables.end());
  EXPECT_NE(ts::mdb_export(file, "Soups").find("\"Minestrone \",,,\"yyyy"), std::string::npos);

  // MSysObjects' (ParentId, Name) index holds exactly the keys of its rows.
  const std::string data = ts::read_file(file);
  struct Pages : jet::IndexPages {
    // Held by reference, so the file's bytes must outlive this object.
    const std::string& d;
    explicit Pages(const std::string& s) : d(s) {}
    jet::ByteVector read(std::uint32_t n) override {
      // Pages are 4096 bytes and numbered from 0, so page 2 starts at byte 8192. There is no
      // bounds check; n must name a page within the file.
      auto b = reinterpret_cast<const std::uint8_t*>(d.data()) + n * 4096;
      return jet::ByteVector(b, b + 4096);
    }
    // read_index only needs to read, so the three changing operations do nothing.
    void write(std::uint32_t, const jet::ByteVector&) override {}
    std::uint32_t allocate() override { return 0; }
    void release(std::uint32_t) override {}
  } pages(data);
  std::vector<jet::ByteVector> stored, expected;
  for (const auto& e : jet::read_index(4, pages, 7)) stored.push_back(e.key);
  auto rows = lines(ts::mdb_export(file, "MSysObjects"));
  // Starts at 1 to skip the header line.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::istringstream in(rows[i]);
    std::string id, parent, name;
    std::getline(in, id, ',');
    std::getline(in, parent, ',');
    std::getline(in, name, ',');
    jet::ByteVector key;
    // The parent goes in before the name because the index is ordered by (ParentId, Name). Parsing
    // as long long accepts ids printed signed or unsigned: 4294967295 narrows to -1, the same 32
    // bits.
    jet::append_long_key(key, static_cast<std::int32_t>(std::stoll(parent)), true);
    // Strips the quotes around the exported name: "Soups" with its quotes is 7 characters, and
    // substr(1, 5) leaves the five letters.
    jet::append_text_key(key, 4, name.substr(1, name.size() - 2), true);
    expected.push_back(key);
  }
  // Sorting both sides leaves only the keys to compare: a missing, extra or duplicate key makes
  // the lists differ, while the order of the exported rows does not matter.
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
}

}  // namespace
