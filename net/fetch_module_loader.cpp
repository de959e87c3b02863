/*
 * Fetches a page by calling a function in a shared library opened on first use, and turns the
 * struct it fills back into a returned page or a thrown FetchError. The library is sought from the
 * executable's folder.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "net/fetch_module.h"

namespace savorin::net {

namespace {

std::filesystem::path executable_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// Beside the executable (a build's program folder), else where the install
// puts it relative to the executable's folder.
std::filesystem::path find_module() {
  const auto dir = executable_dir();
  const auto beside = dir / kFetchModuleFile;
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside;
  // Not tested for existence: when it is absent, dlopen fails and the error names this path.
  return (dir / SAVORIN_FETCH_MODULE_RELATIVE / kFetchModuleFile).lexically_normal();
}

ModuleFetchFunction load_module() {
  // Loaded once per process and kept: Qt cannot be unloaded cleanly.
  static const ModuleFetchFunction function = [] {
    // A throw in here leaves the static unset, so the next fetch tries to load again.
    const auto path = find_module();
    // RTLD_NOW resolves the functions at once, so a missing symbol fails here and not in
    // mid-fetch.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      throw FetchError("Web addresses cannot be fetched: the network part " + path.string() +
                       " could not be loaded (" + (why ? why : "unknown reason") + ").");
    }
    auto* found = reinterpret_cast<ModuleFetchFunction>(dlsym(handle, kFetchModuleSymbol));
    if (!found)
      throw FetchError("Web addresses cannot be fetched: " + path.string() +
                       " is not Savorin's network part.");
    return found;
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
