// Reads a MealMaster file with the import's reader and nothing else:
//   savorin-bench-mealmaster FILE
// Prints the recipes read, the milliseconds taken and the peak resident
// memory, so that the reader's share of an import can be told apart and
// its memory shown to follow the largest recipe, not the file.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "store/recipe_io/mealmaster_reader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: savorin-bench-mealmaster FILE\n");
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  savorin::recipe_io::MealMasterReader reader(in);
  savorin::recipe_io::MealMasterReader::Item item;
  std::size_t recipes = 0, largest = 0;
  while (reader.next(item)) {
    ++recipes;
    const auto& r = item.recipe.recipe;
    largest = std::max(
        largest, r.name.size() + r.author.size() + r.ingredients.size() + r.instructions.size());
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("recipes: %zu\nread_ms: %.1f\nlargest_recipe_kb: %.1f\npeak_rss_mb: %.1f\n", recipes,
              ms, largest / 1024.0, usage.ru_maxrss / 1024.0);
  return 0;
}
