// Fetching recipe pages from a local web server the test starts: pages and
// MealMaster files arrive; redirects are followed only to http and https
// and only so far; pages that never end, claim too much, inflate or trickle
// are given up with a clear message; savorin-db imports by address.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "net/page_fetch.h"
#include "store/recipe_io/recipe_page.h"
#include "tests/net/local_server.h"
#include "tests/support/test_support.h"

namespace {

using recipe_io_test::LocalServer;
using savorin::net::fetch_page;
using savorin::net::FetchError;
using savorin::net::FetchLimits;

// Fetches from a loopback server and compares the results, or the whole text of the error, with
// what the page should give. Each test has its own fixture object and so its own server, and SetUp
// skips the test if that server did not start. Messages quote the address, so the expected ones
// are built from server_.url(). The last test goes through the savorin-db program instead of
// calling fetch_page.
class PageFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.up()) GTEST_SKIP() << "python3 could not start the local web server";
  }
  // The message of the FetchError that fetching `path` throws.
  std::string failure(const std::string& path, const FetchLimits& limits = {}) {
    try {
      fetch_page(server_.url(path), limits);
    } catch (const FetchError& e) {
      return e.what();
    }
    // Returned, not thrown, so that a fetch that wrongly succeeds shows up as a plain mismatch in
    // the caller's comparison.
    return "no failure";
  }
  LocalServer server_;
};

TEST_F(PageFetch, FetchesAPageFollowingRedirects) {
  auto page = fetch_page(server_.url("/recipe.html"));
  EXPECT_EQ(page.address, server_.url("/recipe.html"));
  EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
  auto recipes = savorin::recipe_io::recipes_from_html(page.bytes).recipes;
  ASSERT_EQ(recipes.size(), 1u);
  EXPECT_EQ(recipes[0].name, "Fetched Soup");
  EXPECT_EQ(recipes[0].instructions, "1. Simmer & serve.");

  // Five redirects, the last one relative, are followed.
  EXPECT_EQ(fetch_page(server_.url("/hop/4")).address, server_.url("/recipe.html"));
  // One hop more than the case above, so the pair pins the limit from both sides.
  EXPECT_EQ(failure("/hop/5"), "The page at " + server_.url("/hop/5") +
                                   " redirects more than 5 times; Savorin stopped there.");
}

TEST_F(PageFetch, GivesUpWithAClearMessage) {
  const std::string at = "The page at " + server_.url("");
  EXPECT_EQ(failure("/to-file"), at + "/to-file redirects to file:///etc/passwd, which is not a "
                                      "web address; Savorin follows only http:// and https:// "
                                      "redirects. Nothing was fetched.");
  const std::string too_big =
      " is larger than 5 MB, far more than a recipe page; Savorin "
      "stopped reading it.";
  // One clock covers all three oversized pages: each must be given up on size, without waiting for
  // an endless body to finish.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(failure("/forever"), at + "/forever" + too_big);
  EXPECT_EQ(failure("/claims-huge"), at + "/claims-huge" + too_big);
  EXPECT_EQ(failure("/bomb"), at + "/bomb" + too_big);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));

  FetchLimits quick;
  // Keeps the test short, and 1000 ms also checks the singular "1 second" in the message.
  quick.timeout_ms = 1000;
  EXPECT_EQ(failure("/trickle", quick), at + "/trickle did not arrive within 1 second.");
  EXPECT_EQ(failure("/missing"), at + "/missing could not be fetched: the server answered 404.");
}

TEST_F(PageFetch, CancelAndAddressesThatAreNotFetched) {
  // A caller slow to come back (a busy machine, a window repainting) is
  // still asked before the page outgrows the size bound, so its cancel wins.
  for (const auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(60)}) {
    std::uint64_t largest_step = 0, last = 0;
    try {
      fetch_page(server_.url("/forever"), {}, [&](std::uint64_t received, std::uint64_t) {
        largest_step = std::max(largest_step, received - last);
        last = received;
        std::this_thread::sleep_for(pause);
        return received < 300000;
      });
      ADD_FAILURE() << "no failure";
    } catch (const FetchError& e) {
      EXPECT_TRUE(e.cancelled()) << e.what() << " (pause " << pause.count() << " ms)";
    }
    EXPECT_LT(largest_step, 1u << 20) << "pause " << pause.count() << " ms";
  }
  // A server that sends nothing at all: the cancel is heard all the same.
  const auto asked = std::chrono::steady_clock::now();
  try {
    fetch_page(server_.url("/stall"), {}, [](std::uint64_t, std::uint64_t) { return false; });
    ADD_FAILURE() << "no failure";
  } catch (const FetchError& e) {
    EXPECT_TRUE(e.cancelled()) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
  for (const char* address : {"file:///etc/passwd", "ftp://example.org/", "http://", "recipe.html",
                              "javascript:alert(1)"}) {
    EXPECT_FALSE(savorin::net::is_web_address(address)) << address;
    EXPECT_THROW(fetch_page(address), FetchError) << address;
  }
}

TEST_F(PageFetch, SavorinDbImportsByAddress) {
  testing_support::TempDir dir;
  const std::string db = (dir / "Recipe.mdb").string();
  auto run = [](const std::vector<std::string>& args) {
    return testing_support::run_savorin_db(args);
  };
  ASSERT_EQ(run({"create", db}).exit_code, 0);
  ASSERT_EQ(run({"add-category", db, "Soups"}).exit_code, 0);
  auto r = run({"import-recipes", db, "Soups", server_.url("/recipe.html")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "1 recipe added to Soups.\n");
  r = run({"import-recipes", db, "Soups", server_.url("/recipe.mmf")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Taken after both good imports. The comparison after the loop then shows that a failed import
  // leaves the file the same byte for byte.
  const std::string before = testing_support::read_file(db);
  for (const char* path : {"/to-file", "/forever", "/missing"}) {
    r = run({"import-recipes", db, "Soups", server_.url(path)});
    EXPECT_EQ(r.exit_code, 1) << path;
    // rfind with position 0 is a prefix test: it gives 0 only when the message starts with this
    // text.
    EXPECT_EQ(r.err.rfind("savorin-db: The page at " + server_.url(path), 0), 0u) << r.err;
  }
  EXPECT_EQ(testing_support::read_file(db), before);
  // A second opinion from another reader, where it is installed. Stored fields end in a blank, and
  // a missing author is stored as a single one.
  if (testing_support::have_mdbtools()) {
    EXPECT_EQ(
        testing_support::mdb_export(db, "Soups"),
        "Name,Author,Ingredients,Instructions\n"
        "\"Fetched Soup \",\"Net Cook \",\"1 leek\r\n2 cups stock \",\"1. Simmer & serve. \"\n"
        "\"Fetched Bread \",\" \",\"Servings: 1\r\n1 c Flour \",\"Bake. \"\n");
  }
}

}  // namespace
