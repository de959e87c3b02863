// savorin-db keeps Qt Network out of every process that is not given an
// address: the executable links no Qt (nor libzip), and without its network module it
// still does everything but fetch, saying why it cannot.

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::run;

TEST(FetchModule, SavorinDbLinksNoQtAndFetchesOnlyThroughItsModule) {
  const auto ldd = run({"ldd", testing_support::savorin_db().string()});
  ASSERT_EQ(ldd.exit_code, 0) << ldd.err;
  EXPECT_EQ(ldd.out.find("libQt"), std::string::npos) << ldd.out;
  // Nor the zip library and the cryptography it brings: loaded by the first archive.
  EXPECT_EQ(ldd.out.find("libzip"), std::string::npos) << ldd.out;
  EXPECT_EQ(ldd.out.find("libcrypto"), std::string::npos) << ldd.out;
  EXPECT_TRUE(fs::exists(testing_support::app_dir() / "savorin-fetch.so"));

  // A copy without the module beside it (and none installed where it looks).
  testing_support::TempDir dir;
  fs::create_directories(dir / "bin");
  const fs::path tool = dir / "bin" / "savorin-db";
  fs::copy_file(testing_support::savorin_db(), tool);
  const std::string db = (dir / "Book.mdb").string();
  ASSERT_EQ(run({tool.string(), "create", db}).exit_code, 0);
  ASSERT_EQ(run({tool.string(), "add-category", db, "Soups"}).exit_code, 0);
  const auto tables = run({tool.string(), "tables", db});
  EXPECT_EQ(tables.exit_code, 0) << tables.err;
  EXPECT_NE(tables.out.find("Soups\n"), std::string::npos) << tables.out;

  const std::string before = testing_support::read_file(db);
  const auto fetch = run({tool.string(), "import-recipes", db, "Soups", "http://127.0.0.1:9/x"});
  EXPECT_EQ(fetch.exit_code, 1);
  EXPECT_NE(fetch.err.find("the network part"), std::string::npos) << fetch.err;
  EXPECT_NE(fetch.err.find("savorin-fetch.so"), std::string::npos) << fetch.err;
  EXPECT_EQ(testing_support::read_file(db), before);
}

}  // namespace
