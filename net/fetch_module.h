#pragma once

// The boundary between savorin-db and its network part. Qt Network and what
// it pulls in (TLS, Kerberos, ...) cost every process that links them, so
// savorin-db keeps fetching in a module of its own, loaded only when a
// command is given an address. The module is built from the same source as
// the program's fetch (page_fetch.h) and exports one function.

#include <string>

#include "net/page_fetch.h"

namespace savorin::net {

// What the module's function fills: the page, or why there is none.
struct ModuleFetch {
  bool ok = false;
  bool cancelled = false;
  std::string message;
  FetchedPage page;
};

inline constexpr const char* kFetchModuleSymbol = "savorin_fetch_module_page";
inline constexpr const char* kFetchModuleFile = "savorin-fetch.so";
using ModuleFetchFunction = void (*)(const char* address, ModuleFetch* out);

// fetch_page through the module found beside the executable, else in the
// installed module folder. Throws FetchError as fetch_page does, and also
// when the module cannot be found or loaded (saying which file and why).
FetchedPage fetch_page_through_module(const std::string& address);

}  // namespace savorin::net
