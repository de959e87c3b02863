#include "store/jet/journal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "store/jet/error.h"
#include "store/jet/header.h"

namespace jet {
namespace {

constexpr char kMagic[8] = {'S', 'A', 'V', 'O', 'R', 'I', 'N', 'J'};
constexpr std::uint32_t kVersion = 2;
// A change written in steps (SteppedChange): segments after the header.
constexpr std::uint32_t kSteppedVersion = 3;
constexpr std::size_t kSegmentHeader = 8;
constexpr std::size_t kSegmentTrailer = 16;
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kRecordHeader = 12;
// Disks write whole sectors: after a crash each one holds its old or its
// new bytes.
constexpr std::uint64_t kSector = 512;

class Fnv {
 public:
  Fnv() = default;
  explicit Fnv(std::uint64_t resume) : h_(resume) {}
  void add(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

std::uint64_t fnv1a(const std::uint8_t* p, std::size_t n) {
  Fnv f;
  f.add(p, n);
  return f.value();
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint64_t get64(const std::uint8_t* p) {
  return std::uint64_t{get32(p)} | std::uint64_t{get32(p + 4)} << 32;
}

// Calls f(start, length) for the part of [offset, offset + length) in each
// sector it touches, start counted from offset.
template <class F>
void for_each_sector(std::uint64_t offset, std::uint64_t length, F f) {
  const std::uint64_t end = offset + length;
  for (std::uint64_t at = offset; at < end;) {
    const std::uint64_t next = std::min(end, (at / kSector + 1) * kSector);
    f(static_cast<std::size_t>(at - offset), static_cast<std::size_t>(next - at));
    at = next;
  }
}

std::uint64_t sectors_of(std::uint64_t offset, std::uint64_t length) {
  return length == 0 ? 0 : (offset + length - 1) / kSector - offset / kSector + 1;
}

// One span of a page that the change overwrites.
struct Span {
  std::uint64_t offset;
  std::vector<std::uint8_t> old_bytes;
  const std::uint8_t* new_bytes;  // as many, inside the change's page image
};

struct Write {
  std::uint64_t offset;
  const std::uint8_t* bytes;
  std::size_t length;
};

// A change as the journal records it and as it goes to the database.
struct Plan {
  std::uint32_t page_size = 0;
  std::uint64_t old_size = 0;
  std::uint64_t identity = 0;
  std::vector<Span> spans;
  std::vector<Write> writes;
};

void put_header(std::vector<std::uint8_t>& out, std::uint32_t version, const Plan& p,
                std::uint32_t count) {
  out.insert(out.end(), kMagic, kMagic + sizeof kMagic);
  put32(out, version);
  put32(out, p.page_size);
  put64(out, p.old_size);
  put64(out, p.identity);
  put32(out, count);
  put32(out, 0);
}

void put_records(std::vector<std::uint8_t>& out, const Plan& p) {
  for (const auto& s : p.spans) {
    put64(out, s.offset);
    put32(out, static_cast<std::uint32_t>(s.old_bytes.size()));
    out.insert(out.end(), s.old_bytes.begin(), s.old_bytes.end());
    for_each_sector(s.offset, s.old_bytes.size(),
                    [&](std::size_t at, std::size_t n) { put64(out, fnv1a(s.new_bytes + at, n)); });
  }
}

std::vector<std::uint8_t> encode(const Plan& p) {
  std::vector<std::uint8_t> out;
  put_header(out, kVersion, p, static_cast<std::uint32_t>(p.spans.size()));
  put_records(out, p);
  put64(out, fnv1a(out.data() + sizeof kMagic, out.size() - sizeof kMagic));
  return out;
}

// What identifies the database: the check sum of its first page.
std::uint64_t page0_sum(File& db, std::uint32_t page_size, std::uint64_t size) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(std::min<std::uint64_t>(page_size, size)));
  p.resize(db.read_at(0, p.data(), p.size()));
  return fnv1a(p.data(), p.size());
}

// The page size a Jet header names; 0 when the file has none.
std::uint32_t header_page_size(File& db) {
  std::vector<std::uint8_t> first(0x100);
  first.resize(db.read_at(0, first.data(), first.size()));
  try {
    return parse_header(first).format->page_size;
  } catch (const Error&) {
    return 0;
  }
}

// Recovery reads the journal in pieces of at most this many bytes, so that
// a huge or hostile journal costs no more memory than a small one.
constexpr std::size_t kChunk = 64 * 1024;

struct JournalHeader {
  std::uint32_t version = 0;
  std::uint32_t page_size = 0;
  std::uint64_t old_size = 0;
  std::uint64_t identity = 0;
  std::uint32_t count = 0;
  // A stepped journal: where its last whole segment ends, and how many.
  std::uint64_t end = 0;
  std::uint64_t segments = 0;
  // The journal (or its first segment) is all there, but its sum does not
  // match: no crash leaves that (each part is synced before it is relied
  // on), damage to the disk does.
  bool bad_sum = false;
};

bool read_exact(File& f, std::uint64_t offset, std::uint8_t* p, std::size_t n) {
  return f.read_at(offset, p, n) == n;
}

// Reads a journal front to back through one piece-sized buffer, summing
// what it reads.
class SummingReader {
 public:
  SummingReader(File& f, std::uint64_t pos, std::uint64_t size)
      : f_(f), pos_(pos), next_(pos), size_(size), buf_(kChunk) {}
  // False when the journal ends first. `into` may be null.
  bool read(std::uint8_t* into, std::uint64_t n) {
    while (n > 0) {
      if (at_ == have_ && !fill()) return false;
      const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, have_ - at_));
      sum.add(buf_.data() + at_, k);
      if (into) {
        std::memcpy(into, buf_.data() + at_, k);
        into += k;
      }
      at_ += k;
      pos_ += k;
      n -= k;
    }
    return true;
  }
  std::uint64_t pos() const { return pos_; }
  Fnv sum;

 private:
  bool fill() {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size_ - next_));
    if (n == 0 || !read_exact(f_, next_, buf_.data(), n)) return false;
    next_ += n;
    have_ = n;
    at_ = 0;
    return true;
  }
  File& f_;
  std::uint64_t pos_, next_, size_;
  std::vector<std::uint8_t> buf_;
  std::size_t have_ = 0, at_ = 0;
};

// Whether a record of `len` old bytes at `offset` can be one of a journal
// of `page_size` pages.
bool record_fits(std::uint64_t offset, std::uint32_t len, std::uint32_t page_size) {
  return len != 0 && len <= page_size && offset <= UINT64_MAX - len;
}

// Checks the check sum and the record layout without holding more than one
// piece; false when the journal is torn or its sum fails (h.bad_sum then).
// The header is already read.
bool verify(File& jf, std::uint64_t size, const std::uint8_t* head, JournalHeader& h) {
  if (size < kHeaderSize + 8 || h.page_size == 0) return false;
  const std::uint64_t body_end = size - 8;
  // Every record is its header, at most a page and a sum per sector: a size
  // the header's count rules out is refused before any of it is read.
  const std::uint64_t body = body_end - kHeaderSize;
  const std::uint64_t most = kRecordHeader + h.page_size + 8 * (h.page_size / kSector + 2);
  if (body < std::uint64_t{h.count} * kRecordHeader || body > std::uint64_t{h.count} * most) {
    return false;
  }

  SummingReader body_reader(jf, kHeaderSize, body_end);
  body_reader.sum.add(head + sizeof kMagic, kHeaderSize - sizeof kMagic);
  if (!body_reader.read(nullptr, body_end - kHeaderSize)) return false;
  std::uint8_t stored[8];
  if (!read_exact(jf, body_end, stored, 8)) return false;
  const bool sum_matches = get64(stored) == body_reader.sum.value();

  std::uint64_t pos = kHeaderSize;
  for (std::uint32_t i = 0; i < h.count; ++i) {
    std::uint8_t rec[kRecordHeader];
    if (body_end - pos < kRecordHeader || !read_exact(jf, pos, rec, kRecordHeader)) return false;
    const std::uint64_t offset = get64(rec);
    const std::uint32_t len = get32(rec + 8);
    pos += kRecordHeader;
    if (!record_fits(offset, len, h.page_size)) return false;
    const std::uint64_t need = len + 8 * sectors_of(offset, len);
    if (body_end - pos < need) return false;
    pos += need;
  }
  if (pos != body_end) return false;
  h.bad_sum = !sum_matches;
  return sum_matches;
}

// Finds the whole segments of a stepped journal (the header is read): sets
// h.end and h.segments. What follows the last whole one was torn while
// being written, before its step touched the database.
void scan_segments(File& jf, std::uint64_t size, const std::uint8_t* head, JournalHeader& h) {
  h.end = kHeaderSize;
  h.segments = 0;
  SummingReader r(jf, kHeaderSize, size);
  r.sum.add(head + sizeof kMagic, kHeaderSize - sizeof kMagic);
  for (;;) {
    const std::uint64_t start = r.pos();
    std::uint8_t sh[kSegmentHeader];
    if (!r.read(sh, sizeof sh) || get32(sh + 4) != 0) return;
    const std::uint32_t count = get32(sh);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint8_t rec[kRecordHeader];
      if (!r.read(rec, kRecordHeader)) return;
      const std::uint64_t offset = get64(rec);
      const std::uint32_t len = get32(rec + 8);
      if (!record_fits(offset, len, h.page_size)) return;
      if (!r.read(nullptr, len + 8 * sectors_of(offset, len))) return;
    }
    std::uint8_t tail[kSegmentTrailer];
    if (!r.read(tail, 8) || get64(tail) != start) return;
    const std::uint64_t expect = r.sum.value();
    if (!r.read(tail + 8, 8)) return;
    if (get64(tail + 8) != expect) {
      h.bad_sum = h.segments == 0;
      return;
    }
    h.end = r.pos();
    ++h.segments;
  }
}

// Walks the records of a verified journal: f(offset, old bytes, sector
// sums), the last segment's first, so that where steps overwrote one span
// again, the bytes it held before the change come last.
template <class F>
void each_record(File& jf, const JournalHeader& h, F f) {
  std::vector<std::uint8_t> old(h.page_size);
  std::vector<std::uint8_t> sums;
  auto read = [&](std::uint64_t& pos, std::uint8_t* p, std::size_t n) {
    if (!read_exact(jf, pos, p, n)) {
      throw Error(ErrorCode::kIoError, "The journal shrank while it was being read.");
    }
    pos += n;
  };
  auto records = [&](std::uint64_t pos, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint8_t rec[kRecordHeader];
      read(pos, rec, kRecordHeader);
      const std::uint64_t offset = get64(rec);
      const std::uint32_t len = get32(rec + 8);
      read(pos, old.data(), len);
      sums.resize(static_cast<std::size_t>(8 * sectors_of(offset, len)));
      read(pos, sums.data(), sums.size());
      f(offset, Bytes(old.data(), len), Bytes(sums.data(), sums.size()));
    }
  };
  if (h.version == kVersion) return records(kHeaderSize, h.count);
  // Each segment's trailer names its start: back from the last whole one.
  for (std::uint64_t end = h.end; end > kHeaderSize;) {
    std::uint8_t tail[kSegmentTrailer];
    std::uint64_t at = end - kSegmentTrailer;
    read(at, tail, sizeof tail);
    std::uint64_t start = get64(tail);
    std::uint8_t sh[kSegmentHeader];
    std::uint64_t pos = start;
    read(pos, sh, sizeof sh);
    records(pos, get32(sh));
    end = start;
  }
}

// Why the database, as it is now, is not what the verified journal was
// taken from; empty when it is.
std::string mismatch(File& jf, File& db, const JournalHeader& h, std::uint64_t db_size) {
  if (h.old_size < h.page_size || h.old_size > db_size) {
    return "it records a file of " + std::to_string(h.old_size) + " bytes, which this database, " +
           std::to_string(db_size) + " bytes long, cannot have been";
  }
  // Page 0 as it was before the change, for the database's identity.
  std::vector<std::uint8_t> page0(
      static_cast<std::size_t>(std::min<std::uint64_t>(h.page_size, h.old_size)));
  if (!read_exact(db, 0, page0.data(), page0.size()))
    return "the database shrank while it was read";
  std::string outside, changed;
  std::vector<std::uint8_t> now(h.page_size);
  // Sectors already checked against a later step, which wrote them last.
  std::vector<bool> checked(static_cast<std::size_t>(h.old_size / kSector + 1));
  each_record(jf, h, [&](std::uint64_t offset, Bytes old, Bytes sums) {
    if (!outside.empty() || !changed.empty()) return;
    if (offset + old.size() > h.old_size) {
      outside = "it records a change at byte " + std::to_string(offset) +
                ", past the end of the file it was taken from";
      return;
    }
    if (!read_exact(db, offset, now.data(), old.size())) {
      changed = "the database shrank while it was read";
      return;
    }
    std::size_t piece = 0;
    for_each_sector(offset, old.size(), [&](std::size_t at, std::size_t n) {
      const std::size_t sector = static_cast<std::size_t>((offset + at) / kSector);
      if (checked[sector]) {
        ++piece;
        return;
      }
      checked[sector] = true;
      const bool is_old = std::equal(now.begin() + at, now.begin() + at + n, old.begin() + at);
      if (!is_old && fnv1a(now.data() + at, n) != get64(sums.data() + 8 * piece)) {
        changed = "the database has changed since the journal was written (at byte " +
                  std::to_string(offset + at) + "), and applying it would damage the database";
      }
      ++piece;
    });
    for (std::size_t i = 0; i < old.size() && offset + i < page0.size(); ++i) {
      page0[offset + i] = old[i];
    }
  });
  if (!outside.empty()) return outside;
  if (fnv1a(page0.data(), page0.size()) != h.identity) return "it belongs to another database";
  return changed;
}

// Writes the verified journal's old bytes back, then the old size, then
// syncs.
void restore_from(File& jf, File& db, const JournalHeader& h) {
  each_record(jf, h, [&](std::uint64_t offset, Bytes old, Bytes) {
    db.write_at(offset, old.data(), old.size());
  });
  db.truncate(h.old_size);
  db.sync();
}

// Puts the old bytes back and the old size, then syncs.
void restore(File& db, const Plan& p) {
  for (const auto& s : p.spans) db.write_at(s.offset, s.old_bytes.data(), s.old_bytes.size());
  db.truncate(p.old_size);
  db.sync();
}

void try_remove(Env& env, const std::string& path) noexcept {
  try {
    env.remove(path);
  } catch (...) {
  }
}

Error change_failed(const Error& e) {
  ErrorCode code = e.code() == ErrorCode::kReadOnly ? ErrorCode::kReadOnly : ErrorCode::kIoError;
  return Error(code, std::string(e.what()) + " The change was not saved.");
}

std::string database_of(const std::string& journal_path) {
  const std::string suffix = journal_path_for("");
  if (journal_path.size() > suffix.size() &&
      journal_path.compare(journal_path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return journal_path.substr(0, journal_path.size() - suffix.size());
  }
  return "the database";
}

// Moves a journal that must not be applied to a free name beside it and
// says so; the database is not touched.
[[noreturn]] void set_aside(Env& env, const std::string& journal, const std::string& why) {
  const std::string db = database_of(journal);
  const std::string found = "Found " + journal + " beside " + db + ", but " + why;
  for (int i = 1; i <= 100; ++i) {
    const std::string to = journal + ".set-aside" + (i > 1 ? "-" + std::to_string(i) : "");
    try {
      env.rename_noreplace(journal, to);
    } catch (const Error& e) {
      if (e.code() == ErrorCode::kNameTaken) continue;
      throw Error(e.code(), found + ", so it was not applied. It could not be moved aside: " +
                                e.what() + " Move it away yourself, then try again.");
    }
    throw Error(ErrorCode::kJournalSetAside,
                found + ", so it was not applied and " + db +
                    " was not changed. The journal was "
                    "moved to " +
                    to + ". Open " + db +
                    " again; if anything in it looks wrong, restore it from a backup copy. "
                    "Delete " +
                    to + " once you no longer need it.");
  }
  throw Error(ErrorCode::kJournalSetAside,
              found + ", so it was not applied. Remove the journals set aside beside " + db +
                  " before, then try again.");
}

// Last image of each page, in page order.
std::map<std::uint32_t, const PageImage*> latest_images(const std::vector<PageImage>& pages,
                                                        std::uint32_t page_size) {
  std::map<std::uint32_t, const PageImage*> latest;
  for (const auto& p : pages) {
    if (p.bytes.size() != page_size) {
      throw Error(ErrorCode::kInvalidArgument, "commit_pages: page " + std::to_string(p.page) +
                                                   " is " + std::to_string(p.bytes.size()) +
                                                   " bytes, not " + std::to_string(page_size));
    }
    latest[p.page] = &p;
  }
  return latest;
}

// Plans writing `latest` over the database as it is now. Pages past the
// plan's old size need no record: the old size undoes them.
void plan_writes(File& db, const std::map<std::uint32_t, const PageImage*>& latest, Plan& plan) {
  const std::uint32_t page_size = plan.page_size;
  std::vector<std::uint8_t> old(page_size);
  for (const auto& [page, image] : latest) {
    const std::uint64_t at = std::uint64_t{page} * page_size;
    const std::uint8_t* now = image->bytes.data();
    if (at >= plan.old_size) {
      plan.writes.push_back({at, now, page_size});
      continue;
    }
    const std::size_t inside =
        static_cast<std::size_t>(std::min<std::uint64_t>(page_size, plan.old_size - at));
    if (db.read_at(at, old.data(), inside) != inside) {
      throw Error(ErrorCode::kIoError, "The database file shrank while it was being changed.");
    }
    // Only the span from the first to the last changed byte is written
    // and journalled; a page that grows the file is written to its end.
    const bool grows = inside < page_size;
    std::size_t first = 0;
    while (first < inside && old[first] == now[first]) ++first;
    if (first == inside && !grows) continue;
    std::size_t last = inside;
    if (!grows) {
      while (old[last - 1] == now[last - 1]) --last;
    }
    if (last > first) {
      plan.spans.push_back({at + first,
                            std::vector<std::uint8_t>(old.begin() + first, old.begin() + last),
                            now + first});
    }
    plan.writes.push_back({at + first, now + first, (grows ? page_size : last) - first});
  }
}

}  // namespace

std::string journal_path_for(const std::string& db_path) {
  return db_path + "-journal";
}

void commit_pages(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size,
                  const std::vector<PageImage>& pages, const std::string& db_path) {
  if (pages.empty()) return;
  if (page_size == 0) throw Error(ErrorCode::kInvalidArgument, "commit_pages: page size is 0");
  const auto latest = latest_images(pages, page_size);
  Plan plan;
  plan.page_size = page_size;
  std::int64_t mtime_before = 0;
  try {
    mtime_before = db.stamp().mtime_ns;
    plan.old_size = db.size();
    plan.identity = page0_sum(db, page_size, plan.old_size);
    plan_writes(db, latest, plan);
  } catch (const Error& e) {
    throw change_failed(e);
  }
  if (plan.writes.empty()) return;

  // 1. The journal, durably, before the database is touched.
  try {
    std::vector<std::uint8_t> bytes = encode(plan);
    std::unique_ptr<File> jf = env.open(journal_path, OpenMode::kCreate);
    if (!db_path.empty()) env.copy_permissions(db_path, journal_path);
    jf->write_at(0, bytes.data(), bytes.size());
    jf->sync();
    jf.reset();
    env.sync_dir(journal_path);
  } catch (const Error& e) {
    try_remove(env, journal_path);  // torn or not, the database is untouched
    throw change_failed(e);
  }

  // 2. The changed spans; 3. the journal goes. Any failure: put the old
  // state back.
  try {
    for (const auto& w : plan.writes) db.write_at(w.offset, w.bytes, w.length);
    db.sync();
    // Before the journal goes: a change that survives must show in the stamp.
    db.advance_mtime(mtime_before);
    env.remove(journal_path);
  } catch (const Error& e) {
    try {
      restore(db, plan);
    } catch (const Error&) {
      // The journal stays; the next open rolls the change back.
      throw change_failed(e);
    }
    try_remove(env, journal_path);
    throw change_failed(e);
  }
}

bool recover(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size) {
  if (!env.exists(journal_path)) return false;
  std::unique_ptr<File> jf;
  try {
    jf = env.open(journal_path, OpenMode::kReadOnly);
  } catch (const Error& e) {
    if (e.code() == ErrorCode::kFileMissing) return false;
    throw;
  }
  auto aside = [&](const std::string& why) {
    jf.reset();
    set_aside(env, journal_path, why);
  };
  auto torn = [&] {
    // Torn while it was written: the database was never touched.
    jf.reset();
    env.remove(journal_path);
    return false;
  };
  const std::uint64_t size = jf->size();
  std::uint8_t head[kHeaderSize] = {};
  const std::size_t got =
      jf->read_at(0, head, static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeaderSize)));
  // Nothing yet on disk (a file system may show unwritten blocks as zeros)
  // or a header cut short: torn before the database was touched.
  const bool zeros = std::all_of(head, head + got, [](std::uint8_t b) { return b == 0; });
  if (zeros) return torn();
  const bool ours = std::memcmp(head, kMagic, std::min(got, sizeof kMagic)) == 0;
  if (got < kHeaderSize && ours) return torn();
  if (!ours) aside("it is not a journal this program writes");
  JournalHeader h;
  h.version = get32(head + 8);
  if (h.version != kVersion && h.version != kSteppedVersion) {
    aside("it was written by another version of this program");
  }
  h.page_size = get32(head + 12);
  h.old_size = get64(head + 16);
  h.identity = get64(head + 24);
  h.count = get32(head + 32);
  if (page_size == 0) page_size = header_page_size(db);
  if (page_size == 0) page_size = h.page_size;
  if (h.page_size != page_size) {
    aside("it belongs to another database (it records pages of " + std::to_string(h.page_size) +
          " bytes; this database's pages are " + std::to_string(page_size) + " bytes)");
  }
  const std::uint64_t db_size = db.size();
  bool whole = false;
  if (h.version == kVersion) {
    whole = verify(*jf, size, head, h);
  } else {
    scan_segments(*jf, size, head, h);
    whole = h.segments > 0;
  }
  if (!whole) {
    if (h.bad_sum) {
      aside(
          "it fails its check sum although it is complete, so it may have been damaged on the "
          "disk");
    }
    if (page0_sum(db, page_size, db_size) == h.identity) return torn();
    aside("it belongs to another database, and it is incomplete");
  }
  const std::string why = mismatch(*jf, db, h, db_size);
  if (!why.empty()) aside(why);
  try {
    restore_from(*jf, db, h);
  } catch (const Error& e) {
    throw Error(ErrorCode::kIoError, "The journal " + journal_path + " could not be applied to " +
                                         database_of(journal_path) + ": " + e.what() +
                                         " It was kept; once the problem is solved, open the "
                                         "database again to finish.");
  }
  jf.reset();
  env.remove(journal_path);
  return true;
}

}  // namespace jet

namespace jet {

SteppedChange::SteppedChange(Env& env, File& db, std::string journal_path, std::uint32_t page_size,
                             std::string db_path)
    : env_(env),
      db_(db),
      journal_path_(std::move(journal_path)),
      db_path_(std::move(db_path)),
      page_size_(page_size) {}

SteppedChange::~SteppedChange() {
  try {
    roll_back();
  } catch (...) {
    // The journal stays; the next open rolls the change back.
  }
}

void SteppedChange::fail(const Error& e) {
  try {
    roll_back();
  } catch (const Error&) {
  }
  throw change_failed(e);
}

void SteppedChange::write(const std::vector<PageImage>& pages) {
  if (page_size_ == 0) throw Error(ErrorCode::kInvalidArgument, "SteppedChange: page size is 0");
  const auto latest = latest_images(pages, page_size_);
  const bool first = !started();
  Plan plan;
  plan.page_size = page_size_;
  std::vector<std::uint8_t> bytes;
  try {
    if (first) {
      sum_ = Fnv().value();
      mtime_before_ = db_.stamp().mtime_ns;
      old_size_ = db_.size();
      identity_ = page0_sum(db_, page_size_, old_size_);
    }
    plan.old_size = old_size_;
    plan.identity = identity_;
    plan_writes(db_, latest, plan);
    if (plan.writes.empty()) return;
    // A segment when the step overwrites old bytes; the first step always
    // writes one, so that the journal undoes its growth of the file.
    if (first || !plan.spans.empty()) {
      if (first) put_header(bytes, kSteppedVersion, plan, 0);
      const std::uint64_t start = journal_size_ + bytes.size();
      put32(bytes, static_cast<std::uint32_t>(plan.spans.size()));
      put32(bytes, 0);
      put_records(bytes, plan);
      put64(bytes, start);
    }
  } catch (const Error& e) {
    if (first) throw change_failed(e);
    fail(e);
  }

  // 1. The segment, durably, before the database is touched.
  if (!bytes.empty()) {
    try {
      Fnv sum(sum_);
      sum.add(bytes.data() + (first ? sizeof kMagic : 0),
              bytes.size() - (first ? sizeof kMagic : 0));
      put64(bytes, sum.value());
      sum.add(bytes.data() + bytes.size() - 8, 8);
      if (first) {
        journal_ = env_.open(journal_path_, OpenMode::kCreate);
        if (!db_path_.empty()) env_.copy_permissions(db_path_, journal_path_);
      }
      journal_->write_at(journal_size_, bytes.data(), bytes.size());
      journal_->sync();
      if (first) env_.sync_dir(journal_path_);
      journal_size_ += bytes.size();
      sum_ = sum.value();
    } catch (const Error& e) {
      if (first) {
        journal_.reset();
        try_remove(env_, journal_path_);  // the database is untouched
        throw change_failed(e);
      }
      fail(e);
    }
  }

  // 2. The pages, durably: the next step's segment records what they hold.
  try {
    for (const auto& w : plan.writes) db_.write_at(w.offset, w.bytes, w.length);
    db_.sync();
  } catch (const Error& e) {
    fail(e);
  }
}

void SteppedChange::commit(const std::vector<PageImage>& pages) {
  write(pages);
  if (!started()) return;
  try {
    // Before the journal goes: a change that survives must show in the stamp.
    db_.advance_mtime(mtime_before_);
    journal_.reset();
    env_.remove(journal_path_);
  } catch (const Error& e) {
    fail(e);
  }
  journal_size_ = 0;
}

void SteppedChange::roll_back() {
  if (!started() && journal_size_ == 0) return;
  journal_.reset();
  journal_size_ = 0;
  try {
    recover(env_, db_, journal_path_, page_size_);
  } catch (const Error& e) {
    throw Error(ErrorCode::kIoError, std::string("The change could not be undone: ") + e.what());
  }
}

}  // namespace jet
