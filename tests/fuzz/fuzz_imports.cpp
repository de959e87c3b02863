// Feeds arbitrary bytes to the readers of other programs' files, through
// the same door an import opens: the first byte chooses the file name the
// bytes come under (the only hint besides content), the rest is the file.
// Archives, gzip data, XML, JSON, Cooklang, MasterCook and RezKonv are all
// told by content from there. Crashes, hangs, runaway allocations and any
// exception other than jet::Error (the readers' one way to refuse) are bugs.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/jet/error.h"
#include "store/recipe_io/source_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"in.txt", "in.cook",          "recipe.json", "in.xml",
                                       "in.zip", "in.paprikarecipe", "in.mxp",      "in.rk"};
  const std::string name = kNames[data[0] % 8];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto budget = std::make_shared<savorin::recipe_io::detail::Budget>();
  // Small bounds, so the fuzzer meets them.
  budget->limits.max_entry_bytes = 1u << 20;
  budget->limits.max_total_bytes = 4u << 20;
  budget->limits.max_entries = 1000;
  try {
    auto source = savorin::recipe_io::detail::bytes_source(std::move(bytes), name, budget, 0);
    savorin::recipe_io::SourceItem item;
    while (source->next(item)) {
    }
    (void)source->nothing_found();
    (void)source->unread_files();
  } catch (const jet::Error&) {
  }
  return 0;
}
