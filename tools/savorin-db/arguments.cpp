#include "tools/savorin-db/commands.h"

namespace savorin_db {

void expect_arguments(const Args& args, std::size_t least, std::size_t most,
                      const std::string& missing) {
  const std::size_t n = args.positional.size();
  if (n < least) throw UsageError{i18n(missing.c_str())};
  if (n > most) {
    // The extra words are not shown: one may be a password typed out of place.
    throw UsageError{i18np("too many arguments (%1 more than the command takes)",
                           "too many arguments (%1 more than the command takes)", n - most)};
  }
}

}  // namespace savorin_db
