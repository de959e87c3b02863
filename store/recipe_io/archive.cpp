/*
 * Reads zip archives through libzip and gzip data through zlib into strings. A ZipArchive is
 * opened from a path or from bytes it keeps, and its entries are then addressed by index, below
 * size(). Reading an entry checks encryption and the stated size first, then inflates in chunks
 * under the caller's bound; gunzip applies the same kind of bound to gzip data without an object.
 * Failures to open or inflate leave through fail as a jet::Error once the open handle is released,
 * while the query methods answer with 0 or an empty string.
 */
#include "store/recipe_io/archive.h"

#include <zlib.h>

#include "store/jet/error.h"
#include "store/recipe_io/zip_library.h"

namespace savorin::recipe_io {

namespace {

zip_t* as_zip(void* p) {
  return static_cast<zip_t*>(p);
}

[[noreturn]] void fail(const std::string& message) {
  throw jet::Error(jet::ErrorCode::kInvalidArgument, message);
}

// Whole mebibytes, rounded down: 64 << 20 gives "64 MB", and a bound below 1 << 20 would read "0
// MB".
std::string mb(std::uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

bool is_zip(std::string_view head) {
  // The second signature is the end record, which comes first in an archive without entries.
  return head.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
         head.substr(0, 4) == std::string_view("PK\x05\x06", 4);
}

bool is_gzip(std::string_view head) {
  return head.substr(0, 2) == "\x1f\x8b";
}

bool is_safe_entry_name(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  // Both slashes separate parts, and only a whole part ".." is refused: "a/../b" fails, "a..b"
  // passes.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

ZipArchive::ZipArchive(void* zip, std::string bytes, std::string name)
    : zip_(zip), bytes_(std::move(bytes)), name_(std::move(name)) {}

ZipArchive::~ZipArchive() {
  // zip_ is null when open_bytes failed. The handle goes before the members do, so bytes_ still
  // exists while libzip lets go of it.
  if (zip_) zip_library().discard(as_zip(zip_));
}

std::unique_ptr<ZipArchive> ZipArchive::open_file(const std::string& path) {
  int code = 0;
  zip_t* z = zip_library().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    zip_error_t error;
    zip_library().error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before error_fini.
    std::string why = zip_library().error_strerror(&error);
    zip_library().error_fini(&error);
    fail(path + " is not a readable zip archive (" + why + "); nothing was imported.");
  }
  return std::unique_ptr<ZipArchive>(new ZipArchive(z, {}, path));
}

std::unique_ptr<ZipArchive> ZipArchive::open_bytes(std::string bytes, const std::string& name) {
  zip_error_t error;
  zip_library().error_init(&error);
  // The archive keeps the bytes; libzip reads them in place.
  auto archive = std::unique_ptr<ZipArchive>(new ZipArchive(nullptr, std::move(bytes), name));
  // Takes the address only after the bytes have reached their final place in the archive object;
  // moving a short string would change it. The 0 leaves ownership with bytes_, which must not
  // change while the handle is open.
  zip_source_t* src =
      zip_library().source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &error);
  zip_t* z =
      src ? zip_library().open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!z) {
    // A failed open does not take over the source; after a successful one the archive owns it and
    // it must not be freed here.
    if (src) zip_library().source_free(src);
    std::string why = zip_library().error_strerror(&error);
    zip_library().error_fini(&error);
    fail(name + " is not a readable zip archive (" + why + ").");
  }
  zip_library().error_fini(&error);
  archive->zip_ = z;
  return archive;
}

std::uint64_t ZipArchive::size() const {
  const zip_int64_t n = zip_library().get_num_entries(as_zip(zip_), 0);
  // A negative result cast to unsigned would become a huge count.
  return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

std::string ZipArchive::entry_name(std::uint64_t index) const {
  const char* n = zip_library().get_name(as_zip(zip_), index, ZIP_FL_ENC_GUESS);
  return n ? n : "";
}

// 0 can mean an empty entry as well as a size that is not known.
std::uint64_t ZipArchive::entry_size(std::uint64_t index) const {
  zip_stat_t st;
  zip_library().stat_init(&st);
  if (zip_library().stat_index(as_zip(zip_), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return 0;
  return st.size;
}

std::string ZipArchive::read(std::uint64_t index, std::uint64_t max_bytes) const {
  const std::string entry = name_ + ": " + entry_name(index);
  zip_stat_t st;
  zip_library().stat_init(&st);
  if (zip_library().stat_index(as_zip(zip_), index, 0, &st) != 0) fail(entry + " cannot be read.");
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    fail(entry + " is encrypted; Savorin reads only archives without a password.");
  }
  // Refuses early, before anything is inflated, when the archive itself admits the size.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > max_bytes) {
    fail(entry + " inflates to more than " + mb(max_bytes) + ", far beyond any recipe file.");
  }
  zip_file_t* f = zip_library().fopen_index(as_zip(zip_), index, 0);
  if (!f) fail(entry + " cannot be read: " + zip_library().strerror(as_zip(zip_)) + ".");
  std::string out;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_library().fread(f, buffer, sizeof buffer);
    if (n < 0) {
      const std::string why = zip_library().error_strerror(zip_library().file_get_error(f));
      zip_library().fclose(f);
      fail(entry + " is damaged (" + why + ").");
    }
    if (n == 0) break;
    // The stated size can lie: the bound holds on what really comes out.
    if (out.size() + static_cast<std::uint64_t>(n) > max_bytes) {
      zip_library().fclose(f);
      fail(entry + " inflates to more than " + mb(max_bytes) + ", far beyond any recipe file.");
    }
    // Appended only after the check, so out never holds more than max_bytes; exactly max_bytes is
    // still accepted.
    out.append(buffer, static_cast<std::size_t>(n));
  }
  if (zip_library().fclose(f) != 0) fail(entry + " is damaged (its checksum does not match).");
  return out;
}

std::string gunzip(std::string_view data, std::uint64_t max_bytes, const std::string& name) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) fail(name + " cannot be inflated.");
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[64 * 1024];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    // Input that has run out makes inflate return Z_BUF_ERROR, which lands here, so a truncated
    // stream cannot keep the loop going.
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      fail(name + " is damaged or cut short (its gzip data does not inflate).");
    }
    // What inflate left free tells what it wrote: with 65000 of 65536 bytes free, n is 536.
    const std::size_t n = sizeof buffer - zs.avail_out;
    if (out.size() + n > max_bytes) {
      inflateEnd(&zs);
      fail(name + " inflates to more than " + mb(max_bytes) + ", far beyond any recipe file.");
    }
    out.append(buffer, n);
    if (rc == Z_OK && n == 0 && zs.avail_in == 0) {
      inflateEnd(&zs);
      fail(name + " is cut short (its gzip data ends early).");
    }
  }
  inflateEnd(&zs);
  return out;
}

}  // namespace savorin::recipe_io
