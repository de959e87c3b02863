// Measures the recipe search on one database file and prints one
// "name: value" line per figure.
//
//   savorin-bench-search figures FILE LABEL [--reps N] [--password P]
//   savorin-bench-search memory FILE [--password P]   (one reading, in a fresh process:
//                                                      peak and lasting memory growth)
//
// figures: the first keystroke (reading the file into an index, then the
// query), later keystrokes (typing a few queries letter by letter and
// deleting one again, each the words' query and the found recipes' names),
// the index's size against the text it holds, and the check that finds
// another program's change. Reading the four fields without indexing them,
// on one thread on both sides, shows what the indexing adds.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/jet/database.h"
#include "store/recipe_bas.h"
#include "store/search/index_reader.h"
#include "store/search/text_fold.h"

namespace {

using Clock = std::chrono::steady_clock;
using savorin::search::FindCache;
using savorin::search::RecipeIndex;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print(const std::string& name, double value) {
  std::printf("%s: %.3f\n", name.c_str(), value);
}

// What a keystroke's result is: the found recipes with their category and
// name, ready for the tree.
std::size_t keystroke(const RecipeIndex& index, const std::string& typed, FindCache& cache) {
  const std::vector<std::uint32_t> found = index.find(savorin::search::query_words(typed), &cache);
  std::vector<std::pair<std::string_view, std::string_view>> shown;
  shown.reserve(found.size());
  for (std::uint32_t r : found)
    shown.emplace_back(index.category_name(index.category_of(r)), index.recipe_name(r));
  return shown.size();
}

// The four fields of every recipe read on one thread, not indexed.
std::uint64_t read_text(const std::string& file, const std::string& connect) {
  auto db = jet::OpenDatabase(file, false, true, connect);
  std::uint64_t bytes = 0;
  for (const std::string& table : db->TableDefs().names()) {
    if (savorin::is_skipped_table(table) || table == savorin::kRootKey) continue;
    auto rs = db->OpenRecordset(table);
    const std::int64_t count = rs->RecordCount();
    if (count == 0) continue;
    rs->MoveFirst();
    for (std::int64_t i = 0; i < count; ++i, rs->MoveNext()) {
      for (int f = 0; f < 4; ++f) bytes += rs->Fields(f).Value().value_or("").size();
    }
  }
  return bytes;
}

// Typed letter by letter; the last one deleted again letter by letter.
const char* const kTyping[] = {"chicken garlic",    "creme brulee",       "zoe muller",
                               "tomato basil soup", "grandmas apple pie", "xyz"};

int figures(const std::string& file, const std::string& label, int reps,
            const std::string& connect) {
  savorin::search::ReadOptions options;
  options.connect = connect;
  const std::string suffix = "_" + label;

  std::vector<double> first, read_one, build_one, ratio;
  std::shared_ptr<const RecipeIndex> index;
  for (int r = 0; r < reps; ++r) {
    // The first keystroke: nothing read yet.
    auto t0 = Clock::now();
    index = savorin::search::read_index(file, options);
    FindCache cache;
    keystroke(*index, "c", cache);
    first.push_back(ms_since(t0));

    // Like for like, one thread each: reading only, and reading into an index.
    t0 = Clock::now();
    read_text(file, connect);
    read_one.push_back(ms_since(t0));
    savorin::search::ReadOptions one = options;
    one.threads = 1;
    t0 = Clock::now();
    savorin::search::read_index(file, one);
    build_one.push_back(ms_since(t0));
    ratio.push_back(build_one.back() / read_one.back());
  }
  print("search_recipes" + suffix, static_cast<double>(index->recipe_count()));
  print("search_text_mb" + suffix, static_cast<double>(index->text_bytes()) / 1e6);
  print("search_first_keystroke_ms" + suffix, median(first));
  print("search_read_text_1thread_ms" + suffix, median(read_one));
  print("search_read_index_1thread_ms" + suffix, median(build_one));
  print("search_index_over_read" + suffix, median(ratio));

  std::vector<double> later;
  std::size_t found = 0;
  for (int r = 0; r < reps; ++r) {
    FindCache cache;
    for (const char* query : kTyping) {
      const std::string q = query;
      for (std::size_t n = 1; n <= q.size(); ++n) {
        auto t0 = Clock::now();
        found += keystroke(*index, q.substr(0, n), cache);
        later.push_back(ms_since(t0));
      }
    }
    const std::string last = kTyping[std::size(kTyping) - 2];
    for (std::size_t n = last.size(); n-- > 1;) {
      auto t0 = Clock::now();
      found += keystroke(*index, last.substr(0, n), cache);
      later.push_back(ms_since(t0));
    }
  }
  print("search_keystrokes" + suffix, static_cast<double>(later.size()));
  print("search_keystroke_median_ms" + suffix, median(later));
  print("search_keystroke_max_ms" + suffix, *std::max_element(later.begin(), later.end()));
  print("search_keystroke_found_mean" + suffix,
        static_cast<double>(found) / static_cast<double>(later.size()));

  print("search_index_mb" + suffix, static_cast<double>(index->memory_bytes()) / 1e6);
  print("search_index_over_text" + suffix,
        static_cast<double>(index->memory_bytes()) / static_cast<double>(index->text_bytes()));

  // A refill asks whether the file changed: one open and its mark.
  std::vector<double> check;
  for (int r = 0; r < reps * 20; ++r) {
    auto t0 = Clock::now();
    auto db = jet::OpenDatabase(file, false, true, connect);
    if (!savorin::search::is_current(*index, *db)) return 1;
    check.push_back(ms_since(t0));
  }
  print("search_change_check_ms" + suffix, median(check));
  return 0;
}

long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory now.
long resident_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

int memory(const std::string& file, const std::string& connect) {
  savorin::search::ReadOptions options;
  options.connect = connect;
  const long before = peak_kb();
  const long resident_before = resident_kb();
  auto index = savorin::search::read_index(file, options);
  print("search_peak_growth_mb", static_cast<double>(peak_kb() - before) / 1024);
  print("search_resident_growth_mb", static_cast<double>(resident_kb() - resident_before) / 1024);
  print("search_index_mb", static_cast<double>(index->memory_bytes()) / 1e6);
  print("search_text_mb", static_cast<double>(index->text_bytes()) / 1e6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string password;
  int reps = 5;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else if (args[i] == "--reps" && i + 1 < args.size()) {
      reps = std::max(1, std::atoi(args[++i].c_str()));
    } else {
      positional.push_back(args[i]);
    }
  }
  const std::string connect = password.empty() ? "" : ";Pwd=" + password;
  try {
    if (positional.size() == 3 && positional[0] == "figures")
      return figures(positional[1], positional[2], reps, connect);
    if (positional.size() == 2 && positional[0] == "memory") return memory(positional[1], connect);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-search: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: savorin-bench-search figures FILE LABEL [--reps N] [--password P]\n"
               "       savorin-bench-search memory FILE [--password P]\n");
  return 2;
}
