#pragma once

// Archives and compressed files read in memory, never unpacked to disk:
// zip archives (libzip) and gzip data (zlib). Every read is bounded, so a
// truncated, encrypted or hostile archive ends in a jet::Error with a
// message, never in a file written or memory exhausted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace savorin::recipe_io {

struct ArchiveLimits {
  int max_depth = 8;                           // archives inside archives
  std::uint64_t max_entries = 200000;          // entries of all archives
  std::uint64_t max_entry_bytes = 64u << 20;   // one entry, inflated
  std::uint64_t max_total_bytes = 2ull << 30;  // all entries, inflated
};

bool is_zip(std::string_view head);
bool is_gzip(std::string_view head);
// Whether an entry name stays inside the archive: no absolute name, no
// drive letter, no ".." part.
bool is_safe_entry_name(std::string_view name);

class ZipArchive {
 public:
  // `name` names the archive in messages.
  static std::unique_ptr<ZipArchive> open_file(const std::string& path);
  static std::unique_ptr<ZipArchive> open_bytes(std::string bytes, const std::string& name);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  std::uint64_t size() const;
  std::string entry_name(std::uint64_t index) const;
  // The entry's inflated size as the archive states it.
  std::uint64_t entry_size(std::uint64_t index) const;
  // The entry's bytes, at most `max_bytes` (more is an error, whatever the
  // archive states); throws for an encrypted or damaged entry.
  std::string read(std::uint64_t index, std::uint64_t max_bytes) const;
  const std::string& name() const { return name_; }

 private:
  ZipArchive(void* zip, std::string bytes, std::string name);
  void* zip_;
  std::string bytes_;  // the archive itself when read from memory
  std::string name_;
};

// The inflated bytes of gzip data, at most `max_bytes`; throws when the data
// is damaged or inflates further.
std::string gunzip(std::string_view data, std::uint64_t max_bytes, const std::string& name);

}  // namespace savorin::recipe_io
