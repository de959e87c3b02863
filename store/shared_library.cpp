/*
 * Opens a C library by name and looks up its functions, turning either failure into a jet::Error
 * that begins with the caller's purpose.
 */
#include "store/shared_library.h"

#include <dlfcn.h>

#include "store/jet/error.h"

namespace savorin {

// RTLD_NOW makes unresolved symbols fail here, not at a later call; RTLD_LOCAL keeps the library's
// names from others loaded afterwards.
SharedLibrary::SharedLibrary(const char* soname, const char* purpose, const char* package)
    : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), soname_(soname), purpose_(purpose) {
  if (!handle_) {
    // Read once and kept, since dlerror clears its message; null gets a fallback text.
    const char* why = dlerror();
    throw jet::Error(jet::ErrorCode::kUnsupported, purpose_ + ": the library " + soname_ +
                                                       " could not be loaded (" +
                                                       (why ? why : "unknown reason") +
                                                       "). Install the package " + package + ".");
  }
}

void* SharedLibrary::symbol(const char* name) const {
  void* found = dlsym(handle_, name);
  // A null address counts as missing, so bind never hands out a null function.
  if (!found) {
    throw jet::Error(jet::ErrorCode::kUnsupported,
                     purpose_ + ": the library " + soname_ + " has no " + name + ".");
  }
  return found;
}

}  // namespace savorin
