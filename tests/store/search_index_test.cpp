// The search index read from recipe files made by the engine: its answers
// against a brute-force reading of the same file, on one thread and on
// several; a change by another process found after the next reading; the
// index kept between runs against a fresh reading after changes by another
// process and after its file was damaged or left stale; `savorin-db find` as
// a script runs it.

#include "store/search/index_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/search/index_loader.h"
#include "store/search/kept_index.h"
#include "store/search/text_fold.h"
#include "tests/support/test_support.h"

namespace savorin::search {
namespace {

namespace ts = testing_support;
namespace fs = std::filesystem;
using Fields = std::array<std::optional<std::string>, 4>;

// Each test builds a password-protected book with write_file, reads it through read_index or the
// loader, and holds the result against a second way of getting it: a plain scan by read_all and
// texts_match, a reading without the kept file, or an index built in one piece. The same kQueries
// serve throughout, and answers turns an index into text so that two indexes can be compared
// whole. Changes by another process go through the savorin-db tool. Tests of the kept file need a
// first reading to write it before they change the book or the file.
constexpr char kPassword[] = "find-pw";
const std::string kConnect = std::string(";Pwd=") + kPassword;

struct TestCategory {
  std::string name;
  std::vector<Fields> recipes;
};

// Builds one table per category, with one transaction for its records. Text passes through
// stored_form, so names may come back from the engine in another shape than given here;
// comparisons trim them. A field without a value is not set at all, which keeps a null author
// distinct from an empty one.
void write_file(const std::string& path, const std::vector<TestCategory>& categories) {
  jet::CreateDatabase(path, kPassword);
  auto db = jet::OpenDatabase(path, false, false, kConnect);
  for (const TestCategory& c : categories) {
    db->TableDefs().Append(category_table_def(*db, c.name));
    auto rs = db->OpenRecordset(c.name);
    db->BeginTrans();
    for (const Fields& f : c.recipes) {
      rs->AddNew();
      for (int i = 0; i < 4; ++i) {
        if (f[i]) rs->Fields(i).SetValue(stored_form(*f[i]));
      }
      rs->Update();
    }
    db->CommitTrans();
  }
}

// Recipes of words drawn from a small vocabulary with accents, apostrophes,
// hyphens and fractions, so that queries find some and not others.
std::vector<Fields> some_recipes(int count, unsigned seed) {
  // The list mixes accents, ligatures, letters with strokes, fractions and several scripts.
  // kQueries asks for many of these words in plain letters, so an entry changed here may need its
  // counterpart changed there.
  static const char* const kWords[] = {
      "Tomato", "tomatoes", "Crème",    "brûlée", "Grandma's",  "all-purpose", "flour",
      "1/2",    "cup",      "Straße",   "ŁÓDŹ",   "smørrebrød", "basil",       "Basilikum",
      "onion",  "l'oignon", "Jalapeño", "180°C",  "simmer",     "SIMMERING",   "Zoë",
      "Müller", "pâté",     "Œufs",     "soupe",  "親子丼",     "борщ",        "φακές"};
  // The engine's number sequence is fixed by the standard for a given seed, and the plain
  // remainders below keep it so; a standard distribution could differ between libraries. Equal
  // seed and count therefore give equal recipes on every run.
  std::mt19937 rng(seed);
  auto text = [&](int words) {
    std::string s;
    for (int i = 0; i < words; ++i) {
      // About one gap in five becomes a comma and a space, so words are also met with punctuation
      // beside them.
      if (i) s += (rng() % 5 == 0) ? ", " : " ";
      s += kWords[rng() % std::size(kWords)];
    }
    return s;
  };
  std::vector<Fields> out;
  for (int i = 0; i < count; ++i) {
    // Braces evaluate from left to right, which keeps the order of the draws fixed. The name gets
    // 1 to 4 words, the author 0 to 2, the ingredients 0 to 11 and the instructions 0 to 29, so
    // all but the name can be empty text.
    Fields f{text(1 + rng() % 4), text(rng() % 3), text(rng() % 12), text(rng() % 30)};
    if (rng() % 10 == 0) f[1].reset();  // a null author
    out.push_back(f);
  }
  return out;
}

// Every recipe in the tree's order, read through the engine: category and
// the four fields as text.
struct Read {
  std::string category;
  std::array<std::string, 4> fields;
};
// Serves as the yardstick: a recipe's position in the returned list is the number the index must
// give it. An empty category adds nothing here, so it can be checked only through the index's own
// category list.
std::vector<Read> read_all(const std::string& path) {
  std::vector<Read> all;
  auto db = jet::OpenDatabase(path, false, true, kConnect);
  for (const std::string& table : db->TableDefs().names()) {
    // Tables that are not categories must be left out just as the index leaves them out, or every
    // later recipe number would be off.
    if (is_skipped_table(table) || table == kRootKey) continue;
    auto rs = db->OpenRecordset(table);
    const auto count = rs->RecordCount();
    // An empty table is passed over before MoveFirst, which needs a record to go to.
    if (count == 0) continue;
    rs->MoveFirst();
    for (std::int64_t i = 0; i < count; ++i, rs->MoveNext()) {
      Read r{table, {}};
      // A null field is read as empty text, so the comparison makes no difference between the two.
      for (int f = 0; f < 4; ++f) r.fields[f] = rs->Fields(f).Value().value_or("");
      all.push_back(r);
    }
  }
  return all;
}

// Some queries ask for one word, some for several, and some for text that no recipe holds: "tomato
// xyz" pairs a word of the vocabulary with one that is in none. The empty query and the single
// letters cover the extremes of no words and of very many matches.
const char* const kQueries[] = {"tomato",
                                "TOMATOES",
                                "creme brulee",
                                "grandma",
                                "grandmas flour",
                                "purpose",
                                "1/2 cup",
                                "strasse",
                                "lodz",
                                "smorre",
                                "oignon",
                                "jalapeno 180",
                                "c",
                                "simmer zoe",
                                "muller pate",
                                "oeufs",
                                "丼",
                                "борщ",
                                "φακες",
                                "basil basilikum",
                                "xyz",
                                "tomato xyz",
                                "",
                                "s"};

TEST(SearchIndex, FindsWhatABruteForceReadingFinds) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  // "Breads" is larger than one part of the reading, so threads share it.
  write_file(path, {{"Soups", some_recipes(60, 1)},
                    {"Empty", {}},
                    {"AB", some_recipes(5, 2)},
                    {"breads", some_recipes(2300, 3)},
                    {"Crêpes", some_recipes(40, 4)}});
  const std::vector<Read> all = read_all(path);
  // The book was given 60 + 0 + 5 + 2300 + 40 = 2405 recipes. The five of "AB" do not count,
  // because that table is not taken as a category, which leaves 2400.
  ASSERT_EQ(all.size(), 2400u);

  for (unsigned threads : {1u, 4u}) {
    ReadOptions options;
    options.connect = kConnect;
    options.threads = threads;
    const auto index = read_index(path, options);
    // A reading that was stopped gives null, so the pointer is checked before use.
    ASSERT_TRUE(index);
    EXPECT_EQ(index->problem(), "");
    ASSERT_EQ(index->recipe_count(), all.size());
    std::vector<std::string> categories;
    for (std::size_t c = 0; c < index->category_count(); ++c)
      categories.push_back(index->category_name(c));
    // "Empty" is listed although it has no recipes, and "AB" is absent. The order is the tree's,
    // not the one in which the tables were created.
    EXPECT_EQ(categories, (std::vector<std::string>{"breads", "Crêpes", "Empty", "Soups"}));
    for (std::uint32_t r = 0; r < all.size(); ++r) {
      // Recipe numbers must run in tree order however many threads shared the reading. These are
      // ASSERTs because one shifted number would make thousands of later checks fail as well.
      ASSERT_EQ(index->category_name(index->category_of(r)), all[r].category) << r;
      ASSERT_EQ(index->recipe_name(r), trim_spaces(all[r].fields[0])) << r;
    }

    // One cache serves all the queries on this index, so an answer must not depend on what earlier
    // queries left in it. It is declared inside the loop because the next index needs a cache of
    // its own.
    FindCache cache;
    for (const char* q : kQueries) {
      const std::vector<std::string> words = query_words(q);
      std::vector<std::uint32_t> expected;
      for (std::uint32_t r = 0; r < all.size(); ++r) {
        const auto& f = all[r].fields;
        // The numbers are gathered in rising order, so find must return its matches in that order
        // too, without repeats.
        if (texts_match({f[0], f[1], f[2], f[3]}, words)) expected.push_back(r);
      }
      EXPECT_EQ(index->find(words, &cache), expected) << q << " on " << threads << " threads";
    }
  }
}

TEST(SearchIndex, AChangeByAnotherProcessIsFoundAfterTheNextReading) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path,
             {{"Soups",
               {{"Leek Soup", "Ann", "leeks", "simmer"}, {"Pea Soup", "Bob", "peas", "simmer"}}}});
  ReadOptions options;
  options.connect = kConnect;
  const auto before = read_index(path, options);
  ASSERT_TRUE(before);
  {
    // The inner block lets go of this Database before the tool changes the file.
    auto db = jet::OpenDatabase(path, false, true, kConnect);
    EXPECT_TRUE(is_current(*before, *db));
  }
  // Shows that the word is absent beforehand, so that finding it later can come only from the
  // update.
  EXPECT_TRUE(before->find(query_words("saffron")).empty());

  auto r = ts::run({ts::savorin_db().string(), "update", path, "Soups", "--where", "Name=Pea Soup",
                    "Instructions=Stir in the saffron", "--password", kPassword});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // This Database stays open to the end of the test. The last is_current check therefore asks
  // whether an already open Database notices a change made through another one.
  auto db = jet::OpenDatabase(path, false, true, kConnect);
  EXPECT_FALSE(is_current(*before, *db));
  const auto after = read_index(path, options);
  ASSERT_TRUE(after);
  EXPECT_TRUE(is_current(*after, *db));
  const auto found = after->find(query_words("saffron"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(after->recipe_name(found[0]), "Pea Soup");

  // A change made in this process, through another open of the file, too.
  {
    auto writer = jet::OpenDatabase(path, false, false, kConnect);
    auto rs = writer->OpenRecordset("Soups");
    rs->AddNew();
    rs->Fields(0).SetValue("Saffron Rice ");
    rs->Update();
  }
  EXPECT_FALSE(is_current(*after, *db));
  // The two matches are Pea Soup, whose instructions were edited by the tool, and the Saffron Rice
  // added just above.
  EXPECT_EQ(read_index(path, options)->find(query_words("saffron")).size(), 2u);
}

TEST(SearchIndex, FailuresAndStopping) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(300, 5)}});

  ReadOptions wrong;
  wrong.connect = ";Pwd=wrong";
  try {
    read_index(path, wrong);
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test by itself.
    ADD_FAILURE() << "a wrong password was accepted";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kWrongPassword);
  }
  try {
    // The wrong password is passed on purpose: the missing file must be reported as such, not
    // hidden behind a password error.
    read_index((dir / "missing.mdb").string(), wrong);
    ADD_FAILURE() << "a missing file was read";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), jet::ErrorCode::kFileMissing);
  }

  ReadOptions stopped;
  stopped.connect = kConnect;
  int records = 0;
  // The first call gives 1 < 2 and lets the reading go on; the second gives 2 < 2 and stops it.
  // The count of exactly 2 afterwards shows that keep_going is not asked again once it has said
  // no.
  stopped.keep_going = [&] { return ++records < 2; };
  EXPECT_EQ(read_index(path, stopped), nullptr);
  EXPECT_EQ(records, 2);
}

// Counts the loader's ready calls, for a test to wait on.
class Readiness {
 public:
  // The loader calls this from its background thread while the test waits on its own, so the count
  // changes only under the mutex.
  void operator()() {
    std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  // Waits until `n` calls were made; false after ten seconds.
  bool reach(int n) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting and after every wake-up, so calls made before reach
    // began count too. The count is never reset: n is the total since the start, not the number of
    // further calls, and a larger count also satisfies it.
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= n; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

TEST(IndexLoader, ReadsInTheBackgroundAndAgainOnlyAfterAChange) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(50, 6)}});
  Readiness ready;
  // The loader is declared after ready and so is destroyed first; the callback can then never
  // reach a Readiness that is gone.
  IndexLoader loader([&] { ready(); });
  const IndexLoader::Source source{path, kConnect};
  EXPECT_EQ(loader.index(), nullptr);

  // Served when built, then again from the file it is kept in.
  loader.request(source);
  // A first request makes two ready calls, one for the index just built and one for the same index
  // loaded from its kept file. Waiting for the second ensures that the pointer taken next is the
  // one that stays.
  ASSERT_TRUE(ready.reach(2));
  const auto first = loader.index();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->recipe_count(), 50u);
  EXPECT_EQ(loader.failure(), "");
  EXPECT_FALSE(loader.busy());

  // Nothing changed: the same index is kept.
  loader.request(source);
  ASSERT_TRUE(ready.reach(3));
  // Pointers are compared, not contents: an equal index read anew would fail. A request that finds
  // nothing changed still makes one ready call, which brings the total to 3.
  EXPECT_EQ(loader.index(), first);
  EXPECT_FALSE(loader.busy());

  auto r = ts::run({ts::savorin_db().string(), "update", path, "Soups", "--where",
                    "Name=" + trim_spaces(read_all(path)[0].fields[0]), "Author=Hildegard",
                    "--password", kPassword});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  loader.request(source);
  // The reading after the change again makes two calls, built and then kept, so the total goes
  // from 3 to 5.
  ASSERT_TRUE(ready.reach(5));
  ASSERT_NE(loader.index(), first);
  EXPECT_EQ(loader.index()->find(query_words("hildegard")).size(), 1u);
}

TEST(IndexLoader, WaitsWhilePausedAndSaysWhyAReadingFailed) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(30, 7)}});
  Readiness ready;
  IndexLoader loader([&] { ready(); });
  {
    IndexLoader::Pause pause(loader);
    loader.request({path, kConnect});
    // Gives the loader time in which it would start reading if the pause did not hold it. The
    // request stays pending meanwhile, so busy is true and there is no index yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(loader.busy());
    EXPECT_EQ(loader.index(), nullptr);
  }
  ASSERT_TRUE(ready.reach(2));  // built, then kept
  ASSERT_TRUE(loader.index());
  const auto read = loader.index();

  loader.request({path, ";Pwd=wrong"});
  // A failed reading makes a single ready call, since there is no index to keep: 2 + 1 = 3.
  ASSERT_TRUE(ready.reach(3));
  EXPECT_NE(loader.failure().find("password"), std::string::npos) << loader.failure();
  EXPECT_EQ(loader.index(), read);  // queries go on with what was read

  // Destroyed while reading: stops and returns.
  auto busy = std::make_unique<IndexLoader>([] {});
  busy->request({path, kConnect});
  // Follows the request at once, so the destructor is likely to meet a reading under way. The test
  // ends only if it returns.
  busy.reset();
}

// What an index answers: for each query, the category and name of every
// match; then its categories and why it is not complete.
std::vector<std::string> answers(const RecipeIndex& index) {
  // Matches are written by category and name in the order find gives them, so a difference in
  // order shows as well as a missing recipe.
  std::vector<std::string> out;
  for (const char* q : kQueries) {
    std::string found = std::string(q) + ":";
    for (std::uint32_t r : index.find(query_words(q)))
      found += index.category_name(index.category_of(r)) + "\t" +
               std::string(index.recipe_name(r)) + "\n";
    out.push_back(found);
  }
  std::string categories;
  // The number from category_first goes beside each name, so two indexes with the same categories
  // but different boundaries between them do not compare equal.
  for (std::size_t c = 0; c < index.category_count(); ++c)
    categories += index.category_name(c) + "@" + std::to_string(index.category_first(c)) + " ";
  out.push_back(categories);
  out.push_back(index.problem());
  return out;
}

// With kept false this is the fresh reading that others are measured against. It must leave the
// kept file as it is: callers read fresh first and then count what a kept reading still takes from
// the old file.
std::shared_ptr<const RecipeIndex> read_kept(const std::string& path, bool kept = true,
                                             ReadOptions::Counts* counts = nullptr) {
  ReadOptions options;
  options.connect = kConnect;
  options.kept = kept;
  options.counts = counts;
  return read_index(path, options);
}

// How many categories a reading read from the book and took from the kept file.
std::pair<std::size_t, std::size_t> read_taken(const ReadOptions::Counts& c) {
  return {c.read, c.taken};
}

// The kept file's identity and time: unchanged when it was used, not written again.
std::string stamp(const fs::path& path) {
  // A file replaced by another normally has a new inode, and one rewritten in place has a new
  // modification time, so the pair reveals either. A missing file gives "none", which compares
  // like any other value.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "none";
  return std::to_string(st.st_ino) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

TEST(KeptIndex, AnswersAsAFreshReadingAfterEveryChangeByAnotherProcess) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(40, 11)},
                    {"Crêpes", some_recipes(30, 12)},
                    {"Tarts", some_recipes(2500, 15)}});
  const fs::path kept = kept_index_path(path);
  EXPECT_EQ(kept, fs::path(path + "-search"));

  ReadOptions::Counts counts;
  const auto first = read_kept(path, true, &counts);
  // With no kept file yet there is nothing to take, so all three categories are read from the
  // book.
  EXPECT_EQ(read_taken(counts), std::make_pair(std::size_t{3}, std::size_t{0}));
  ASSERT_TRUE(first);
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string written = stamp(kept);
  const auto again = read_kept(path);
  EXPECT_EQ(answers(*again), answers(*first));
  EXPECT_EQ(stamp(kept), written) << "a current kept index was written again";

  ts::write_file(dir / "more.csv",
                 "Name,Author,Ingredients,Instructions\n"
                 "Saffron Rice,Zoë,\"1 cup rice, saffron\",Simmer gently\n"
                 "Œufs en Meurette,Ann,\"4 eggs, red wine\",Poach the eggs\n");
  const std::string pw = kPassword;
  struct Change {
    const char* what;
    std::vector<std::string> args;
    // Categories read again from the book, and taken as they were.
    std::size_t read, taken;
  };
  // The changes build on one another and must run in this order: "edit" and "delete" need the two
  // recipes that "add" imports. A new category is read while the 3 older ones are taken, giving 1
  // and 3; dropping one of the 4 leaves 3 to take and none to read. The name in the Tarts edit is
  // looked up once, before any change, and relies on Tarts being last in the tree.
  const Change changes[] = {
      {"add", {"import", path, "Soups", (dir / "more.csv").string()}, 1, 2},
      {"edit", {"update", path, "Soups", "--where", "Name=Saffron Rice", "Author=Hildegard"}, 1, 2},
      {"edit the last part of a large category",
       {"update", path, "Tarts", "--where", "Name=" + trim_spaces(read_all(path).back().fields[0]),
        "Instructions=Bake until golden, about forty minutes"},
       1,
       2},
      {"delete", {"delete", path, "Soups", "--where", "Name=Œufs en Meurette"}, 1, 2},
      {"new category", {"add-category", path, "Pâtés"}, 1, 3},
      {"drop", {"drop-table", path, "Crêpes"}, 0, 3},
  };
  for (const Change& c : changes) {
    std::vector<std::string> argv = {ts::savorin_db().string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {"--password", pw});
    const auto r = ts::run(argv);
    ASSERT_EQ(r.exit_code, 0) << c.what << ": " << r.err;
    // Comes before the kept reading and without the kept file, so that the next line still finds
    // the file as it was before this change.
    const auto fresh = read_kept(path, false);
    // The same counts object serves every turn, so a reading must set the numbers afresh; if they
    // added up, the second reading would give 4 and 2 instead of 1 and 2.
    EXPECT_EQ(answers(*read_kept(path, true, &counts)), answers(*fresh)) << c.what;
    EXPECT_EQ(read_taken(counts), std::make_pair(c.read, c.taken)) << c.what;
    // The kept file now describes the book as it is: the next search uses it.
    auto db = jet::OpenDatabase(path, false, true, kConnect);
    // The kept file is accepted only for the mark it was written for, so loading it with the
    // book's present mark shows that the reading above brought it up to date.
    const auto reloaded = load_kept_index(kept, db->Mark());
    ASSERT_TRUE(reloaded) << c.what;
    EXPECT_EQ(answers(*reloaded), answers(*fresh)) << c.what;
    // The very file a reading of the whole book writes.
    const std::string updated = ts::read_file(kept);
    // Without the file the next reading has to build everything from the book. The file it leaves
    // is also the starting point for the next change.
    fs::remove(kept);
    ASSERT_TRUE(read_kept(path)) << c.what;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(ts::read_file(kept) == updated) << c.what;
  }
  // Saffron Rice was imported, then given the author Hildegard, and must have come through all the
  // later changes.
  EXPECT_EQ(read_kept(path)->find(query_words("hildegard saffron")).size(), 1u);
}

// Another Jet program may change a long value where it lies, leaving the
// record's row as it was: the kept index sees that category changed all the
// same, and only that one.
TEST(KeptIndex, ALongValueChangedInPlaceIsReadAgain) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  std::vector<Fields> soups = some_recipes(20, 17);
  // Grows by 21 characters a turn, so it stops at 143 turns with 3003 characters. That makes the
  // instructions a long value, stored apart from the record's row.
  std::string long_text;
  while (long_text.size() < 3000) long_text += "Stir the pot slowly. ";
  soups[7][3] = long_text + "Zanzibarxq to finish.";
  write_file(path, {{"Soups", soups}, {"Tarts", some_recipes(30, 18)}});
  ASSERT_TRUE(read_kept(path));
  ASSERT_EQ(read_kept(path)->find(query_words("zanzibarxq")).size(), 1u);

  // The word as the file holds it: UTF-16, or one byte a character when compressed.
  std::string book = ts::read_file(path);
  // Both words have ten letters, so the replacement fills the same bytes and neither the length of
  // the value nor the size of the file changes.
  std::string wide, narrow = "Zanzibarxq", with = "Quixotical";
  for (char c : narrow) wide += std::string{c, '\0'};
  // The wide form is tried first; the narrow one cannot match inside it, because there a zero byte
  // follows each letter.
  std::size_t at = book.find(wide);
  std::size_t width = 2;
  if (at == std::string::npos) {
    at = book.find(narrow);
    width = 1;
  }
  ASSERT_NE(at, std::string::npos);
  // The word must occur once only, or the patch below might change a copy other than the one the
  // engine reads.
  ASSERT_EQ(book.find(width == 2 ? wide : narrow, at + 1), std::string::npos);
  // With a width of 2 only the low byte of each character is written: letter 3 goes to at + 6, and
  // the zero bytes between stay.
  for (std::size_t i = 0; i < with.size(); ++i) book[at + i * width] = with[i];
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  ts::write_file(path, book);

  ReadOptions::Counts counts;
  const auto index = read_kept(path, true, &counts);
  // Soups, which holds the patched text, is read again, and Tarts is taken from the kept file.
  EXPECT_EQ(read_taken(counts), std::make_pair(std::size_t{1}, std::size_t{1}));
  EXPECT_EQ(index->find(query_words("zanzibarxq")).size(), 0u);
  EXPECT_EQ(index->find(query_words("quixotical")).size(), 1u);
  EXPECT_EQ(answers(*index), answers(*read_kept(path, false)));
}

// After the program's own changes, the categories they left alone are taken
// without a look at their records; when another program's change came in
// between, every category's records are looked at again.
TEST(KeptIndex, OwnChangesSpareTheCategoriesTheyLeftAlone) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(40, 31)},
                    {"Tarts", some_recipes(30, 32)},
                    {"Salads", some_recipes(20, 33)}});
  auto held = read_kept(path);
  ASSERT_TRUE(held);
  // An edit through a Database of this process: its marks say what it changed.
  auto own_edit = [&](const std::string& table, const std::string& author) {
    auto db = jet::OpenDatabase(path, false, false, kConnect);
    auto rs = db->OpenRecordset(table);
    rs->MoveFirst();
    rs->Edit();
    rs->Fields(1).SetValue(author);
    rs->Update();
    // The marks are asked of the very Database that made the edit, while it is still open. They
    // give the book's state before and after the change, which lets a reading tell whether
    // anything else happened in between.
    const auto marks = db->LastChange();
    return OwnChange{table, marks->before, marks->after};
  };
  struct Case {
    const char* what;
    bool from_file;  // the base is the kept file, not the index held
    bool another;    // another program changes Salads after the program's own change
    std::size_t read, taken, printed;
  };
  // After an edit of Soups alone, Soups is read and the two others are taken with nothing printed.
  // With the further change to Salads, both Soups and Salads are read and only Tarts is taken,
  // this time after its records were looked at, hence printed is 1.
  const Case cases[] = {
      {"own change, the index held", false, false, 1, 2, 0},
      {"own change, the kept file", true, false, 1, 2, 0},
      {"another program's change after it", false, true, 2, 1, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name in each case, written over the first recipe of Soups, so the search at the end
    // finds this case's edit and not an earlier one.
    const std::string author = "Wilhelmina" + std::to_string(++n);
    std::vector<OwnChange> own = {own_edit("Soups", author)};
    if (c.another) {
      // The first recipe of the whole book belongs to Salads only because Salads comes before
      // Soups and Tarts in the tree.
      const auto r = ts::run({ts::savorin_db().string(), "update", path, "Salads", "--where",
                              "Name=" + trim_spaces(read_all(path)[0].fields[0]),
                              "Author=Someone Else", "--password", kPassword});
      ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    ReadOptions options;
    options.connect = kConnect;
    options.kept = true;
    ReadOptions::Counts counts;
    options.counts = &counts;
    // Without a base the reading has to start from the kept file. In the other cases it starts
    // from the index returned by the case before, which is why held is replaced on each turn.
    if (!c.from_file) options.base = held;
    options.own_changes = own;
    held = read_index(path, options);
    ASSERT_TRUE(held) << c.what;
    EXPECT_EQ(counts.read, c.read) << c.what;
    EXPECT_EQ(counts.taken, c.taken) << c.what;
    EXPECT_EQ(counts.printed, c.printed) << c.what;
    EXPECT_EQ(answers(*held), answers(*read_kept(path, false))) << c.what;
    EXPECT_EQ(held->find(query_words(author)).size(), 1u) << c.what;
  }
}

TEST(KeptIndex, ADamagedStaleOrForeignFileIsReplacedNeverTrusted) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(120, 13)}, {"Tarts", some_recipes(30, 16)}});
  const fs::path kept = kept_index_path(path);
  ASSERT_TRUE(read_kept(path));
  // Saved before the update, and so whole but describing an older book. It becomes the "stale"
  // entry below.
  const std::string good = ts::read_file(kept);
  // A kept file of the book before a change: whole, but stale.
  const auto r = ts::run({ts::savorin_db().string(), "update", path, "Soups", "--where",
                          "Name=" + trim_spaces(read_all(path)[0].fields[0]), "Author=Hildegard",
                          "--password", kPassword});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto expected = answers(*read_kept(path, false));
  // This reading rewrites the kept file for the changed book; its bytes are what every spoiled
  // file must be turned back into.
  ASSERT_TRUE(read_kept(path));
  const std::string current = ts::read_file(kept);

  auto flipped = [&](std::size_t at) {
    std::string s = current;
    // Exclusive-or with a nonzero value changes the byte whatever it held, so each damaged copy
    // really differs from the good one.
    s[at] = static_cast<char>(s[at] ^ 0x10);
    return s;
  };
  struct Spoil {
    const char* what;
    std::string bytes;
    std::size_t taken;  // categories taken from it: only from a whole file
  };
  // Only the stale file is whole, so only from it can a category be taken: Tarts, which the update
  // left alone. Every other entry forces both categories to be read again.
  const Spoil spoils[] = {
      {"stale", good, 1},
      {"a byte of the header", flipped(20), 0},
      {"a byte of the postings", flipped(current.size() * 3 / 4), 0},
      {"the last byte", flipped(current.size() - 1), 0},
      {"cut in half", current.substr(0, current.size() / 2), 0},
      {"empty", "", 0},
      {"not an index", std::string(4096, 'x'), 0},
  };
  for (const Spoil& s : spoils) {
    ts::write_file(kept, s.bytes);
    {
      auto db = jet::OpenDatabase(path, false, true, kConnect);
      // As a finished index even the stale file is refused, since its mark is not the book's. The
      // reading below may still take unchanged categories from it.
      EXPECT_EQ(load_kept_index(kept, db->Mark()), nullptr) << s.what;
    }
    ReadOptions::Counts counts;
    EXPECT_EQ(answers(*read_kept(path, true, &counts)), expected) << s.what;
    EXPECT_EQ(read_taken(counts), std::make_pair(2 - s.taken, s.taken)) << s.what;
    // The comparison is by bytes, so the repaired file must equal the one written before the
    // damage, whether it was built from the stale file or from nothing.
    EXPECT_EQ(ts::read_file(kept), current) << s.what << ": not replaced";
  }

  // A link put where the file goes is replaced, not written through.
  fs::remove(kept);
  ts::write_file(dir / "elsewhere", "keep me");
  fs::create_symlink(dir / "elsewhere", kept);
  EXPECT_EQ(answers(*read_kept(path)), expected);
  EXPECT_FALSE(fs::is_symlink(kept));
  EXPECT_EQ(ts::read_file(dir / "elsewhere"), "keep me");
}

// The kept file written piece by piece from builders that spill their word
// lists must be the very file an index joined in memory gives: the same bytes.
TEST(KeptIndex, APieceWiseBuildWritesTheFileOfAOnePieceBuild) {
  ts::TempDir dir;
  // The sizes are chosen for the edges of parts of nine: 37 makes five parts with one recipe in
  // the last, 0 makes none, 1 makes a single short one, and 64 makes eight, again ending with one
  // recipe. That is 14 parts, numbered 0 to 13.
  const std::vector<std::vector<Fields>> categories = {
      some_recipes(37, 21), {}, some_recipes(1, 22), some_recipes(64, 23)};
  constexpr std::size_t kPerPart = 9;
  struct Case {
    const char* what;
    std::size_t builders;
    bool spill;
    std::size_t piece;
  };
  const Case cases[] = {
      {"one builder, one piece", 1, false, std::numeric_limits<std::size_t>::max()},
      {"spilled, one form a piece", 1, true, 1},
      {"three builders spilled, small pieces", 3, true, 7},
      {"three builders, some spilled, larger pieces", 3, false, 100},
  };
  // The mark belongs to no real book. It has only to be the same when the file is written and when
  // it is loaded again.
  jet::CommitMark mark;
  mark.size = 4096;
  mark.mtime_ns = 77;

  // Parts of kPerPart recipes, dealt round the builders, numbered in tree order.
  auto build = [&](std::vector<RecipeIndex::Builder>& builders) {
    std::vector<RecipeIndex::CategoryParts> parts;
    std::size_t part = 0;
    for (std::size_t k = 0; k < categories.size(); ++k) {
      parts.push_back({"Category " + std::to_string(k), {}});
      for (std::size_t first = 0; first < categories[k].size(); first += kPerPart, ++part) {
        // Neighbouring parts go to different builders: with three of them, builder 0 gets parts 0,
        // 3, 6, 9 and 12. The join has to restore tree order from the part numbers alone.
        RecipeIndex::Builder& b = builders[part % builders.size()];
        b.begin_part(part);
        parts.back().parts.push_back(part);
        for (std::size_t r = first; r < std::min(first + kPerPart, categories[k].size()); ++r) {
          const Fields& f = categories[k][r];
          b.add_recipe(f[0].value_or(""), f[1].value_or(""), f[2].value_or(""), f[3].value_or(""),
                       static_cast<jet::Bookmark>(r + 1));
        }
      }
    }
    // After 14 parts the counter stands at 14, so this names part 15, which no builder has begun.
    // The join must accept such a category and treat it as empty of recipes.
    parts.push_back({"Never begun", {part + 1}});
    return parts;
  };

  std::vector<RecipeIndex::Builder> one(1);
  const auto one_parts = build(one);
  const auto whole = RecipeIndex::join(one, one_parts, mark, "a problem");
  const fs::path expected = dir / "whole-search";
  ASSERT_TRUE(keep_index(*whole, expected));
  const std::string expected_bytes = ts::read_file(expected);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path kept = dir / "pieces-search";
    std::vector<RecipeIndex::Builder> builders(c.builders);
    for (std::size_t b = 0; b < builders.size(); ++b) {
      // Every second builder spills even when the case does not ask for it. In the last case that
      // is builder 1 alone, so the join meets lists in memory and lists on disk together.
      if (c.spill || b % 2 == 1) {
        const int fd = kept_scratch_file(kept);
        ASSERT_GE(fd, 0);
        // Set before build adds any recipe, so that the whole of this builder's work is done with
        // spilling on.
        builders[b].spill_to(fd);
      }
    }
    const auto parts = build(builders);
    RecipeIndex::Join join(builders, parts, mark, "a problem");
    // The piece size changes only how much is written at a time; from 1 to no limit at all, the
    // bytes must come out the same.
    ASSERT_TRUE(keep_join(join, kept, c.piece));
    EXPECT_TRUE(ts::read_file(kept) == expected_bytes);
    // Joined in memory from the same spilled lists, the answers are the same.
    EXPECT_EQ(answers(*join.finish()), answers(*whole));
    const auto mapped = load_kept_index(kept, mark);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(answers(*mapped), answers(*whole));
  }
  // Scratch files are unlinked from the start: only the kept files are left.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"pieces-search", "whole-search"}));
}

// Categories taken from a base index, in any order, beside categories read
// anew (some sharing words with them), answer as one index of it all.
TEST(KeptIndex, AJoinOntoABaseAnswersAsAWholeReading) {
  ts::TempDir dir;
  auto category = [](const char* name, int count, unsigned seed) {
    RecipeIndex::Category c{name, {}};
    for (const Fields& f : some_recipes(count, seed))
      c.recipes.push_back(
          {f[0].value_or(""), f[1].value_or(""), f[2].value_or(""), f[3].value_or("")});
    return c;
  };
  const auto a = category("A", 30, 41), b = category("B", 20, 42), c = category("C", 25, 43);
  const auto b2 = category("B", 12, 44), d = category("D", 9, 45);
  const std::vector<RecipeIndex::Category> in_base = {a, b, c};
  const auto base = RecipeIndex::from_recipes(in_base);
  struct Case {
    const char* what;
    // Each category: its base category, or the recipes read anew.
    std::vector<std::pair<std::size_t, const RecipeIndex::Category*>> categories;
  };
  // Stands in a case's list for a category that has no counterpart in the base and brings its own
  // recipes instead.
  const std::size_t kNew = RecipeIndex::kNotFromBase;
  const Case cases[] = {
      {"one read again", {{0, nullptr}, {kNew, &b2}, {2, nullptr}}},
      {"one dropped, one new", {{0, nullptr}, {2, nullptr}, {kNew, &d}}},
      {"the base's in another order", {{2, nullptr}, {kNew, &d}, {0, nullptr}, {1, nullptr}}},
      {"none from the base", {{kNew, &b2}, {kNew, &d}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<RecipeIndex::Builder> builders(2);
    std::vector<RecipeIndex::CategoryParts> parts;
    std::vector<RecipeIndex::Category> whole;
    std::size_t part = 0;
    for (const auto& [from, read] : k.categories) {
      if (from != kNew) {
        const RecipeIndex::Category& was = in_base[from];
        // A category taken from the base has no parts, only its position there. The position is
        // that in the base, not in the new order: in the third case "C", number 2, comes first.
        parts.push_back({was.name, {}, from, {}});
        whole.push_back(was);
        continue;
      }
      parts.push_back({read->name, {}});
      // Parts of five are numbered across all the categories read anew: twelve recipes of "B" make
      // parts 0 to 2, and nine of "D" then make 3 and 4. Base categories use up no part numbers.
      for (std::size_t first = 0; first < read->recipes.size(); first += 5, ++part) {
        RecipeIndex::Builder& builder = builders[part % 2];
        builder.begin_part(part);
        parts.back().parts.push_back(part);
        for (std::size_t r = first; r < std::min(first + 5, read->recipes.size()); ++r) {
          const RecipeIndex::Recipe& x = read->recipes[r];
          builder.add_recipe(x.name, x.author, x.ingredients, x.instructions,
                             static_cast<jet::Bookmark>(r));
        }
      }
      whole.push_back(*read);
    }
    const fs::path kept = dir / "joined-search";
    RecipeIndex::Join join(builders, parts, jet::CommitMark{}, "", base);
    std::shared_ptr<const RecipeIndex> mapped;
    // Besides writing the file, this hands back an index of what was written, so the file's
    // content can be checked as well as the join in memory.
    ASSERT_TRUE(keep_join(join, kept, 7, &mapped));
    ASSERT_TRUE(mapped);
    // The same categories in the same order, indexed from scratch with neither base nor parts.
    const auto expected = answers(*RecipeIndex::from_recipes(whole));
    EXPECT_EQ(answers(*mapped), expected);
    EXPECT_EQ(answers(*join.finish()), expected);
    // Unlike load_kept_index this asks for no mark, so a file of an older book can still serve as
    // a base.
    ASSERT_TRUE(load_kept_base(kept));
    EXPECT_EQ(answers(*load_kept_base(kept)), expected);
  }
}

TEST(KeptIndex, ABookNotOursToWriteKeepsItsIndexInTheCacheFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file, so no book is read-only";
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  write_file(path, {{"Soups", some_recipes(20, 14)}});
  // Taking away the right to write the book is what moves its index from beside it to the cache
  // folder.
  fs::permissions(path, fs::perms::owner_read);
  ts::TempDir cache;
  ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
  // The path has to be asked for while the variable is set, since it is removed again on the next
  // line to keep it from later tests.
  const fs::path kept = kept_index_path(path);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(kept.parent_path(), cache.path() / "savorin");
}

TEST(SavorinDbFind, PrintsCategoryAndNameOfEveryMatchInTreeOrder) {
  ts::TempDir dir;
  const std::string path = (dir / "Recipe.mdb").string();
  // Soups is created first but must be printed after breads, since the output follows the tree.
  // The spaces around the first name check that names are printed trimmed.
  write_file(path, {{"Soups",
                     {{"  Onion Soup ", "Zoë", "onions", "simmer"},
                      {"Leek Soup", "Bob", "leeks, 1 onion", "simmer"},
                      {"Pea Soup", "Ann", "peas", "boil"}}},
                    {"breads", {{"Onion Bread", "Zoe", "flour, onion", "bake"}}}});
  const std::string tool = ts::savorin_db().string();
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err;  // part of stderr
  };
  // Every word of a query must match: Leek Soup contains onion but is by Bob, so the query with
  // ZOE leaves it out. A search with no match and one with a wrong password both end with 1; only
  // the text on stderr tells them apart.
  const Case cases[] = {
      {{"find", path, "onion", "--password", kPassword},
       0,
       "breads\tOnion Bread\nSoups\tOnion Soup\nSoups\tLeek Soup\n",
       ""},
      {{"find", path, "ZOE", "oni", "--password", kPassword},
       0,
       "breads\tOnion Bread\nSoups\tOnion Soup\n",
       ""},
      {{"find", path, "saffron", "--password", kPassword}, 1, "", ""},  // none, as grep
      {{"find", path, "onion", "--password", "wrong"}, 1, "", "password"},
      {{"find", path}, 2, "", "usage"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = ts::run(argv);
    // The label is normally the first search word. The case without one has two arguments, and 2 %
    // 2 = 0 picks "find" instead of reading past the end.
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[2 % c.args.size()] << ": " << r.err;
    EXPECT_EQ(r.out, c.out);
    // An empty expected text is found at position 0 of any string, so those cases put no condition
    // on stderr.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace savorin::search
