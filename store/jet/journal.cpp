#include "store/jet/journal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "store/jet/error.h"

namespace jet {
namespace {

constexpr char kMagic[8] = {'S', 'A', 'V', 'O', 'R', 'I', 'N', 'J'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRecordHeader = 8;

std::uint64_t fnv1a(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ULL;
  }
  return h;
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

struct BeforeImage {
  std::uint32_t page;
  std::vector<std::uint8_t> bytes;  // shorter than a page only for a partial last page
};

struct Journal {
  std::uint32_t page_size = 0;
  std::uint64_t old_size = 0;
  std::vector<BeforeImage> images;
};

std::vector<std::uint8_t> encode(const Journal& j) {
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
  put32(out, kVersion);
  put32(out, j.page_size);
  put64(out, j.old_size);
  put32(out, static_cast<std::uint32_t>(j.images.size()));
  put32(out, 0);
  for (const auto& im : j.images) {
    put32(out, im.page);
    put32(out, static_cast<std::uint32_t>(im.bytes.size()));
    out.insert(out.end(), im.bytes.begin(), im.bytes.end());
  }
  put64(out, fnv1a(out.data() + sizeof kMagic, out.size() - sizeof kMagic));
  return out;
}

// Recovery reads the journal in pieces of at most this many bytes, so that
// a huge or hostile journal costs no more memory than a small one.
constexpr std::size_t kChunk = 64 * 1024;

struct JournalHeader {
  std::uint32_t page_size = 0;
  std::uint64_t old_size = 0;
  std::uint32_t count = 0;
};

bool read_exact(File& f, std::uint64_t offset, std::uint8_t* p, std::size_t n) {
  return f.read_at(offset, p, n) == n;
}

// Checks magic, checksum and record layout without holding more than one
// piece; false when the journal is torn or not ours.
bool verify(File& jf, std::uint64_t size, JournalHeader& h) {
  if (size < kHeaderSize + 8) return false;
  std::uint8_t head[kHeaderSize];
  if (!read_exact(jf, 0, head, kHeaderSize)) return false;
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return false;
  if (get32(head + 8) != kVersion) return false;
  h.page_size = get32(head + 12);
  h.old_size = get64(head + 16);
  h.count = get32(head + 24);
  if (h.page_size == 0) return false;
  const std::uint64_t body_end = size - 8;
  // Every record is its header and at most a page: a size the header's
  // count rules out is refused before any of it is read.
  const std::uint64_t body = body_end - kHeaderSize;
  if (body < std::uint64_t{h.count} * kRecordHeader ||
      body > std::uint64_t{h.count} * (kRecordHeader + std::uint64_t{h.page_size})) {
    return false;
  }

  std::vector<std::uint8_t> buf(kChunk);
  std::uint64_t hash = fnv1a(head + sizeof kMagic, kHeaderSize - sizeof kMagic);
  for (std::uint64_t pos = kHeaderSize; pos < body_end;) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, body_end - pos));
    if (!read_exact(jf, pos, buf.data(), n)) return false;
    for (std::size_t i = 0; i < n; ++i) {
      hash ^= buf[i];
      hash *= 0x100000001b3ULL;
    }
    pos += n;
  }
  std::uint8_t sum[8];
  if (!read_exact(jf, body_end, sum, 8) || get64(sum) != hash) return false;

  std::uint64_t pos = kHeaderSize;
  for (std::uint32_t i = 0; i < h.count; ++i) {
    std::uint8_t rec[kRecordHeader];
    if (body_end - pos < kRecordHeader || !read_exact(jf, pos, rec, kRecordHeader)) return false;
    std::uint32_t len = get32(rec + 4);
    pos += kRecordHeader;
    if (len > h.page_size || body_end - pos < len) return false;
    pos += len;
  }
  return pos == body_end;
}

// Copies the verified journal's before-images back piece by piece, then
// the old size, then syncs.
void restore_from(File& jf, File& db, const JournalHeader& h) {
  std::vector<std::uint8_t> buf(kChunk);
  std::uint64_t pos = kHeaderSize;
  auto read = [&](std::uint8_t* p, std::size_t n) {
    if (!read_exact(jf, pos, p, n)) {
      throw Error(ErrorCode::kIoError, "The journal shrank while the change was rolled back.");
    }
    pos += n;
  };
  for (std::uint32_t i = 0; i < h.count; ++i) {
    std::uint8_t rec[kRecordHeader];
    read(rec, kRecordHeader);
    const std::uint64_t at = std::uint64_t{get32(rec)} * h.page_size;
    const std::uint32_t len = get32(rec + 4);
    for (std::uint32_t done = 0; done < len;) {
      std::size_t n = std::min<std::size_t>(kChunk, len - done);
      read(buf.data(), n);
      db.write_at(at + done, buf.data(), n);
      done += static_cast<std::uint32_t>(n);
    }
  }
  db.truncate(h.old_size);
  db.sync();
}

// Puts the before-images back and the old size, then syncs.
void restore(File& db, const Journal& j) {
  for (const auto& im : j.images) {
    db.write_at(std::uint64_t{im.page} * j.page_size, im.bytes.data(), im.bytes.size());
  }
  db.truncate(j.old_size);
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

}  // namespace

std::string journal_path_for(const std::string& db_path) {
  return db_path + "-journal";
}

void commit_pages(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size,
                  const std::vector<PageImage>& pages, const std::string& db_path) {
  if (pages.empty()) return;
  if (page_size == 0) throw Error(ErrorCode::kInvalidArgument, "commit_pages: page size is 0");
  // Last image of each page, in page order.
  std::map<std::uint32_t, const PageImage*> latest;
  for (const auto& p : pages) {
    if (p.bytes.size() != page_size) {
      throw Error(ErrorCode::kInvalidArgument, "commit_pages: page " + std::to_string(p.page) +
                                                   " is " + std::to_string(p.bytes.size()) +
                                                   " bytes, not " + std::to_string(page_size));
    }
    latest[p.page] = &p;
  }

  Journal j;
  j.page_size = page_size;
  std::int64_t mtime_before = 0;
  try {
    mtime_before = db.stamp().mtime_ns;
    j.old_size = db.size();
    for (const auto& [page, image] : latest) {
      std::uint64_t offset = std::uint64_t{page} * page_size;
      if (offset >= j.old_size) continue;  // new pages: the old size undoes them
      std::size_t len =
          static_cast<std::size_t>(std::min<std::uint64_t>(page_size, j.old_size - offset));
      BeforeImage im{page, std::vector<std::uint8_t>(len)};
      if (db.read_at(offset, im.bytes.data(), len) != len) {
        throw Error(ErrorCode::kIoError, "The database file shrank while it was being changed.");
      }
      j.images.push_back(std::move(im));
    }
  } catch (const Error& e) {
    throw change_failed(e);
  }

  // 1. The journal, durably, before the database is touched.
  try {
    std::vector<std::uint8_t> bytes = encode(j);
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

  // 2. The pages; 3. the journal goes. Any failure: put the old state back.
  try {
    for (const auto& [page, image] : latest) {
      db.write_at(std::uint64_t{page} * page_size, image->bytes.data(), image->bytes.size());
    }
    db.sync();
    // Before the journal goes: a change that survives must show in the stamp.
    db.advance_mtime(mtime_before);
    env.remove(journal_path);
  } catch (const Error& e) {
    try {
      restore(db, j);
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
  JournalHeader h;
  if (!verify(*jf, jf->size(), h)) {
    jf.reset();
    env.remove(journal_path);
    return false;
  }
  if (page_size != 0 && h.page_size != page_size) {
    throw Error(ErrorCode::kDamaged,
                "The journal " + journal_path + " records pages of " + std::to_string(h.page_size) +
                    " bytes but the database uses " + std::to_string(page_size) +
                    "; it does not belong to this database. Move it away and try again.");
  }
  restore_from(*jf, db, h);
  jf.reset();
  env.remove(journal_path);
  return true;
}

}  // namespace jet
