/*
 * Finds libzip's functions at run time and hands them out as one table of pointers. The first call
 * of zip_library runs load, which opens the library and has bind look up each name; a name not
 * found ends in an error, so no caller gets a table with a null pointer.
 */
#include "store/recipe_io/zip_library.h"

#include <dlfcn.h>

#include <string>

#include "store/jet/error.h"

namespace savorin::recipe_io {

namespace {

template <typename F>
void bind(void* handle, const char* name, F& out, std::string& missing) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  // Only the first missing name is kept; the lookups go on, and load throws after the last.
  if (!out && missing.empty()) missing = name;
}

ZipLibrary load() {
  // RTLD_NOW resolves the functions the library itself needs here, so a broken installation fails
  // now and not in the middle of an archive. The handle stays open, since the pointers are good
  // only while the library is loaded.
  void* handle = dlopen(SAVORIN_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw jet::Error(jet::ErrorCode::kUnsupported,
                     std::string("Archives cannot be read: the zip library ") +
                         SAVORIN_LIBZIP_SONAME + " could not be loaded (" +
                         (why ? why : "unknown reason") + "). Install libzip4.");
  }
  ZipLibrary z{};
  std::string missing;
  bind(handle, "zip_open", z.open, missing);
  bind(handle, "zip_open_from_source", z.open_from_source, missing);
  bind(handle, "zip_discard", z.discard, missing);
  bind(handle, "zip_source_buffer_create", z.source_buffer_create, missing);
  bind(handle, "zip_source_free", z.source_free, missing);
  bind(handle, "zip_get_num_entries", z.get_num_entries, missing);
  bind(handle, "zip_get_name", z.get_name, missing);
  bind(handle, "zip_stat_init", z.stat_init, missing);
  bind(handle, "zip_stat_index", z.stat_index, missing);
  bind(handle, "zip_fopen_index", z.fopen_index, missing);
  bind(handle, "zip_fread", z.fread, missing);
  bind(handle, "zip_fclose", z.fclose, missing);
  bind(handle, "zip_file_get_error", z.file_get_error, missing);
  bind(handle, "zip_strerror", z.strerror, missing);
  bind(handle, "zip_error_init", z.error_init, missing);
  bind(handle, "zip_error_init_with_code", z.error_init_with_code, missing);
  bind(handle, "zip_error_strerror", z.error_strerror, missing);
  bind(handle, "zip_error_fini", z.error_fini, missing);
  if (!missing.empty()) {
    throw jet::Error(jet::ErrorCode::kUnsupported,
                     std::string("Archives cannot be read: the zip library ") +
                         SAVORIN_LIBZIP_SONAME + " has no " + missing + ".");
  }
  return z;
}

}  // namespace

const ZipLibrary& zip_library() {
  // Threads that arrive together wait for one load. When it throws, nothing is stored and the next
  // call tries again.
  static const ZipLibrary library = load();
  return library;
}

}  // namespace savorin::recipe_io
