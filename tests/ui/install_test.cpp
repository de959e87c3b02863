// Installing lays out the program's folder, a launcher, a desktop entry and
// the icon under the prefix, and a reinstall never costs the user's recipes
// or settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run;
using testing_support::TempDir;
using testing_support::write_file;

testing_support::RunResult install(const fs::path& prefix) {
  const fs::path build = testing_support::app_dir().parent_path();
  return run({"cmake", "--install", build.string(), "--prefix", prefix.string()});
}

TEST(Install, LaysOutTheProgramsFolderWithLauncherDesktopEntryAndIcon) {
  TempDir prefix;
  const auto result = install(prefix.path());
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;

  const fs::path folder = prefix / "lib/savorin";
  for (const char* file : {"savorin", "savorin-db", "Savorin.ini", "Recipe.mdb", "help.hlp"})
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  EXPECT_EQ(read_file(folder / "Recipe.mdb"), read_file(testing_support::app_dir() / "Recipe.mdb"));

  // The launcher leads to the program in its folder, so that the program
  // finds its files beside itself.
  const fs::path launcher = prefix / "bin/savorin";
  ASSERT_TRUE(fs::is_symlink(launcher));
  EXPECT_TRUE(fs::equivalent(launcher, folder / "savorin"));

  const std::string entry = read_file(prefix / "share/applications/savorin.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find("\nName=Savorin\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=" + (folder / "savorin").string() + "\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=savorin\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/32x32/apps/savorin.png"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/16x16/apps/savorin.png"));
}

TEST(Install, AReinstallKeepsTheUsersDatabaseAndSettings) {
  TempDir prefix;
  ASSERT_EQ(install(prefix.path()).exit_code, 0);
  const fs::path folder = prefix / "lib/savorin";
  write_file(folder / "Recipe.mdb", "the user's recipes");
  write_file(folder / "Savorin.ini", "[General]\ndbPassword=theirs\n");
  fs::remove(folder / "help.hlp");

  const auto again = install(prefix.path());
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(read_file(folder / "Recipe.mdb"), "the user's recipes");
  EXPECT_EQ(read_file(folder / "Savorin.ini"), "[General]\ndbPassword=theirs\n");
  EXPECT_TRUE(fs::is_regular_file(folder / "help.hlp"));  // the program's own files come back
}

}  // namespace
