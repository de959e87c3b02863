// The starter recipe book the build puts beside the program: protected with
// the program's password, a handful of categories with a few recipes each,
// every value in the store's form. Read from a copy, never in place.

#include <gtest/gtest.h>

#include <fstream>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

std::string settings_password() {
  std::ifstream in(ts::fs::path(SAVORIN_SOURCE_DIR) / "assets" / "Savorin.ini");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("dbPassword=", 0) == 0) return line.substr(11);
  }
  return {};
}

bool is_system(const std::string& name) {
  return name.rfind("MSys", 0) == 0;
}

TEST(StarterBook, OpensWithTheProgramsPasswordAndHoldsRecipes) {
  const auto built = ts::app_dir() / "Recipe.mdb";
  if (!ts::fs::exists(built)) GTEST_SKIP() << "the starter book is not built";
  ts::TempDir dir;
  const auto copy = dir / "Recipe.mdb";
  ts::fs::copy_file(built, copy);
  const std::string password = settings_password();
  ASSERT_FALSE(password.empty());

  EXPECT_THROW(jet::OpenDatabase(copy.string()), jet::Error);
  auto db = jet::OpenDatabase(copy.string(), false, false, ";Pwd=" + password);
  int categories = 0;
  for (const auto& name : db->TableDefs().names()) {
    if (is_system(name)) continue;
    ++categories;
    auto rs = db->OpenRecordset(name);
    EXPECT_GE(rs->RecordCount(), 2) << name;
    ASSERT_EQ(rs->columns().size(), 4u);
    EXPECT_EQ(rs->columns()[0].name, "Name");
    EXPECT_EQ(rs->columns()[3].name, "Instructions");
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      for (int i = 0; i < 4; ++i) {
        auto v = rs->Fields(i).Value();
        ASSERT_TRUE(v) << name;
        // Stored form: trimmed text and one space.
        ASSERT_GE(v->size(), 2u);
        EXPECT_EQ(v->back(), ' ') << name << ": " << *v;
        EXPECT_NE((*v)[v->size() - 2], ' ') << name << ": " << *v;
        EXPECT_NE(v->front(), ' ') << name << ": " << *v;
      }
    }
    rs->Close();
  }
  EXPECT_GE(categories, 3);
  db->Close();
  auto report = jet::check_database(copy.string(), password);
  for (const auto& p : report.problems) ADD_FAILURE() << p;
}

}  // namespace
