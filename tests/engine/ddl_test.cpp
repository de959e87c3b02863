// Creating and dropping tables in copies of Access-made files (Jet 3 and
// Jet 4), checked by mdbtools, mdb-reader, the checker and the catalog's
// index keys.

#include "store/jet/ddl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using jet::ColumnType;
using jet::ErrorCode;

// The definition lives in memory until a test passes it to Append. Column order matters, because
// tests use positions: 0 is Name, 2 is Ingredients and 3 is Instructions, and the expected CSV
// header lists them in this order.
jet::TableDef recipe_table(const std::string& name) {
  jet::TableDef def(name);
  def.Fields().Append(def.CreateField("Name", ColumnType::kText));
  def.Fields().Append(def.CreateField("Author", ColumnType::kText));
  def.Fields().Append(def.CreateField("Ingredients", ColumnType::kMemo));
  def.Fields().Append(def.CreateField("Instructions", ColumnType::kMemo));
  return def;
}

// Compares names byte for byte, so case and trailing spaces count, unlike the engine's own check
// for names already taken.
bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Each problem becomes a nonfatal failure, so one run lists them all and the test goes on. Callers
// first let their database handle go out of scope, so the checker sees the finished file.
void expect_sound(const ts::fs::path& file) {
  auto report = jet::check_database(file.string());
  for (const auto& p : report.problems) ADD_FAILURE() << file.filename() << ": " << p;
}

// Turns a call into a value that EXPECT_EQ can compare. If nothing is thrown it returns -1 cast to
// the enum, so a call that wrongly succeeds shows up as a mismatch. Exceptions other than
// jet::Error pass through.
ErrorCode code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const jet::Error& e) {
    return e.code();
  }
  return static_cast<ErrorCode>(-1);
}

struct CorpusCase {
  const char* file;
  int version;
};

class CreateDropInCorpusFile : public ::testing::TestWithParam<CorpusCase> {};

// One copy goes through the whole life of a table: create, read, refuse bad requests, drop, then
// create and drop again. Later steps rely on the state earlier ones leave, so the order of the
// blocks matters.
TEST_P(CreateDropInCorpusFile, NewTableIsReadByEveryReaderAndGoesAwayWhole) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus(GetParam().file, dir.path());
  const std::string kName = "Soups and Stews 2  ";  // stored untrimmed
  {
    // The block closes this handle before the checker and the outside readers open the same path.
    auto db = jet::OpenDatabase(file.string());
    db->TableDefs().Append(recipe_table(kName));
    EXPECT_TRUE(contains(db->TableDefs().names(), kName));
    auto rs = db->OpenRecordset(kName);
    // An ASSERT, since the lines below index columns 0 and 3 and would read out of bounds on a
    // shorter list.
    ASSERT_EQ(rs->columns().size(), 4u);
    EXPECT_EQ(rs->columns()[0].name, "Name");
    // recipe_table gives no size for its text fields, so 255 is the default. The mdb-schema check
    // further down expects the same number as "Text (255)".
    EXPECT_EQ(rs->columns()[0].max_chars, 255);
    EXPECT_EQ(rs->columns()[3].type, ColumnType::kMemo);
    EXPECT_EQ(rs->RecordCount(), 0);
    rs->Close();
  }
  expect_sound(file);
  if (ts::have_mdbtools()) {
    EXPECT_TRUE(contains(ts::mdb_tables(file), kName));
    const std::string csv = ts::mdb_export(file, kName);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "Name,Author,Ingredients,Instructions");
    // The whole export is the header line and nothing more, which shows the new table has no rows.
    EXPECT_EQ(csv, "Name,Author,Ingredients,Instructions\n");
    auto schema = ts::run({"mdb-schema", file.string(), "-T", kName});
    EXPECT_NE(schema.out.find("Text (255)"), std::string::npos) << schema.out;
    EXPECT_NE(schema.out.find("Memo/Hyperlink"), std::string::npos) << schema.out;
  }
  if (ts::have_mdb_reader()) {
    const std::string json = ts::mdb_reader_json(file, "", {kName});
    EXPECT_NE(json.find("\"columns\":[\"Name\",\"Author\",\"Ingredients\",\"Instructions\"]"),
              std::string::npos)
        << json.substr(0, 300);
  }

  {
    // A new handle, so the name checks below work from what the file holds, not from state left by
    // the creation.
    auto db = jet::OpenDatabase(file.string());
    // Names already taken, whatever their case, and Jet's naming rules.
    EXPECT_EQ(code_of([&] { db->TableDefs().Append(recipe_table("SOUPS AND STEWS 2  ")); }),
              ErrorCode::kNameTaken);
    // This recordset is opened only to make the next Delete fail with kInUse. It has to be closed
    // before the real drop below can succeed.
    auto rs = db->OpenRecordset(kName);
    EXPECT_EQ(code_of([&] { db->TableDefs().Delete(kName); }), ErrorCode::kInUse);
    rs->Close();
    EXPECT_EQ(code_of([&] { db->TableDefs().Delete("MSysObjects"); }), ErrorCode::kInvalidArgument);
    db->TableDefs().Delete(kName);
    EXPECT_FALSE(contains(db->TableDefs().names(), kName));
    // A second drop must report a missing table, which shows the name no longer resolves once the
    // first has succeeded.
    EXPECT_EQ(code_of([&] { db->TableDefs().Delete(kName); }), ErrorCode::kNoSuchTable);
  }
  expect_sound(file);
  // Its pages went back to the free list: doing it all again does not grow the file.
  const auto size_after_one = ts::fs::file_size(file);
  {
    auto db = jet::OpenDatabase(file.string());
    db->TableDefs().Append(recipe_table(kName));
    db->TableDefs().Delete(kName);
  }
  // The baseline is the size after the first round, not the original size, because the first
  // creation may itself grow the file.
  EXPECT_EQ(ts::fs::file_size(file), size_after_one);
  expect_sound(file);
  // The table is gone, and every table that was there reads as before.
  if (ts::have_mdbtools()) {
    EXPECT_FALSE(contains(ts::mdb_tables(file), kName));
    ts::TempDir orig_dir;
    // A second, untouched copy of the corpus file supplies the expected export of each table.
    const auto orig = ts::copy_corpus(GetParam().file, orig_dir.path());
    for (const auto& t : ts::mdb_tables(orig)) {
      // rfind with position 0 is a prefix test. System tables are left out because creating and
      // dropping a table works on the catalog itself, so only the other tables must export the
      // same text.
      if (t.rfind("MSys", 0) == 0) continue;
      EXPECT_EQ(ts::mdb_export(file, t), ts::mdb_export(orig, t)) << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CreateDropInCorpusFile,
                         ::testing::Values(CorpusCase{"V2000_no-password.mdb", 4},
                                           CorpusCase{"delTestV2003.mdb", 4},
                                           CorpusCase{"adox_jet4.mdb", 4},
                                           CorpusCase{"testV1997.mdb", 3},
                                           CorpusCase{"indexTestV1997.mdb", 3}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "V2000_no-password.mdb" is cut at the
                           // first dot and becomes "V2000_no_password".
                           std::string n = info.param.file;
                           n = n.substr(0, n.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// A created table takes recipes like any other, short and long.
TEST(CreatedTable, TakesRowsThatEveryReaderSees) {
  // One Jet 4 file and one Jet 3 file, so both formats store the same row.
  for (const char* name : {"delTestV2003.mdb", "testV1997.mdb"}) {
    ts::TempDir dir;
    const auto file = ts::copy_corpus(name, dir.path());
    {
      auto db = jet::OpenDatabase(file.string());
      db->TableDefs().Append(recipe_table("Soups"));
      auto rs = db->OpenRecordset("Soups");
      rs->AddNew();
      // Only fields 0 and 2 are set. Author and Instructions stay unset, and the trailing space in
      // the name has to survive.
      rs->Fields(0).SetValue("Minestrone ");
      rs->Fields(2).SetValue(std::string(3000, 'x'));
      rs->Update();
      rs->Close();
    }
    expect_sound(file);
    if (ts::have_mdbtools()) {
      // The empty place between the two commas is the unset Author. Only the start of the
      // 3000-character memo is matched.
      EXPECT_NE(ts::mdb_export(file, "Soups").find("\"Minestrone \",,\"xxx"), std::string::npos)
          << name;
    }
  }
}

// Jet's naming rules, and what a refused name leaves behind: nothing.
TEST(TableNames, RefusedNamesSayWhyAndWriteNothing) {
  struct Case {
    std::string name;
    ErrorCode code;
    const char* message;  // a part of the message
  };
  // Where a name is taken, the message quotes the existing spelling: "soups" is refused because of
  // "Soups". The 65-character name is one past the limit, and the accepted list below has one of
  // exactly 64.
  const std::vector<Case> cases = {
      {"Soups", ErrorCode::kNameTaken, "A category named Soups already exists"},
      {"soups", ErrorCode::kNameTaken, "A category named Soups already exists"},
      {" Soups", ErrorCode::kInvalidName, "cannot start with a space"},
      {"", ErrorCode::kInvalidName, "needs a name"},
      {std::string(65, 'a'), ErrorCode::kInvalidName, "at most 64 characters"},
      {"Mr. Soup", ErrorCode::kInvalidName, "cannot contain \".\""},
      {"Hot!", ErrorCode::kInvalidName, "cannot contain \"!\""},
      {"a`b", ErrorCode::kInvalidName, "cannot contain \"`\""},
      {"[Soups]", ErrorCode::kInvalidName, "cannot contain \"[\""},
      {"Soups]", ErrorCode::kInvalidName, "cannot contain \"]\""},
      {"Tab\there", ErrorCode::kInvalidName, "control characters"},
      {"Line\nbreak", ErrorCode::kInvalidName, "control characters"},
      // Access's sort order ignores case, trailing spaces, and Ethiopic letters.
      {"Soups  ", ErrorCode::kNameTaken, "Access does not tell \"Soups  \" apart from it"},
      {"\u121D\u130D\u1265", ErrorCode::kNameTaken,
       "A category named \u1230\u120B\u121D already exists; Access does not tell"},
  };
  for (const Case& c : cases) {
    try {
      // The existing names are passed in as a list, so these cases need no database file. The
      // first argument is the Jet version whose rules apply.
      jet::check_new_table_name(4, c.name, {"Soups", "MSysObjects", "\u1230\u120B\u121D"});
      ADD_FAILURE() << "accepted [" << c.name << "]";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), c.code) << c.name;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
  // Names near the edge of the rules: "Stews " may end in a space because nothing in the list
  // matches it, and "Soups 2" differs from "Soups" by more than case or trailing spaces.
  const std::vector<std::string> accepted = {"Stews ",
                                             "Main Dishes",
                                             std::string(64, 'b'),
                                             "Soups 2",
                                             "Desserts_Cakes",
                                             "A",
                                             "Caf\u00e9",
                                             "Mom's Recipes",
                                             "Stir-fry",
                                             "Price \u20ac",
                                             "\u0421\u0443\u043f\u044b",
                                             "\u4e2d\u83ef\u6599\u7406"};
  for (const auto& n : accepted) EXPECT_NO_THROW(jet::check_new_table_name(4, n, {"Soups"})) << n;
  // Jet 3 knows more punctuation's keys, and accented letters.
  EXPECT_NO_THROW(jet::check_new_table_name(3, "Pizza & Pasta's (2)", {"Soups"}));
  EXPECT_NO_THROW(jet::check_new_table_name(3, "Cr\u00eapes", {"Soups"}));
  // The same word is accepted above when only "Soups" exists. Here it collides, since ignoring
  // case covers accented letters too.
  EXPECT_THROW(jet::check_new_table_name(3, "CR\u00caPES", {"Cr\u00eapes"}), jet::Error);
  // Past code page 1252 Jet 3 has no key, and the message names the character.
  try {
    jet::check_new_table_name(3, "Cake \U0001F370", {});
    ADD_FAILURE() << "accepted";
  } catch (const jet::Error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot contain \"\U0001F370\" (U+1F370)"),
              std::string::npos)
        << e.what();
  }
  // The name Jet 3 has just refused is fine under version 4.
  EXPECT_NO_THROW(jet::check_new_table_name(4, "Cake \U0001F370", {"Soups"}));

  ts::TempDir dir;
  const auto file = ts::copy_corpus("delTestV2003.mdb", dir.path());
  // Taken before the database is opened, so a write made by opening, by a refused Append or by
  // closing would show in the comparison at the end.
  const std::string before = ts::read_file(file);
  auto db = jet::OpenDatabase(file.string());
  // The file already has a table called Table, so the first two are taken names. The others break
  // the rules on a leading space and on the dot.
  for (const char* bad : {"Table", "TABLE", " x", "a.b"}) {
    EXPECT_THROW(db->TableDefs().Append(recipe_table(bad)), jet::Error) << bad;
  }
  db->Close();
  EXPECT_EQ(ts::read_file(file), before);
}

// Dropping Access-made tables: one with a three-level index and 512 rows
// goes whole; one in a relationship is refused, leaving the file as it was.
TEST(DropTable, AccessMadeTablesWithIndexesAndRelationships) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("compIndexTestV2003.mdb", dir.path());
  const auto size = ts::fs::file_size(file);
  {
    auto db = jet::OpenDatabase(file.string());
    // The name is used again just below, so the drop must also release it for a new table with
    // different columns.
    db->TableDefs().Delete("Table1");
    EXPECT_FALSE(contains(db->TableDefs().names(), "Table1"));
    // The freed pages take a new table and its rows without growing the file.
    db->TableDefs().Append(recipe_table("Table1"));
    auto rs = db->OpenRecordset("Table1");
    // The rows make the new table need space for data as well as for its definition. Only Name is
    // set in each.
    for (int i = 0; i < 100; ++i) {
      rs->AddNew();
      rs->Fields(0).SetValue("recipe " + std::to_string(i));
      rs->Update();
    }
  }
  // Read after the block has closed the recordset and the database, so the size includes whatever
  // they wrote.
  EXPECT_EQ(ts::fs::file_size(file), size);
  expect_sound(file);

  // A table whose pages an indirect usage map lists: its bitmap pages go too.
  const auto big = ts::copy_corpus("testRefGlobalV2000.mdb", dir.path());
  {
    auto db = jet::OpenDatabase(big.string());
    db->TableDefs().Delete("Table2");
  }
  expect_sound(big);
  if (ts::have_mdbtools()) {
    EXPECT_FALSE(contains(ts::mdb_tables(big), "Table2"));
  }

  const auto related = ts::copy_corpus("indexTestV2003.mdb", dir.path());
  const std::string before = ts::read_file(related);
  auto db = jet::OpenDatabase(related.string());
  // The refusal must come before anything is written, as the byte comparison after Close requires.
  EXPECT_EQ(code_of([&] { db->TableDefs().Delete("Table1"); }), ErrorCode::kUnsupported);
  db->Close();
  EXPECT_EQ(ts::read_file(related), before);
}

// A failed write at any step of creating or dropping a table: the reopened
// file holds the table whole or not at all, and passes the checker.
TEST(CreateDropFaults, EveryFailedWriteLeavesOldOrNewState) {
  for (bool drop : {false, true}) {
    ts::TempDir base_dir;
    const auto base = ts::copy_corpus("delTestV2003.mdb", base_dir.path());
    // For the drop round the table is made first, without faults, so that the snapshot taken next
    // already contains it.
    if (drop) {
      auto db = jet::OpenDatabase(base.string());
      db->TableDefs().Append(recipe_table("Soups"));
    }
    const std::string start = ts::read_file(base);
    // Opens, changes and closes the database within one call, so operations done while opening or
    // closing through env are counted and can fail too.
    auto change = [&](jet::Env* env) {
      auto db = jet::OpenDatabase(base.string(), false, false, "", env);
      if (drop) {
        db->TableDefs().Delete("Soups");
      } else {
        db->TableDefs().Append(recipe_table("Soups"));
      }
    };
    // A run with no fault set counts the disk operations. It changes the base file, which is why
    // each pass below first writes the snapshot back.
    jet::FaultEnv counting(jet::Env::posix());
    change(&counting);
    const int ops = counting.ops();
    // Stops here if hardly any operations were counted, as the loop below would then prove little.
    ASSERT_GT(ops, 2);
    int failures = 0;
    for (int k = 1; k <= ops; ++k) {
      ts::write_file(base, start);
      // A new FaultEnv for each pass starts its count afresh, so k means the same operation as in
      // the counting run.
      jet::FaultEnv env(jet::Env::posix());
      env.fail_at(k);
      bool failed = false;
      try {
        change(&env);
      } catch (const jet::Error&) {
        // Set only when the change reports an error. If it finishes despite the fault, the new
        // state is expected instead.
        failed = true;
      }
      // Reopened through the normal environment, so no fault disturbs the recovery or the look at
      // the table names.
      auto db = jet::OpenDatabase(base.string());
      const bool has = contains(db->TableDefs().names(), "Soups");
      db->Close();
      failures += failed;
      // A reported error must leave the old state: no table when creating, the table still there
      // when dropping. Success must leave the opposite. With drop true and failed true, has must
      // be true.
      EXPECT_EQ(has, failed ? drop : !drop) << (drop ? "drop" : "create") << ", failure at " << k;
      auto report = jet::check_database(base.string());
      for (const auto& p : report.problems) ADD_FAILURE() << "failure at " << k << ": " << p;
    }
    // Guards against a loop that passes only because no injected fault ever surfaced as an error.
    EXPECT_GT(failures, 0);
  }
}

}  // namespace
