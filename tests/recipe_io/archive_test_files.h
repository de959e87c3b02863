/*
 * Builds compressed input for the import tests in memory, so that no binary samples need to be
 * kept. The zip helper has to go through a scratch file, which it reads back and deletes, so one
 * path can serve many calls in turn; the gzip helper works on strings alone.
 */
#pragma once

// Building zip archives and gzip data in tests, with the same libraries the
// import reads them with.

#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace recipe_io_test {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip archive of the entries, as bytes. `password` encrypts every entry.
inline std::string zip_bytes(const Entries& entries, const std::filesystem::path& scratch,
                             const char* password = nullptr) {
  int error = 0;
  zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("zip_open");
  for (const auto& [name, data] : entries) {
    // The final 0 leaves ownership with the caller, and the data is read only in zip_close, so
    // `entries` must live until then.
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    const zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) throw std::runtime_error("zip_file_add");
    if (password)
      zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, password);
  }
  if (zip_close(z) != 0) throw std::runtime_error("zip_close");
  std::string out = testing_support::read_file(scratch);
  std::filesystem::remove(scratch);
  return out;
}

inline std::string gzip_bytes(const std::string& data) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, data.size()) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  // One call is enough because the buffer was sized with deflateBound.
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace recipe_io_test
