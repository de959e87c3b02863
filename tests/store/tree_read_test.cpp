// Reading the tree: every category's names in table order, trimmed, with
// their bookmarks; a damaged record costs only itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/tree_read.h"
#include "tests/support/test_support.h"

namespace savorin {
namespace {

using testing_support::TempDir;

// Categories "Apples" (n recipes, "  Apple i  " as stored with spaces
// around) and "Pears" (two); returns the bookmarks of Apples' records.
std::vector<jet::Bookmark> make_book(const std::string& file, int n) {
  jet::CreateDatabase(file);
  auto db = jet::OpenDatabase(file);
  for (const char* name : {"Apples", "Pears"})
    db->TableDefs().Append(category_table_def(*db, name));
  std::vector<jet::Bookmark> marks;
  db->BeginTrans();
  auto add = [&](const std::string& table, const std::string& name) {
    auto rs = db->OpenRecordset(table);
    rs->AddNew();
    rs->Fields(0).SetValue(name);
    rs->Fields(3).SetValue(std::string(200, 'x'));
    rs->Update();
    return rs->LastModified();
  };
  for (int i = 0; i < n; ++i) marks.push_back(add("Apples", "  Apple " + std::to_string(i) + "  "));
  add("Pears", "Pear 0 ");
  add("Pears", "Pear 1 ");
  db->CommitTrans();
  return marks;
}

// Gives the record at `mark` a column count far beyond its length, so that
// it alone can no longer be read.
void damage_record(const std::string& file, jet::Bookmark mark) {
  const std::uint32_t page = mark >> 8, row = mark & 0xFF;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char entry[2];
  f.seekg(static_cast<std::streamoff>(page) * 4096 + 14 + 2 * row);
  f.read(reinterpret_cast<char*>(entry), 2);
  const std::uint32_t start = (entry[0] | entry[1] << 8) & 0x1FFF;
  f.seekp(static_cast<std::streamoff>(page) * 4096 + start);
  f.write("\xFF\xFF", 2);
}

std::vector<std::string> names_of(const TreeCategory& c) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < c.recipes.size(); ++i) out.emplace_back(c.recipes.name(i));
  return out;
}

std::vector<std::string> apples(int n, int missing = -1) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i)
    if (i != missing) out.push_back("Apple " + std::to_string(i));
  return out;
}

TEST(TreeReadTest, ReadsEveryCategoryTrimmedWithBookmarksAndMark) {
  TempDir dir;
  const std::string file = (dir / "Recipe.mdb").string();
  const std::vector<jet::Bookmark> marks = make_book(file, 300);
  auto db = jet::OpenDatabase(file);
  std::unique_ptr<jet::Recordset> rs;
  const TreeRead read = read_tree(*db, true, rs);
  ASSERT_FALSE(read.failure);
  ASSERT_EQ(read.content->categories.size(), 2u);
  const TreeCategory& a = *read.content->categories[0];
  EXPECT_EQ(a.name, "Apples");
  EXPECT_EQ(names_of(a), apples(300));
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(a.recipes.bookmark(i), marks[i]);
  EXPECT_EQ(names_of(*read.content->categories[1]), (std::vector<std::string>{"Pear 0", "Pear 1"}));
  EXPECT_TRUE(read.content->unreadable.empty());
  EXPECT_TRUE(read.mark.has_value());
}

TEST(TreeReadTest, DamagedRecordIsPassedOverAndItsCategoryNoted) {
  TempDir dir;
  const std::string file = (dir / "Recipe.mdb").string();
  // Damage at the first, a middle and the last record of the category.
  for (const int bad : {0, 150, 299}) {
    SCOPED_TRACE(bad);
    const std::vector<jet::Bookmark> marks = make_book(file, 300);
    damage_record(file, marks[bad]);
    auto db = jet::OpenDatabase(file);
    std::unique_ptr<jet::Recordset> rs;
    const TreeRead read = read_tree(*db, true, rs);
    ASSERT_FALSE(read.failure);
    ASSERT_EQ(read.content->categories.size(), 2u);
    EXPECT_EQ(names_of(*read.content->categories[0]), apples(300, bad));
    EXPECT_EQ(names_of(*read.content->categories[1]),
              (std::vector<std::string>{"Pear 0", "Pear 1"}));
    EXPECT_EQ(read.content->unreadable, std::vector<std::string>{"Apples"});
    // What was read is not the whole of the file: no mark to reuse it by.
    EXPECT_FALSE(read.mark.has_value());
    db.reset();
    std::filesystem::remove(file);
  }
}

}  // namespace
}  // namespace savorin
