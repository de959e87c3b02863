/*
 * Fetches a web page by calling a function found in a separately loaded library. The function
 * answers through a struct, and a failure reported there becomes a FetchError on this side of the
 * call.
 */
#include "net/fetch_module.h"
#include "tools/savorin-db/modules/module_loader.h"

namespace savorin::net {

namespace {

ModuleFetchFunction load_module() {
  // A throw leaves the static unset, so the next fetch tries the load again; a success is kept.
  static const ModuleFetchFunction function = [] {
    const auto found = savorin_db::module_symbol(kFetchModuleFile, kFetchModuleSymbol);
    // Told apart by wording: this prefix must match the text module_symbol writes when dlopen
    // fails.
    if (!found.symbol && found.why.starts_with("could not")) {
      throw FetchError("Web addresses cannot be fetched: the network part " + found.path.string() +
                       " " + found.why + ".");
    }
    if (!found.symbol) {
      throw FetchError("Web addresses cannot be fetched: " + found.path.string() +
                       " is not Savorin's network part.");
    }
    return reinterpret_cast<ModuleFetchFunction>(found.symbol);
  }();
  return function;
}

}  // namespace

FetchedPage fetch_page_through_module(const std::string& address) {
  ModuleFetch result;
  load_module()(address.c_str(), &result);
  if (!result.ok) throw FetchError(result.message, result.cancelled);
  return std::move(result.page);
}

}  // namespace savorin::net
