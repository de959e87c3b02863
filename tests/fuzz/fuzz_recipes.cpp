// Feeds arbitrary bytes to the recipe parsers: as a MealMaster file, as a
// recipe web page and as JSON recipe data; and, cut into four fields, to the
// MealMaster writer. Crashes, out-of-bounds reads, hangs and runaway
// allocations are bugs, and so is any recipe (read or made up) that the
// writer cannot write so that it reads back as its normal form: that is
// what keeps every ingredient and direction word of a round trip.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/mealmaster_writer.h"
#include "store/recipe_io/recipe_page.h"

namespace {

using savorin::recipe_io::Recipe;

void must_write_exactly(const Recipe& r, const char* what) {
  if (!savorin::recipe_io::mealmaster_text(r, "Fuzz").exact) {
    std::fprintf(stderr, "%s recipe \"%s\" does not read back as written\n", what, r.name.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  for (const auto& r : savorin::recipe_io::read_mealmaster(in))
    must_write_exactly(r.recipe, "read");

  const std::string page = savorin::recipe_io::page_text(in);
  for (const auto& got :
       {savorin::recipe_io::recipes_from_html(page), savorin::recipe_io::recipes_from_json(page)}) {
    // What a page gives stays within a few times its size.
    if (got.bytes > savorin::recipe_io::work_budget(page.size())) {
      std::fprintf(stderr, "%zu bytes of recipes from %zu of input\n", got.bytes, page.size());
      std::abort();
    }
    for (const auto& r : got.recipes) must_write_exactly(r, "page");
  }

  // Four fields apart by 0x1F, as a store could hold them.
  std::vector<std::string> fields(1);
  for (char c : in) {
    if (c == '\x1F' && fields.size() < 4) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  fields.resize(4);
  must_write_exactly(Recipe{fields[0], fields[1], fields[2], fields[3]}, "stored");
  return 0;
}
