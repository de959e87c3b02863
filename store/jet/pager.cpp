#include "store/jet/pager.h"

#include <mutex>

#include "store/jet/error.h"
#include "store/jet/rc4.h"

namespace jet {

namespace {
constexpr std::size_t kReadLogLimit = 100000;

// Page buffers left by pagers that closed, for the next to read into: the
// store opens the file again for every fill, and fresh memory costs a page
// fault and a clearing for every page read. Bounded; shared by all threads.
class SparePages {
 public:
  static SparePages& get() {
    static SparePages* const spare = new SparePages;  // outlives every pager
    return *spare;
  }
  // Moves up to `most` buffers of `size` bytes into `into`.
  void take(std::size_t size, std::size_t most,
            std::vector<std::shared_ptr<std::vector<std::uint8_t>>>& into) {
    std::lock_guard<std::mutex> lock(mu_);
    while (!buffers_.empty() && most > 0) {
      std::shared_ptr<std::vector<std::uint8_t>> b = std::move(buffers_.back());
      buffers_.pop_back();
      if (b->size() != size) continue;
      into.push_back(std::move(b));
      --most;
    }
  }
  void give(std::vector<std::shared_ptr<std::vector<std::uint8_t>>>& buffers) {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& b : buffers) {
      if (buffers_.size() >= kMaxSpare) break;
      buffers_.push_back(std::move(b));
    }
  }

 private:
  static constexpr std::size_t kMaxSpare = 512;
  std::mutex mu_;
  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> buffers_;
};

}  // namespace

// `format` is kept by reference, so it must outlive the pager just as `file` must. The clamp
// matches the limit in append_page().
Pager::Pager(File& file, const Format& format, std::uint32_t db_key, std::uint64_t file_size)
    : file_(file),
      format_(format),
      db_key_(db_key),
      page_count_(static_cast<std::uint32_t>(
          std::min<std::uint64_t>(file_size / format.page_size, 0xFFFFFFu))),
      disk_page_count_(page_count_),
      slots_(kCachePages) {}

Pager::~Pager() {
  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> free = std::move(spare_);
  for (CacheSlot& slot : slots_) {
    if (slot.bytes && slot.bytes.use_count() == 1 && slot.bytes->size() == format_.page_size)
      free.push_back(std::move(slot.bytes));
  }
  SparePages::get().give(free);
}

Pager::CacheSlot& Pager::victim(std::uint32_t n) {
  CacheSlot* set = &slots_[(n % kSets) * kWays];
  CacheSlot* oldest = set;
  for (std::size_t w = 0; w < kWays; ++w) {
    if (set[w].page == kNoPage) return set[w];
    if (set[w].used < oldest->used) oldest = &set[w];
  }
  return *oldest;
}

std::shared_ptr<std::vector<std::uint8_t>> Pager::buffer_for(std::uint32_t n) {
  // The page that held the slot goes; its buffer serves again when no one
  // else holds it.
  CacheSlot& slot = victim(n);
  slot.page = kNoPage;
  if (slot.bytes && slot.bytes.use_count() == 1) return std::move(slot.bytes);
  slot.bytes.reset();
  if (spare_.empty()) SparePages::get().take(format_.page_size, kReadAhead, spare_);
  if (!spare_.empty()) {
    std::shared_ptr<std::vector<std::uint8_t>> b = std::move(spare_.back());
    spare_.pop_back();
    return b;
  }
  return std::make_shared<std::vector<std::uint8_t>>(format_.page_size);
}

void Pager::cache_page(std::uint32_t n, std::shared_ptr<std::vector<std::uint8_t>> bytes) {
  CacheSlot* slot = slot_of(n);
  if (!slot) slot = &victim(n);
  slot->page = n;
  slot->bytes = std::move(bytes);
  slot->used = ++clock_;
}

Pager::CacheSlot* Pager::slot_of(std::uint32_t n) {
  CacheSlot* set = &slots_[(n % kSets) * kWays];
  for (std::size_t w = 0; w < kWays; ++w) {
    if (set[w].page == n) return &set[w];
  }
  return nullptr;
}

PageRef Pager::load(std::uint32_t n, std::uint32_t count) {
  const std::size_t ps = format_.page_size;
  std::shared_ptr<std::vector<std::uint8_t>> bufs[kReadAhead];
  std::uint8_t* into[kReadAhead];
  for (std::uint32_t k = 0; k < count; ++k) {
    // A run is at most kReadAhead pages, fewer than the cache has slots, so no two of its pages
    // compete for one slot.
    bufs[k] = buffer_for(n + k);
    into[k] = bufs[k]->data();
  }
  const std::size_t got =
      count == 1 ? file_.read_at(static_cast<std::uint64_t>(n) * ps, into[0], ps)
                 : file_.read_pieces(static_cast<std::uint64_t>(n) * ps, into, count, ps);
  ++file_reads_;
  last_read_ = n + count - 1;
  if (got < ps) throw_damaged("page " + std::to_string(n) + " is cut short at the end of the file");
  // A later page cut short by the end of the file is left out: asked for, it
  // is read again and reported then.
  const std::uint32_t whole = static_cast<std::uint32_t>(got / ps);
  // With 4096-byte pages, 10240 bytes read make 2 whole pages. They are decoded in place before
  // the cache gets them.
  for (std::uint32_t k = 0; k < whole; ++k) {
    if (db_key_ != 0 && n + k != 0) rc4_apply_page(db_key_, n + k, *bufs[k]);
    if (read_log_.size() < kReadLogLimit) read_log_.push_back(n + k);
    cache_page(n + k, bufs[k]);
  }
  return bufs[0];
}

PageRef Pager::page(std::uint32_t n) {
  return page_run(n, 1);
}

PageRef Pager::page_in_order(std::uint32_t n) {
  const bool near = n + kReadAhead >= last_read_ && n <= last_read_ + 2 * kReadAhead;
  if (!near || n >= disk_page_count_ || slot_of(n) || (!dirty_.empty() && dirty_.count(n))) {
    return page(n);
  }
  // The block of kReadAhead pages around n, in runs of pages not at hand:
  // long values lie near each other, though not always in order.
  const std::uint32_t start = n - n % kReadAhead;
  const std::uint32_t end = std::min<std::uint32_t>(start + kReadAhead, disk_page_count_);
  for (std::uint32_t at = start; at < end;) {
    if (slot_of(at) || (!dirty_.empty() && dirty_.count(at))) {
      ++at;
      continue;
    }
    std::uint32_t run = 1;
    while (at + run < end && !slot_of(at + run) && (dirty_.empty() || !dirty_.count(at + run)))
      ++run;
    load(at, run);
    at += run;
  }
  return page(n);
}

PageRef Pager::page_run(std::uint32_t n, std::uint32_t count) {
  if (!dirty_.empty()) {
    if (auto it = dirty_.find(n); it != dirty_.end()) return it->second;
  }
  if (n >= disk_page_count_) {
    throw_damaged("a reference to page " + std::to_string(n) + ", past the last page " +
                  std::to_string(disk_page_count_ == 0 ? 0 : disk_page_count_ - 1));
  }
  if (CacheSlot* hit = slot_of(n)) {
    hit->used = ++clock_;  // the last of its set to make way
    return hit->bytes;
  }
  // Up to the end of the file or the first page already at hand.
  std::uint32_t run = 1;
  count = std::min(count, kReadAhead);
  while (run < count && n + run < disk_page_count_ && !slot_of(n + run) &&
         dirty_.count(n + run) == 0)
    ++run;
  return load(n, run);
}

bool Pager::seems_in_use(std::uint32_t n) {
  if (!in_use_) return false;
  PageRef p = page(n);
  return in_use_(n, *p);
}

std::optional<std::uint64_t> Pager::note(std::uint32_t n) const {
  if (notes_.empty()) return std::nullopt;
  auto it = notes_.find(n);
  if (it == notes_.end()) return std::nullopt;
  return it->second;
}

void Pager::set_note(std::uint32_t n, std::uint64_t value) {
  if (dirty_.count(n)) return;  // to be changed still: the note would not last
  if (notes_.size() >= kMaxNotes) notes_.clear();
  notes_[n] = value;
}

std::vector<std::uint8_t>& Pager::modify(std::uint32_t n) {
  if (!notes_.empty()) notes_.erase(n);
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
  if (!notes_.empty()) notes_.erase(n);
  dirty_[n] = std::make_shared<std::vector<std::uint8_t>>(format_.page_size, 0);
  return n;
}

std::vector<DirtyPage> Pager::encoded_dirty() const {
  std::vector<DirtyPage> pages;
  pages.reserve(dirty_.size());
  for (auto& [n, bytes] : dirty_) {
    DirtyPage p{n, *bytes};
    if (db_key_ != 0 && n != 0) rc4_apply_page(db_key_, n, p.bytes);
    pages.push_back(std::move(p));
  }
  return pages;
}

void Pager::dirty_written() {
  for (auto& [n, bytes] : dirty_) cache_page(n, bytes);
  dirty_.clear();
  disk_page_count_ = page_count_;
}

void Pager::commit() {
  if (dirty_.empty() && !spilled_) return;
  try {
    if (!commit_) throw Error(ErrorCode::kReadOnly, "The database is open read-only.");
    commit_(encoded_dirty());
  } catch (...) {
    discard();
    throw;
  }
  dirty_written();
  spilled_ = false;
}

void Pager::spill_if_over() {
  if (!spill_ || dirty_.size() * std::size_t{format_.page_size} <= spill_budget_) return;
  if (!spilled_) start_page_count_ = disk_page_count_;
  try {
    // Once anything may have reached the file, discard() must undo it.
    spilled_ = true;
    spill_(encoded_dirty());
  } catch (...) {
    discard();
    throw;
  }
  dirty_written();
}

void Pager::discard() {
  dirty_.clear();
  notes_.clear();
  if (spilled_) {
    // The cache holds pages of the change: the file, put back, is read anew.
    spilled_ = false;
    for (CacheSlot& slot : slots_) slot.page = kNoPage;
    disk_page_count_ = start_page_count_;
    if (undo_) undo_();
  }
  page_count_ = disk_page_count_;
}

void Pager::drop_cache() {
  for (CacheSlot& slot : slots_) slot.page = kNoPage;
  dirty_.clear();
  notes_.clear();
  spilled_ = false;
  disk_page_count_ = page_count_ = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(file_.size() / format_.page_size, 0xFFFFFFu));
}

}  // namespace jet
