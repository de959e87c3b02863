/*
 * Finds a shared library relative to the running executable, loads it and looks up one symbol.
 * Failures are described in the returned struct, not thrown, so that each caller can word its own
 * error.
 */
#include "tools/savorin-db/modules/module_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace savorin_db {

namespace {

std::filesystem::path executable_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path find_module(const char* file) {
  const auto dir = executable_dir();
  const auto beside = dir / file;
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside;
  // Returned without a check that it exists: dlopen reports a missing file, and the caller's
  // message names this path.
  return (dir / SAVORIN_MODULE_RELATIVE / file).lexically_normal();
}

}  // namespace

ModuleSymbol module_symbol(const char* file, const char* symbol) {
  ModuleSymbol out;
  out.path = find_module(file);
  // RTLD_NOW makes unresolved functions fail here, not at a later call. The handle is never
  // closed, which keeps the returned symbol valid.
  void* handle = dlopen(out.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    out.why = std::string("could not be loaded (") + (why ? why : "unknown reason") + ")";
    return out;
  }
  out.symbol = dlsym(handle, symbol);
  if (!out.symbol) out.why = "is not Savorin's";
  return out;
}

}  // namespace savorin_db
