// Row changes on copies of Access-made files, Jet 3 and Jet 4: what the
// engine writes reads back identically through mdbtools and mdb-reader, and
// everything the change did not touch stays byte for byte as it was.

#include <gtest/gtest.h>

#include <map>

#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/ddl.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using jet::ErrorCode;

// Changes rows in a copied corpus file through a Recordset, then reads the result back by
// independent routes: the engine on a freshly opened database, the raw row bytes, mdbtools,
// mdb-reader and the program's own check command. The two round-trip tests take their snapshots
// before the first write and let the writing database go out of scope before the helpers reopen
// the path. Parameterised tests run the same steps on a Jet 3 and a Jet 4 file, with column
// positions taken from the case. The plain tests after them cover moved rows, stored text forms,
// refused index changes and a failed commit.
struct Case {
  const char* file;
  const char* table;
  // Zero-based position, like text and memo. The same numbers index the columns of mdb-export's
  // output in mdbtools_rows, so they must hold for both readers.
  int id;    // long integer key column
  int text;  // text column
  int memo;  // memo column
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would print as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file << " " << c.table;
}

// A new entry runs through each TEST_P below, so its table needs a long integer, a text and a memo
// column that the engine can write, indexes included.
const Case kCases[] = {
    {"test2V1997.mdb", "MSP_PROJECTS", 0, 1, 2},
    {"test2V2003.mdb", "MSP_PROJECTS", 0, 1, 2},
};

using RowImages = std::map<std::uint32_t, std::vector<std::uint8_t>>;  // slot -> row bytes

// The stored bytes of every row of `table`, by slot.
RowImages row_images(const ts::fs::path& file, const std::string& table) {
  auto db = jet::OpenDatabase(file.string(), false, true);
  auto& impl = db->impl();
  auto def = jet::read_table_def(impl.pager(), impl.find_table(table)->tdef_page);
  jet::RowCursor cursor(impl.pager(), def);
  RowImages out;
  while (cursor.next()) {
    // Keyed by slot, not by where the bytes lie: a row moved behind an overflow pointer keeps its
    // slot. The bytes are copied because the map outlives the database opened here.
    out[cursor.slot().encode()] =
        std::vector<std::uint8_t>(cursor.row().begin(), cursor.row().end());
  }
  return out;
}

// mdb-export of every table but `except`.
std::map<std::string, std::string> other_tables(const ts::fs::path& file,
                                                const std::string& except) {
  std::map<std::string, std::string> out;
  auto db = jet::OpenDatabase(file.string(), false, true);
  for (const auto& name : db->TableDefs().names()) {
    if (name == except) continue;
    auto r = ts::run({ts::savorin_db().string(), "export", file.string(), name});
    out[name] = r.out;
    // System tables get the engine's export alone. For the others both outputs are joined into one
    // string, so a single map comparison covers both readers.
    if (ts::have_mdbtools() && name.rfind("MSys", 0) != 0) out[name] += ts::mdb_export(file, name);
  }
  return out;
}

// Values are kept as text, and null stays distinct from the empty string: a memo set to "" must
// come back as "", not as nullopt.
struct Row {
  std::optional<std::string> id, text, memo;
  bool operator==(const Row&) const = default;
};

// Keeps failure messages readable when a memo is 1 MB: a value of 1500 bytes prints its first 20
// and then (1500).
std::string brief(const std::optional<std::string>& v) {
  if (!v) return "null";
  return "\"" + v->substr(0, 20) +
         (v->size() > 20 ? "...\"(" + std::to_string(v->size()) + ")" : "\"");
}

void PrintTo(const Row& r, std::ostream* os) {
  *os << "{" << brief(r.id) << ", " << brief(r.text) << ", " << brief(r.memo) << "}";
}

// Opens the file anew, so the rows come from what was stored and not from a writer's recordset.
// They keep table order, which the tests use to find added rows after the original ones.
std::vector<Row> engine_rows(const ts::fs::path& file, const Case& c) {
  auto db = jet::OpenDatabase(file.string(), false, true);
  auto rs = db->OpenRecordset(c.table);
  std::vector<Row> out;
  try {
    // An error here, as when there is no first record, gives an empty list. Errors in the loop
    // below still reach the test.
    rs->MoveFirst();
  } catch (const jet::Error&) {
    return out;
  }
  for (; !rs->EOF_(); rs->MoveNext()) {
    out.push_back(
        Row{rs->Fields(c.id).Value(), rs->Fields(c.text).Value(), rs->Fields(c.memo).Value()});
  }
  return out;
}

// The same columns through mdb-export.
std::vector<Row> mdbtools_rows(const ts::fs::path& file, const Case& c) {
  std::string csv = ts::mdb_export(file, c.table);
  std::vector<std::vector<std::optional<std::string>>> rows;
  std::vector<std::optional<std::string>> row;
  std::string field;
  bool quoted = false, in_q = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char ch = csv[i];
    // Inside quotes, commas and line ends are data, so a memo may span lines. A doubled quote
    // stands for one quote and a single one closes the field.
    if (in_q) {
      if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        in_q = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      in_q = quoted = true;
    } else if (ch == ',' || ch == '\n') {
      // The quoted flag outlives the closing quote, so "" becomes an empty string while a bare gap
      // between commas becomes null.
      row.push_back(quoted || !field.empty() ? std::optional<std::string>(field) : std::nullopt);
      field.clear();
      quoted = false;
      if (ch == '\n') {
        rows.push_back(row);
        row.clear();
      }
    } else {
      field += ch;
    }
  }
  std::vector<Row> out;
  // Row 0 is the header line. A row is stored only at its line end, so the export has to finish
  // with one.
  for (std::size_t i = 1; i < rows.size(); ++i)
    out.push_back(Row{rows[i][c.id], rows[i][c.text], rows[i][c.memo]});
  return out;
}

void expect_readers_agree(const ts::fs::path& file, const Case& c) {
  auto ours = engine_rows(file, c);
  if (ts::have_mdbtools()) {
    // mdb-export cuts memos at 199999 characters and prints an empty one as
    // null; compare what it can show.
    auto shown = ours;
    for (auto& r : shown) {
      if (r.memo && r.memo->size() > 199999) r.memo->resize(199999);
      if (r.memo && r.memo->empty()) r.memo.reset();
    }
    EXPECT_EQ(mdbtools_rows(file, c), shown) << "mdb-export disagrees";
  }
  if (ts::have_mdb_reader()) {
    // Looks for the raw text between quotes, which relies on values that JSON writes without
    // escapes, such as the plain letters of text_of. Nulls are not looked up.
    std::string json = ts::mdb_reader_json(file, "", {c.table});
    for (const auto& r : ours) {
      if (r.memo) {
        EXPECT_NE(json.find("\"" + *r.memo + "\""), std::string::npos) << "mdb-reader lacks a memo";
      }
      if (r.text) {
        EXPECT_NE(json.find("\"" + *r.text + "\""), std::string::npos);
      }
    }
  }
  // Runs whether or not the outside readers are installed, so the file's structure is checked on
  // any machine.
  auto check = ts::run({ts::savorin_db().string(), "check", file.string()});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

std::string text_of(std::size_t n, char seed) {
  std::string s;
  s.reserve(n);
  // Stepping by 7 visits all 26 letters in each run of 26, and i / 26 shifts the next run by one,
  // so the text repeats only after 676 characters. With seed 1, positions 0, 1 and 26 give b, i
  // and c. A chunk lost or put in the wrong order therefore shows up in a comparison.
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (seed + i * 7 + i / 26) % 26);
  return s;
}

class WriterTest : public ::testing::TestWithParam<Case> {};

TEST_P(WriterTest, AddUpdateDeleteAcrossLongValueLimits) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  // These three snapshots must come before the first write, as the later steps compare against
  // them.
  const auto others_before = other_tables(file, c.table);
  const auto rows_before = row_images(file, c.table);
  const auto original = engine_rows(file, c);

  // Memos inline, on one long-value page, as a chain, and 1 MB.
  const std::vector<std::string> memos = {"Salt", text_of(1500, 1), text_of(5000, 2),
                                          text_of(1 << 20, 3)};
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    for (std::size_t i = 0; i < memos.size(); ++i) {
      rs->AddNew();
      rs->Fields(c.id).SetValue(std::to_string(1000 + i));
      rs->Fields(c.text).SetValue("Added " + std::to_string(i));
      rs->Fields(c.memo).SetValue(memos[i]);
      rs->Update();
    }
    EXPECT_EQ(rs->RecordCount(), static_cast<std::int64_t>(original.size() + memos.size()));
  }
  auto after_add = engine_rows(file, c);
  ASSERT_EQ(after_add.size(), original.size() + memos.size());
  for (std::size_t i = 0; i < memos.size(); ++i) {
    // Added rows are expected after the original ones, in the order added: memo 2 is at
    // original.size() + 2 with id 1002.
    const Row& r = after_add[original.size() + i];
    EXPECT_EQ(r.id, std::to_string(1000 + i));
    EXPECT_EQ(r.text, "Added " + std::to_string(i));
    EXPECT_EQ(r.memo, memos[i]) << "memo " << i;
  }
  expect_readers_agree(file, c);
  EXPECT_EQ(other_tables(file, c.table), others_before);
  auto rows_now = row_images(file, c.table);
  // Only slots that existed before are compared, as added rows bring new ones. A slot that has
  // vanished yields an empty vector from the map and so fails the comparison.
  for (const auto& [slot, bytes] : rows_before) EXPECT_EQ(rows_now[slot], bytes);

  // Grow and shrink across the limits: inline -> chain, chain -> inline,
  // page -> 1 MB, and a text that moves its row off a full page.
  const std::vector<std::pair<int, std::string>> edits = {
      {0, text_of(9000, 4)}, {2, "tiny"}, {1, text_of(1 << 20, 5)}, {3, ""}};
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->MoveFirst();
    // Steps over the original rows to the first added one.
    for (std::size_t i = 0; i < original.size(); ++i) rs->MoveNext();
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(memos.size()); ++i) {
      // Edits follow record order, not list order: row 1 grows to 1 MB while row 3 still holds its
      // own 1 MB, and only then does row 3 become empty.
      for (const auto& [at, memo] : edits) {
        if (at == i) {
          rs->Edit();
          rs->Fields(c.memo).SetValue(memo);
          // The text grows too, from 7 characters ("Added 0") to 48, so the row itself gets longer
          // even where its memo shrinks.
          rs->Fields(c.text).SetValue("Edited " + std::to_string(i) + std::string(40, 'x'));
          rs->Update();
        }
      }
      rs->MoveNext();
    }
  }
  auto after_edit = engine_rows(file, c);
  ASSERT_EQ(after_edit.size(), original.size() + memos.size());
  for (const auto& [at, memo] : edits) {
    const Row& r = after_edit[original.size() + at];
    EXPECT_EQ(r.memo, memo) << "edited memo " << at;
    EXPECT_EQ(r.text, "Edited " + std::to_string(at) + std::string(40, 'x'));
    EXPECT_EQ(r.id, std::to_string(1000 + at));
  }
  expect_readers_agree(file, c);
  EXPECT_EQ(other_tables(file, c.table), others_before);

  // Delete every added row: the table reads as it did, and the long-value
  // pages went back to the free map.
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->MoveFirst();
    for (std::size_t i = 0; i < original.size(); ++i) rs->MoveNext();
    while (!rs->EOF_()) {
      rs->Delete();
      // Deleting leaves the cursor on the deleted record, so the loop has to move on itself.
      rs->MoveNext();
    }
    EXPECT_EQ(rs->RecordCount(), static_cast<std::int64_t>(original.size()));
    auto& pager = db->impl().pager();
    // Two 1 MB memos existed at once during the edits. At one byte a character and 4096 bytes a
    // page they fill at least 512 pages, more still with Jet 3's smaller pages, and all of those
    // must be free by now.
    EXPECT_GT(jet::global_free_map(pager).pages(pager).size(), 500u);
  }
  EXPECT_EQ(engine_rows(file, c), original);
  expect_readers_agree(file, c);
  EXPECT_EQ(other_tables(file, c.table), others_before);
  rows_now = row_images(file, c.table);
  for (const auto& [slot, bytes] : rows_before) EXPECT_EQ(rows_now[slot], bytes);
}

TEST_P(WriterTest, FreedPagesAreReusedBeforeTheFileGrows) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  // Opens and closes the database on each call, so the second run must find the freed pages from
  // what the file itself records.
  auto add_and_delete = [&] {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->AddNew();
    rs->Fields(c.id).SetValue("77");
    rs->Fields(c.memo).SetValue(text_of(30000, 9));
    rs->Update();
    // The search that follows has no end check: it relies on the row just added, and on no
    // original row having id 77, which would be deleted in its place.
    rs->MoveFirst();
    while (rs->Fields(c.id).Value() != "77") rs->MoveNext();
    rs->Delete();
  };
  add_and_delete();
  // The first run may grow the file, so the size after it is the baseline, not the size of the
  // original copy.
  auto size = ts::fs::file_size(file);
  add_and_delete();
  EXPECT_EQ(ts::fs::file_size(file), size);
  EXPECT_EQ(engine_rows(file, c).size(), row_images(file, c.table).size());
}

TEST_P(WriterTest, TooLongTextWritesNothing) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  const std::string before = ts::read_file(file);
  auto db = jet::OpenDatabase(file.string());
  auto rs = db->OpenRecordset(c.table);
  const auto& col = rs->columns()[c.text];
  rs->AddNew();
  try {
    // The limit is enforced when the value is set, before any Update, and the message names the
    // column and its limit.
    rs->Fields(c.text).SetValue(std::string(col.max_chars + 1, 'x'));
    FAIL();
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kValueTooLong);
    EXPECT_EQ(std::string(e.what()),
              col.name + " is at most " + std::to_string(col.max_chars) + " characters long.");
  }
  rs->Fields(c.text).SetValue(std::string(col.max_chars, 'x'));  // the limit itself fits
  // Update is not called, so even the accepted value stays in the pending record and the file
  // keeps its bytes.
  EXPECT_EQ(ts::read_file(file), before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, WriterTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  // Test names may not contain a dot, so ".mdb" is cut: test2V1997.mdb becomes test2V1997. Two
  // cases on the same file would clash.
  std::string n = info.param.file;
  return n.substr(0, n.size() - 4);
});

// Rows of overflowTestV2003.Table1: nine text columns, no index.
std::vector<std::vector<std::optional<std::string>>> all_rows(const ts::fs::path& file,
                                                              const std::string& table) {
  auto db = jet::OpenDatabase(file.string(), false, true);
  auto rs = db->OpenRecordset(table);
  std::vector<std::vector<std::optional<std::string>>> out;
  try {
    rs->MoveFirst();
  } catch (const jet::Error&) {
    return out;
  }
  for (; !rs->EOF_(); rs->MoveNext()) {
    std::vector<std::optional<std::string>> row;
    for (std::size_t i = 0; i < rs->columns().size(); ++i)
      row.push_back(rs->Fields(int(i)).Value());
    out.push_back(row);
  }
  return out;
}

TEST(WriterRows, RowThatOutgrowsItsPageMovesBehindAnOverflowPointer) {
  ts::TempDir dir;
  auto file = ts::copy_corpus("overflowTestV2003.mdb", dir.path());
  const std::string table = "Table1";
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(table);
    // Each row holds nine texts of 45 or 46 characters, at least 405 bytes, so twelve rows need
    // more than one 4096-byte page and leave the first row no room to grow.
    for (int i = 0; i < 12; ++i) {  // fill the table's pages with long rows
      rs->AddNew();
      for (int c = 0; c < 9; ++c)
        rs->Fields(c).SetValue("fill" + std::to_string(i) + std::string(40, 'a' + c));
      rs->Update();
    }
    rs->MoveFirst();
    rs->Edit();
    // Cyrillic cannot be compressed: the row more than doubles.
    for (int c = 0; c < 9; ++c)
      rs->Fields(c).SetValue("Ж" + std::to_string(c) + std::string(48, 'y'));
    rs->Update();
  }
  auto rows = all_rows(file, table);
  ASSERT_EQ(rows.size(), 7u + 12u);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(rows[0][c], "Ж" + std::to_string(c) + std::string(48, 'y'));
  // The first row's slot now holds a pointer; its bytes live elsewhere.
  {
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto& impl = db->impl();
    auto def = jet::read_table_def(impl.pager(), impl.find_table(table)->tdef_page);
    jet::RowCursor cursor(impl.pager(), def);
    ASSERT_TRUE(cursor.next());
    // The slot is where the table lists the row, the location is where its bytes are; they differ
    // only for a moved row.
    EXPECT_FALSE(cursor.slot() == cursor.location()) << "the grown row was not moved";
    // Counting on shows that the moved row is met once, through its pointer, and not again where
    // its bytes lie. The count kept in the table definition must agree.
    std::size_t n = 1;
    while (cursor.next()) ++n;
    EXPECT_EQ(n, rows.size());
    EXPECT_EQ(def.row_count, rows.size());
  }
  if (ts::have_mdbtools()) {
    // mdbtools lists moved rows where they lie; compare as sets.
    auto csv = ts::mdb_export(file, table);
    for (const auto& row : rows) {
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        // Builds the line mdb-export should print: a null leaves nothing between commas, so a,
        // null, b becomes "a",,"b".
        if (c) line += ",";
        if (row[c]) line += "\"" + *row[c] + "\"";
      }
      EXPECT_NE(csv.find(line + "\n"), std::string::npos) << line;
    }
  }
  auto check = ts::run({ts::savorin_db().string(), "check", file.string()});
  EXPECT_EQ(check.exit_code, 0) << check.out;
}

TEST(WriterRows, TextIsStoredInEachVersionsForm) {
  ts::TempDir dir;
  // Jet 4: compressed where every character fits a byte, else UCS-2.
  {
    auto file = ts::copy_corpus("overflowTestV2003.mdb", dir.path());
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("Table1");
    for (const std::string v : {"plain café", "Ελληνικά"}) {
      rs->AddNew();
      rs->Fields(0).SetValue(v);
      rs->Update();
    }
    auto& impl = db->impl();
    auto def = jet::read_table_def(impl.pager(), impl.find_table("Table1")->tdef_page);
    // The sizes expected below hold only for a column that allows compression, so stop here if
    // this one does not.
    ASSERT_TRUE(def.columns[0].ext_flags & jet::kColumnCompressedUnicode);
    jet::RowCursor cursor(impl.pager(), def);
    std::vector<std::vector<std::uint8_t>> stored;
    while (cursor.next()) {
      auto spans = jet::crack_row(impl.pager().format(), def, cursor.row());
      // Nulls in the first column are skipped. The two added rows come last in the table, so their
      // values are the last two kept.
      if (spans[0].null) continue;
      auto b = cursor.row().subspan(spans[0].offset, spans[0].length);
      stored.emplace_back(b.begin(), b.end());
    }
    ASSERT_GE(stored.size(), 2u);
    const auto& cafe = stored[stored.size() - 2];
    EXPECT_EQ(cafe.size(), 2u + 10u);  // 0xFF 0xFE and one byte a character
    EXPECT_EQ(cafe[0], 0xFF);
    EXPECT_EQ(cafe[1], 0xFE);
    EXPECT_EQ(stored.back().size(), 16u);  // eight UCS-2 characters
    // Closed before mdb-export opens the same file.
    db->Close();
    if (ts::have_mdbtools()) {
      auto csv = ts::mdb_export(file, "Table1");
      EXPECT_NE(csv.find("\"plain café\""), std::string::npos);
      EXPECT_NE(csv.find("\"Ελληνικά\""), std::string::npos);
    }
  }
  // Jet 3: code page 1252, and text outside it is refused before anything is written.
  {
    auto file = ts::copy_corpus("test2V1997.mdb", dir.path());
    const std::string before = ts::read_file(file);
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("MSP_PROJECTS");
    rs->AddNew();
    try {
      rs->Fields(1).SetValue("Борщ");
      FAIL();
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::kInvalidArgument);
      EXPECT_NE(std::string(e.what()).find("Access 97"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ts::read_file(file), before);
    // The refused value leaves the new record pending, so the same AddNew is filled in and saved
    // here.
    rs->Fields(0).SetValue("5");
    rs->Fields(1).SetValue("Creme brulee");        // indexed: plain letters have known keys
    // The dash, the euro sign and these quotes lie outside Latin-1 but inside code page 1252, so
    // they test its 0x80 to 0x9F range.
    rs->Fields(2).SetValue("Rühren – 2 € „gut“");  // a memo: no index on it
    rs->Update();
    db->Close();
    if (ts::have_mdbtools()) {
      auto csv = ts::mdb_export(file, "MSP_PROJECTS");
      EXPECT_NE(csv.find("\"Creme brulee\",\"Rühren – 2 € „gut“\""), std::string::npos);
    }
  }
}

TEST(WriterRows, IndexesThatCannotBeKeptRefuseTheChangeAndWriteNothing) {
  ts::TempDir dir;
  int refused = 0;
  for (const std::string name :
       {"testV1997.mdb", "indexTestV2003.mdb", "testIndexCodesV1997.mdb"}) {
    auto file = ts::copy_corpus(name, dir.path());
    const std::string before = ts::read_file(file);
    auto db = jet::OpenDatabase(file.string());
    for (const auto& t : db->TableDefs().names()) {
      auto& impl = db->impl();
      auto def = jet::read_table_def(impl.pager(), impl.find_table(t)->tdef_page);
      // Leaves only tables with an index the engine cannot keep up to date; the rest would accept
      // the row and change the file.
      if (!def.has_indexes() || jet::can_maintain_indexes(impl.format(), def)) continue;
      auto rs = db->OpenRecordset(t);
      rs->AddNew();
      try {
        rs->Update();
        FAIL() << t;
      } catch (const jet::Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::kUnsupported);
        EXPECT_NE(std::string(e.what()).find("has indexes"), std::string::npos) << e.what();
        ++refused;
      }
      // Deleting would have to take an entry out of the same indexes, so it is refused as well. An
      // empty table has no record to try.
      if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        EXPECT_THROW(rs->Delete(), jet::Error);
      }
    }
    db->Close();
    // Compared after Close, so neither the refusals nor closing may have written a byte.
    EXPECT_EQ(ts::read_file(file), before) << name;
  }
  // Without this the test would pass even if no table in the three files had reached the refusal.
  EXPECT_GT(refused, 0);
}

TEST(WriterRows, FailedCommitChangesNothingOnDiskOrInTheRecordset) {
  ts::TempDir dir;
  auto file = ts::copy_corpus("overflowTestV2003.mdb", dir.path());
  const std::string before = ts::read_file(file);
  // Declared before the database, which holds a pointer to it, so that it is destroyed after it.
  jet::FaultEnv env(jet::Env::posix());
  auto db = jet::OpenDatabase(file.string(), false, false, "", &env);
  auto rs = db->OpenRecordset("Table1");
  const auto count = rs->RecordCount();
  rs->AddNew();
  rs->Fields(0).SetValue("never");
  env.reset();
  // Armed only now, so that opening the file and filling in the record run without a fault and the
  // failure falls within Update.
  env.fail_at(1);
  EXPECT_THROW(rs->Update(), jet::Error);
  EXPECT_EQ(ts::read_file(file), before);
  EXPECT_EQ(rs->RecordCount(), count);
  // With the fault lifted, the same recordset must take a new record, with nothing left over from
  // the failed one.
  env.reset();
  rs->AddNew();
  rs->Fields(0).SetValue("after");
  rs->Update();
  EXPECT_EQ(rs->RecordCount(), count + 1);
  db->Close();
  // The recordset is closed after its database, so that order has to work too.
  rs->Close();
  auto rows = all_rows(file, "Table1");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(count + 1));
  EXPECT_EQ(rows.back()[0], "after");
  for (const auto& r : rows) EXPECT_NE(r[0], "never");
}

}  // namespace
