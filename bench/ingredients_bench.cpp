// The ingredient reader's speed on a recipe collection, one core.
//
//   savorin-bench-ingredients FILE LABEL [--reps N] [--password P] [--csv FILE.csv]...
//
// Every recipe's Ingredients are read from FILE first (not timed); then, in
// ABBA order with a warm-up, one round splits every text into lines and
// another splits and reads every line. Figures are medians:
//   ingredients_lines_LABEL                 how many lines a round reads
//   ingredients_split_lines_per_s_LABEL     splitting alone
//   ingredients_read_lines_per_s_LABEL      splitting and reading
// With --csv (the labelled sets' "input" column, the first column), their lines
// are read the same way: ingredients_read_lines_per_s_labelled.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/recipe_ingredients.h"
#include "store/ingredients/ingredient_line.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace savorin::ingredients;

// The first field of each row after the header; quoted fields may hold commas.
std::vector<std::string> csv_first_column(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::string field;
    if (!line.empty() && line[0] == '"') {
      for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          break;
        }
        field += line[i];
      }
    } else {
      field = line.substr(0, line.find(','));
    }
    out.push_back(field);
  }
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

volatile std::size_t g_sink;

// Lines per second of one round over `texts`, reading each line or only splitting.
double round_rate(const std::vector<std::string>& texts, bool read, std::size_t& lines) {
  std::size_t n = 0, sink = 0;
  auto t0 = Clock::now();
  for (const std::string& text : texts) {
    for_each_line(text, [&](std::string_view l) {
      ++n;
      if (read) {
        IngredientLine r = read_line(l);
        sink += r.name.size() + static_cast<std::size_t>(r.unit) + (r.quantity ? 1 : 0);
      } else {
        sink += l.size();
      }
    });
  }
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
  g_sink = sink;
  lines = n;
  return s > 0 ? static_cast<double>(n) / s : 0;
}

void measure(const std::vector<std::string>& texts, const std::string& label, int reps,
             bool split_too) {
  std::size_t lines = 0;
  round_rate(texts, true, lines);  // warm-up
  std::vector<double> split, read;
  for (int r = 0; r < reps; ++r) {
    // ABBA
    if (r % 2 == 0) {
      if (split_too) split.push_back(round_rate(texts, false, lines));
      read.push_back(round_rate(texts, true, lines));
    } else {
      read.push_back(round_rate(texts, true, lines));
      if (split_too) split.push_back(round_rate(texts, false, lines));
    }
  }
  std::printf("ingredients_lines_%s: %zu\n", label.c_str(), lines);
  if (split_too)
    std::printf("ingredients_split_lines_per_s_%s: %.0f\n", label.c_str(), median(split));
  std::printf("ingredients_read_lines_per_s_%s: %.0f\n", label.c_str(), median(read));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: savorin-bench-ingredients FILE LABEL [--reps N] [--password P] [--csv F]...\n");
    return 2;
  }
  const std::string file = argv[1], label = argv[2];
  int reps = 5;
  std::string password;
  std::vector<std::string> csvs;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--reps")
      reps = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--password")
      password = argv[i + 1];
    else if (a == "--csv")
      csvs.push_back(argv[i + 1]);
  }
  try {
    measure(savorin_bench::recipe_ingredients(file, password), label, reps, true);
    if (!csvs.empty()) {
      std::vector<std::string> lines;
      for (const std::string& c : csvs) {
        auto more = csv_first_column(c);
        lines.insert(lines.end(), more.begin(), more.end());
      }
      measure(lines, "labelled", reps, false);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savorin-bench-ingredients: %s\n", e.what());
    return 1;
  }
  return 0;
}
