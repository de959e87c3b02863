#include "store/jet/pager.h"

#include "store/jet/error.h"
#include "store/jet/rc4.h"

namespace jet {

namespace {
// Enough for a table scan's working set; the cache is simply emptied when it
// fills, which keeps memory bounded whatever the file holds.
constexpr std::size_t kCachePages = 2048;
constexpr std::size_t kReadLogLimit = 100000;
}  // namespace

Pager::Pager(File& file, const Format& format, std::uint32_t db_key, std::uint64_t file_size)
    : file_(file),
      format_(format),
      db_key_(db_key),
      page_count_(static_cast<std::uint32_t>(
          std::min<std::uint64_t>(file_size / format.page_size, 0xFFFFFFu))),
      disk_page_count_(page_count_) {}

PageRef Pager::load(std::uint32_t n) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(format_.page_size);
  std::size_t got = file_.read_at(static_cast<std::uint64_t>(n) * format_.page_size, bytes->data(),
                                  bytes->size());
  ++file_reads_;
  if (read_log_.size() < kReadLogLimit) read_log_.push_back(n);
  if (got != bytes->size()) {
    throw_damaged("page " + std::to_string(n) + " is cut short at the end of the file");
  }
  if (db_key_ != 0 && n != 0) rc4_apply_page(db_key_, n, *bytes);
  return bytes;
}

PageRef Pager::page(std::uint32_t n) {
  if (auto it = dirty_.find(n); it != dirty_.end()) return it->second;
  if (n >= disk_page_count_) {
    throw_damaged("a reference to page " + std::to_string(n) + ", past the last page " +
                  std::to_string(disk_page_count_ == 0 ? 0 : disk_page_count_ - 1));
  }
  if (auto it = cache_.find(n); it != cache_.end()) return it->second;
  PageRef p = load(n);
  if (cache_.size() >= kCachePages) cache_.clear();
  cache_.emplace(n, p);
  return p;
}

bool Pager::seems_in_use(std::uint32_t n) {
  if (!in_use_) return false;
  PageRef p = page(n);
  return in_use_(n, *p);
}

std::vector<std::uint8_t>& Pager::modify(std::uint32_t n) {
  if (auto it = dirty_.find(n); it != dirty_.end()) return *it->second;
  PageRef current = page(n);
  auto copy = std::make_shared<std::vector<std::uint8_t>>(*current);
  auto& slot = dirty_[n];
  slot = std::move(copy);
  return *slot;
}

std::uint32_t Pager::append_page() {
  if (page_count_ >= 0xFFFFFFu) {
    throw Error(ErrorCode::kIoError, "The database has reached the largest size Jet allows.");
  }
  std::uint32_t n = page_count_++;
  dirty_[n] = std::make_shared<std::vector<std::uint8_t>>(format_.page_size, 0);
  return n;
}

void Pager::commit() {
  if (dirty_.empty()) return;
  std::vector<DirtyPage> pages;
  pages.reserve(dirty_.size());
  for (auto& [n, bytes] : dirty_) {
    DirtyPage p{n, *bytes};
    if (db_key_ != 0 && n != 0) rc4_apply_page(db_key_, n, p.bytes);
    pages.push_back(std::move(p));
  }
  try {
    if (!commit_) throw Error(ErrorCode::kReadOnly, "The database is open read-only.");
    commit_(pages);
  } catch (...) {
    discard();
    throw;
  }
  for (auto& [n, bytes] : dirty_) {
    if (cache_.size() >= kCachePages) cache_.clear();
    cache_[n] = bytes;
  }
  dirty_.clear();
  disk_page_count_ = page_count_;
}

void Pager::discard() {
  dirty_.clear();
  page_count_ = disk_page_count_;
}

void Pager::drop_cache() {
  cache_.clear();
  dirty_.clear();
  disk_page_count_ = page_count_ = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(file_.size() / format_.page_size, 0xFFFFFFu));
}

}  // namespace jet
