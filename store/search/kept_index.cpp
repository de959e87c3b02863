#include "store/search/kept_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include "store/file_io.h"
#include "store/jet/digest.h"

namespace savorin::search {

namespace {

constexpr char kMagic[8] = {'S', 'V', 'R', 'N', 'F', 'I', 'N', 'D'};
constexpr std::uint32_t kVersion = 2;
// Tells a file written on a machine of the other byte order.
constexpr std::uint32_t kByteOrder = 0x01020304;

enum Section : std::size_t {
  kCategoryNames,
  kCategoryNameOffsets,
  kCategoryFirst,
  kNames,
  kNameOffsets,
  kBookmarks,
  kForms,
  kFormOffsets,
  kPostingOffsets,
  kPostings,
  kProblem,
  kPrints,
  kSectionCount
};

struct SectionEntry {
  std::uint64_t offset = 0;
  std::uint64_t bytes = 0;
  std::uint64_t sum = 0;
};

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t byte_order;
  std::uint64_t device, inode, size;
  std::int64_t mtime_ns, ctime_ns;
  std::uint64_t text_bytes;
  std::uint64_t file_bytes;
  SectionEntry sections[kSectionCount];
  std::uint64_t header_sum;  // of every byte above
};
static_assert(std::is_trivially_copyable_v<Header>);

// Every checksum of the file: 64 bits of the engine's digest.
class Checksum {
 public:
  void add(const void* data, std::size_t n) { digest_.add(data, n); }
  std::uint64_t value() const { return digest_.value()[0]; }

 private:
  jet::Digest digest_;
};

std::uint64_t padded(std::uint64_t n) {
  return (n + 7) & ~std::uint64_t{7};
}

std::uint64_t header_sum(const Header& h) {
  Checksum c;
  c.add(&h, offsetof(Header, header_sum));
  return c.value();
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

template <typename T>
std::span<const T> typed(const unsigned char* base, const SectionEntry& s) {
  return {reinterpret_cast<const T*>(base + s.offset), s.bytes / sizeof(T)};
}

// Offsets into an arena: one more than the items, from 0, never falling,
// ending at the arena's size.
bool offsets_fit(std::span<const std::uint32_t> offsets, std::size_t items, std::size_t arena) {
  if (offsets.size() != items + 1 || offsets[0] != 0 || offsets[items] != arena) return false;
  for (std::size_t i = 0; i < items; ++i)
    if (offsets[i] > offsets[i + 1]) return false;
  return true;
}

// Empty when the user has none: nothing is kept then (a shared folder such
// as /tmp is no place for it).
std::string cache_home() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? std::string(home) + "/.cache" : std::string();
}

// A name for the book's full path that no other path gets by chance.
std::string path_key(const std::string& path) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : path) h = (h ^ c) * 0x100000001B3ULL;
  Checksum c;
  c.add(path.data(), path.size());
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(h),
                static_cast<unsigned long long>(c.value()));
  return buf;
}

}  // namespace

// The writer and reader of the file's layout: a header, then each section
// at an offset that is a multiple of 8.
struct KeptIndexFile {
  // The postings from `join` when given, else from `index`. The header
  // written goes to `written` when given.
  static bool write(const RecipeIndex& index, int fd, const RecipeIndex::Join* join = nullptr,
                    std::size_t piece = 0, Header* written = nullptr);
  // The index in the file when every sum and its structure hold, and it is of
  // the book at `mark` (of any mark, for nullptr).
  static std::shared_ptr<const RecipeIndex> read(int fd, std::uint64_t file_bytes,
                                                 const jet::CommitMark* mark);
  // The index of a file whose header is `h`, mapped. With `check`, what the
  // sums cannot tell is checked too (a writer that does not agree with this
  // reader); none for a file this process has just written.
  static std::shared_ptr<const RecipeIndex> map(int fd, const Header& h,
                                                std::uint32_t highest_posting, bool check);
};

bool KeptIndexFile::write(const RecipeIndex& index, int fd, const RecipeIndex::Join* join,
                          std::size_t piece, Header* written) {
  std::string category_names;
  std::vector<std::uint32_t> category_offsets{0};
  for (const std::string& c : index.categories_) {
    category_names += c;
    category_offsets.push_back(static_cast<std::uint32_t>(category_names.size()));
  }
  auto bytes = [](const auto& v) {
    return std::pair<const void*, std::size_t>(v.data(), v.size() * sizeof(v[0]));
  };
  std::array<std::pair<const void*, std::size_t>, kSectionCount> parts;
  parts[kCategoryNames] = bytes(category_names);
  parts[kCategoryNameOffsets] = bytes(category_offsets);
  parts[kCategoryFirst] = bytes(index.category_first_);
  parts[kNames] = bytes(index.names_);
  parts[kNameOffsets] = bytes(index.name_offsets_);
  parts[kBookmarks] = bytes(index.bookmarks_);
  parts[kForms] = bytes(index.forms_);
  parts[kFormOffsets] = bytes(index.form_offsets_);
  parts[kPostingOffsets] = bytes(index.posting_offsets_);
  parts[kPostings] = bytes(index.postings_);
  parts[kProblem] = bytes(index.problem_);
  parts[kPrints] = bytes(index.prints_);

  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.byte_order = kByteOrder;
  const jet::CommitMark& m = index.mark_;
  h.device = m.device;
  h.inode = m.inode;
  h.size = m.size;
  h.mtime_ns = m.mtime_ns;
  h.ctime_ns = m.ctime_ns;
  h.text_bytes = index.text_bytes_;
  std::uint64_t at = padded(sizeof(Header));
  if (!write_all(fd, &h, sizeof h)) return false;  // a place holder, written again below
  static const char kZeros[8] = {};
  if (!write_all(fd, kZeros, at - sizeof h)) return false;
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    Checksum c;
    std::uint64_t n = 0;
    auto put = [&](const void* data, std::size_t bytes) {
      c.add(data, bytes);
      n += bytes;
      return write_all(fd, data, bytes);
    };
    auto put_span = [&](auto p) { return put(p.data(), p.size_bytes()); };
    if (join && (s == kPostings || s == kNames || s == kNameOffsets || s == kBookmarks)) {
      const bool put_all = s == kPostings      ? join->postings(piece, put_span)
                           : s == kNames       ? join->names(put_span)
                           : s == kNameOffsets ? join->name_offsets(put_span)
                                               : join->bookmarks(put_span);
      if (!put_all) return false;
    } else if (!put(parts[s].first, parts[s].second)) {
      return false;
    }
    const std::size_t pad = static_cast<std::size_t>(padded(n) - n);
    c.add(kZeros, pad);
    h.sections[s] = {at, n, c.value()};
    if (!write_all(fd, kZeros, pad)) return false;
    at += n + pad;
  }
  h.file_bytes = at;
  h.header_sum = header_sum(h);
  if (written) *written = h;
  return ::pwrite(fd, &h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
}

std::shared_ptr<const RecipeIndex> KeptIndexFile::read(int fd, std::uint64_t file_bytes,
                                                       const jet::CommitMark* mark) {
  Header h;
  if (file_bytes < sizeof h || !read_at(fd, &h, sizeof h, 0)) return nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion ||
      h.byte_order != kByteOrder || h.header_sum != header_sum(h) || h.file_bytes != file_bytes)
    return nullptr;
  const jet::CommitMark kept{h.device, h.inode, h.size, h.mtime_ns, h.ctime_ns};
  if (mark && !(kept == *mark)) return nullptr;
  // The sections follow one another to the end, so every byte is summed.
  std::uint64_t at = padded(sizeof h);
  for (const SectionEntry& s : h.sections) {
    if (s.offset != at || s.bytes > file_bytes || padded(s.bytes) > file_bytes - s.offset)
      return nullptr;
    at += padded(s.bytes);
  }
  if (at != file_bytes) return nullptr;
  for (Section s : {kCategoryNameOffsets, kCategoryFirst, kNameOffsets, kBookmarks, kFormOffsets,
                    kPostingOffsets, kPostings}) {
    if (h.sections[s].bytes % 4 != 0) return nullptr;
  }

  std::uint32_t highest_posting = 0;
  std::vector<std::uint32_t> posting_offsets;
  std::uint64_t posting = 0;
  std::size_t form = 0;
  std::uint32_t last = 0;
  // Every byte is summed before any is used; read, not mapped, so that
  // memory does not keep what only the check needed.
  {
    constexpr std::size_t kChunk = 1 << 20;
    std::vector<std::uint32_t> buffer(kChunk / 4);
    for (std::size_t k = 0; k < kSectionCount; ++k) {
      const SectionEntry& s = h.sections[k];
      Checksum c;
      for (std::uint64_t done = 0, end = padded(s.bytes); done < end;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, end - done));
        if (!read_at(fd, buffer.data(), n, s.offset + done)) return nullptr;
        c.add(buffer.data(), n);
        const std::size_t numbers = std::min<std::uint64_t>(n, s.bytes - done) / 4;
        if (k == kPostingOffsets)
          posting_offsets.insert(posting_offsets.end(), buffer.begin(),
                                 buffer.begin() + static_cast<std::ptrdiff_t>(numbers));
        if (k == kPostings) {
          // Each form's recipes ascending, as every writer puts them.
          for (std::size_t i = 0; i < numbers; ++i, ++posting) {
            while (form + 1 < posting_offsets.size() && posting_offsets[form + 1] <= posting)
              ++form;
            const bool first = form < posting_offsets.size() && posting_offsets[form] == posting;
            if (!first && buffer[i] <= last) return nullptr;
            last = buffer[i];
            highest_posting = std::max(highest_posting, buffer[i]);
          }
        }
        done += n;
      }
      if (c.value() != s.sum) return nullptr;
    }
  }
  return map(fd, h, highest_posting, true);
}

std::shared_ptr<const RecipeIndex> KeptIndexFile::map(int fd, const Header& h,
                                                      std::uint32_t highest_posting, bool check) {
  const std::uint64_t file_bytes = h.file_bytes;
  const jet::CommitMark kept{h.device, h.inode, h.size, h.mtime_ns, h.ctime_ns};
  void* map = ::mmap(nullptr, file_bytes, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return nullptr;
  std::shared_ptr<const void> mapping(
      map, [file_bytes](const void* p) { ::munmap(const_cast<void*>(p), file_bytes); });
  const auto* base = static_cast<const unsigned char*>(map);
  auto text = [&](Section s) {
    return std::string_view(reinterpret_cast<const char*>(base + h.sections[s].offset),
                            h.sections[s].bytes);
  };

  auto index = std::shared_ptr<RecipeIndex>(new RecipeIndex());
  const auto category_offsets = typed<std::uint32_t>(base, h.sections[kCategoryNameOffsets]);
  const auto category_first = typed<std::uint32_t>(base, h.sections[kCategoryFirst]);
  index->names_ = text(kNames);
  index->name_offsets_ = typed<std::uint32_t>(base, h.sections[kNameOffsets]);
  index->bookmarks_ = typed<jet::Bookmark>(base, h.sections[kBookmarks]);
  index->forms_ = text(kForms);
  index->form_offsets_ = typed<std::uint32_t>(base, h.sections[kFormOffsets]);
  index->posting_offsets_ = typed<std::uint32_t>(base, h.sections[kPostingOffsets]);
  index->postings_ = typed<std::uint32_t>(base, h.sections[kPostings]);
  index->prints_ = typed<RecipeIndex::CategoryPrint>(base, h.sections[kPrints]);

  // The sums say the file is as it was written; these say it was written
  // by a writer that agrees with this reader.
  const std::string_view category_names = text(kCategoryNames);
  if (category_offsets.empty() || category_first.size() != category_offsets.size()) return nullptr;
  const std::size_t categories = category_offsets.size() - 1;
  const std::size_t recipes = index->bookmarks_.size();
  const std::size_t forms = index->form_offsets_.empty() ? 0 : index->form_offsets_.size() - 1;
  if (index->prints_.size() != categories ||
      h.sections[kPrints].bytes != categories * sizeof(RecipeIndex::CategoryPrint))
    return nullptr;
  if (!offsets_fit(category_offsets, categories, category_names.size()) ||
      !offsets_fit(category_first, categories, recipes))
    return nullptr;
  if (check && (!offsets_fit(index->name_offsets_, recipes, index->names_.size()) ||
                !offsets_fit(index->form_offsets_, forms, index->forms_.size()) ||
                !offsets_fit(index->posting_offsets_, forms, index->postings_.size())))
    return nullptr;
  if (check && !index->postings_.empty() && highest_posting >= recipes) return nullptr;

  for (std::size_t c = 0; c < categories; ++c) {
    index->categories_.emplace_back(
        category_names.substr(category_offsets[c], category_offsets[c + 1] - category_offsets[c]));
  }
  index->category_first_.assign(category_first.begin(), category_first.end());
  index->problem_ = std::string(text(kProblem));
  index->mark_ = kept;
  index->text_bytes_ = h.text_bytes;
  index->mapping_ = std::move(mapping);
  return index;
}

std::filesystem::path kept_index_path(const std::string& book) {
  std::filesystem::path path(book);
  if (!path.has_extension()) path += ".mdb";
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
  if (ec) real = std::filesystem::absolute(path, ec);
  const std::filesystem::path folder = real.parent_path();
  if (::access(real.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0)
    return real.string() + "-search";
  const std::string cache = cache_home();
  if (cache.empty()) return {};
  return std::filesystem::path(cache) / "savorin" / ("search-" + path_key(real.string()));
}

namespace {

std::shared_ptr<const RecipeIndex> load_kept(const std::filesystem::path& path,
                                             const jet::CommitMark* mark) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return nullptr;
  struct stat st;
  // Only the user's own file: one someone else put there is not trusted.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    return nullptr;
  try {
    return KeptIndexFile::read(fd.get(), static_cast<std::uint64_t>(st.st_size), mark);
  } catch (const std::exception&) {
    return nullptr;  // no memory for it: the book is read instead
  }
}

}  // namespace

std::shared_ptr<const RecipeIndex> load_kept_index(const std::filesystem::path& path,
                                                   const jet::CommitMark& mark) {
  return load_kept(path, &mark);
}

std::shared_ptr<const RecipeIndex> load_kept_base(const std::filesystem::path& path) {
  return load_kept(path, nullptr);
}

namespace {

bool make_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }
  return true;
}

// Writes a new file (0600) through `write` and renames it over `path`; then
// hands `written` the file, still open (the very file written, whatever
// another program puts at `path` meanwhile).
template <typename Write>
bool write_kept(const std::filesystem::path& path, Write&& write,
                const std::function<void(int)>& written = {}) {
  if (!make_folder(path.parent_path())) return false;
  std::string temp = path.string() + ".XXXXXX";
  Fd fd(::mkstemp(temp.data()));  // 0600, a new file
  if (fd.get() < 0) return false;
  bool ok = write(fd.get());
  Fd kept(ok && written ? ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0) : -1);
  ok = ::close(fd.release()) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  if (ok && kept.get() >= 0) written(kept.get());
  return ok;
}

}  // namespace

bool keep_index(const RecipeIndex& index, const std::filesystem::path& path) {
  return write_kept(path, [&](int fd) { return KeptIndexFile::write(index, fd); });
}

bool keep_join(const RecipeIndex::Join& join, const std::filesystem::path& path, std::size_t piece,
               std::shared_ptr<const RecipeIndex>* mapped) {
  Header h{};
  return write_kept(
      path,
      [&](int fd) {
        try {
          return KeptIndexFile::write(join.index(), fd, &join, piece, &h);
        } catch (const std::bad_alloc&) {
          return false;
        }
      },
      [&](int fd) {
        // Just written from what this process holds: its sums need no
        // second pass.
        if (!mapped) return;
        try {
          *mapped = KeptIndexFile::map(fd, h, 0, false);
        } catch (const std::exception&) {
          mapped->reset();
        }
      });
}

int kept_scratch_file(const std::filesystem::path& path) {
  if (!make_folder(path.parent_path())) return -1;
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // 0600
  // Unlinked at once, so nothing is left behind, even by a crash.
  if (fd >= 0) ::unlink(temp.c_str());
  return fd;
}

}  // namespace savorin::search
