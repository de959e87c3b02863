#pragma once

// libzip, loaded when the first archive is opened rather than when the
// program starts: it brings a cryptography library with it, whose loading
// every savorin-db command would otherwise pay for.

#include <zip.h>

namespace savorin::recipe_io {

struct ZipLibrary {
  decltype(&::zip_open) open;
  decltype(&::zip_open_from_source) open_from_source;
  decltype(&::zip_discard) discard;
  decltype(&::zip_source_buffer_create) source_buffer_create;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_get_num_entries) get_num_entries;
  decltype(&::zip_get_name) get_name;
  decltype(&::zip_stat_init) stat_init;
  decltype(&::zip_stat_index) stat_index;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) fread;
  decltype(&::zip_fclose) fclose;
  decltype(&::zip_file_get_error) file_get_error;
  decltype(&::zip_strerror) strerror;
  decltype(&::zip_error_init) error_init;
  decltype(&::zip_error_init_with_code) error_init_with_code;
  decltype(&::zip_error_strerror) error_strerror;
  decltype(&::zip_error_fini) error_fini;
};

// Loaded once and kept. Throws jet::Error (kUnsupported) when libzip is not
// installed or lacks a function.
const ZipLibrary& zip_library();

}  // namespace savorin::recipe_io
