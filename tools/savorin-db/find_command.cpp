// find: the recipes the program's find field would show, for scripts and tests.

#include "tools/savorin-db/find_command.h"

#include <iostream>
#include <string>

#include "store/search/index_reader.h"
#include "store/search/text_fold.h"

namespace savorin_db {

int cmd_find(const Args& args) {
  expect_arguments(args, 2, kAnyNumber, "expected a database file and words to find");
  std::string typed;
  for (std::size_t i = 1; i < args.positional.size(); ++i) typed += args.positional[i] + " ";

  savorin::search::ReadOptions options;
  options.connect = connect_string(args);
  options.kept = true;
  const auto index = savorin::search::read_index(args.positional[0], options);
  std::string out;
  const auto found = index->find(savorin::search::query_words(typed));
  for (std::uint32_t r : found) {
    out += index->category_name(index->category_of(r));
    out += '\t';
    out += index->recipe_name(r);
    out += '\n';
  }
  std::cout << out << std::flush;
  if (!index->problem().empty()) {
    std::cerr << "savorin-db: "
              << i18n("some recipes could not be read, so some may be missing: %1",
                      {index->problem()})
              << "\n";
    return 1;
  }
  // As grep: no match is exit 1, with nothing printed.
  return found.empty() ? 1 : 0;
}

}  // namespace savorin_db
