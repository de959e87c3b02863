#pragma once

// Pages of one database file: a small cache of decoded pages for reading, and
// the dirty-page set of the change under way. A change reaches the disk in
// commit(), through the commit function (the journal's atomic commit);
// until then every write lands in the dirty set, and discard() forgets it.
// A long change (a transaction) whose dirty set outgrows its budget is
// spilled between two of its parts: the dirty pages go to the file ahead of
// the commit, through the spill function (journalled, SteppedChange), and
// are read back from there; discard() then has the undo function put the
// file back.
//
// Pages come back decoded: when the database key is not zero, every page but
// page 0 is RC4-encoded on disk (key: database key XOR page number).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/jet/file.h"
#include "store/jet/format.h"

namespace jet {

using PageRef = std::shared_ptr<const std::vector<std::uint8_t>>;

// One page as it goes to disk (already encoded) during commit.
struct DirtyPage {
  std::uint32_t page;
  std::vector<std::uint8_t> bytes;
};
using CommitFn = std::function<void(const std::vector<DirtyPage>& pages)>;
using SpillFn = CommitFn;

class Pager {
 public:
  // `file` must outlive the pager. `file_size` is its size in bytes; a
  // trailing partial page is ignored.
  Pager(File& file, const Format& format, std::uint32_t db_key, std::uint64_t file_size);
  // Hands its page buffers that no one else holds to the next pager.
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  const Format& format() const { return format_; }
  std::uint32_t page_size() const { return format_.page_size; }
  std::uint32_t db_key() const { return db_key_; }
  // Pages in the file, counting those appended by the change under way.
  std::uint32_t page_count() const { return page_count_; }

  // Page n, decoded, as the change under way sees it. Throws kDamaged when n
  // is not a page of the file, kIoError when the read fails.
  PageRef page(std::uint32_t n);
  // The same, for a reader that walks through one part of the file after
  // another (long values): a miss near the last page read reads the block
  // of kReadAhead pages around it at once.
  PageRef page_in_order(std::uint32_t n);
  // The same, reading pages n..n+count-1 in one go where they are not cached
  // (a table scan's next data pages, when they lie side by side).
  PageRef page_run(std::uint32_t n, std::uint32_t count);
  static constexpr std::uint32_t kReadAhead = 32;

  // The bytes of page n for change: copied into the dirty set on first use.
  // The reference stays valid until commit() or discard().
  std::vector<std::uint8_t>& modify(std::uint32_t n);
  // Appends a zero-filled page to the end of the file (in the dirty set) and
  // returns its number. Reusing free pages is the allocator's job (usage_map.h).
  std::uint32_t append_page();

  bool has_changes() const { return !dirty_.empty(); }
  // Encodes the dirty set and hands it to the commit function, then clears
  // it. When the commit function throws, the dirty set is discarded and the
  // error passes on: the file is as it was.
  void commit();
  // Forgets the change under way (and has the file put back when it was
  // spilled).
  void discard();
  void set_commit(CommitFn fn) { commit_ = std::move(fn); }

  // Where no page of the change is in use (between two of its parts): when
  // the dirty set takes more than the budget, encodes it, hands it to the
  // spill function and forgets it. When that throws, the change is
  // discarded and the error passes on. Without a spill function, nothing.
  void spill_if_over();
  void set_spill(SpillFn spill, std::function<void()> undo) {
    spill_ = std::move(spill);
    undo_ = std::move(undo);
  }
  static constexpr std::size_t kDefaultSpillBudget = 4u << 20;
  void set_spill_budget(std::size_t bytes) { spill_budget_ = bytes; }
  // Whether the file holds pages of the change under way.
  bool spilled() const { return spilled_; }

  // Whether a page the allocator would hand out (listed free, or just
  // appended) looks in use all the same, as in a damaged file; the allocator
  // passes over such pages rather than overwrite them. Without a function
  // set, no page looks in use.
  using InUseFn = std::function<bool(std::uint32_t page, const std::vector<std::uint8_t>& bytes)>;
  void set_in_use(InUseFn fn) { in_use_ = std::move(fn); }
  bool seems_in_use(std::uint32_t n);

  // A small fact a caller derived from page n's bytes (how much room a data
  // page has, say), kept while the page stays as it is on disk, so that a
  // search through many pages need not read them all again: none is kept
  // for a page the change under way has touched, and all go with the cache.
  std::optional<std::uint64_t> note(std::uint32_t n) const;
  void set_note(std::uint32_t n, std::uint64_t value);

  // Forgets cached pages (another process changed the file) and re-reads the
  // file size. Only between changes.
  void drop_cache();

  // Reads that reached the file, for tests of what a read touches.
  std::uint64_t file_reads() const { return file_reads_; }
  const std::vector<std::uint32_t>& read_log() const { return read_log_; }
  void clear_read_log() { read_log_.clear(); }

 private:
  // The cache: sets of kWays slots, page n in set n % kSets, the least
  // recently used page of a set making way. Finding a page costs a few
  // compares; a scan through the file recycles the buffers of the pages it
  // leaves behind, while the few pages a long change visits again and again
  // (those of a free-space map) are not pushed out by every page that falls
  // in their set. Enough for a scan's working set; memory stays bounded
  // whatever the file holds.
  static constexpr std::size_t kCachePages = 512;
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kSets = kCachePages / kWays;
  static constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;
  struct CacheSlot {
    std::uint32_t page = kNoPage;
    std::shared_ptr<std::vector<std::uint8_t>> bytes;
    std::uint64_t used = 0;  // when last cached or found
  };

  // Reads pages n..n+count-1 (all on disk, none cached) into the cache;
  // returns page n.
  PageRef load(std::uint32_t n, std::uint32_t count);
  // A buffer for page n, taken from its cache slot when that page is held
  // by no one else.
  std::shared_ptr<std::vector<std::uint8_t>> buffer_for(std::uint32_t n);
  void cache_page(std::uint32_t n, std::shared_ptr<std::vector<std::uint8_t>> bytes);
  // Page n's slot when it is cached, else nullptr.
  CacheSlot* slot_of(std::uint32_t n);
  // The slot page n goes to: a free one of its set, else the least recently
  // used.
  CacheSlot& victim(std::uint32_t n);
  std::vector<DirtyPage> encoded_dirty() const;
  // The dirty set is on disk: it joins the cache.
  void dirty_written();

  File& file_;
  const Format& format_;
  std::uint32_t db_key_;
  std::uint32_t page_count_;
  std::uint32_t disk_page_count_;
  std::uint32_t start_page_count_ = 0;  // before the first spill
  bool spilled_ = false;
  std::size_t spill_budget_ = kDefaultSpillBudget;
  SpillFn spill_;
  std::function<void()> undo_;
  std::vector<CacheSlot> slots_;
  std::uint64_t clock_ = 0;
  // Notes (above), a few bytes a page; forgotten all at once past kMaxNotes.
  static constexpr std::size_t kMaxNotes = 1u << 16;
  std::unordered_map<std::uint32_t, std::uint64_t> notes_;
  // Buffers taken from those closed pagers left, a batch at a time.
  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> spare_;
  std::uint32_t last_read_ = 0;  // the last page read from the file
  std::map<std::uint32_t, std::shared_ptr<std::vector<std::uint8_t>>> dirty_;
  CommitFn commit_;
  InUseFn in_use_;
  std::uint64_t file_reads_ = 0;
  std::vector<std::uint32_t> read_log_;
};

}  // namespace jet
