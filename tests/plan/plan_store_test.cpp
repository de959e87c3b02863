// The plan file: days, entries, following the book, the shopping list's own
// state, and the file itself (made 0600, never through a link, damaged or
// newer files refused as they are, kills and two writers at once).

#include "store/plan/plan_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace savorin::plan {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

PlanEntry entry(const std::string& day, const std::string& category, const std::string& name,
                Meal meal = Meal::kDinner, std::optional<double> servings = std::nullopt) {
  PlanEntry e;
  e.day = day;
  e.category = category;
  e.name = name;
  e.meal = meal;
  e.servings = servings;
  return e;
}

// day<TAB>meal<TAB>category<TAB>name per entry, in the store's order.
std::vector<std::string> lines(const PlanStore& plan) {
  // Servings are not part of a line, so a test that changes them has to look at the entry itself.
  std::vector<std::string> out;
  // Neither bound is a real date. Written as text they sort below and above every yyyy-mm-dd day,
  // so the range takes in the whole plan.
  for (const auto& e : plan.entries("0000-00-00", "9999-99-99")) {
    out.push_back(e.day + "\t" + meal_name(e.meal) + "\t" + e.category + "\t" + e.name);
  }
  return out;
}

TEST(PlanDays, PathsAndDates) {
  struct PathCase {
    const char* book;
    const char* plan;
  };
  // Only an .mdb ending is replaced, in upper or lower case. Any other ending stays, so Recipe.old
  // becomes Recipe.old.plan.db, and the dot in the folder name a.b plays no part.
  for (const PathCase& c : std::initializer_list<PathCase>{
           {"/home/u/Recipe", "/home/u/Recipe.plan.db"},
           {"/home/u/Recipe.mdb", "/home/u/Recipe.plan.db"},
           {"/home/u/Book.MDB", "/home/u/Book.plan.db"},
           {"/a.b/Recipe.old", "/a.b/Recipe.old.plan.db"},
           {"Recipe.mdb", "Recipe.plan.db"},
       }) {
    EXPECT_EQ(PlanStore::path_for_book(c.book), c.plan) << c.book;
  }

  struct DayCase {
    const char* day;
    int add;
    const char* after;
    const char* monday;
  };
  // The rows cross the edges of months and years. 2027-01-03 is a Sunday, so its week began six
  // days earlier, in the year before; 2027-01-04 is a Monday and is its own week start.
  for (const DayCase& c : std::initializer_list<DayCase>{
           {"2027-01-03", 1, "2027-01-04", "2026-12-28"},  // a Sunday
           {"2027-01-04", -1, "2027-01-03", "2027-01-04"},
           {"2028-02-28", 1, "2028-02-29", "2028-02-28"},  // leap year
           {"2027-02-28", 1, "2027-03-01", "2027-02-22"},
           {"2026-12-31", 7, "2027-01-07", "2026-12-28"},
       }) {
    EXPECT_EQ(add_days(c.day, c.add), c.after) << c.day;
    EXPECT_EQ(week_start(c.day), c.monday) << c.day;
  }
  // A day must exist and also be written in full: 2027 has no 29 February, months run from 01 to
  // 12, months and days keep their leading zero and years have four digits. The row ending in x
  // shows that a good beginning is not enough.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-01-01x",
                          "2027/01/01", "", "2027-00-10", "abcd-ef-gh"}) {
    EXPECT_FALSE(is_valid_day(bad)) << bad;
  }
  // The date depends on the clock, so only its form can be checked here.
  EXPECT_TRUE(is_valid_day(today()));
}

TEST(PlanEntries, KeptInDayMealAndAddedOrder) {
  TempDir dir;
  PlanStore plan((dir / "Recipe.plan.db").string());
  // The entries go in out of order on purpose: the later day comes first, and a breakfast follows
  // a dinner. Lentil Soup and Slaw share both day and meal, so only the order of adding puts
  // Lentil Soup first; sorting by category would put Salads before Soups.
  plan.add(entry("2027-01-05", "Soups", "Pea Soup"));
  const auto lentil = plan.add(entry("2027-01-04", "Soups", "Lentil Soup", Meal::kDinner, 6));
  plan.add(entry("2027-01-04", "Bread", "Scones", Meal::kBreakfast));
  plan.add(entry("2027-01-04", "Salads", "Slaw"));
  EXPECT_EQ(lines(plan), (std::vector<std::string>{
                             "2027-01-04\tBreakfast\tBread\tScones",
                             "2027-01-04\tDinner\tSoups\tLentil Soup",
                             "2027-01-04\tDinner\tSalads\tSlaw",
                             "2027-01-05\tDinner\tSoups\tPea Soup",
                         }));
  EXPECT_EQ(plan.entry(lentil)->servings, 6);

  // A moved entry goes to the end of its new meal; a range is inclusive.
  ASSERT_TRUE(plan.move(lentil, "2027-01-05", Meal::kDinner));
  // An empty optional clears the 6 servings given when the entry was added; it does not mean
  // "leave as it is".
  ASSERT_TRUE(plan.set_servings(lentil, std::nullopt));
  const auto day5 = plan.entries("2027-01-05", "2027-01-05");
  // Fatal, because the next lines index day5[1]. Pea Soup was on that day already, so the moved
  // entry must be the second one.
  ASSERT_EQ(day5.size(), 2u);
  EXPECT_EQ(day5[1].name, "Lentil Soup");
  EXPECT_FALSE(day5[1].servings);
  EXPECT_EQ(plan.entries("2027-01-04", "2027-01-04").size(), 2u);

  // Removing by day, category and name returns how many entries went, so a repeat gives 0. The
  // calls that take an id return false once that entry is gone, and the move adds nothing in its
  // place.
  EXPECT_EQ(plan.remove("2027-01-05", "Soups", "Lentil Soup"), 1);
  EXPECT_EQ(plan.remove("2027-01-05", "Soups", "Lentil Soup"), 0);
  EXPECT_FALSE(plan.remove(lentil));
  EXPECT_FALSE(plan.move(lentil, "2027-01-06", Meal::kLunch));
  // 30 February does not exist, so the add throws and stores nothing. Four entries added less the
  // one removed leaves the three counted next.
  EXPECT_THROW(plan.add(entry("2027-02-30", "Soups", "Pea Soup")), std::invalid_argument);
  EXPECT_EQ(lines(plan).size(), 3u);
}

TEST(PlanEntries, FollowTheBook) {
  // One change in the book, the number of plan entries it must touch, and the whole plan
  // afterwards. Listing the whole plan also catches entries that changed but should not have.
  struct Case {
    const char* what;
    std::function<int(PlanStore&)> change;
    // For example, renaming Pea Soup in Soups touches the entries of the 4th and the 6th, which
    // makes 2, while the recipe of the same name in Stews stays. Deleting the whole category Soups
    // takes 3.
    int changed;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"rename",
       [](PlanStore& p) { return p.recipe_renamed("Soups", "Pea Soup", "Split Pea"); },
       2,
       {"2027-01-04\tDinner\tSoups\tSplit Pea", "2027-01-04\tDinner\tStews\tPea Soup",
        "2027-01-05\tDinner\tSoups\tLentil Soup", "2027-01-06\tDinner\tSoups\tSplit Pea"}},
      {"move",
       [](PlanStore& p) { return p.recipe_moved("Soups", "Lentil Soup", "Stews"); },
       1,
       {"2027-01-04\tDinner\tSoups\tPea Soup", "2027-01-04\tDinner\tStews\tPea Soup",
        "2027-01-05\tDinner\tStews\tLentil Soup", "2027-01-06\tDinner\tSoups\tPea Soup"}},
      {"delete",
       [](PlanStore& p) { return p.recipe_deleted("Soups", "Pea Soup"); },
       2,
       {"2027-01-04\tDinner\tStews\tPea Soup", "2027-01-05\tDinner\tSoups\tLentil Soup"}},
      {"drop category",
       [](PlanStore& p) { return p.category_deleted("Soups"); },
       3,
       {"2027-01-04\tDinner\tStews\tPea Soup"}},
      {"names are exact",
       [](PlanStore& p) { return p.recipe_deleted("soups", "pea soup"); },
       0,
       {"2027-01-04\tDinner\tSoups\tPea Soup", "2027-01-04\tDinner\tStews\tPea Soup",
        "2027-01-05\tDinner\tSoups\tLentil Soup", "2027-01-06\tDinner\tSoups\tPea Soup"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh file with the same four entries, so no case sees what an earlier one
    // changed.
    TempDir dir;
    PlanStore plan((dir / "Recipe.plan.db").string());
    // Pea Soup stands in two categories and twice within Soups. A change that matched by name
    // alone, or stopped at the first match, would therefore give a wrong count or a wrong list.
    plan.add(entry("2027-01-04", "Soups", "Pea Soup"));
    plan.add(entry("2027-01-04", "Stews", "Pea Soup"));
    plan.add(entry("2027-01-05", "Soups", "Lentil Soup"));
    plan.add(entry("2027-01-06", "Soups", "Pea Soup"));
    EXPECT_EQ(c.change(plan), c.changed) << c.what;
    EXPECT_EQ(lines(plan), c.after) << c.what;
  }
}

TEST(PlanEntries, ShoppingStateOutlivesTheStore) {
  TempDir dir;
  const std::string path = (dir / "Recipe.plan.db").string();
  {
    // This store lives only inside the braces. It is closed before the file is opened again below,
    // so what the second store reports must have come from the file.
    PlanStore plan(path);
    plan.set_checked("flour|g", true);
    plan.set_checked("egg|", true);
    // The last call wins. The egg is checked and then unchecked, so it must be absent from
    // checked_items(); in the same way tofu ends in dairy and water is no longer at home.
    plan.set_checked("egg|", false);
    plan.set_aisle("tofu", "produce");
    plan.set_aisle("tofu", "dairy");
    plan.set_at_home("salt", true);
    plan.set_at_home("water", true);
    plan.set_at_home("water", false);
    const auto milk = plan.add_own_item("Milk for the week");
    plan.add_own_item("Candles");
    plan.set_own_item_checked(milk, true);
    // An id that no item has is reported with false and does not throw.
    EXPECT_FALSE(plan.set_own_item_checked(999, true));
  }
  PlanStore plan(path);
  EXPECT_EQ(plan.checked_items(), std::vector<std::string>{"flour|g"});
  EXPECT_TRUE(plan.checked("flour|g"));
  EXPECT_EQ(plan.aisle_of("tofu"), "dairy");
  // A food that was never given an aisle yields an empty optional, which leaves the choice of a
  // default to the caller.
  EXPECT_FALSE(plan.aisle_of("leek"));
  EXPECT_EQ(plan.at_home_foods(), std::vector<std::string>{"salt"});
  const auto own = plan.own_items();
  // Fatal, because own[0] and own[1] are read below. The items come back in the order they were
  // added.
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].text, "Milk for the week");
  EXPECT_TRUE(own[0].checked);
  EXPECT_FALSE(own[1].checked);
  EXPECT_TRUE(plan.remove_own_item(own[1].id));
  EXPECT_EQ(plan.own_items().size(), 1u);
}

TEST(PlanFile, MadeForTheUserAloneInWriteAheadMode) {
  TempDir dir;
  // With the umask of 022 set next, a file created with the usual 0666 would end as 0644. The 0600
  // expected below therefore has to come from the store and not from the test's surroundings.
  const fs::path path = dir / "Recipe.plan.db";
  ::umask(022);
  {
    // The store has to stay open while the modes are checked: SQLite normally deletes the -wal and
    // -shm files when the last connection closes.
    PlanStore plan(path.string());
    plan.add(entry("2027-01-04", "Soups", "Pea Soup"));
    EXPECT_EQ(plan.problems(), "");
    // The logs SQLite makes beside it too.
    for (const char* name : {"Recipe.plan.db", "Recipe.plan.db-wal", "Recipe.plan.db-shm"}) {
      struct stat st {};
      ASSERT_EQ(::stat((dir / name).c_str(), &st), 0) << name;
      // The mask drops the file type bits that st_mode carries beside the permissions.
      EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
  }

  // Write-ahead mode is recorded in the database file itself, so a plain connection opened after
  // the store has closed still sees it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st2 = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st2, nullptr);
  ASSERT_EQ(sqlite3_step(st2), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st2, 0)), "wal");
  sqlite3_finalize(st2);
  sqlite3_close(db);
}

TEST(PlanFile, RefusedFilesAreLeftAsTheyAre) {
  TempDir dir;
  struct Case {
    const char* what;
    // Puts in place whatever the store will find at the path. The last case makes nothing there;
    // its obstacle is the folder's permissions, set in the loop.
    std::function<void(const fs::path&)> make;
    PlanErrorCode code;
  };
  const std::vector<Case> cases = {
      {"a link", [&](const fs::path& p) { fs::create_symlink(dir / "elsewhere.db", p); },
       PlanErrorCode::kCannotCreate},
      {"not a database",
       [](const fs::path& p) { testing_support::write_file(p, std::string(4096, 'x')); },
       PlanErrorCode::kDamaged},
      {"a newer plan",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // user_version is a number SQLite keeps in the file header for the application's own use.
         // The store must read 7 as a plan format later than its own.
         sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       PlanErrorCode::kNewer},
      {"a folder that cannot be written", [](const fs::path&) {}, PlanErrorCode::kCannotCreate},
  };
  for (const Case& c : cases) {
    // Each case works in a folder of its own, so taking away write permission affects no other
    // case.
    const fs::path folder = dir / c.what;
    fs::create_directory(folder);
    const fs::path path = folder / "Recipe.plan.db";
    c.make(path);
    if (std::string(c.what) == "a folder that cannot be written") {
      // Permission bits do not stop root, so the store would open and the case would fail for no
      // good reason. Skipping comes before the permissions change, so there is nothing to restore.
      if (::geteuid() == 0) continue;  // root writes anyway
      // The folder can still be listed and entered, but no file can be created in it.
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // symlink_status looks at the link itself. The link points at a file that does not exist, so a
    // plain exists() would follow it and report nothing there.
    const bool existed = fs::exists(fs::symlink_status(path));
    const std::string before =
        existed && !fs::is_symlink(path) ? testing_support::read_file(path) : "";
    try {
      PlanStore plan(path.string());
      // ADD_FAILURE records the failure without leaving the test, so the checks below still run
      // and the permissions are still restored.
      ADD_FAILURE() << c.what << " was opened";
    } catch (const PlanError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
      // The message must name the full path, so the user can tell which file was refused.
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    if (existed && !fs::is_symlink(path)) {
      EXPECT_EQ(testing_support::read_file(path), before) << c.what;
    }
    // Opening a database through a dangling link would create the link's target. Its absence shows
    // the link was not followed.
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db")) << c.what;
    // Gives back write permission; without it the folder's contents could not be deleted
    // afterwards.
    fs::permissions(folder, fs::perms::owner_all);
  }
}

// Another program holding the file too long: a clear message, nothing changed.
TEST(PlanFile, HeldByAnotherProgramSaysSo) {
  TempDir dir;
  const std::string path = (dir / "Recipe.plan.db").string();
  PlanStore plan(path, 50);
  plan.add(entry("2027-01-04", "Soups", "Pea Soup"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // In write-ahead mode this takes the one write lock and holds it until the rollback, so the add
  // below cannot get in.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    plan.add(entry("2027-01-05", "Soups", "Lentil Soup"));
    ADD_FAILURE() << "added while another program held the file";
  } catch (const PlanError& e) {
    EXPECT_EQ(e.code(), PlanErrorCode::kLocked);
    EXPECT_NE(std::string(e.what()).find("is in use by another program"), std::string::npos);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Still one entry: the add that failed left nothing behind. The same store object must also work
  // again once the lock is released, as the next add shows.
  EXPECT_EQ(plan.entries("2027-01-01", "2027-01-31").size(), 1u);
  plan.add(entry("2027-01-05", "Soups", "Lentil Soup"));
  EXPECT_EQ(plan.entries("2027-01-01", "2027-01-31").size(), 2u);
}

// Two programs at once: each child process adds and checks its own.
TEST(PlanFile, TwoProgramsAtOnceLoseNothing) {
  TempDir dir;
  const std::string path = (dir / "Recipe.plan.db").string();
  // The temporary store makes the file and closes it before the fork. The children thus start from
  // a finished file, and no SQLite connection is carried across fork(), which SQLite does not
  // allow. Its entry lies on another day, so the count for the 4th leaves it out.
  PlanStore(path).add(entry("2027-01-01", "Soups", "First"));
  // A multiple of 10, so kEach / 10 is exactly the number of checks each child makes: i = 0, 10,
  // ... 140 is 15.
  constexpr int kEach = 150;
  std::vector<pid_t> children;
  for (const char* who : {"A", "B"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child must end in _exit on both paths. Returning or throwing would carry it on into
      // the rest of the test as a second copy of the parent, and would run the destructor of the
      // parent's TempDir.
      try {
        PlanStore plan(path);
        for (int i = 0; i < kEach; ++i) {
          plan.add(entry("2027-01-04", who, std::to_string(i)));
          if (i % 10 == 0) plan.set_checked(who + std::to_string(i), true);
        }
        ::_exit(0);
      } catch (...) {
        ::_exit(3);
      }
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that caught an exception ends with 3, and one that crashed was ended by a signal;
    // both fail here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
  PlanStore plan(path);
  const auto day = plan.entries("2027-01-04", "2027-01-04");
  EXPECT_EQ(day.size(), 2u * kEach);
  // Two times 15 is 30. The keys begin with A or B, so the two children never check the same one.
  EXPECT_EQ(plan.checked_items().size(), 2u * (kEach / 10));
  EXPECT_EQ(plan.problems(), "");
}

// Killed at random moments while adding, the file opens sound, and every
// entry there is whole: the adds that finished, in order.
TEST(PlanFile, SurvivesKills) {
  TempDir dir;
  const std::string path = (dir / "Recipe.plan.db").string();
  // The fixed seed repeats the lengths of the pauses. Where in a write the kill lands still varies
  // from run to run.
  std::mt19937 random(20270103);
  // The number of entries known to be stored. Each child gets the value as it stood at its fork
  // and goes on numbering from there.
  int next = 0;
  for (int round = 0; round < 8; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        PlanStore plan(path);
        for (int i = next;; ++i) {
          // The number is stored both as name and as servings, so a row only partly written would
          // show as a mismatch.
          plan.add(entry("2027-01-04", "Soups", std::to_string(i), Meal::kDinner, i));
          plan.set_checked("item" + std::to_string(i), true);
        }
      } catch (...) {
        ::_exit(3);
      }
    }
    // Between 5 and 44 milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child's loop has no end of its own. If it exited by itself, an add or a check threw, and
    // the round tested no kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;

    PlanStore plan(path);
    ASSERT_EQ(plan.problems(), "") << "round " << round;
    const auto all = plan.entries("2027-01-04", "2027-01-04");
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Position and number must agree, which rules out a gap, a duplicate and a wrong order in
      // one comparison.
      ASSERT_EQ(all[i].name, std::to_string(i)) << "round " << round;
      ASSERT_EQ(all[i].servings, static_cast<double>(i));
    }
    // Each check follows its entry: only the last one's may be lost with the kill.
    for (std::size_t i = static_cast<std::size_t>(next); i + 1 < all.size(); ++i) {
      // Starting at next leaves out earlier rounds, whose last check may be lost for good. If a
      // round ends with 12 entries and number 11 unchecked, the next child starts at 12 and never
      // goes back to 11.
      ASSERT_TRUE(plan.checked("item" + std::to_string(i))) << "round " << round << ", " << i;
    }
    next = static_cast<int>(all.size());
  }
  // At least one add must have finished over all the rounds; otherwise the loops above had nothing
  // to check.
  EXPECT_GT(next, 0);
}

}  // namespace
}  // namespace savorin::plan
