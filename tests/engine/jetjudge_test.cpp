// A third judge: Jackcess (jetjudge) checks every file Savorin writes in the
// ways a user changes one (create, add-category, import, update, delete,
// drop-table, hundreds of categories, an index grown by thousands of rows),
// and then changes each Jet 4 file itself, after which savorin-db check must
// still find it sound.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
namespace fs = ts::fs;

// A file for the judge: its password, and the table Jackcess writes to
// (none for Jet 3, which Jackcess only reads).
struct Judged {
  fs::path file;
  // Empty for a file without a password; expect_our_check_passes then leaves the option out.
  std::string password;
  std::string table;
};

// savorin-db ARGS..., which must succeed.
void sdb(std::vector<std::string> args) {
  // The program's path must come first in the argument list. The vector is taken by value, so the
  // caller's copy stays as it was.
  args.insert(args.begin(), ts::savorin_db().string());
  ts::RunResult r = ts::run(args);
  // Throwing, unlike an EXPECT, stops the scenario at the failed command, so that later steps do
  // not run on a half-built file. The message carries the command and both of its output streams.
  if (r.exit_code != 0) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    throw std::runtime_error(line + "failed: " + r.out + r.err);
  }
}

fs::path write_csv(const fs::path& dir, const std::string& name, const std::string& text) {
  const fs::path p = dir / name;
  ts::write_file(p, text);
  return p;
}

// Only the outer quotes are added and a quote inside s is not doubled, so s must not contain any.
// Commas are fine.
std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// The rows written by recipes() and starter_book_in_use() follow this order of columns.
const std::string kRecipeHeader = "Name,Author,Ingredients,Instructions\n";

// Names are numbered from 0, and the instructions grow by 13 characters a row to give records of
// different lengths: a count of 5 gives 40, 53, 66, 79 and 92 characters.
std::string recipes(int count, const std::string& stem) {
  std::string csv = kRecipeHeader;
  for (int i = 0; i < count; ++i) {
    csv += quoted(stem + " " + std::to_string(i)) + ",\"Ana\",\"2 eggs, 1 cup flour\"," +
           quoted(std::string(40 + 13 * i, 'x')) + "\n";
  }
  return csv;
}

// Category names of every kind of script and punctuation a cook may type.
const std::vector<std::string> kScriptNames = {
    "\u0393\u03bb\u03c5\u03ba\u03ac",                                                   // Greek
    "\u03a3\u03bf\u03cd\u03c0\u03b5\u03c2 \u1f00\u03c1\u03c7\u03b1\u1fd6\u03b1\u03b9",  // polytonic
    "\u0421\u0443\u043f\u044b \u0438 \u0431\u043e\u0440\u0449\u0438",                   // Cyrillic
    "\u4e2d\u83ef\u6599\u7406",                                                         // CJK
    "\u304a\u304b\u305a\u3068\u3054\u98ef",                    // hiragana, with voiced kana
    "\u30ab\u30ec\u30fc\u30e9\u30a4\u30b9",                    // katakana, with the long-vowel mark
    "\uae40\uce58 \ucc0c\uac1c",                               // Hangul
    "\u062d\u0644\u0648\u064a\u0627\u062a",                    // Arabic
    "\u05de\u05e8\u05e7\u05d9\u05dd",                          // Hebrew
    "\u0e02\u0e2d\u0e07\u0e2b\u0e27\u0e32\u0e19",              // Thai
    "\u092e\u093f\u0920\u093e\u0908",                          // Devanagari
    "\u0141\u00f3d\u017a \u0160\u010dev\u0103",                // Latin beyond Latin-1
    "Desserts \u20ac 5 \u2013 quick \u2014 \u201cbest\u201d",  // euro, dashes, quotes
    "\u02bbOhana \u2026 Cr\u00e8me \u2013 \u62b9\u8336",       // modifier letter, ellipsis, mixed
    "\u121d\u130d\u1265 1",                           // Ethiopic: the sort order ignores it
    "\uff21\uff22\uff23 \u2160\u2161 \u00bd \u2153",  // full-width letters, numerals, fractions
    "Birthday \U0001F382 cakes \U0001F370",           // past U+FFFF
    "Stews  ",                                        // trailing spaces
};

using Build = std::function<std::vector<Judged>(const fs::path&)>;

// The name becomes the last part of the test's name, so it must be unique and made of letters and
// digits. build fills the given directory and returns the files to be judged.
struct Scenario {
  const char* name;
  Build build;
};

// GoogleTest finds this by its name and argument type, so it has to stay in the same namespace as
// Scenario. Without it, failure messages would show the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

// One file without a password and one with. The password contains a space, so it must reach the
// program as a single argument, and every command on the locked file has to repeat it.
std::vector<Judged> new_databases(const fs::path& dir) {
  const fs::path plain = dir / "new.mdb", locked = dir / "locked.mdb";
  sdb({"create", plain.string()});
  sdb({"add-category", plain.string(), "Soups"});
  sdb({"create", locked.string(), "--password", "s3cret pw"});
  sdb({"add-category", locked.string(), "Breads", "--password", "s3cret pw"});
  sdb({"import", locked.string(), "Breads", write_csv(dir, "b.csv", recipes(5, "Loaf")).string(),
       "--password", "s3cret pw"});
  return {{plain, "", "Soups"}, {locked, "s3cret pw", "Breads"}};
}

// Entries are picked from kScriptNames by position: the import goes to entry 4, the hiragana name,
// and Jackcess later writes to entry 3, the CJK one. Reordering the list changes which scripts
// these steps cover.
std::vector<Judged> names_in_every_script(const fs::path& dir) {
  const fs::path file = dir / "scripts.mdb";
  sdb({"create", file.string()});
  for (const auto& n : kScriptNames) sdb({"add-category", file.string(), n});
  sdb({"import", file.string(), kScriptNames[4],
       write_csv(dir, "r.csv", recipes(3, "\u89aa\u5b50\u4e3c")).string()});
  if (ts::have_mdbtools()) {
    // mdbtools reads each half of a character past U+FFFF as a "?" of its own.
    const auto tables = ts::mdb_tables(file);
    for (const auto& n : kScriptNames) {
      if (n.find("\U0001F382") != std::string::npos) continue;
      EXPECT_NE(std::find(tables.begin(), tables.end(), n), tables.end()) << n;
    }
    // Three recipes are numbered 0 to 2, so finding number 2 shows that the last imported row
    // arrived.
    EXPECT_NE(ts::mdb_export(file, kScriptNames[4]).find("\u89aa\u5b50\u4e3c 2"),
              std::string::npos);
  }
  if (ts::have_mdb_reader()) {
    const std::string json = ts::mdb_reader_json(file);
    // The quotes are part of the search, so a name has to match as a whole: "Stews  " is found
    // only with both of its trailing spaces. Names past U+FFFF are not skipped here.
    for (const auto& n : kScriptNames)
      EXPECT_NE(json.find("\"" + n + "\""), std::string::npos) << n;
  }
  return {{file, "", kScriptNames[3]}};
}

std::vector<Judged> records_without_their_autonumber(const fs::path& dir) {
  const fs::path file = ts::copy_corpus("V2000_no-password.mdb", dir);
  // The first import has no ID column at all, so the engine has to number both rows.
  sdb({"import", file.string(), "Table1",
       write_csv(dir, "a.csv", "Data\nfirst\nsecond\n").string()});
  // Given and blank IDs are mixed: the blank one follows 40, and the 7 after it is lower than
  // numbers already used. The delete below looks for the blank row under 41, one past the highest
  // ID given before it.
  sdb({"import", file.string(), "Table1",
       write_csv(dir, "b.csv", "ID,Data\n40,forty\n,after forty\n7,seven\n").string()});
  sdb({"update", file.string(), "Table1", "--where", "ID=2", "Data=two, changed"});
  sdb({"delete", file.string(), "Table1", "--where", "ID=41"});
  return {{file, "", "Table1"}};
}

std::vector<Judged> deletes_at_the_end_of_a_leaf(const fs::path& dir) {
  // The root names this leaf by its last key, so removing 19 also forces a change to the parent
  // page, while a key removed at the front of a leaf leaves the parent's entry alone.
  const fs::path file = ts::copy_corpus("compIndexTestV2003.mdb", dir);
  // 19 is the last key of the first of the index's two leaves, 4813 its first.
  for (const char* id : {"CD_AGENTE=19", "CD_AGENTE=27", "CD_AGENTE=4813"})
    sdb({"delete", file.string(), "Table1", "--where", id});
  return {{file, "", "Table1"}};
}

// Thousands of rows into Access's two-level descending index (nulls into
// its tail leaf, keys on both sides of the stored ones), then a third of
// them deleted again in one change.
std::vector<Judged> index_grown_by_thousands(const fs::path& dir) {
  const fs::path file = ts::copy_corpus("compIndexTestV2003.mdb", dir);
  std::string csv = "CD_AGENTE,RS_AGENTE,DC_AGENTE\n";
  // The first 1000 rows have a blank key, the next 1500 run from -1000 down to -2499, and the last
  // 1500 go from 117500 to 127993 in steps of 7.
  for (int i = 0; i < 4000; ++i) {
    const std::string id = i < 1000 ? "" : std::to_string(i < 2500 ? -i : 100000 + i * 7);
    csv += id + "," + quoted("agent " + std::to_string(i)) + ",\"x\"\n";
  }
  sdb({"import", file.string(), "Table1", write_csv(dir, "grow.csv", csv).string()});
  // The deletions go through the engine directly, because each savorin-db command is a change of
  // its own and these are to be a single transaction.
  auto db = jet::OpenDatabase(file.string());
  auto rs = db->OpenRecordset("Table1");
  db->BeginTrans();
  rs->MoveFirst();
  // The counter includes deleted rows, and MoveNext is needed after a delete too, so rows 0, 3, 6
  // and so on go. With the 512 rows already there and 4000 imported, that makes 1504 of 4512.
  for (int i = 0; !rs->EOF_(); ++i) {
    if (i % 3 == 0) rs->Delete();
    rs->MoveNext();
  }
  db->CommitTrans();
  return {{file, "", "Table1"}};
}

std::vector<Judged> jet3_index_grown_by_thousands(const fs::path& dir) {
  const fs::path file = ts::copy_corpus("testIndexCodesV1997.mdb", dir);
  const char* const tails[] = {"\u00e9t\u00e9", "xyz", "\u00fcber", "\u0153uf", "-fry"};
  std::string csv = "name,data\n";
  // 7919 shares no factor with 10000, so the 3000 numbers are all different while arriving out of
  // order: 0, 7919, 5838, 3757. Inserts therefore land all over the index. The five endings bring
  // accented letters, a ligature and a hyphen into the text keys.
  for (int i = 0; i < 3000; ++i) {
    csv += quoted("Cr\u00e8me n\u00b0" + std::to_string(i * 7919 % 10000) + " \u00e0 la " +
                  tails[i % 5]) +
           ",\"d\"\n";
  }
  sdb({"import", file.string(), "Table1", write_csv(dir, "g.csv", csv).string()});
  sdb({"add-category", file.string(), "Cr\u00eapes & Galettes"});
  sdb({"import", file.string(), "Cr\u00eapes & Galettes",
       write_csv(dir, "r.csv", recipes(4, "Galette")).string()});
  // Dropping a table after the growth also takes entries out of the catalog of a Jet 3 file.
  sdb({"drop-table", file.string(), "Table2_desc"});
  return {{file, "", ""}};
}

// 400 categories, every other one dropped (the catalog's index loses keys
// all over its leaves), then the rest.
std::vector<Judged> four_hundred_categories(const fs::path& dir) {
  // half keeps the 200 even-numbered categories, and none starts as a copy of it and loses those
  // as well. Both stages are therefore judged, each in its own file.
  const fs::path half = dir / "half.mdb", none = dir / "none.mdb";
  jet::CreateDatabase(half.string());
  {
    // Each batch one change, to spare the disk 600 syncs.
    auto db = jet::OpenDatabase(half.string());
    db->BeginTrans();
    for (int i = 1; i <= 400; ++i) {
      jet::TableDef def("Category " + std::to_string(i));
      def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
      def.Fields().Append(def.CreateField("Instructions", jet::ColumnType::kMemo));
      db->TableDefs().Append(def);
    }
    db->CommitTrans();
    // The additions are committed first, so the drops work on a catalog that already holds all 400
    // tables and do not merely cancel additions still pending in the same transaction.
    db->BeginTrans();
    for (int i = 1; i <= 400; i += 2) db->TableDefs().Delete("Category " + std::to_string(i));
    db->CommitTrans();
  }
  // The copy is made after the block above has ended and its Database has gone out of scope, with
  // both transactions committed.
  fs::copy_file(half, none);
  {
    auto db = jet::OpenDatabase(none.string());
    db->BeginTrans();
    for (int i = 2; i <= 400; i += 2) db->TableDefs().Delete("Category " + std::to_string(i));
    db->CommitTrans();
    // A new table puts a key back into a catalog index that has just lost 400, and gives Jackcess
    // something to write to.
    jet::TableDef def("Soups");
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
    db->TableDefs().Append(def);
  }
  return {{half, "", "Category 2"}, {none, "", "Soups"}};
}

// Two kinds of table are dropped: one with a two-level index, and one with a unique index. Each
// file is then used further, so that the pages and catalog left by the drop have to bear new
// writes.
std::vector<Judged> access_tables_dropped(const fs::path& dir) {
  const fs::path file = ts::copy_corpus("compIndexTestV2003.mdb", dir);
  sdb({"drop-table", file.string(), "Table1"});
  sdb({"add-category", file.string(), "Salads"});
  const fs::path other = ts::copy_corpus("testIndexPropertiesV2003.mdb", dir);
  sdb({"drop-table", other.string(), "TableUnique1_temp"});
  // The index on data1 and data2 ignores nulls: r1 and r2 each have one value and belong in it,
  // while r3 has neither and must stay out. Deleting r2 then has to remove an entry that is partly
  // null.
  sdb({"import", other.string(), "TableIgnoreNulls2",
       write_csv(dir, "n.csv", "row,data1,data2\nr1,,5\nr2,x,\nr3,,\n").string()});
  sdb({"delete", other.string(), "TableIgnoreNulls2", "--where", "row=r2"});
  return {{file, "", "Salads"}, {other, "", "TableIgnoreNulls2"}};
}

// The program's own starter book, as the window changes it: recipes added,
// edited and deleted, long instructions, a category added and one dropped.
std::vector<Judged> starter_book_in_use(const fs::path& dir) {
  // The book opens only with the password kept in the settings file, so it is read from there. The
  // prefix "dbPassword=" is 11 characters long, and the rest of the line is taken as it stands.
  std::ifstream ini(ts::app_dir() / "Savorin.ini");
  std::string line, password;
  while (std::getline(ini, line)) {
    if (line.rfind("dbPassword=", 0) == 0) password = line.substr(11);
  }
  // getline drops only the line feed, so a file with Windows line ends leaves a carriage return
  // that would otherwise become part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  const fs::path file = dir / "Recipe.mdb";
  // Work is done on a copy, as the commands below would otherwise change the program's own book.
  fs::copy_file(ts::app_dir() / "Recipe.mdb", file);
  const std::string pw = password;
  std::string csv = kRecipeHeader;
  // 70000 characters cannot fit on one page of 2048 or 4096 bytes, so the text has to be spread
  // over several. The updates then go both ways: this text shrinks to a few characters before its
  // row is deleted, and the short one grows to 9000, again more than a page.
  csv += "\"Long stew\",\"Ana\",\"beef\"," + quoted(std::string(70000, 's')) + "\n";
  csv += "\"Short stew\",\"Ana\",\"beef\",\"simmer\"\n";
  sdb({"import", file.string(), "Soups", write_csv(dir, "s.csv", csv).string(), "--password", pw});
  sdb({"update", file.string(), "Soups", "--where", "Name=Long stew", "Instructions=now short",
       "--password", pw});
  sdb({"update", file.string(), "Soups", "--where", "Name=Short stew",
       "Instructions=" + std::string(9000, 'l'), "--password", pw});
  sdb({"delete", file.string(), "Soups", "--where", "Name=Long stew", "--password", pw});
  sdb({"add-category", file.string(), "Sp\u00e4tzle & \u0421\u0443\u043f\u044b", "--password", pw});
  sdb({"drop-table", file.string(), "Breads", "--password", pw});
  return {{file, pw, "Soups"}};
}

// Each row becomes a test of its own, so a new scenario needs only its function and a line here.
const Scenario kScenarios[] = {
    {"NewDatabases", new_databases},
    {"NamesInEveryScript", names_in_every_script},
    {"RecordsWithoutTheirAutoNumber", records_without_their_autonumber},
    {"DeletesAtTheEndOfALeaf", deletes_at_the_end_of_a_leaf},
    {"IndexGrownByThousands", index_grown_by_thousands},
    {"Jet3IndexGrownByThousands", jet3_index_grown_by_thousands},
    {"FourHundredCategories", four_hundred_categories},
    {"AccessTablesDropped", access_tables_dropped},
    {"StarterBookInUse", starter_book_in_use},
};

// The judge's problems (and failure) from its output.
std::string judge_says(const ts::JudgeRun& j) {
  // rfind with position 0 tests whether the line starts with the marker. Other output is dropped,
  // so the result is empty when the judge printed no such line; whether a run passed is decided by
  // passed(), not by this text.
  std::string out;
  std::istringstream lines(j.result.out + j.result.err);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("PROBLEM", 0) == 0 || l.rfind("FAILED", 0) == 0 || l.rfind("jetjudge:", 0) == 0)
      out += l + "\n";
  }
  return out;
}

// The check runs as a separate process, and its exit code decides. The failure is non-fatal, so
// the remaining files of the scenario are still checked, and `when` tells which writer touched the
// file last.
void expect_our_check_passes(const Judged& j, const std::string& when) {
  std::vector<std::string> args = {ts::savorin_db().string(), "check", j.file.string()};
  if (!j.password.empty()) args.insert(args.end(), {"--password", j.password});
  ts::RunResult r = ts::run(args);
  EXPECT_EQ(r.exit_code, 0) << j.file.filename() << " " << when << ":\n" << r.out << r.err;
}

class JetJudge : public ::testing::TestWithParam<Scenario> {};

// The order tells the two writers apart: the files are checked as Savorin left them, first by
// savorin-db and then by Jackcess, and only after that does Jackcess write. A problem found by the
// last check but not by the earlier ones thus points to the Jackcess write.
TEST_P(JetJudge, JackcessFindsNoProblemAndCanGoOnWriting) {
  ts::TempDir dir;
  const std::vector<Judged> files = GetParam().build(dir.path());
  ASSERT_FALSE(files.empty());

  // The two lists run in parallel: passwords[i] opens paths[i]. Our own check comes in this loop,
  // ahead of the tests for the jar and Java, so it still runs on a machine that has neither.
  std::vector<fs::path> paths;
  std::vector<std::string> passwords;
  for (const auto& j : files) {
    paths.push_back(j.file);
    passwords.push_back(j.password);
    expect_our_check_passes(j, "as Savorin left it");
  }
  (void)ts::jetjudge_jar();  // skips, or fails under CI, without it
  if (!ts::have_java()) {
    // A skip is easily overlooked, so under CI the missing Java is a failure. Only the exact value
    // "true" counts; with CI unset, getenv gives null and the test is skipped.
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")
      FAIL() << "java is missing; jetjudge needs it (scripts/install-deps.sh installs it)";
    GTEST_SKIP() << "java is missing; jetjudge needs it";
  }
  for (const auto& run : ts::jetjudge_check(paths, passwords)) {
    EXPECT_TRUE(run.passed()) << run.file.filename() << ":\n" << judge_says(run);
  }

  // These three lists also share their positions, but leave out files without a table, so they can
  // be shorter than `files` and must not be indexed with its positions. The pointers in `written`
  // refer to elements of `files`, which is const and outlives them.
  std::vector<std::pair<fs::path, std::string>> targets;
  std::vector<std::string> target_passwords;
  std::vector<const Judged*> written;
  for (const auto& j : files) {
    if (j.table.empty()) continue;
    targets.emplace_back(j.file, j.table);
    target_passwords.push_back(j.password);
    written.push_back(&j);
  }
  const auto writes = ts::jetjudge_write(targets, target_passwords);
  // writes[i] is paired with written[i], which relies on jetjudge_write returning its runs in the
  // order of the targets.
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_TRUE(writes[i].passed()) << writes[i].file.filename() << ":\n" << judge_says(writes[i]);
    expect_our_check_passes(*written[i], "after Jackcess wrote to " + written[i]->table);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, JetJudge, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
