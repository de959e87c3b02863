// Changes to damaged files: a change either refuses with a jet::Error or
// leaves the file with no problem the checker did not already find.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/format.h"
#include "store/jet/index_page.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "store/jet/usage_map.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

std::set<std::string> problems(const ts::fs::path& file) {
  auto report = jet::check_database(file.string());
  return {report.problems.begin(), report.problems.end()};
}

// Problems the checker finds in `file` now that are not in `before`.
std::vector<std::string> problems_added(const ts::fs::path& file,
                                        const std::set<std::string>& before) {
  auto after = problems(file);
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  return added;
}

// `make` is refused as damage and `file` keeps every byte.
void expect_refused_as_damaged(const ts::fs::path& file,
                               const std::function<void(jet::Database&)>& make) {
  const std::string bytes = ts::read_file(file);
  {
    auto db = jet::OpenDatabase(file.string());
    try {
      make(*db);
      ADD_FAILURE() << "the change was made";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged) << e.what();
    }
  }
  EXPECT_EQ(ts::read_file(file), bytes);
}

// A category table like the program's own, with one field.
void create_category(jet::Database& db) {
  jet::TableDef def = db.CreateTableDef("Category");
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
  db.TableDefs().Append(def);
}

std::string long_text(std::size_t n) {
  std::string s(n, 'x');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

struct Case {
  const char* file;
  const char* table;
  int text;
  int memo;
};

// Adds to the case's table a row "added" whose memo lies on long-value pages.
void add_row_with_long_memo(jet::Database& db, const Case& c) {
  auto rs = db.OpenRecordset(c.table);
  rs->AddNew();
  rs->Fields(c.text).SetValue("added");
  rs->Fields(c.memo).SetValue(long_text(20000));
  rs->Update();
}

// Whether that row reads back whole from `file`.
bool has_row_with_long_memo(const ts::fs::path& file, const Case& c) {
  auto db = jet::OpenDatabase(file.string(), false, true);
  auto rs = db->OpenRecordset(c.table);
  bool found = false;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    found = found || (rs->Fields(c.text).Value() == "added" &&
                      rs->Fields(c.memo).Value() == long_text(20000));
  }
  return found;
}

class DamagedFile : public ::testing::TestWithParam<Case> {};

// A free-page map that calls every page free, those in use included: new
// rows, long values and tables must go to pages nothing uses.
TEST_P(DamagedFile, FreeMapListingPagesInUseLeavesThemAlone) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  {
    auto db = jet::OpenDatabase(file.string());
    auto& impl = db->impl();
    jet::DatabaseImpl::Change change(impl);
    jet::UsageMap map = jet::global_free_map(impl.pager());
    for (std::uint32_t p = 3; p < impl.pager().page_count(); ++p) map.set(impl.pager(), p, true);
    change.commit();
  }
  auto before = problems(file);
  ASSERT_FALSE(before.empty());

  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->AddNew();
    rs->Fields(c.text).SetValue("added");
    rs->Fields(c.memo).SetValue(long_text(20000));
    rs->Update();
    rs->MoveFirst();
    rs->Edit();
    rs->Fields(c.memo).SetValue(long_text(9000));
    rs->Update();
    jet::TableDef def = db->CreateTableDef("Category");
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
    def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
    db->TableDefs().Append(def);
    auto cat = db->OpenRecordset("Category");
    cat->AddNew();
    cat->Fields(0).SetValue("Soups");
    cat->Fields(1).SetValue(long_text(5000));
    cat->Update();
  }

  EXPECT_EQ(problems_added(file, before), std::vector<std::string>{});

  auto db = jet::OpenDatabase(file.string(), false, true);
  auto rs = db->OpenRecordset(c.table);
  bool found = false;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    found = found || rs->Fields(c.text).Value() == "added";
  }
  EXPECT_TRUE(found);
  auto cat = db->OpenRecordset("Category");
  cat->MoveFirst();
  EXPECT_EQ(cat->Fields(1).Value(), long_text(5000));
}

// Access leaves stale bits in a table's usage map on pages it freed. A change
// that puts another table's rows, maps or long values on such a page would
// make it read as that table's page too; one that uses it and frees it again
// leaves the stale bit harmless.
TEST_P(DamagedFile, StaleUsageMapBitsOnReusedFreePagesStayHarmless) {
  const Case c = GetParam();
  for (bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped again" : "kept");
    ts::TempDir dir;
    auto file = ts::copy_corpus(c.file, dir.path());
    {
      auto db = jet::OpenDatabase(file.string());
      auto& impl = db->impl();
      auto& pager = impl.pager();
      jet::DatabaseImpl::Change change(impl);
      auto def = jet::read_table_def(pager, impl.find_table(c.table)->tdef_page);
      jet::UsageMap owned = jet::UsageMap::read(pager, def.usage_map);
      jet::UsageMap free_map = jet::global_free_map(pager);
      for (std::uint32_t p : free_map.pages(pager)) {
        if ((*pager.page(p))[0] == jet::kPageData) owned.set(pager, p, true);
      }
      change.commit();
    }
    ASSERT_EQ(problems(file), std::set<std::string>{});
    {
      auto db = jet::OpenDatabase(file.string());
      jet::TableDef def = db->CreateTableDef("Category");
      def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
      def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
      db->TableDefs().Append(def);
      auto cat = db->OpenRecordset("Category");
      cat->AddNew();
      cat->Fields(1).SetValue(long_text(30000));
      cat->Update();
      cat->Close();
      if (drop) db->TableDefs().Delete("Category");
    }
    EXPECT_EQ(problems(file), std::set<std::string>{});
  }
}

// A definition that puts two fixed columns on the same bytes: writing a row
// through it would let one value overwrite the other, so nothing is written.
TEST_P(DamagedFile, OverlappingFixedColumnsRefuseRowsAndWriteNothing) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  std::uint64_t at = 0;
  std::uint16_t onto = 0;
  {
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto& impl = db->impl();
    auto def = jet::read_table_def(impl.pager(), impl.find_table(c.table)->tdef_page);
    const std::uint32_t page_size = impl.pager().page_size();
    const jet::ColumnDef* first = nullptr;
    for (const auto& col : def.columns) {
      if (!col.is_fixed() || col.type == jet::ColumnType::kBoolean || col.size == 0) continue;
      if (!first) {
        first = &col;
        continue;
      }
      // The column entry holds the fixed offset followed by the size.
      for (std::uint32_t i = col.entry_offset; i + 4 <= col.entry_offset + 25; ++i) {
        // On the definition's first page, where buffer and page offsets agree.
        if (i + 4 <= page_size && jet::get_u16(def.raw.data() + i) == col.fixed_offset &&
            jet::get_u16(def.raw.data() + i + 2) == col.size) {
          at = std::uint64_t{def.page} * page_size + i;
          onto = first->fixed_offset;
          break;
        }
      }
      break;
    }
    ASSERT_NE(at, 0u);
  }
  std::string bytes = ts::read_file(file);
  bytes[at] = static_cast<char>(onto & 0xFF);
  bytes[at + 1] = static_cast<char>(onto >> 8);
  ts::write_file(file, bytes);

  auto db = jet::OpenDatabase(file.string());
  auto rs = db->OpenRecordset(c.table);
  rs->AddNew();
  rs->Fields(c.text).SetValue("added");
  try {
    rs->Update();
    ADD_FAILURE() << "the row was written";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged);
  }
  db.reset();
  rs.reset();
  EXPECT_EQ(ts::read_file(file), bytes);
}

// MSysACEs's definition claiming 173 variable columns for its one (a fuzzed
// Jet 3 file): the rights rows a new table gets would read back without
// their object id, so the table is not created and nothing is written.
TEST(DamagedDefinition, RowsItWouldNotReadBackAreNotWritten) {
  ts::TempDir dir;
  auto file = ts::copy_corpus("test2V1997.mdb", dir.path());
  std::string bytes = ts::read_file(file);
  const std::size_t at = 3 * 2048 + jet::jet3_format().tdef_var_cols_offset;  // MSysACEs
  ASSERT_EQ(static_cast<std::uint8_t>(bytes[at]), 1);
  bytes[at] = static_cast<char>(173);
  ts::write_file(file, bytes);
  auto db = jet::OpenDatabase(file.string());
  jet::TableDef def("Soups");
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
  try {
    db->TableDefs().Append(def);
    ADD_FAILURE() << "the table was created";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged);
    EXPECT_NE(std::string(e.what()).find("does not read back the rows it describes"),
              std::string::npos)
        << e.what();
  }
  db.reset();
  EXPECT_EQ(ts::read_file(file), bytes);
}

// A memo whose pointer leads into another table's rows (not a long-value
// page): replacing or deleting it must not delete those rows.
TEST_P(DamagedFile, MemoPointingIntoAnotherTablesRowsLeavesThemAlone) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->AddNew();
    rs->Fields(c.text).SetValue("victim");
    rs->Fields(c.memo).SetValue(long_text(1500));
    rs->Update();
  }
  auto catalog_rows = [&] {
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto rs = db->OpenRecordset("MSysObjects");
    int rows = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) ++rows;
    return rows;
  };
  const auto catalog_before = catalog_rows();
  {
    // Point the new memo at the first row of a catalog data page.
    auto db = jet::OpenDatabase(file.string());
    auto& impl = db->impl();
    auto& pager = impl.pager();
    auto catalog = jet::read_table_def(pager, impl.find_table("MSysObjects")->tdef_page);
    const std::uint32_t victim = jet::UsageMap::read(pager, catalog.usage_map).pages(pager).at(0);
    auto def = jet::read_table_def(pager, impl.find_table(c.table)->tdef_page);
    jet::RowCursor cursor(pager, def);
    bool patched = false;
    jet::DatabaseImpl::Change change(impl);
    while (!patched && cursor.next()) {
      auto spans = jet::crack_row(impl.format(), def, cursor.row());
      const auto& memo = spans[c.memo];
      if (memo.null || memo.length < 12) continue;
      const std::uint8_t* at = cursor.row().data() + memo.offset;
      const std::uint32_t stored = impl.format().version == 4 ? 3000 : 1500;
      if ((jet::get_u32(at) & 0x3FFFFFFF) != stored) continue;
      const std::size_t offset = at - cursor.page()->data();
      auto& page = pager.modify(cursor.location().page);
      jet::put_u32(page.data() + offset + 4, jet::RowPointer{victim, 0}.encode());
      patched = true;
    }
    ASSERT_TRUE(patched);
    change.commit();
  }
  {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset(c.table);
    rs->MoveFirst();
    while (rs->Fields(c.text).Value() != "victim") rs->MoveNext();
    rs->Delete();
  }
  EXPECT_EQ(catalog_rows(), catalog_before);
}

// Another table's index root past the end of the file (a cut short file):
// pages a change appends would become that index's root, and the other
// table's index would read the new rows' pages as its own; so nothing is
// written.
TEST_P(DamagedFile, IndexRootPastTheEndRefusesChanges) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  {
    auto db = jet::OpenDatabase(file.string());
    auto& impl = db->impl();
    auto& pager = impl.pager();
    const std::uint32_t dangling = pager.page_count();
    jet::DatabaseImpl::Change change(impl);
    bool patched = false;
    for (const auto& t : impl.tables()) {
      if (patched || t.name == c.table) continue;
      auto def = jet::read_table_def(pager, t.tdef_page);
      for (const auto& ix : def.real_indexes) {
        const std::uint32_t at = ix.entry_offset + impl.format().real_idx_first_page_offset;
        if (at + 4 > pager.page_size()) continue;
        jet::put_u32(pager.modify(def.page).data() + at, dangling);
        patched = true;
        break;
      }
    }
    ASSERT_TRUE(patched);
    change.commit();
  }
  EXPECT_FALSE(problems(file).empty());
  expect_refused_as_damaged(file, [&](jet::Database& db) { add_row_with_long_memo(db, c); });
}

// Index pages reached through the pager, as a damaging edit needs them.
class EditIndexPages final : public jet::IndexPages {
 public:
  explicit EditIndexPages(jet::Pager& pager) : pager_(pager) {}
  jet::ByteVector read(std::uint32_t n) override { return *pager_.page(n); }
  void write(std::uint32_t n, const jet::ByteVector& image) override { pager_.modify(n) = image; }
  std::uint32_t allocate() override { throw jet::Error(jet::ErrorCode::kDamaged, "no room"); }
  void release(std::uint32_t) override {}

 private:
  jet::Pager& pager_;
};

// Index entries left pointing past the last row of each of a table's pages
// (the slot its next row takes): a new row there would own an entry with
// another row's key, so the change is refused and nothing is written.
TEST_P(DamagedFile, IndexEntryForTheNextSlotRefusesTheNewRow) {
  const Case c = GetParam();
  struct Change {
    const char* table;  // whose index gets the stale entries
    std::function<void(jet::Database&)> make;
  };
  const Change changes[] = {
      {"MSysACEs", create_category},     // a new table's rights rows
      {"MSysObjects", create_category},  // a new table's catalog row
      {c.table,
       [&](jet::Database& db) {
         auto rs = db.OpenRecordset(c.table);
         rs->AddNew();
         rs->Fields(c.text).SetValue("added");
         rs->Update();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.table);
    ts::TempDir dir;
    auto file = ts::copy_corpus(c.file, dir.path());
    {
      auto db = jet::OpenDatabase(file.string());
      auto& impl = db->impl();
      auto& pager = impl.pager();
      const int version = impl.format().version;
      jet::DatabaseImpl::Change edit(impl);
      auto def = jet::read_table_def(pager, impl.find_table(change.table)->tdef_page);
      ASSERT_FALSE(def.real_indexes.empty());
      EditIndexPages pages(pager);
      for (const auto& ix : def.real_indexes) {
        jet::IndexEntry stale = jet::read_index(version, pages, ix.root_page).at(0);
        for (std::uint32_t p : jet::UsageMap::read(pager, def.usage_map).pages(pager)) {
          stale.data_page = p;
          stale.data_row =
              static_cast<std::uint8_t>(jet::data_page_row_count(impl.format(), *pager.page(p)));
          jet::insert_index_entry(version, pages, ix.root_page, stale);
        }
      }
      edit.commit();
    }
    ASSERT_FALSE(problems(file).empty());
    expect_refused_as_damaged(file, change.make);
  }
}

// An empty page of a table that its free-space map lists but its usage map
// does not: rows put there would be invisible to every reader (their index
// entries pointing at nothing). New rows go to pages the table owns.
TEST_P(DamagedFile, FreeSpaceMapListingPagesNotOwnedGetsNoRows) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  {
    auto db = jet::OpenDatabase(file.string());
    auto& impl = db->impl();
    auto& pager = impl.pager();
    jet::DatabaseImpl::Change change(impl);
    for (const char* table : {"MSysACEs", c.table}) {
      auto def = jet::read_table_def(pager, impl.find_table(table)->tdef_page);
      jet::UsageMap with_room = jet::UsageMap::read(pager, def.free_map);
      for (std::uint32_t p : with_room.pages(pager)) with_room.set(pager, p, false);
      const std::uint32_t stray = jet::allocate_page(pager);
      jet::init_data_page(impl.format(), pager.modify(stray), def.page);
      with_room.set(pager, stray, true);
    }
    change.commit();
  }
  const auto before = problems(file);
  ASSERT_FALSE(before.empty());
  {
    auto db = jet::OpenDatabase(file.string());
    create_category(*db);
    auto rs = db->OpenRecordset(c.table);
    rs->AddNew();
    rs->Fields(c.text).SetValue("added");
    rs->Update();
  }
  EXPECT_EQ(problems_added(file, before), std::vector<std::string>{});

  auto db = jet::OpenDatabase(file.string(), false, true);
  EXPECT_EQ(db->OpenRecordset("Category")->columns().size(), 1u);
  auto rs = db->OpenRecordset(c.table);
  bool found = false;
  for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
    found = found || rs->Fields(c.text).Value() == "added";
  }
  EXPECT_TRUE(found);
}

// Another table's index root whose page lost its type byte (so its bytes
// look unused) and is marked free: pages a change takes must not include it,
// or that index would read the new data as its own.
TEST_P(DamagedFile, IndexRootThatLooksUnusedIsNotGivenToNewPages) {
  const Case c = GetParam();
  ts::TempDir dir;
  auto file = ts::copy_corpus(c.file, dir.path());
  std::uint32_t root = 0;
  std::uint32_t page_size = 0;
  {
    auto db = jet::OpenDatabase(file.string());
    auto& impl = db->impl();
    auto& pager = impl.pager();
    page_size = pager.page_size();
    jet::DatabaseImpl::Change change(impl);
    auto def = jet::read_table_def(pager, impl.find_table("MSysACEs")->tdef_page);
    ASSERT_FALSE(def.real_indexes.empty());
    root = def.real_indexes[0].root_page;
    pager.modify(root)[0] = 0;
    // It is the only free page.
    jet::UsageMap free_map = jet::global_free_map(pager);
    for (std::uint32_t p : free_map.pages(pager)) free_map.set(pager, p, false);
    free_map.set(pager, root, true);
    change.commit();
  }
  const std::string bytes = ts::read_file(file);
  add_row_with_long_memo(*jet::OpenDatabase(file.string()), c);
  const std::uint64_t at = std::uint64_t{root} * page_size;
  EXPECT_EQ(ts::read_file(file).substr(at, page_size), bytes.substr(at, page_size));
  EXPECT_TRUE(has_row_with_long_memo(file, c));
}

// A table whose free-space map is the very row of another table's usage
// map, or whose two indexes name one tree (the catalog's, whose entries lie
// on its first page): changing one would change the other too (a page
// claimed by both tables, a row entered twice in one tree under two keys),
// so such changes are refused and nothing is written.
TEST_P(DamagedFile, SharedMapsOrIndexTreesRefuseChanges) {
  const Case c = GetParam();
  auto add_row = [&](jet::Database& db) { add_row_with_long_memo(db, c); };
  // Gives the table the catalog's usage map as its free-space map.
  auto share_map = [](jet::DatabaseImpl& impl, const jet::TableDefinition& def) {
    auto catalog = jet::read_table_def(impl.pager(), impl.find_table("MSysObjects")->tdef_page);
    jet::put_u32(impl.pager().modify(def.page).data() + impl.format().tdef_free_map_offset,
                 catalog.usage_map.encode());
  };
  // Makes its second index name the first one's tree.
  auto share_tree = [](jet::DatabaseImpl& impl, const jet::TableDefinition& def) {
    ASSERT_GE(def.real_indexes.size(), 2u);
    const std::uint32_t at =
        def.real_indexes[1].entry_offset + impl.format().real_idx_first_page_offset;
    ASSERT_LE(at + 4, impl.pager().page_size());
    jet::put_u32(impl.pager().modify(def.page).data() + at, def.real_indexes[0].root_page);
  };
  struct Change {
    const char* table;
    std::function<void(jet::DatabaseImpl&, const jet::TableDefinition&)> damage;
    std::function<void(jet::Database&)> make;
  };
  const Change changes[] = {
      {"MSysACEs", share_map, create_category},  // a new table's rights rows
      {c.table, share_map, add_row},
      {"MSysObjects", share_tree, create_category},  // a new table's catalog row
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.table);
    ts::TempDir dir;
    auto file = ts::copy_corpus(c.file, dir.path());
    {
      auto db = jet::OpenDatabase(file.string());
      auto& impl = db->impl();
      jet::DatabaseImpl::Change edit(impl);
      change.damage(impl,
                    jet::read_table_def(impl.pager(), impl.find_table(change.table)->tdef_page));
      edit.commit();
    }
    expect_refused_as_damaged(file, change.make);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedFile,
                         ::testing::Values(Case{"test2V1997.mdb", "MSP_PROJECTS", 1, 2},
                                           Case{"test2V2003.mdb", "MSP_PROJECTS", 1, 2}),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// A catalog entry naming a definition page past the end of the file (a cut
// short file) would take over the definition of a table created later: no
// table is created, and the file stays as it was.
TEST(CatalogPastTheEnd, RefusesNewTables) {
  ts::TempDir dir;
  auto file = ts::copy_corpus("adox_jet4.mdb", dir.path());
  const auto size = ts::fs::file_size(file);
  {
    auto db = jet::OpenDatabase(file.string());
    jet::TableDef def = db->CreateTableDef("Victim");
    def.Fields().Append(def.CreateField("Old", jet::ColumnType::kText, 20));
    db->TableDefs().Append(def);
    ASSERT_GE(db->impl().find_table("Victim")->tdef_page * 4096ull, size);
  }
  ts::fs::resize_file(file, size);
  EXPECT_FALSE(problems(file).empty());
  expect_refused_as_damaged(file, create_category);
  auto db = jet::OpenDatabase(file.string(), false, true);
  try {
    db->OpenRecordset("Victim");
    ADD_FAILURE() << "the dangling entry opened";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged);
  }
}

}  // namespace
