// Installing lays out the programs, their read-only files, the desktop entry,
// icons, metainfo and manual pages under the prefix; a reinstall never costs
// the user's recipes or settings (with the prefix ~/.local the share folder is
// the user's own data folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run;
using testing_support::TempDir;
using testing_support::write_file;

const fs::path kSource = SAVORIN_SOURCE_DIR;

testing_support::RunResult install(const fs::path& prefix) {
  const fs::path build = testing_support::app_dir().parent_path();
  return run({"cmake", "--install", build.string(), "--prefix", prefix.string()});
}

std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
  return files;
}

TEST(Install, LaysOutProgramsSharedFilesDesktopEntryIconsAndManualPages) {
  TempDir prefix;
  const auto result = install(prefix.path());
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;

  const std::string icons = "share/icons/hicolor/";
  const std::set<std::string> expected = {
      "bin/savorin",
      "bin/savorin-db",
      "lib/savorin/savorin-fetch.so",
      "lib/savorin/savorin-pdf.so",
      "share/savorin/Recipe.mdb",
      "share/savorin/Savorin.ini",
      "share/savorin/help.hlp",
      "share/savorin/translations/savorin_de.qm",
      "share/savorin/translations/savorin_es.qm",
      "share/savorin/translations/savorin_fr.qm",
      "share/savorin/translations/savorin_it.qm",
      "share/locale/de/LC_MESSAGES/savorin-db.mo",
      "share/locale/es/LC_MESSAGES/savorin-db.mo",
      "share/locale/fr/LC_MESSAGES/savorin-db.mo",
      "share/locale/it/LC_MESSAGES/savorin-db.mo",
      "share/applications/org.savorin.Savorin.desktop",
      "share/metainfo/org.savorin.Savorin.metainfo.xml",
      icons + "16x16/apps/org.savorin.Savorin.png",
      icons + "32x32/apps/org.savorin.Savorin.png",
      icons + "64x64/apps/org.savorin.Savorin.png",
      icons + "128x128/apps/org.savorin.Savorin.png",
      "share/man/man1/savorin.1.gz",
      "share/man/man1/savorin-db.1.gz",
      "share/doc/savorin/copyright",
      "share/doc/savorin/changelog.gz",
  };
  EXPECT_EQ(files_under(prefix.path()), expected);

  // The shipped files come from the sources, never from the build's working
  // copies in its program folder.
  const fs::path share = prefix / "share/savorin";
  EXPECT_EQ(read_file(share / "Savorin.ini"), read_file(kSource / "assets/Savorin.ini"));
  EXPECT_EQ(read_file(share / "help.hlp"), read_file(kSource / "assets/help/help.hlp"));
  const std::string ini = read_file(share / "Savorin.ini");
  const auto at = ini.find("dbPassword=") + 11;
  const std::string password = ini.substr(at, ini.find_first_of("\r\n", at) - at);
  const auto check = run({(prefix / "bin/savorin-db").string(), "check",
                          (share / "Recipe.mdb").string(), "--password", password});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  // The installed savorin-db finds its messages in share/locale.
  const auto german = run({"env", "LANG=de_DE.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=",
                           "SAVORIN_LANGUAGE=", (prefix / "bin/savorin-db").string(), "nosuch"});
  EXPECT_EQ(german.exit_code, 2);
  EXPECT_NE(german.err.find("unbekannter Befehl"), std::string::npos) << german.err;
  // The installed savorin-db finds its network part: an address nobody
  // answers fails as a fetch, not as a missing module.
  const TempDir work;
  const std::string book = (work / "Book.mdb").string();
  ASSERT_EQ(run({(prefix / "bin/savorin-db").string(), "create", book}).exit_code, 0);
  ASSERT_EQ(run({(prefix / "bin/savorin-db").string(), "add-category", book, "Soups"}).exit_code,
            0);
  const auto fetch = run({(prefix / "bin/savorin-db").string(), "import-recipes", book, "Soups",
                          "http://127.0.0.1:9/soup.html"});
  EXPECT_EQ(fetch.exit_code, 1);
  EXPECT_NE(fetch.err.find("http://127.0.0.1:9/soup.html"), std::string::npos) << fetch.err;
  EXPECT_EQ(fetch.err.find("network part"), std::string::npos) << fetch.err;

  const std::string entry = read_file(prefix / "share/applications/org.savorin.Savorin.desktop");
  EXPECT_NE(entry.find("\nExec=savorin\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=org.savorin.Savorin\n"), std::string::npos);
}

TEST(Install, AReinstallKeepsTheUsersDatabaseAndSettings) {
  TempDir prefix;
  ASSERT_EQ(install(prefix.path()).exit_code, 0);
  const fs::path share = prefix / "share/savorin";
  write_file(share / "Recipe.mdb", "the user's recipes");
  write_file(share / "Savorin.ini", "[General]\ndbPassword=theirs\n");
  fs::remove(share / "help.hlp");
  fs::remove(prefix / "bin/savorin");
  // An install of the earlier layout left a launcher link here.
  fs::create_symlink("../lib/savorin/savorin", prefix / "bin/savorin");

  const auto again = install(prefix.path());
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(read_file(share / "Recipe.mdb"), "the user's recipes");
  EXPECT_EQ(read_file(share / "Savorin.ini"), "[General]\ndbPassword=theirs\n");
  EXPECT_TRUE(fs::is_regular_file(share / "help.hlp"));  // the program's own files come back
  EXPECT_FALSE(fs::is_symlink(prefix / "bin/savorin"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/savorin"));
}

// Every command savorin-db knows is in its manual page.
TEST(Install, TheManualPageNamesEverySavorinDbCommand) {
  const auto usage = run({testing_support::savorin_db().string()});
  const std::string page = read_file(kSource / "packaging/savorin-db.1");
  std::istringstream lines(usage.out + usage.err);
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::string lead = "  savorin-db ";
    if (line.rfind(lead, 0) != 0) continue;
    std::string command = line.substr(lead.size());
    command = command.substr(0, command.find(' '));
    std::string escaped;  // troff writes a hyphen in a name as \-
    for (char c : command) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find("\n\\fB" + escaped + "\\fR"), std::string::npos) << command;
    ++commands;
  }
  EXPECT_GT(commands, 5) << usage.out << usage.err;
}

}  // namespace
