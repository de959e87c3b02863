#include "store/jet/index_page.h"

#include <algorithm>
#include <set>
#include <string>

#include "store/jet/error.h"

namespace jet {
namespace {

struct Layout {
  std::size_t page_size;
  std::size_t owner;
  std::size_t prev;
  std::size_t next;
  std::size_t tail;
  std::size_t prefix_len;
  std::size_t prefix_len_size;  // Jet 3 keeps one byte, Jet 4 two
  std::size_t node_flag;        // 1 on intermediate pages, 0 on leaves
  std::size_t mask;             // one bit per byte of the entry area: set where an entry ends
  std::size_t first_entry;      // start of the entry area
};

constexpr Layout kJet3Layout{2048, 4, 8, 12, 16, 0x14, 1, 0x15, 0x16, 0xF8};
constexpr Layout kJet4Layout{4096, 4, 12, 16, 20, 0x18, 2, 0x1A, 0x1B, 0x1E0};

constexpr std::size_t kRowPointerSize = 4;  // 3-byte page, 1-byte slot, big-endian
constexpr std::size_t kChildPointerSize = 4;
constexpr int kMaxDepth = 16;

const Layout& layout(int jet_version) {
  return jet_version == 3 ? kJet3Layout : kJet4Layout;
}

std::uint32_t get_le32(std::span<const std::uint8_t> p, std::size_t off) {
  return p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) |
         (static_cast<std::uint32_t>(p[off + 3]) << 24);
}
std::uint16_t get_le16(std::span<const std::uint8_t> p, std::size_t off) {
  return static_cast<std::uint16_t>(p[off] | (p[off + 1] << 8));
}
void put_le32(ByteVector& p, std::size_t off, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_le16(ByteVector& p, std::size_t off, std::uint16_t v) {
  p[off] = static_cast<std::uint8_t>(v);
  p[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

[[noreturn]] void damaged(std::uint32_t page_no, const std::string& what) {
  throw Error(ErrorCode::kDamaged,
              "The database is damaged: index page " + std::to_string(page_no) + " " + what + ".");
}

ByteVector stored_bytes(const IndexEntry& e, bool node) {
  ByteVector b = e.sort_bytes();
  if (node) {
    for (int shift = 24; shift >= 0; shift -= 8)
      b.push_back(static_cast<std::uint8_t>(e.child >> shift));
  }
  return b;
}

bool entry_less(const IndexEntry& a, const IndexEntry& b) {
  return a.sort_bytes() < b.sort_bytes();
}

std::size_t common_prefix(const std::vector<IndexEntry>& entries) {
  if (entries.size() < 2) return 0;
  // Only key bytes are shared, never the row pointer.
  std::size_t n = entries.front().key.size();
  for (const auto& e : entries) n = std::min(n, e.key.size());
  const ByteVector& first = entries.front().key;
  for (const auto& e : entries) {
    std::size_t i = 0;
    while (i < n && e.key[i] == first[i]) ++i;
    n = i;
  }
  return n;
}

}  // namespace

ByteVector IndexEntry::sort_bytes() const {
  ByteVector b = key;
  b.push_back(static_cast<std::uint8_t>(data_page >> 16));
  b.push_back(static_cast<std::uint8_t>(data_page >> 8));
  b.push_back(static_cast<std::uint8_t>(data_page));
  b.push_back(data_row);
  return b;
}

IndexPage parse_index_page(int jet_version, std::span<const std::uint8_t> page,
                           std::uint32_t page_no) {
  const Layout& L = layout(jet_version);
  if (page.size() != L.page_size) damaged(page_no, "has the wrong size");
  IndexPage out;
  out.type = page[0];
  if (out.type != kIndexNodePageType && out.type != kIndexLeafPageType) {
    damaged(page_no, "is not an index page");
  }
  const bool node = out.type == kIndexNodePageType;
  out.owner = get_le32(page, L.owner);
  out.prev = get_le32(page, L.prev);
  out.next = get_le32(page, L.next);
  out.tail = get_le32(page, L.tail);
  out.header.assign(page.begin(), page.begin() + L.first_entry);
  const std::size_t prefix_len =
      L.prefix_len_size == 1 ? page[L.prefix_len] : get_le16(page, L.prefix_len);
  const std::size_t pointer_size = kRowPointerSize + (node ? kChildPointerSize : 0);

  std::size_t start = L.first_entry;
  ByteVector prefix;
  const std::size_t area = L.page_size - L.first_entry;
  for (std::size_t bit = 1; bit <= area; ++bit) {
    if (!((page[L.mask + bit / 8] >> (bit % 8)) & 1)) continue;
    const std::size_t end = L.first_entry + bit;
    ByteVector full = out.entries.empty() ? ByteVector() : prefix;
    full.insert(full.end(), page.begin() + start, page.begin() + end);
    if (full.size() < pointer_size + 1) damaged(page_no, "holds an entry too short to be one");
    if (out.entries.empty()) {
      if (prefix_len > full.size())
        damaged(page_no, "has a shared prefix longer than its first entry");
      prefix.assign(full.begin(), full.begin() + prefix_len);
    }
    IndexEntry e;
    const std::size_t key_len = full.size() - pointer_size;
    e.key.assign(full.begin(), full.begin() + key_len);
    const std::uint8_t* p = full.data() + key_len;
    e.data_page = (p[0] << 16) | (p[1] << 8) | p[2];
    e.data_row = p[3];
    if (node) {
      e.child = (static_cast<std::uint32_t>(p[4]) << 24) | (p[5] << 16) | (p[6] << 8) | p[7];
    }
    out.entries.push_back(std::move(e));
    start = end;
  }
  return out;
}

std::optional<ByteVector> build_index_page(int jet_version, const IndexPage& in) {
  const Layout& L = layout(jet_version);
  const bool node = in.type == kIndexNodePageType;
  ByteVector page(L.page_size, 0);
  if (in.header.size() == L.first_entry)
    std::copy(in.header.begin(), in.header.end(), page.begin());
  page[0] = in.type;
  page[1] = 0x01;
  put_le32(page, L.owner, in.owner);
  put_le32(page, L.prev, in.prev);
  put_le32(page, L.next, in.next);
  put_le32(page, L.tail, node ? in.tail : 0);
  std::fill(page.begin() + L.mask, page.begin() + L.first_entry, 0);
  const std::size_t prefix_len =
      std::min<std::size_t>(common_prefix(in.entries), L.prefix_len_size == 1 ? 0xFF : 0xFFFF);
  if (L.prefix_len_size == 1) {
    page[L.prefix_len] = static_cast<std::uint8_t>(std::min<std::size_t>(prefix_len, 0xFF));
  } else {
    put_le16(page, L.prefix_len, static_cast<std::uint16_t>(prefix_len));
  }
  page[L.node_flag] = node ? 1 : 0;

  std::size_t pos = L.first_entry;
  for (std::size_t i = 0; i < in.entries.size(); ++i) {
    ByteVector b = stored_bytes(in.entries[i], node);
    const std::size_t skip = i == 0 ? 0 : prefix_len;
    if (pos + b.size() - skip > L.page_size) return std::nullopt;
    std::copy(b.begin() + skip, b.end(), page.begin() + pos);
    pos += b.size() - skip;
    const std::size_t bit = pos - L.first_entry;
    page[L.mask + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  put_le16(page, 2, static_cast<std::uint16_t>(L.page_size - pos));
  return page;
}

namespace {

void collect(int v, IndexPages& pages, std::uint32_t page_no, int depth,
             std::set<std::uint32_t>& seen, std::vector<IndexEntry>& out) {
  if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
  if (!seen.insert(page_no).second) damaged(page_no, "is reached twice");
  ByteVector raw = pages.read(page_no);
  IndexPage p = parse_index_page(v, raw, page_no);
  if (p.type == kIndexLeafPageType) {
    for (auto& e : p.entries) out.push_back(std::move(e));
    return;
  }
  for (const auto& e : p.entries) collect(v, pages, e.child, depth + 1, seen, out);
  // The tail leaf may be shared by every level above it; read it once.
  if (p.tail != 0 && !seen.count(p.tail)) collect(v, pages, p.tail, depth + 1, seen, out);
}

struct Inserter {
  int v;
  IndexPages& pages;
  std::uint32_t root;

  void write(std::uint32_t page_no, const IndexPage& p) {
    auto image = build_index_page(v, p);
    if (!image) throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
    pages.write(page_no, *image);
  }

  void relink_prev(std::uint32_t prev_page, std::uint32_t new_next) {
    if (prev_page == 0) return;
    ByteVector raw = pages.read(prev_page);
    IndexPage p = parse_index_page(v, raw, prev_page);
    p.next = new_next;
    p.header = raw;
    p.header.resize(layout(v).first_entry);
    write(prev_page, p);
  }

  // Writes `p` back to `page_no`, splitting it when it does not fit. Returns
  // the separator (last entry and page of a new left sibling) for the parent.
  std::optional<IndexEntry> store(std::uint32_t page_no, IndexPage p, int depth) {
    if (auto image = build_index_page(v, p)) {
      pages.write(page_no, *image);
      return std::nullopt;
    }
    if (p.entries.size() < 2)
      throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
    const std::size_t half = p.entries.size() / 2;
    IndexPage left = p;
    left.header.clear();
    left.entries.assign(p.entries.begin(), p.entries.begin() + half);
    left.tail = 0;
    IndexPage right = p;
    right.entries.assign(p.entries.begin() + half, p.entries.end());

    if (page_no == root) {
      // The root keeps its number: both halves move to new pages below it.
      const std::uint32_t a = pages.allocate();
      const std::uint32_t b = pages.allocate();
      right.header.clear();
      left.prev = 0;
      left.next = b;
      right.prev = a;
      right.next = 0;
      IndexPage top;
      top.type = kIndexNodePageType;
      top.owner = p.owner;
      top.header = p.header;
      IndexEntry to_left = left.entries.back();
      to_left.child = a;
      top.entries.push_back(to_left);
      IndexEntry to_right = right.entries.back();
      to_right.child = b;
      top.entries.push_back(to_right);
      top.tail = right.tail;  // entries past the right half stay in the tail leaf
      if (store(a, left, depth + 1) || store(b, right, depth + 1)) {
        throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
      }
      write(root, top);
      return std::nullopt;
    }
    const std::uint32_t a = pages.allocate();
    left.next = page_no;
    right.prev = a;
    relink_prev(left.prev, a);
    write(a, left);
    write(page_no, right);
    IndexEntry sep = left.entries.back();
    sep.child = a;
    return sep;
  }

  // Past every entry of a page with a tail: the tail leaf takes it, if it
  // has room; growing the tail is Jet's own business.
  void insert_into_tail(std::uint32_t tail, const IndexEntry& e) {
    ByteVector raw = pages.read(tail);
    IndexPage t = parse_index_page(v, raw, tail);
    if (t.type != kIndexLeafPageType) damaged(tail, "is a tail page but no leaf");
    auto pos = std::lower_bound(t.entries.begin(), t.entries.end(), e, entry_less);
    if (pos != t.entries.end() && pos->sort_bytes() == e.sort_bytes()) {
      throw Error(ErrorCode::kInvalidArgument, "The index already holds this entry.");
    }
    IndexEntry leaf = e;
    leaf.child = 0;
    t.entries.insert(pos, leaf);
    auto image = build_index_page(v, t);
    if (!image) {
      throw Error(ErrorCode::kUnsupported,
                  "This database's index is laid out in a way this program cannot extend.");
    }
    pages.write(tail, *image);
  }

  std::optional<IndexEntry> insert(std::uint32_t page_no, const IndexEntry& e, int depth) {
    if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
    ByteVector raw = pages.read(page_no);
    IndexPage p = parse_index_page(v, raw, page_no);
    const ByteVector target = e.sort_bytes();
    if (p.type == kIndexLeafPageType) {
      auto it = std::lower_bound(p.entries.begin(), p.entries.end(), e, entry_less);
      if (it != p.entries.end() && it->sort_bytes() == target) {
        throw Error(ErrorCode::kInvalidArgument, "The index already holds this entry.");
      }
      IndexEntry leaf = e;
      leaf.child = 0;
      p.entries.insert(it, leaf);
      return store(page_no, std::move(p), depth);
    }
    auto it = std::find_if(p.entries.begin(), p.entries.end(),
                           [&](const IndexEntry& x) { return x.sort_bytes() >= target; });
    std::uint32_t child;
    bool changed = false;
    if (it != p.entries.end()) {
      child = it->child;
    } else if (p.tail != 0) {
      insert_into_tail(p.tail, e);
      return std::nullopt;
    } else if (!p.entries.empty()) {
      // A new largest key: the last child takes it and its separator grows.
      it = p.entries.end() - 1;
      child = it->child;
      it->key = e.key;
      it->data_page = e.data_page;
      it->data_row = e.data_row;
      changed = true;
    } else {
      damaged(page_no, "is an empty intermediate page");
    }
    const auto at = it - p.entries.begin();
    if (auto sep = insert(child, e, depth + 1)) {
      p.entries.insert(p.entries.begin() + at, *sep);
      changed = true;
    }
    if (!changed) return std::nullopt;
    return store(page_no, std::move(p), depth);
  }

  bool remove(std::uint32_t page_no, const ByteVector& target, int depth,
              std::set<std::uint32_t>& seen) {
    if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
    if (!seen.insert(page_no).second) return false;
    ByteVector raw = pages.read(page_no);
    IndexPage p = parse_index_page(v, raw, page_no);
    if (p.type == kIndexLeafPageType) {
      auto it = std::find_if(p.entries.begin(), p.entries.end(),
                             [&](const IndexEntry& x) { return x.sort_bytes() == target; });
      if (it == p.entries.end()) return false;
      p.entries.erase(it);
      write(page_no, p);
      return true;
    }
    // Separators are upper bounds: every child whose bound is not below the
    // target may hold it (equal keys can span pages), then the tail.
    for (const auto& e : p.entries) {
      if (e.sort_bytes() >= target && remove(e.child, target, depth + 1, seen)) return true;
    }
    return p.tail != 0 && remove(p.tail, target, depth + 1, seen);
  }
};

}  // namespace

std::vector<IndexEntry> read_index(int jet_version, IndexPages& pages, std::uint32_t root) {
  std::vector<IndexEntry> out;
  std::set<std::uint32_t> seen;
  collect(jet_version, pages, root, 0, seen, out);
  return out;
}

void insert_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry) {
  Inserter ins{jet_version, pages, root};
  ins.insert(root, entry, 0);
}

bool remove_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry) {
  Inserter ins{jet_version, pages, root};
  std::set<std::uint32_t> seen;
  return ins.remove(root, entry.sort_bytes(), 0, seen);
}

namespace {

// Depth-first over the tree; `visit` gets each page number and its parsed page.
template <typename Visit>
void walk(int v, IndexPages& pages, std::uint32_t page_no, int depth, std::set<std::uint32_t>& seen,
          Visit&& visit) {
  if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
  if (!seen.insert(page_no).second) return;
  ByteVector raw = pages.read(page_no);
  IndexPage p = parse_index_page(v, raw, page_no);
  if (!visit(page_no, p)) return;
  if (p.type == kIndexLeafPageType) return;
  for (const auto& e : p.entries) walk(v, pages, e.child, depth + 1, seen, visit);
  if (p.tail != 0) walk(v, pages, p.tail, depth + 1, seen, visit);
}

}  // namespace

bool remove_index_entry_for_row(int jet_version, IndexPages& pages, std::uint32_t root,
                                std::uint32_t data_page, std::uint8_t data_row) {
  std::set<std::uint32_t> seen;
  bool removed = false;
  walk(jet_version, pages, root, 0, seen, [&](std::uint32_t n, IndexPage& p) {
    if (removed) return false;
    if (p.type != kIndexLeafPageType) return true;
    auto it = std::find_if(p.entries.begin(), p.entries.end(), [&](const IndexEntry& e) {
      return e.data_page == data_page && e.data_row == data_row;
    });
    if (it == p.entries.end()) return true;
    p.entries.erase(it);
    auto image = build_index_page(jet_version, p);
    if (!image) damaged(n, "cannot be rewritten without one of its entries");
    pages.write(n, *image);
    removed = true;
    return false;
  });
  return removed;
}

std::vector<std::uint32_t> index_tree_pages(int jet_version, IndexPages& pages,
                                            std::uint32_t root) {
  std::set<std::uint32_t> seen;
  std::vector<std::uint32_t> out;
  walk(jet_version, pages, root, 0, seen, [&](std::uint32_t n, IndexPage&) {
    out.push_back(n);
    return true;
  });
  return out;
}

bool index_contains_key(int jet_version, IndexPages& pages, std::uint32_t root,
                        const ByteVector& key) {
  std::uint32_t page_no = root;
  for (int depth = 0;; ++depth) {
    if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
    IndexPage p = parse_index_page(jet_version, pages.read(page_no), page_no);
    if (p.type == kIndexLeafPageType) break;
    auto it = std::find_if(p.entries.begin(), p.entries.end(),
                           [&](const IndexEntry& e) { return e.sort_bytes() >= key; });
    if (it != p.entries.end()) {
      page_no = it->child;
    } else if (p.tail != 0) {
      page_no = p.tail;
    } else {
      return false;
    }
  }
  // Separators may overstate a child's last key: walk on along the leaves.
  std::set<std::uint32_t> seen;
  while (page_no != 0 && seen.insert(page_no).second) {
    IndexPage p = parse_index_page(jet_version, pages.read(page_no), page_no);
    for (const auto& e : p.entries) {
      if (e.key == key) return true;
      if (e.sort_bytes() > key) return false;
    }
    page_no = p.next;
  }
  return false;
}

}  // namespace jet
