// Showing a recipe's ingredients scaled against showing them as today, and
// changing the servings, in the real Ingredients box and servings control
// (offscreen), each to a finished repaint.
//
//   savorin-bench-ingredients-ui FILE LABEL [--reps N] [--password P]
//
// Up to 300 recipes spread over FILE, each with "Servings: 4" put first (on
// every side, so the texts are the same). Per recipe and round, after a
// warm-up round, "today" and "opened" in ABBA order, then the others:
//   today    the box given the stored text alone, as before the control, repainted
//   opened   the same and the control told (the recipe at its own servings)
//   scaled   opened, then the servings set to 8, repainted
//   change   the servings set to 8 alone (from 4), repainted
// Figures are medians over recipes and rounds (the change also its slowest):
//   ingredients_show_today_ms_LABEL, ingredients_show_opened_ms_LABEL,
//   ingredients_show_opened_ratio_LABEL, ingredients_show_scaled_ms_LABEL,
//   ingredients_show_scaled_ratio_LABEL (to today), ingredients_servings_change_ms_LABEL,
//   ingredients_servings_change_max_ms_LABEL
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/recipe_ingredients.h"
#include "ui/main/memo_text.h"
#include "ui/main/runtime.h"
#include "ui/main/servings_bar.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> sample_ingredients(const std::string& file, const std::string& password) {
  const std::vector<std::string> all = savorin_bench::recipe_ingredients(file, password);
  std::vector<std::string> out;
  const std::size_t step = std::max<std::size_t>(1, all.size() / 300);
  for (std::size_t i = 0; i < all.size() && out.size() < 300; i += step)
    out.push_back("Servings: 4\r\n" + savorin::trim_spaces(all[i]));
  return out;
}

QString shown_form(const std::string& stored) {
  QString s = QString::fromStdString(stored);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: savorin-bench-ingredients-ui FILE LABEL [--reps N] [--password P]\n");
    return 2;
  }
  const std::string file = argv[1], label = argv[2];
  int reps = 5;
  std::string password;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--reps")
      reps = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--password")
      password = argv[i + 1];
  }
  std::vector<std::string> texts;
  try {
    texts = sample_ingredients(file, password);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-ingredients-ui: %s\n", e.what());
    return 1;
  }

  // The box and the control at their size in the window.
  QWidget window;
  auto* memo = new QPlainTextEdit(&window);
  memo->setGeometry(savorin::runtime::twips_rect(3000, 2280, 6495, 1455));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setReadOnly(true);
  savorin::keep_shaped_text(memo);
  auto* bar = new savorin::ServingsBar(memo, &window);
  bar->setGeometry(savorin::runtime::twips_rect(4200, 1995, 5295, 270));
  window.resize(savorin::runtime::twips_rect(0, 0, 9735, 6495).size());
  window.show();
  QApplication::processEvents();

  auto show_today = [&](const std::string& stored) {
    savorin::show_memo_text(memo, shown_form(stored));
    bar->recipe_shown(stored);
  };
  auto set_servings = [&](const QString& n) {
    bar->servings_field()->setText(n);
    emit bar->servings_field()->textEdited(n);
  };
  auto paint = [&] { memo->viewport()->repaint(); };

  std::vector<double> today, opened, scaled, change;
  for (int round = 0; round <= reps; ++round) {
    const bool warm_up = round == 0;
    for (const std::string& stored : texts) {
      double a = 0, b = 0, c = 0, d = 0;
      auto run_today = [&] {  // as the window showed a recipe before the control
        auto t0 = Clock::now();
        savorin::show_memo_text(memo, shown_form(stored));
        paint();
        a = ms_since(t0);
      };
      auto run_opened = [&] {  // as it does now: at its own servings, units as written
        auto t0 = Clock::now();
        show_today(stored);
        paint();
        b = ms_since(t0);
      };
      auto run_scaled = [&] {
        auto t0 = Clock::now();
        show_today(stored);
        set_servings(QStringLiteral("8"));
        paint();
        c = ms_since(t0);
        show_today(stored);
        paint();
        auto t1 = Clock::now();
        set_servings(QStringLiteral("8"));
        paint();
        d = ms_since(t1);
      };
      if (round % 2 == 0) {
        run_today();
        run_opened();
      } else {
        run_opened();
        run_today();
      }
      run_scaled();
      if (warm_up) continue;
      today.push_back(a);
      opened.push_back(b);
      scaled.push_back(c);
      change.push_back(d);
    }
  }
  const double t = median(today), o = median(opened), s = median(scaled);
  std::printf("ingredients_show_recipes_%s: %zu\n", label.c_str(), texts.size());
  std::printf("ingredients_show_today_ms_%s: %.3f\n", label.c_str(), t);
  std::printf("ingredients_show_opened_ms_%s: %.3f\n", label.c_str(), o);
  std::printf("ingredients_show_opened_ratio_%s: %.2f\n", label.c_str(), t > 0 ? o / t : 0);
  std::printf("ingredients_show_scaled_ms_%s: %.3f\n", label.c_str(), s);
  std::printf("ingredients_show_scaled_ratio_%s: %.2f\n", label.c_str(), t > 0 ? s / t : 0);
  std::printf("ingredients_servings_change_ms_%s: %.3f\n", label.c_str(), median(change));
  std::printf("ingredients_servings_change_max_ms_%s: %.3f\n", label.c_str(),
              change.empty() ? 0 : *std::max_element(change.begin(), change.end()));
  return 0;
}
