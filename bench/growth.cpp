// How adding rows scales, and what a change's first check of a sound book
// costs:
//   savorin-bench-growth WORK_DIR INDEXED.mdb BOOK.mdb [--million]
// WORK_DIR gets scratch copies. INDEXED.mdb holds "Table1" (a long key
// CD_AGENTE, the table's primary key, two text fields and a second index),
// BOOK.mdb a generated collection with a category "Soups".
// Prints "name: value" lines and one goal line per goal:
//   - the cost per row of 40,000 one-line recipes added in one transaction,
//     at most 1.25 times that of 5,000; the same for rows of the indexed
//     table;
//   - with --million, a million one-line recipes in one transaction within
//     60 s;
//   - the pages a change's first check reads beyond what it read before (a
//     category's own pages), at most 10% of a change to the book.
// Rounds: SAVORIN_BENCH_REPS (default 3); sizes run in ABBA order, each
// after one untimed warm-up, and the figures are medians.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"

namespace fs = std::filesystem;

namespace {

double seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void goal(const char* name, double measured, const char* op, double target) {
  const bool met = std::string(op) == "<=" ? measured <= target : measured < target;
  std::printf("goal %s: %.3f (target %s %.3f): %s\n", name, measured, op, target,
              met ? "met" : "NOT MET");
}

// A fresh book with one empty category.
fs::path empty_book(const fs::path& dir) {
  const fs::path file = dir / "growth-empty.mdb";
  fs::remove(file);
  jet::CreateDatabase(file.string());
  auto db = jet::OpenDatabase(file.string());
  db->TableDefs().Append(savorin::category_table_def(*db, "Import"));
  db->Close();
  return file;
}

// Seconds to add `n` rows through `fill` to a fresh copy of `from`, in one
// transaction.
double add_rows(const fs::path& from, const fs::path& dir, const char* table, int n,
                const std::function<void(jet::Recordset&, int)>& fill) {
  const fs::path file = dir / "growth-scratch.mdb";
  fs::remove(file);
  fs::copy_file(from, file);
  auto db = jet::OpenDatabase(file.string());
  const double s = seconds([&] {
    db->BeginTrans();
    auto rs = db->OpenRecordset(table);
    for (int i = 0; i < n; ++i) {
      rs->AddNew();
      fill(*rs, i);
      rs->Update();
    }
    rs->Close();
    db->CommitTrans();
    db->Close();
  });
  fs::remove(file);
  return s;
}

void one_line_recipe(jet::Recordset& rs, int i) {
  rs.Fields(0).SetValue("Recipe " + std::to_string(i));
  rs.Fields(1).SetValue("Ann");
  rs.Fields(2).SetValue("1 cup water");
  rs.Fields(3).SetValue("Boil it.");
}

void indexed_row(jet::Recordset& rs, int i) {
  rs.Fields(0).SetValue(std::to_string(1000000 + i));
  rs.Fields(1).SetValue("AGENT " + std::to_string(i * 7919 % 100003));
  rs.Fields(2).SetValue("Row " + std::to_string(i));
}

// Per-row microseconds at 5,000 and 40,000 rows, ABBA.
void scaling(const char* name, const fs::path& from, const fs::path& dir, const char* table,
             int reps, const std::function<void(jet::Recordset&, int)>& fill) {
  const int small = 5000, large = 40000;
  add_rows(from, dir, table, small, fill);  // warm-up
  std::vector<double> a, b;
  for (int r = 0; r < reps; ++r) {
    if (r % 2 == 0) {
      a.push_back(add_rows(from, dir, table, small, fill) / small);
      b.push_back(add_rows(from, dir, table, large, fill) / large);
    } else {
      b.push_back(add_rows(from, dir, table, large, fill) / large);
      a.push_back(add_rows(from, dir, table, small, fill) / small);
    }
  }
  const double per_small = median(a) * 1e6, per_large = median(b) * 1e6;
  std::printf("%s_per_row_us_%d: %.2f\n", name, small, per_small);
  std::printf("%s_per_row_us_%d: %.2f\n", name, large, per_large);
  goal((std::string(name) + "_per_row_40000_over_5000").c_str(), per_large / per_small, "<=", 1.25);
}

// The change's new first-check reading (every page of the category) against
// a whole change to the book (open, add one recipe, close), interleaved.
void first_check_cost(const fs::path& book, const fs::path& dir, int reps) {
  const fs::path file = dir / "growth-book.mdb";
  fs::remove(file);
  fs::copy_file(book, file);
  auto change = [&] {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("Soups");
    rs->AddNew();
    one_line_recipe(*rs, 1);
    rs->Update();
    rs->Close();
    db->Close();
  };
  auto open_only = [&] { jet::OpenDatabase(file.string(), false, true)->Close(); };
  std::size_t category_pages = 0;
  auto pages_read = [&] {
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto& impl = db->impl();
    jet::DatabaseImpl::Read read(impl);
    const auto def = jet::read_table_def(impl.pager(), impl.find_table("Soups")->tdef_page);
    std::uint64_t sum = 0;
    const auto pages = jet::UsageMap::read(impl.pager(), def.usage_map).pages(impl.pager());
    for (std::uint32_t p : pages) sum += (*impl.pager().page(p))[0];
    category_pages = pages.size();
    if (sum == 1) std::puts("");
    db->Close();
  };
  // A recipe whose instructions go to long-value pages: a change that
  // appends pages, and so also has the long values' reach found first.
  auto long_change = [&] {
    auto db = jet::OpenDatabase(file.string());
    auto rs = db->OpenRecordset("Soups");
    rs->AddNew();
    one_line_recipe(*rs, 2);
    rs->Fields(3).SetValue(std::string(6000, 'i'));
    rs->Update();
    rs->Close();
    db->Close();
  };
  // In-process: only the reach, after what a change reads first anyway.
  std::vector<double> reaches;
  auto reach_found = [&] {
    auto db = jet::OpenDatabase(file.string(), false, true);
    auto& impl = db->impl();
    jet::DatabaseImpl::Read read(impl);
    impl.known_damage();
    reaches.push_back(
        seconds([&] { impl.expect_unreferenced_past_end(impl.pager().page_count()); }));
    db->Close();
  };
  change();
  long_change();
  open_only();
  pages_read();
  reach_found();
  reaches.clear();
  std::vector<double> changes, long_changes, opens, reads;
  for (int r = 0; r < reps * 3; ++r) {
    changes.push_back(seconds(change));
    long_changes.push_back(seconds(long_change));
    opens.push_back(seconds(open_only));
    reads.push_back(seconds(pages_read));
    reach_found();
    reach_found();
    reads.push_back(seconds(pages_read));
    opens.push_back(seconds(open_only));
    long_changes.push_back(seconds(long_change));
    changes.push_back(seconds(change));
  }
  const double t_open = median(opens);
  const double t_change = median(changes), t_extra = std::max(0.0, median(reads) - t_open);
  const double t_long = median(long_changes), t_reach = median(reaches);
  std::printf("book_change_ms: %.3f\n", t_change * 1e3);
  std::printf("first_check_category_pages: %zu\n", category_pages);
  std::printf("first_check_category_pages_ms: %.3f\n", t_extra * 1e3);
  goal("first_check_share_of_a_change", t_extra / std::max(1e-9, t_change - t_extra), "<=", 0.10);
  std::printf("book_change_appending_ms: %.3f\n", t_long * 1e3);
  std::printf("first_append_long_value_reach_ms: %.3f\n", t_reach * 1e3);
  goal("first_append_check_share_of_a_change",
       (t_extra + t_reach) / std::max(1e-9, t_long - t_extra - t_reach), "<=", 0.10);
  fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s WORK_DIR INDEXED.mdb BOOK.mdb [--million]\n", argv[0]);
    return 2;
  }
  const fs::path dir = argv[1];
  const fs::path indexed = argv[2], book = argv[3];
  const bool million = argc > 4 && std::string(argv[4]) == "--million";
  const char* env = std::getenv("SAVORIN_BENCH_REPS");
  const int reps = std::max(1, env ? std::atoi(env) : 3);
  try {
    const fs::path empty = empty_book(dir);
    scaling("plain", empty, dir, "Import", reps, one_line_recipe);
    scaling("indexed", indexed, dir, "Table1", reps, indexed_row);
    first_check_cost(book, dir, reps);
    if (million) {
      const double s = add_rows(empty, dir, "Import", 1000000, one_line_recipe);
      std::printf("million_one_line_recipes_s: %.1f\n", s);
      goal("million_one_line_recipes_s", s, "<", 60);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-growth: %s\n", e.what());
    return 1;
  }
  return 0;
}
