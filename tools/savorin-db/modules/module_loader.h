#pragma once

// savorin-db's modules: parts that need Qt (the network, the PDF writer),
// kept out of the tool itself so that its other commands start without
// loading Qt. A module is found beside the executable (a build's program
// folder), else in the installed module folder.

#include <filesystem>
#include <string>

namespace savorin_db {

struct ModuleSymbol {
  void* symbol = nullptr;
  std::filesystem::path path;  // where the module was looked for
  std::string why;             // when `symbol` is null: "could not be loaded (...)" or "is not ..."
};

// The function `symbol` of module `file`, loaded once and kept for the
// process (Qt cannot be unloaded cleanly).
ModuleSymbol module_symbol(const char* file, const char* symbol);

}  // namespace savorin_db
