// The shopping list from arbitrary ingredient texts: no crash, no undefined
// behaviour, and every item sound (a finite, positive amount when it has one,
// and at least one recipe that wants it).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/plan/shopping_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the servings planned; the rest is recipes split at NUL.
  const double servings = 1 + data[0] % 12;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> recipes;
  std::size_t start = 0;
  while (recipes.size() < 6) {
    const std::size_t cut = text.find('\0', start);
    recipes.push_back(text.substr(start, cut == std::string::npos ? cut : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  std::vector<savorin::plan::PlanEntry> entries;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    savorin::plan::PlanEntry e;
    e.day = "2027-01-04";
    e.category = "Book";
    e.name = "Recipe " + std::to_string(i);
    if (i % 2 == 0) e.servings = servings;
    entries.push_back(e);
  }
  const auto list = savorin::plan::make_shopping_list(
      entries,
      [&](const std::string&, const std::string& name) -> std::optional<std::string> {
        return recipes[std::stoul(name.substr(7))];
      },
      nullptr);
  for (const auto& item : list.items) {
    if (item.recipes.empty()) std::abort();
    if (item.quantity && !(std::isfinite(*item.quantity) && *item.quantity > 0)) std::abort();
  }
  (void)savorin::plan::list_text(list, true);
  (void)savorin::plan::list_tsv(list, true);
  return 0;
}
