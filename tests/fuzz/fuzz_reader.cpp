// Feeds arbitrary bytes to the reader as a database file: open, list the
// tables, read every field of every row and scan each field. Any failure
// must be a jet::Error; crashes, out-of-bounds reads, hangs and runaway
// allocations are bugs.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/file.h"

namespace {

// A read-only jet::File over bytes held by the caller. It keeps a reference, not a copy, so the
// vector must outlive each MemFile and must not be resized while one is open.
class MemFile final : public jet::File {
 public:
  explicit MemFile(const std::vector<std::uint8_t>& data) : data_(data) {}
  std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
    if (offset >= data_.size()) return 0;
    // Reads stop at the end: with 100 bytes, 16 asked for at offset 96 give 4. The check above
    // keeps this unsigned subtraction from wrapping.
    std::size_t k = std::min<std::uint64_t>(n, data_.size() - offset);
    std::memcpy(buf, data_.data() + offset, k);
    return k;
  }
  void write_at(std::uint64_t, const void*, std::size_t) override {
    throw jet::Error(jet::ErrorCode::kReadOnly, "read-only");
  }
  void sync() override {}
  std::uint64_t size() override { return data_.size(); }
  void truncate(std::uint64_t) override {}
  // There is no other user of the bytes, so every lock is granted at once.
  bool try_lock(std::uint64_t, jet::LockKind) override { return true; }
  void unlock(std::uint64_t) override {}
  // The same stamp on each call, so the file never looks changed from outside.
  jet::FileStamp stamp() override { return jet::FileStamp{1, 1, data_.size(), 1, 1, 1}; }
  void advance_mtime(std::int64_t) override {}

 private:
  const std::vector<std::uint8_t>& data_;
};

// Any path without "-journal" opens the same input bytes, each time through a new MemFile. Journal
// paths are absent in both open and exists, which must agree.
class MemEnv final : public jet::Env {
 public:
  explicit MemEnv(const std::vector<std::uint8_t>& data) : data_(data) {}
  std::unique_ptr<jet::File> open(const std::string& path, jet::OpenMode) override {
    if (path.find("-journal") != std::string::npos) {
      throw jet::Error(jet::ErrorCode::kFileMissing, "no journal");
    }
    return std::make_unique<MemFile>(data_);
  }
  bool exists(const std::string& path) override {
    return path.find("-journal") == std::string::npos;
  }
  void remove(const std::string&) override {}
  void rename(const std::string&, const std::string&) override {}
  void sync_dir(const std::string&) override {}

 private:
  const std::vector<std::uint8_t>& data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Declared before env and db, so it is destroyed after both, which refer to it.
  std::vector<std::uint8_t> bytes(data, data + size);
  MemEnv env(bytes);
  try {
    auto db = jet::OpenDatabase("/fuzz/input.mdb", false, true, ";Pwd=", &env);
    auto names = db->TableDefs().names();
    int tables = 0;
    for (const auto& name : names) {
      // At most 64 tables, and below 2000 rows of each, bound the time one input can take.
      if (++tables > 64) break;
      // Caught per table, so one damaged table does not keep the later ones from being read. Any
      // other exception escapes and counts as a crash.
      try {
        auto rs = db->OpenRecordset(name);
        rs->RecordCount();
        rs->MoveFirst();
        for (int row = 0; row < 2000 && !rs->EOF_(); ++row) {
          for (std::size_t i = 0; i < rs->columns().size(); ++i) {
            rs->Fields(static_cast<int>(i)).Value();
          }
          rs->MoveNext();
        }
      } catch (const jet::Error&) {
      }
      // The scans fills and searches use, one field of every row, whose
      // decoders may look past a value within its page.
      try {
        // Opened afresh, since the pass above may have thrown partway.
        auto rs = db->OpenRecordset(name);
        for (std::size_t i = 0; i < rs->columns().size() && i < 16; ++i) {
          std::size_t bytes = 0;
          rs->ScanField(static_cast<int>(i), [&](jet::Bookmark, std::optional<std::string_view> v) {
            if (v) bytes += v->size();
          });
        }
      } catch (const jet::Error&) {
      }
    }
  } catch (const jet::Error&) {
  }
  return 0;
}
