// The meal plan's goals: a shopping list from 21 planned recipes, and the
// plan window opened over a year of entries. Each figure is the median of
// rounds after warm-ups, taken in ABBA order beside a baseline doing part of
// the same work (reading just those recipes' ingredients; opening the
// window over an empty plan), so the ratio of the two is measured in one run.
//
//   savorin-bench-plan [ROUNDS]   prints "name: value" lines, then one
//   "goal NAME: MEASURED (target < VALUE): met|NOT MET" line per goal.

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/plan/plan_book.h"
#include "store/plan/plan_store.h"
#include "ui/main/plan_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_of(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// ABBA rounds after two warm-ups of each: the medians of a and b.
std::pair<double, double> abba(int rounds, const std::function<void()>& a,
                               const std::function<void()>& b) {
  for (int i = 0; i < 2; ++i) {
    a();
    b();
  }
  std::vector<double> ta, tb;
  for (int i = 0; i < rounds; ++i) {
    if (i % 2 == 0) {
      ta.push_back(ms_of(a));
      tb.push_back(ms_of(b));
    } else {
      tb.push_back(ms_of(b));
      ta.push_back(ms_of(a));
    }
  }
  return {median(ta), median(tb)};
}

// Lines as cooks write them, varied by recipe.
const char* const kLines[] = {"2 cups all-purpose flour", "1 1/2 tsp baking powder",
                              "3 large eggs, beaten",     "1 cup milk",
                              "250 g butter, softened",   "2 onions, finely chopped",
                              "3 cloves garlic, minced",  "1 (14 oz) can tomatoes",
                              "salt and pepper to taste", "2 tbsp olive oil",
                              "500 g minced beef",        "1 bunch parsley, chopped",
                              "1/2 cup grated parmesan",  "4 carrots, sliced",
                              "1 l vegetable stock",      "200 g red lentils",
                              "1 tsp ground cumin",       "2-3 potatoes, diced",
                              "1 lemon, juiced",          "100 ml cream",
                              "a pinch of nutmeg",        "6 oz spaghetti",
                              "1 red bell pepper",        "2 tbsp soy sauce"};

std::string ingredients_for(int recipe) {
  std::string text = "Servings: " + std::to_string(2 + recipe % 5);
  for (int i = 0; i < 12; ++i) {
    text += "\r\n";
    text += kLines[(recipe * 7 + i * 5) % std::size(kLines)];
  }
  return text + " ";
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const fs::path dir =
      fs::temp_directory_path() / ("savorin-bench-plan-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string book = (dir / "Recipe.mdb").string();
  savorin_bench::NoSyncEnv env;
  jet::CreateDatabase(book, "", &env);
  {
    auto db = jet::OpenDatabase(book, false, false, "", &env);
    for (int c = 0; c < 4; ++c) {
      const std::string category = "Category " + std::to_string(c);
      db->TableDefs().Append(savorin::category_table_def(*db, category));
      auto rs = db->OpenRecordset(category);
      for (int r = 0; r < 500; ++r) {
        rs->AddNew();
        rs->Fields(0).SetValue("Recipe " + std::to_string(c * 500 + r) + " ");
        rs->Fields(1).SetValue(std::string("A Cook "));
        rs->Fields(2).SetValue(ingredients_for(c * 500 + r));
        rs->Fields(3).SetValue(std::string("Mix, cook and serve. "));
        rs->Update();
      }
      rs->Close();
    }
    db->Close();
  }

  // 21 recipes over a week, three a day, spread over the categories.
  std::vector<savorin::plan::PlanEntry> week;
  for (int i = 0; i < 21; ++i) {
    savorin::plan::PlanEntry e;
    e.day = savorin::plan::add_days("2027-01-04", i / 3);
    e.meal = static_cast<savorin::plan::Meal>(i % 3);
    const int recipe = (i * 97) % 2000;
    e.category = "Category " + std::to_string(recipe / 500);
    e.name = "Recipe " + std::to_string(recipe);
    e.servings = 4;
    week.push_back(e);
  }
  std::size_t items = 0;
  const auto [list_ms, read_ms] = abba(
      rounds,
      [&] { items = savorin::plan::shopping_list_from_book(book, "", week, nullptr).items.size(); },
      [&] { savorin::plan::read_planned_ingredients(book, "", week); });

  // A year of entries, three a day; and an empty plan beside it.
  savorin::plan::PlanStore year((dir / "Year.plan.db").string());
  savorin::plan::PlanStore empty((dir / "Empty.plan.db").string());
  for (int d = 0; d < 365; ++d) {
    for (int m = 0; m < 3; ++m) {
      savorin::plan::PlanEntry e = week[static_cast<std::size_t>((d * 3 + m) % 21)];
      e.day = savorin::plan::add_days("2027-01-01", d);
      year.add(e);
    }
  }
  auto open_window = [&](savorin::plan::PlanStore* plan) {
    savorin::PlanWindow::Source source;
    source.plan = [plan] { return plan; };
    savorin::PlanWindow w(std::move(source), "2027-06-16");
    w.show();
    QApplication::processEvents();
    if (plan == &year && w.days()->topLevelItem(2)->childCount() != 3) std::abort();
  };
  const auto [year_ms, empty_ms] = abba(
      rounds, [&] { open_window(&year); }, [&] { open_window(&empty); });

  std::printf("shopping_list_21_recipes_ms: %.2f\n", list_ms);
  std::printf("shopping_list_items: %zu\n", items);
  std::printf("read_21_recipes_ms: %.2f\n", read_ms);
  std::printf("shopping_list_vs_reading_ratio: %.2f\n", list_ms / read_ms);
  std::printf("plan_window_year_ms: %.2f\n", year_ms);
  std::printf("plan_window_empty_ms: %.2f\n", empty_ms);
  std::printf("plan_window_year_vs_empty_ratio: %.2f\n", year_ms / empty_ms);
  const bool list_met = list_ms < 50, window_met = year_ms < 100;
  std::printf("goal shopping_list_21_recipes: %.2f ms (target < 50 ms): %s\n", list_ms,
              list_met ? "met" : "NOT MET");
  std::printf("goal plan_window_year: %.2f ms (target < 100 ms): %s\n", year_ms,
              window_met ? "met" : "NOT MET");
  fs::remove_all(dir);
  return list_met && window_met ? 0 : 1;
}
