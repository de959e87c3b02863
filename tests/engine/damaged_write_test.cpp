// Changes to damaged files: a change either refuses with a jet::Error or
// leaves the file with no problem the checker did not already find.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

std::set<std::string> problems(const ts::fs::path& file) {
  auto report = jet::check_database(file.string());
  return {report.problems.begin(), report.problems.end()};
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

class FreeMapListsPagesInUse : public ::testing::TestWithParam<Case> {};

// A free-page map that calls every page free, those in use included: new
// rows, long values and tables must go to pages nothing uses.
TEST_P(FreeMapListsPagesInUse, ChangesLeaveThosePagesAlone) {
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

  auto after = problems(file);
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  EXPECT_EQ(added, std::vector<std::string>{});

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
// may reuse such a page and free it again; the stale bit stays harmless.
TEST_P(FreeMapListsPagesInUse, StaleUsageMapBitsOnReusedFreePagesStayHarmless) {
  const Case c = GetParam();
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
    db->TableDefs().Delete("Category");
  }
  EXPECT_EQ(problems(file), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Corpus, FreeMapListsPagesInUse,
                         ::testing::Values(Case{"test2V1997.mdb", "MSP_PROJECTS", 1, 2},
                                           Case{"test2V2003.mdb", "MSP_PROJECTS", 1, 2}),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// A catalog entry naming a definition page past the end of the file (a cut
// short file) must not take over the definition of a table created later.
TEST(CatalogPastTheEnd, NewTableDoesNotBecomeTheDanglingEntrysDefinition) {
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
  auto db = jet::OpenDatabase(file.string());
  jet::TableDef def = db->CreateTableDef("Category");
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
  def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
  db->TableDefs().Append(def);
  EXPECT_EQ(db->OpenRecordset("Category")->columns().size(), 2u);
  try {
    db->OpenRecordset("Victim");
    ADD_FAILURE() << "the dangling entry opened";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kDamaged);
  }
}

}  // namespace
