// Bookmarks (coming back to a record without a scan, in table order) and
// commit marks (telling whether anyone changed the file in between), on
// Access-made files and on files the engine made.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using jet::ErrorCode;

using Values = std::vector<std::optional<std::string>>;

Values current_values(jet::Recordset& rs) {
  Values out;
  for (int f = 0; f < static_cast<int>(rs.columns().size()); ++f)
    out.push_back(rs.Fields(f).Value());
  return out;
}

struct Scan {
  std::vector<jet::Bookmark> bookmarks;
  std::vector<Values> rows;
};

Scan scan(jet::Recordset& rs) {
  Scan out;
  if (rs.RecordCount() == 0) return out;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    out.bookmarks.push_back(rs.GetBookmark());
    out.rows.push_back(current_values(rs));
  }
  return out;
}

bool ascending(const std::vector<jet::Bookmark>& v) {
  for (std::size_t i = 1; i < v.size(); ++i)
    if (v[i] <= v[i - 1]) return false;
  return true;
}

void expect_no_current(const std::function<void()>& f, const char* what) {
  try {
    f();
    ADD_FAILURE() << what << ": no failure";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kNoCurrentRecord) << what;
  }
}

// A table of `count` records, mostly long ones, so that a page fills up with
// room left over for a short record.
void make_table(const ts::fs::path& file, const std::string& table, int count) {
  jet::CreateDatabase(file.string());
  auto db = jet::OpenDatabase(file.string());
  jet::TableDef def(table);
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
  def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kText));
  db->TableDefs().Append(def);
  auto rs = db->OpenRecordset(table);
  for (int i = 0; i < count; ++i) {
    rs->AddNew();
    rs->Fields(0).SetValue("r" + std::to_string(i));
    rs->Fields(1).SetValue(std::string(i % 3 ? 250 : 20, static_cast<char>('a' + i % 26)));
    rs->Update();
  }
}

TEST(BookmarkTest, AccessFilesComeBackToEveryRecordInTableOrder) {
  const struct {
    const char* file;
    const char* table;
  } cases[] = {
      {"test2V1997.mdb", "MSP_PROJECTS"},
      {"test2V2003.mdb", "MSP_PROJECTS"},
      {"overflowTestV2003.mdb", "Table1"},  // rows behind overflow pointers
      {"delTestV2003.mdb", "Table"},        // deleted rows between live ones
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto db = jet::OpenDatabase(ts::corpus(c.file).string(), false, true);
    auto rs = db->OpenRecordset(c.table);
    const Scan all = scan(*rs);
    ASSERT_FALSE(all.rows.empty());
    EXPECT_TRUE(ascending(all.bookmarks));
    // Backwards, so that no visit is the scan's next record.
    for (std::size_t i = all.rows.size(); i-- > 0;) {
      rs->SetBookmark(all.bookmarks[i]);
      EXPECT_EQ(rs->GetBookmark(), all.bookmarks[i]);
      EXPECT_EQ(current_values(*rs), all.rows[i]) << i;
    }
  }
}

TEST(BookmarkTest, RecordsKeepTheirPlaceThroughChanges) {
  ts::TempDir dir;
  const auto file = dir / "t.mdb";
  make_table(file, "T", 40);
  auto db = jet::OpenDatabase(file.string());
  auto rs = db->OpenRecordset("T");
  const Scan before = scan(*rs);
  ASSERT_TRUE(ascending(before.bookmarks));

  // A record that grows past its full page keeps its bookmark.
  rs->SetBookmark(before.bookmarks[3]);
  rs->Edit();
  rs->Fields(1).SetValue(std::string(250, 'z'));
  rs->Update();
  EXPECT_EQ(rs->LastModified(), before.bookmarks[3]);
  Scan after = scan(*rs);
  EXPECT_EQ(after.bookmarks, before.bookmarks);
  rs->SetBookmark(before.bookmarks[3]);
  EXPECT_EQ(rs->Fields(1).Value(), std::string(250, 'z'));

  // A deleted record's bookmark leads nowhere.
  rs->SetBookmark(before.bookmarks[2]);
  rs->Delete();
  expect_no_current([&] { rs->SetBookmark(before.bookmarks[2]); }, "deleted");

  // A short record goes where a page has room: its bookmark says where the
  // scan lists it.
  rs->AddNew();
  rs->Fields(0).SetValue("new");
  rs->Update();
  const jet::Bookmark added = rs->LastModified();
  after = scan(*rs);
  ASSERT_TRUE(ascending(after.bookmarks));
  std::size_t at = 0;
  while (at < after.bookmarks.size() && after.bookmarks[at] != added) ++at;
  ASSERT_LT(at, after.rows.size());
  EXPECT_EQ(after.rows[at][0], "new");
  EXPECT_LT(at, after.rows.size() - 1) << "the test wants the record placed before the last";

  // Not a record of this table, or not a record at all.
  auto other = db->OpenRecordset("MSysObjects");
  other->MoveFirst();
  expect_no_current([&] { rs->SetBookmark(other->GetBookmark()); }, "another table's");
  expect_no_current([&] { rs->SetBookmark(0xFFFFFF00u); }, "past the end");
  expect_no_current([&] { rs->SetBookmark(0); }, "page 0");
}

TEST(BookmarkTest, NoBookmarkWithoutARecord) {
  ts::TempDir dir;
  const auto file = dir / "t.mdb";
  make_table(file, "T", 0);
  auto db = jet::OpenDatabase(file.string());
  auto rs = db->OpenRecordset("T");
  expect_no_current([&] { rs->GetBookmark(); }, "empty table");
  expect_no_current([&] { rs->LastModified(); }, "nothing changed yet");
}

TEST(CommitMarkTest, MarksShowWhetherAnyoneCommittedInBetween) {
  ts::TempDir dir;
  const auto file = dir / "t.mdb";
  make_table(file, "T", 3);
  auto mine = jet::OpenDatabase(file.string());
  auto theirs = jet::OpenDatabase(file.string());
  EXPECT_FALSE(mine->LastChange().has_value());

  const jet::CommitMark first = mine->Mark();
  EXPECT_EQ(mine->Mark(), first);
  EXPECT_EQ(theirs->Mark(), first);  // one file, whoever asks

  // My change, nobody else's in between: it begins where my mark was, and
  // my next mark is where it ended.
  auto rs = mine->OpenRecordset("T");
  rs->AddNew();
  rs->Fields(0).SetValue("mine");
  rs->Update();
  ASSERT_TRUE(mine->LastChange().has_value());
  const jet::Database::ChangeMarks m1 = *mine->LastChange();
  EXPECT_EQ(m1.before, first);
  EXPECT_NE(m1.after, first);
  EXPECT_EQ(mine->Mark(), m1.after);
  EXPECT_EQ(theirs->Mark(), m1.after);

  // Their commit between my mark and my change shows in where mine began.
  const jet::CommitMark seen = mine->Mark();
  auto their_rs = theirs->OpenRecordset("T");
  their_rs->AddNew();
  their_rs->Fields(0).SetValue("theirs");
  their_rs->Update();
  EXPECT_NE(mine->Mark(), seen);
  rs->AddNew();
  rs->Fields(0).SetValue("mine again");
  rs->Update();
  EXPECT_NE(mine->LastChange()->before, seen);
  EXPECT_EQ(mine->LastChange()->before, theirs->LastChange()->after);

  // A category created or dropped is a change like any other.
  jet::TableDef def("U");
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
  const jet::CommitMark before_ddl = mine->Mark();
  mine->TableDefs().Append(def);
  EXPECT_EQ(mine->LastChange()->before, before_ddl);
  EXPECT_EQ(mine->LastChange()->after, mine->Mark());
}

TEST(CommitMarkTest, AFailedChangeLeavesNoMarks) {
  ts::TempDir dir;
  const auto file = dir / "t.mdb";
  make_table(file, "T", 3);
  jet::FaultEnv env(jet::Env::posix());
  auto db = jet::OpenDatabase(file.string(), false, false, "", &env);
  auto rs = db->OpenRecordset("T");
  rs->AddNew();
  rs->Fields(0).SetValue("kept");
  rs->Update();
  ASSERT_TRUE(db->LastChange().has_value());

  env.fail_at(env.ops() + 1);
  rs->AddNew();
  rs->Fields(0).SetValue("lost");
  EXPECT_THROW(rs->Update(), jet::Error);
  EXPECT_FALSE(db->LastChange().has_value());
  env.reset();
}

}  // namespace
