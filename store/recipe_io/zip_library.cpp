#include "store/recipe_io/zip_library.h"

#include "store/shared_library.h"

namespace savorin::recipe_io {

namespace {

ZipLibrary load() {
  const SharedLibrary lib("libzip.so.4", "Archives cannot be read", "libzip4");
  ZipLibrary z{};
  lib.bind(z.open, "zip_open");
  lib.bind(z.open_from_source, "zip_open_from_source");
  lib.bind(z.discard, "zip_discard");
  lib.bind(z.source_buffer_create, "zip_source_buffer_create");
  lib.bind(z.source_free, "zip_source_free");
  lib.bind(z.get_num_entries, "zip_get_num_entries");
  lib.bind(z.get_name, "zip_get_name");
  lib.bind(z.stat_init, "zip_stat_init");
  lib.bind(z.stat_index, "zip_stat_index");
  lib.bind(z.fopen_index, "zip_fopen_index");
  lib.bind(z.fread, "zip_fread");
  lib.bind(z.fclose, "zip_fclose");
  lib.bind(z.file_get_error, "zip_file_get_error");
  lib.bind(z.strerror, "zip_strerror");
  lib.bind(z.error_init, "zip_error_init");
  lib.bind(z.error_init_with_code, "zip_error_init_with_code");
  lib.bind(z.error_strerror, "zip_error_strerror");
  lib.bind(z.error_fini, "zip_error_fini");
  return z;
}

}  // namespace

const ZipLibrary& zip_library() {
  static const ZipLibrary library = load();
  return library;
}

}  // namespace savorin::recipe_io
