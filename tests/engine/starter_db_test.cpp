// The starter recipe book the build makes and puts beside the program: protected with
// the program's password, a handful of categories with a few recipes each,
// every value in the store's form. Read from a copy, never in place.

#include <gtest/gtest.h>

#include <unistd.h>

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
  // As made; the copy beside the program is the developer's to change.
  const auto built = ts::app_dir().parent_path() / "assets" / "starter" / "Recipe.mdb";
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

// Made twice, the starter book is the same bytes: the package that holds it
// is reproducible.
TEST(StarterBook, IsTheSameBytesEveryTimeItIsMade) {
  ts::TempDir dir;
  std::string made[2];
  for (int i = 0; i < 2; ++i) {
    const auto out = dir / ("Recipe" + std::to_string(i) + ".mdb");
    const auto r = ts::run({"cmake", "-DTOOL=" + ts::savorin_db().string(),
                            "-DOUTPUT=" + out.string(), "-DPASSWORD=" + settings_password(),
                            "-DSOURCE=" SAVORIN_SOURCE_DIR "/assets/starter", "-P",
                            SAVORIN_SOURCE_DIR "/assets/make_starter.cmake"});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    made[i] = ts::read_file(out);
    if (i == 0) sleep(1);  // a clock that ticked must not show
  }
  EXPECT_GT(made[0].size(), 4096u);
  EXPECT_TRUE(made[0] == made[1]);
}

// The build puts the starter book and settings beside the program only where
// there are none: the book there is the user's, and a rebuild keeps it.
TEST(StarterBook, PlacedOnlyWhereThereIsNone) {
  ts::TempDir dir;
  const auto starter = dir / "starter";
  const auto app = dir / "app";
  ts::fs::create_directories(starter);
  ts::fs::create_directories(app);
  ts::write_file(starter / "Recipe.mdb", "starter book");
  ts::write_file(starter / "Savorin.ini", "starter settings");
  ts::write_file(app / "Recipe.mdb", "the user's book");
  ts::fs::create_symlink("elsewhere.ini", app / "Savorin.ini");  // even a dangling link is theirs
  auto place = [&] {
    const auto r = ts::run(
        {"cmake", "-DDEST=" + app.string(),
         "-DFILES=" + (starter / "Recipe.mdb").string() + ";" + (starter / "Savorin.ini").string(),
         "-P", SAVORIN_SOURCE_DIR "/assets/place_starter.cmake"});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  };
  place();
  EXPECT_EQ(ts::read_file(app / "Recipe.mdb"), "the user's book");
  EXPECT_TRUE(ts::fs::is_symlink(app / "Savorin.ini"));
  ts::fs::remove(app / "Recipe.mdb");
  ts::fs::remove(app / "Savorin.ini");
  place();
  EXPECT_EQ(ts::read_file(app / "Recipe.mdb"), "starter book");
  EXPECT_EQ(ts::read_file(app / "Savorin.ini"), "starter settings");
  EXPECT_EQ(std::distance(ts::fs::directory_iterator(app), ts::fs::directory_iterator()), 2);
}

}  // namespace
