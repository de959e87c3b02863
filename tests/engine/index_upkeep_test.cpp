// Index upkeep when recordsets change rows of Access-made indexed tables:
// unique indexes refuse a second equal value (nulls excepted), ignore-nulls
// indexes leave wholly null keys out, and every change leaves the entries
// matching the rows (the checker compares them).

#include <gtest/gtest.h>

#include "store/jet/catalog.h"
#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/file.h"
#include "store/jet/header.h"
#include "store/jet/index_page.h"
#include "store/jet/pager.h"
#include "store/jet/table_def.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// Entries of each real index of `table`, read from the file on disk.
std::vector<std::size_t> entry_counts(const ts::fs::path& file, const std::string& table) {
  // The header is parsed here and the trees are walked page by page, without going through a
  // Database. The tests call this outside the blocks that hold a Database open, so the counts come
  // from what those blocks left on disk.
  auto f = jet::Env::posix().open(file.string(), jet::OpenMode::kReadOnly);
  // The page size is unknown until the header is parsed, so the buffer has the larger size, 4096
  // bytes, which also covers the first page of a Jet 3 file with its 2048-byte pages.
  std::vector<std::uint8_t> p0(4096);
  f->read_at(0, p0.data(), p0.size());
  jet::Header h = jet::parse_header(jet::Bytes(p0.data(), p0.size()));
  jet::Pager pager(*f, *h.format, h.db_key, f->size());
  // read_index takes its pages through the IndexPages interface, so this adapter passes reads on
  // to the pager. Counting changes no tree, which is why the other three methods do nothing.
  struct Pages : jet::IndexPages {
    jet::Pager& p;
    explicit Pages(jet::Pager& x) : p(x) {}
    jet::ByteVector read(std::uint32_t n) override { return *p.page(n); }
    void write(std::uint32_t, const jet::ByteVector&) override {}
    std::uint32_t allocate() override { return 0; }
    void release(std::uint32_t) override {}
  } pages(pager);
  // One count for each real index, in the order of the table definition, so that a test can
  // compare the same position before and after a change. A table name that is not in the catalog
  // gives an empty list.
  std::vector<std::size_t> out;
  for (const auto& t : jet::read_catalog(pager)) {
    if (t.name != table) continue;
    auto def = jet::read_table_def(pager, t.tdef_page);
    for (const auto& r : def.real_indexes) {
      auto entries = jet::read_index(h.format->version, pages, r.root_page);
      EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                 [](const jet::IndexEntry& a, const jet::IndexEntry& b) {
                                   return a.sort_bytes() < b.sort_bytes();
                                 }));
      out.push_back(entries.size());
    }
  }
  return out;
}

// Each problem becomes a non-fatal failure of its own, so one run reports them all.
void expect_sound(const ts::fs::path& file) {
  for (const auto& p : jet::check_database(file.string()).problems) ADD_FAILURE() << p;
}

// values[i] goes to the field at position i, and std::nullopt stands for null. An error from the
// engine passes through to the caller, which the unique index test relies on.
void add(jet::Database& db, const std::string& table,
         const std::vector<std::optional<std::string>>& values) {
  auto rs = db.OpenRecordset(table);
  rs->AddNew();
  for (std::size_t i = 0; i < values.size(); ++i) {
    rs->Fields(static_cast<int>(i)).SetValue(values[i]);
  }
  rs->Update();
}

TEST(IndexUpkeep, IgnoreNullsIndexLeavesWhollyNullKeysOut) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("testIndexPropertiesV2003.mdb", dir.path());
  // Index 0: "row" (required); index 1: (data1, data2), ignore nulls.
  const auto before = entry_counts(file, "TableIgnoreNulls2");
  ASSERT_EQ(before.size(), 2u);
  {
    auto db = jet::OpenDatabase(file.string());
    // row11 is null in both data1 and data2, so it enters index 0 alone. row12 is null only in
    // data1, so its key is not wholly null and it enters both indexes, hence +2 and +1 below.
    add(*db, "TableIgnoreNulls2", {"row11", std::nullopt, std::nullopt});
    add(*db, "TableIgnoreNulls2", {"row12", std::nullopt, "7"});
  }
  EXPECT_EQ(entry_counts(file, "TableIgnoreNulls2"),
            (std::vector<std::size_t>{before[0] + 2, before[1] + 1}));
  expect_sound(file);
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("TableIgnoreNulls2");
    // Deleting does not move the recordset on, so MoveNext runs after every branch. The edit of
    // row12 turns data1 from null into text, which replaces its key in index 1.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      auto row = rs->Fields(0).Value();
      if (row == "row11" || row == "row3") {
        rs->Delete();
      } else if (row == "row12") {
        rs->Edit();
        rs->Fields(1).SetValue("changed");
        rs->Update();
      }
    }
  }
  expect_sound(file);
  // A reader independent of the engine confirms the edit and the deletion, on machines that have
  // it.
  if (ts::have_mdbtools()) {
    const std::string csv = ts::mdb_export(file, "TableIgnoreNulls2");
    EXPECT_NE(csv.find("\"row12\",\"changed\",7"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("\"row11\""), std::string::npos) << csv;
  }
}

TEST(IndexUpkeep, UniqueIndexRefusesASecondValueButNotNulls) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("testIndexPropertiesV2003.mdb", dir.path());
  // The whole file is kept so that the refused row can be shown to have changed not a single byte.
  const std::string original = ts::read_file(file);
  {
    auto db = jet::OpenDatabase(file.string());
    try {
      add(*db, "TableUnique1_temp", {"row10", "stuff"});  // "stuff" is row0's
      ADD_FAILURE() << "a duplicate entered a unique index";
    } catch (const jet::Error& e) {
      EXPECT_NE(std::string(e.what()).find("unique"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ts::read_file(file), original);
  {
    // Two nulls in the unique column must both be accepted, and so must "STUFF 2", which shares
    // only its beginning with the stored "stuff".
    auto db = jet::OpenDatabase(file.string());
    add(*db, "TableUnique1_temp", {"row10", std::nullopt});
    add(*db, "TableUnique1_temp", {"row11", std::nullopt});
    add(*db, "TableUnique1_temp", {"row12", "STUFF 2"});
  }
  expect_sound(file);
}

// Jet 3: a primary key on a long integer and text indexes.
TEST(IndexUpkeep, Jet3IndexedTableTakesAndLosesRows) {
  ts::TempDir dir;
  const auto file = ts::copy_corpus("testV1997.mdb", dir.path());
  const auto before = entry_counts(file, "Table3");
  ASSERT_FALSE(before.empty());
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("Table3");
    // Values are chosen by column type, so the loop needs no column names: the last round, i = 39,
    // puts 1039 in each long column and "name 39" in each text column. No value repeats within the
    // 40 rows.
    for (int i = 0; i < 40; ++i) {
      rs->AddNew();
      for (const auto& c : rs->columns()) {
        if (c.type == jet::ColumnType::kLong)
          rs->Fields(c.position).SetValue(std::to_string(1000 + i));
        if (c.type == jet::ColumnType::kText)
          rs->Fields(c.position).SetValue("name " + std::to_string(i));
      }
      rs->Update();
    }
  }
  expect_sound(file);
  auto grown = entry_counts(file, "Table3");
  // All 40 rows must show up in every index: a count that grew by less would mean that an insert
  // missed that index.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(grown[i], before[i] + 40);
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("Table3");
    int n = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      // The counter advances on every row, deleted or not, so the second, fourth and sixth rows go
      // and the first stays. The removals are thus spread over the whole table.
      if (n++ % 2) rs->Delete();
    }
  }
  expect_sound(file);
}

}  // namespace
