/*
 * Reads, changes and checks the B-tree pages of an index, which callers name by root page number
 * and reach through an IndexPages object. Parsing turns a page into full entries and building
 * packs them again, so the tree code never handles shared prefixes or the entry mask. Inserting
 * and removing go down to a leaf, then carry a Change back up, by which each parent corrects its
 * keys, takes in a split-off page or drops an emptied one. The root keeps its page number
 * throughout. Separate walks list pages, find entries by row or key, and report faults in the
 * tree's shape.
 */
#include "store/jet/index_page.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "store/jet/error.h"

namespace jet {
namespace {

// Offsets count from the start of the page. Everything before first_entry is the header, and the
// mask fills its last part.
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

// The mask needs a bit for each possible end, 0 up to the size of the entry area. Jet 3 has 2048 -
// 248 = 1800 entry bytes, so 226 mask bytes, from 0x16 to 0xF7; Jet 4 has 3616, so 453 bytes, from
// 0x1B to 0x1DF.
constexpr Layout kJet3Layout{2048, 4, 8, 12, 16, 0x14, 1, 0x15, 0x16, 0xF8};
constexpr Layout kJet4Layout{4096, 4, 12, 16, 20, 0x18, 2, 0x1A, 0x1B, 0x1E0};

constexpr std::size_t kRowPointerSize = 4;  // 3-byte page, 1-byte slot, big-endian
constexpr std::size_t kChildPointerSize = 4;
// The root is at depth 0. The limit also ends a descent through a damaged tree whose pointers run
// in a circle.
constexpr int kMaxDepth = 16;

// Any version other than 3 gets the Jet 4 layout.
const Layout& layout(int jet_version) {
  return jet_version == 3 ? kJet3Layout : kJet4Layout;
}

std::uint32_t get_le32(std::span<const std::uint8_t> p, std::size_t off) {
  // The top byte is widened to unsigned first, because shifting a value of 0x80 or more by 24
  // would reach the sign bit of an int.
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

// `what` continues the sentence after the page number, so it starts with a verb and has no full
// stop.
[[noreturn]] void damaged(std::uint32_t page_no, const std::string& what) {
  throw Error(ErrorCode::kDamaged,
              "The database is damaged: index page " + std::to_string(page_no) + " " + what + ".");
}

// Byte i of the key followed by the row pointer, without joining them. With a 2-byte key, i = 3
// gives the middle byte of the page number. i must be below the key's size plus 4.
std::uint8_t stored_byte(const IndexEntry& e, std::size_t i) {
  if (i < e.key.size()) return e.key[i];
  switch (i - e.key.size()) {
    case 0:
      return static_cast<std::uint8_t>(e.data_page >> 16);
    case 1:
      return static_cast<std::uint8_t>(e.data_page >> 8);
    case 2:
      return static_cast<std::uint8_t>(e.data_page);
    default:
      return e.data_row;
  }
}

// Orders entries as their sort_bytes() would, without building them.
int compare_entries(const IndexEntry& a, const IndexEntry& b) {
  const std::size_t common = std::min(a.key.size(), b.key.size());
  // An empty vector may have no data pointer, which memcmp must not be given.
  if (common != 0) {
    const int c = std::memcmp(a.key.data(), b.key.data(), common);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  const std::size_t la = a.key.size() + 4, lb = b.key.size() + 4;
  // When the keys differ in length, the rest of the longer key is compared with the other entry's
  // row pointer. For keys 05 and 05 00, the second byte compared is the high page byte of the
  // first entry against the 00 of the second.
  for (std::size_t i = common; i < std::min(la, lb); ++i) {
    const std::uint8_t x = stored_byte(a, i), y = stored_byte(b, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return la < lb ? -1 : (la > lb ? 1 : 0);
}

bool entry_less(const IndexEntry& a, const IndexEntry& b) {
  return compare_entries(a, b) < 0;
}

// Starts from the shortest key and shrinks as entries disagree: 7F 00 01, 7F 00 02 and 7F 10 start
// at 2 and end at 1. A single entry shares nothing, as the first one is stored whole anyway.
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

// Three bytes of page number and one of row follow the key, high byte first so that byte order is
// number order: page 0x1234, row 5 gives 00 12 34 05. compare_entries must keep to the same order.
ByteVector IndexEntry::sort_bytes() const {
  ByteVector b = key;
  b.push_back(static_cast<std::uint8_t>(data_page >> 16));
  b.push_back(static_cast<std::uint8_t>(data_page >> 8));
  b.push_back(static_cast<std::uint8_t>(data_page));
  b.push_back(data_row);
  return b;
}

// Rebuilds full entries from the packed area. The mask tells where each entry ends, and the next
// one starts right there. Header numbers are little-endian, while the row and child pointers
// inside entries are big-endian.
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
  ByteVector full;
  const std::size_t area = L.page_size - L.first_entry;
  // The bound is inclusive because an entry that ends exactly at the end of the page has its bit
  // at index `area`, in a mask byte of its own.
  for (std::size_t byte = 0; byte * 8 <= area; ++byte) {
    const std::uint8_t bits = page[L.mask + byte];
    if (bits == 0) continue;  // most of the mask: no entry ends in these 8 bytes
    for (int b = 0; b < 8; ++b) {
      const std::size_t bit = byte * 8 + static_cast<std::size_t>(b);
      // Bit 0 would mean an entry of no bytes, and bits past `area` would end beyond the page, so
      // both are passed over.
      if (!((bits >> b) & 1) || bit == 0 || bit > area) continue;
      const std::size_t end = L.first_entry + bit;
      full.clear();
      // The first entry is stored whole and supplies the prefix that later ones leave out. With a
      // prefix of 3, an entry stored in 6 bytes is 9 bytes long.
      if (!out.entries.empty()) full = prefix;
      full.insert(full.end(), page.begin() + start, page.begin() + end);
      // At least one key byte must be left beside the pointers. This also keeps the subtraction
      // for key_len below from wrapping around.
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
  }
  return out;
}

// Packs the entries into a fresh image and returns nullopt when they do not fit, which store and
// cut_point use as their test for splitting. Entries are written in the order given; sorting them
// is up to the caller.
std::optional<ByteVector> build_index_page(int jet_version, const IndexPage& in) {
  const Layout& L = layout(jet_version);
  const bool node = in.type == kIndexNodePageType;
  ByteVector page(L.page_size, 0);
  // A page that was parsed brings its whole header along, so header bytes with no field here
  // survive a rewrite. A new page has an empty header and starts from zeros.
  if (in.header.size() == L.first_entry)
    std::copy(in.header.begin(), in.header.end(), page.begin());
  page[0] = in.type;
  page[1] = 0x01;
  put_le32(page, L.owner, in.owner);
  put_le32(page, L.prev, in.prev);
  put_le32(page, L.next, in.next);
  put_le32(page, L.tail, node ? in.tail : 0);
  // The copied header holds the old mask, whose bits would otherwise mark ends of entries that
  // have since moved.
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
    const IndexEntry& e = in.entries[i];
    const std::size_t skip = i == 0 ? 0 : prefix_len;
    const std::size_t size = e.key.size() + kRowPointerSize + (node ? kChildPointerSize : 0);
    // `skip` is at most the length of the shortest key, so the subtraction cannot go below zero.
    if (pos + size - skip > L.page_size) return std::nullopt;
    std::copy(e.key.begin() + static_cast<std::ptrdiff_t>(skip), e.key.end(), page.begin() + pos);
    pos += e.key.size() - skip;
    page[pos++] = static_cast<std::uint8_t>(e.data_page >> 16);
    page[pos++] = static_cast<std::uint8_t>(e.data_page >> 8);
    page[pos++] = static_cast<std::uint8_t>(e.data_page);
    page[pos++] = e.data_row;
    if (node) {
      for (int shift = 24; shift >= 0; shift -= 8)
        page[pos++] = static_cast<std::uint8_t>(e.child >> shift);
    }
    // The bit is the offset just past the entry. A first leaf entry with a 5-byte key takes 9
    // bytes, so bit 9 is set: mask byte 1, value 0x02.
    const std::size_t bit = pos - L.first_entry;
    page[L.mask + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  // Bytes left free at the end of the page: in Jet 4, that one 9-byte entry leaves 4096 - 489 =
  // 3607.
  put_le16(page, 2, static_cast<std::uint16_t>(L.page_size - pos));
  return page;
}

namespace {

// A tail of 0 means there is none, so page 0 can never be a child.
std::size_t child_count(const IndexPage& p) {
  return p.entries.size() + (p.tail != 0 ? 1 : 0);
}

// Children are the entries in order, then the tail.
std::uint32_t child_page(const IndexPage& p, std::size_t i) {
  return i < p.entries.size() ? p.entries[i].child : p.tail;
}

// Leaf entries carry child 0, so that a search entry or a copied one compares equal to what
// parsing a leaf yields.
IndexEntry as_leaf(IndexEntry e) {
  e.child = 0;
  return e;
}

IndexEntry as_node(IndexEntry e, std::uint32_t child) {
  e.child = child;
  return e;
}

// The child of node `p` that holds `target` or would take it: the first whose
// last entry is not below it, past all of them the tail, else the last child.
std::size_t child_for(const IndexPage& p, const IndexEntry& target) {
  // With entries ending at 10 and 20 and a tail, 15 goes to child 1 and 25 to the tail. The node
  // must have a child, or the size - 1 below would wrap; callers check child_count first.
  for (std::size_t i = 0; i < p.entries.size(); ++i) {
    if (compare_entries(p.entries[i], target) >= 0) return i;
  }
  return p.tail != 0 ? p.entries.size() : p.entries.size() - 1;
}

// Changes one call made to a page that its parent must know of.
struct Change {
  bool found = true;          // removals: whether the entry was there
  bool emptied = false;       // the page holds nothing and has left the tree
  bool last_changed = false;  // the page's last entry is now `last`
  IndexEntry last;
  std::optional<IndexEntry> new_left;  // a new page before this one, as its parent's entry
};

// Changes one tree by recursion: each level loads its page, lets the child do its part, then takes
// the child's Change into its own page. Children are written before their parents, and last_under
// depends on that because it reads stored pages.
class Tree {
 public:
  Tree(int v, IndexPages& pages, std::uint32_t root) : v_(v), pages_(pages), root_(root) {}

  void insert(const IndexEntry& e) { insert_into(root_, as_leaf(e), 0); }

  bool remove(const IndexEntry& e) { return remove_from(root_, as_leaf(e), 0).found; }

 private:
  // A page to change: its entries must be in order, or where a new one goes
  // (and which child holds a key) is anyone's guess.
  IndexPage load(std::uint32_t n, int depth) {
    if (depth > kMaxDepth) damaged(n, "lies deeper than any index can");
    IndexPage p = parse_index_page(v_, pages_.read(n), n);
    for (std::size_t i = 1; i < p.entries.size(); ++i) {
      // Equal neighbours are refused too: entries that agree in key and row pointer would be one
      // entry held twice.
      if (compare_entries(p.entries[i - 1], p.entries[i]) >= 0)
        damaged(n, "holds its entries out of order");
    }
    return p;
  }

  bool fits(const IndexPage& p) { return build_index_page(v_, p).has_value(); }

  // For pages expected to fit. Where a page may have outgrown its space, store is used instead, as
  // it can split.
  void save(std::uint32_t n, const IndexPage& p) {
    auto image = build_index_page(v_, p);
    if (!image) throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
    pages_.write(n, *image);
  }

  // The last leaf entry under page `n`.
  IndexEntry last_under(std::uint32_t n, int depth) {
    IndexPage p = load(n, depth);
    if (child_count(p) == 0 && p.type == kIndexNodePageType)
      damaged(n, "is an empty intermediate page");
    if (p.type == kIndexLeafPageType) {
      // Only the root may be an empty leaf; any other leaf leaves the tree with its last entry.
      if (p.entries.empty()) damaged(n, "is an empty leaf below the root");
      return p.entries.back();
    }
    return last_under(child_page(p, child_count(p) - 1), depth + 1);
  }

  // Access's layout: a node with several children keeps the last in its tail,
  // a node with one child keeps it as an entry.
  void settle_tail(IndexPage& p, int depth) {
    if (p.type != kIndexNodePageType) return;
    // Moving the last child to the tail drops its key, since a tail has none. Going the other way,
    // the key has to be fetched from the last leaf below. A node that has children therefore comes
    // out with at least one entry.
    if (p.tail == 0 && p.entries.size() >= 2) {
      p.tail = p.entries.back().child;
      p.entries.pop_back();
    } else if (p.tail != 0 && p.entries.empty()) {
      p.entries.push_back(as_node(last_under(p.tail, depth + 1), p.tail));
      p.tail = 0;
    }
  }

  void set_link(std::uint32_t n, std::optional<std::uint32_t> prev,
                std::optional<std::uint32_t> next) {
    // Page 0 stands for no neighbour, so callers can pass a link on without testing it. A side
    // given as nullopt keeps its value, while 0 clears it.
    if (n == 0) return;
    ByteVector raw = pages_.read(n);
    IndexPage p = parse_index_page(v_, raw, n);
    if (prev) p.prev = *prev;
    if (next) p.next = *next;
    save(n, p);
  }

  // Where to cut `n` entries so that both pages fit: before the last one when
  // the change came at the end of the last page of its level, after the first
  // one at the start of the first page (so that keys added in order fill
  // whole pages), else in the middle.
  std::size_t cut_point(const IndexPage& p, std::size_t changed_at) {
    // For 5 entries the middle is 3, and the cuts tried after it are 4, 2 and 1. Keys of very
    // different lengths can make the middle fail where another cut works. When the change came at
    // the end of the last page, 4 is tried first, leaving the left page full.
    const std::size_t n = p.entries.size();
    std::vector<std::size_t> tries;
    if (changed_at + 1 >= n && p.next == 0) tries.push_back(n - 1);
    if (changed_at == 0 && p.prev == 0) tries.push_back(1);
    tries.push_back((n + 1) / 2);
    for (std::size_t d = 1; d < n; ++d) {
      if ((n + 1) / 2 + d < n) tries.push_back((n + 1) / 2 + d);
      if ((n + 1) / 2 > d) tries.push_back((n + 1) / 2 - d);
    }
    for (std::size_t h : tries) {
      if (h == 0 || h >= n) continue;
      IndexPage left = p, right = p;
      left.entries.assign(p.entries.begin(), p.entries.begin() + h);
      // The tail is the last child, so it counts towards the right half only.
      left.tail = 0;
      right.entries.erase(right.entries.begin(), right.entries.begin() + h);
      if (fits(left) && fits(right)) return h;
    }
    throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
  }

  // Moves the first entries of page `n` to a new page before it; returns the
  // new page's entry for the parent.
  IndexEntry split(std::uint32_t n, IndexPage& p, std::size_t changed_at, int depth) {
    const bool node = p.type == kIndexNodePageType;
    // A node's tail stays with the right half, so it needs a regular entry beside it.
    if (p.entries.size() < 2) {
      throw Error(ErrorCode::kInvalidArgument, "An index entry does not fit a page.");
    }
    const std::size_t h = cut_point(p, changed_at);
    IndexPage left;
    left.type = p.type;
    left.owner = p.owner;
    left.entries.assign(p.entries.begin(), p.entries.begin() + h);
    p.entries.erase(p.entries.begin(), p.entries.begin() + h);
    // Taken before settle_tail, which may move this entry's child to the tail and drop the key the
    // parent needs.
    const IndexEntry left_last = left.entries.back();
    const std::uint32_t a = pages_.allocate();
    left.prev = p.prev;
    left.next = n;
    // The old left neighbour must point to the new page before p.prev is overwritten, as that is
    // where its number is kept.
    set_link(p.prev, std::nullopt, a);
    p.prev = a;
    if (node) {
      settle_tail(left, depth);
      // Intermediate pages are linked only to siblings under the same parent.
      const std::uint32_t left_end = child_page(left, child_count(left) - 1);
      const std::uint32_t right_start = child_page(p, 0);
      // One child tells for both halves, as the children of a node lie on one level. Leaves stay
      // chained across parents, since index_contains_key walks along them; the link between
      // intermediate children is cut where their parents now differ.
      if (parse_index_page(v_, pages_.read(right_start), right_start).type == kIndexNodePageType) {
        set_link(left_end, std::nullopt, 0);
        set_link(right_start, 0, std::nullopt);
      }
    }
    save(a, left);
    save(n, p);
    return as_node(as_leaf(left_last), a);
  }

  // Writes page `n`, splitting it when it does not fit; a full root moves
  // down a level under itself.
  Change store(std::uint32_t n, IndexPage& p, std::size_t changed_at, Change out, int depth) {
    if (auto image = build_index_page(v_, p)) {
      pages_.write(n, *image);
      return out;
    }
    if (n != root_) {
      out.new_left = split(n, p, changed_at, depth);
      return out;
    }
    // The root's number is what callers hold, so its content moves to a new page `m`, which is
    // then split. The root becomes a node with the left half as its entry and `m` as its tail, and
    // the tree is one level deeper.
    IndexPage moved = p;
    moved.header.clear();
    moved.prev = 0;
    moved.next = 0;
    const std::uint32_t m = pages_.allocate();
    IndexEntry left = split(m, moved, changed_at, depth + 1);
    IndexPage top;
    top.type = kIndexNodePageType;
    top.owner = p.owner;
    top.header = p.header;
    top.entries.push_back(left);
    top.tail = m;
    save(n, top);
    return out;
  }

  // Takes the change a child reported into node `p`, at child `c`; returns
  // whether `p` changed and fills what `p` reports to its own parent.
  bool absorb(IndexPage& p, std::size_t& c, const Change& below, Change& out, int depth) {
    bool changed = false;
    if (below.emptied) {
      // The emptied page was never saved as empty, so its stored image still has the links needed
      // to join its neighbours to each other.
      const std::uint32_t gone = child_page(p, c);
      IndexPage g = parse_index_page(v_, pages_.read(gone), gone);
      set_link(g.prev, std::nullopt, g.next);
      set_link(g.next, g.prev, std::nullopt);
      pages_.release(gone);
      const bool was_last = c + 1 == child_count(p);
      if (c < p.entries.size()) {
        p.entries.erase(p.entries.begin() + c);
      } else {
        p.tail = 0;
      }
      if (child_count(p) == 0) return true;
      // The node's own last entry has changed only when its last child went; the new one is read
      // from the child that is last now.
      if (was_last) {
        out.last_changed = true;
        out.last = last_under(child_page(p, child_count(p) - 1), depth + 1);
      }
      changed = true;
    }
    if (below.new_left) {
      p.entries.insert(p.entries.begin() + c, *below.new_left);
      // Keeps `c` on the child that was changed. If tail B splits off N in a node with one entry,
      // N becomes entry 1 and `c` goes from 1 to 2, which is again the tail.
      ++c;
      changed = true;
    }
    if (below.last_changed && !below.emptied) {
      // The entry takes the child's new last key but keeps its child pointer. A tail has no key to
      // correct, yet its new last entry is still reported upwards.
      if (c < p.entries.size()) p.entries[c] = as_node(below.last, p.entries[c].child);
      if (c + 1 == child_count(p)) {
        out.last_changed = true;
        out.last = below.last;
      }
      changed = true;
    }
    return changed;
  }

  Change insert_into(std::uint32_t n, const IndexEntry& e, int depth) {
    IndexPage p = load(n, depth);
    Change out;
    if (p.type == kIndexLeafPageType) {
      // The row pointer takes part in the order, so equal keys for different rows are separate
      // entries; only the same key with the same row is refused.
      auto it = std::lower_bound(p.entries.begin(), p.entries.end(), e, entry_less);
      if (it != p.entries.end() && compare_entries(*it, e) == 0) {
        throw Error(ErrorCode::kInvalidArgument, "The index already holds this entry.");
      }
      const std::size_t at = static_cast<std::size_t>(it - p.entries.begin());
      p.entries.insert(it, e);
      if (at + 1 == p.entries.size()) {
        out.last_changed = true;
        out.last = e;
      }
      return store(n, p, at, out, depth);
    }
    if (child_count(p) == 0) damaged(n, "is an empty intermediate page");
    std::size_t c = child_for(p, e);
    const std::size_t at = c;
    Change below = insert_into(child_page(p, c), e, depth + 1);
    // Nothing is written when the node is untouched and already in the layout settle_tail gives; a
    // node with several entries and no tail is brought into it on the way.
    if (!absorb(p, c, below, out, depth) && (p.tail != 0 || p.entries.size() < 2)) return out;
    settle_tail(p, depth);
    // `at` was kept from before absorb moved `c`, so it marks a page split off there. When the
    // child was the tail it may lie past the entries, so it is held to the last one.
    return store(n, p, std::min(at, p.entries.empty() ? 0 : p.entries.size() - 1), out, depth);
  }

  Change remove_from(std::uint32_t n, const IndexEntry& target, int depth) {
    IndexPage p = load(n, depth);
    Change out;
    if (p.type == kIndexLeafPageType) {
      auto it = std::find_if(p.entries.begin(), p.entries.end(),
                             [&](const IndexEntry& x) { return compare_entries(x, target) == 0; });
      if (it == p.entries.end()) {
        out.found = false;
        return out;
      }
      const bool was_last = it + 1 == p.entries.end();
      p.entries.erase(it);
      // The empty leaf is not written: the parent unlinks and releases it. An empty root leaf is a
      // valid empty index and is saved below.
      if (p.entries.empty() && n != root_) {
        out.emptied = true;
        return out;
      }
      if (was_last && !p.entries.empty()) {
        out.last_changed = true;
        out.last = p.entries.back();
      }
      save(n, p);
      return out;
    }
    if (child_count(p) == 0) damaged(n, "is an empty intermediate page");
    std::size_t c = child_for(p, target);
    Change below = remove_from(child_page(p, c), target, depth + 1);
    // Passed up unchanged before any page is written, so removing an entry that is not there
    // leaves the tree as it was.
    if (!below.found) return below;
    if (!absorb(p, c, below, out, depth)) return out;
    if (child_count(p) == 0) {
      if (n != root_) {
        // With its last child gone, the node leaves the tree as an emptied leaf does, and the
        // parent works out its new last entry itself.
        out.emptied = true;
        out.last_changed = false;
        return out;
      }
      // An empty tree is an empty leaf.
      p.type = kIndexLeafPageType;
      p.tail = 0;
      save(n, p);
      return out;
    }
    settle_tail(p, depth);
    // Even a removal can end in a split here: the child's new last key may be longer than the one
    // it replaces. After settle_tail there is at least one entry, so size - 1 cannot wrap.
    return store(n, p, std::min(c, p.entries.size() - 1), out, depth);
  }

  int v_;
  IndexPages& pages_;
  std::uint32_t root_;
};

// Gathers leaf entries from left to right. A page that an entry leads to a second time is an
// error, as its entries would be counted twice.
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
  // A tail some older writer shared between levels is read once.
  if (p.tail != 0 && !seen.count(p.tail)) collect(v, pages, p.tail, depth + 1, seen, out);
}

// Depth-first over the tree; `visit` gets each page number and its parsed page.
template <typename Visit>
void walk(int v, IndexPages& pages, std::uint32_t page_no, int depth, std::set<std::uint32_t>& seen,
          Visit&& visit) {
  if (depth > kMaxDepth) damaged(page_no, "lies deeper than any index can");
  // Unlike collect, passes over a page met before, so a damaged tree can still be searched and
  // listed.
  if (!seen.insert(page_no).second) return;
  ByteVector raw = pages.read(page_no);
  IndexPage p = parse_index_page(v, raw, page_no);
  // A false answer keeps the walk from going below this page, but its siblings are still visited.
  if (!visit(page_no, p)) return;
  if (p.type == kIndexLeafPageType) return;
  for (const auto& e : p.entries) walk(v, pages, e.child, depth + 1, seen, visit);
  if (p.tail != 0) walk(v, pages, p.tail, depth + 1, seen, visit);
}

}  // namespace

// Entries come in the order the pages hold them, which is ascending in a sound tree; the order is
// not checked here.
std::vector<IndexEntry> read_index(int jet_version, IndexPages& pages, std::uint32_t root) {
  std::vector<IndexEntry> out;
  std::set<std::uint32_t> seen;
  collect(jet_version, pages, root, 0, seen, out);
  return out;
}

void insert_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry) {
  Tree(jet_version, pages, root).insert(entry);
}

// Returns false, with nothing written, when the search from the root does not reach the entry.
bool remove_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry) {
  return Tree(jet_version, pages, root).remove(entry);
}

namespace {

// The first leaf entry pointing at the row, with its leaf's page number.
std::optional<std::pair<std::uint32_t, IndexEntry>> find_entry_for_row(int jet_version,
                                                                       IndexPages& pages,
                                                                       std::uint32_t root,
                                                                       std::uint32_t data_page,
                                                                       std::uint8_t data_row) {
  std::set<std::uint32_t> seen;
  std::optional<std::pair<std::uint32_t, IndexEntry>> found;
  // The tree is ordered by key, not by row, so the leaves are searched one by one. Once an entry
  // is found, the first test turns away the siblings the walk still offers.
  walk(jet_version, pages, root, 0, seen, [&](std::uint32_t n, IndexPage& p) {
    if (found) return false;
    if (p.type != kIndexLeafPageType) return true;
    for (const IndexEntry& e : p.entries) {
      if (e.data_page == data_page && e.data_row == data_row) {
        found.emplace(n, e);
        return false;
      }
    }
    return true;
  });
  return found;
}

}  // namespace

bool index_has_entry_for_row(int jet_version, IndexPages& pages, std::uint32_t root,
                             std::uint32_t data_page, std::uint8_t data_row) {
  return find_entry_for_row(jet_version, pages, root, data_page, data_row).has_value();
}

bool remove_index_entry_for_row(int jet_version, IndexPages& pages, std::uint32_t root,
                                std::uint32_t data_page, std::uint8_t data_row) {
  auto found = find_entry_for_row(jet_version, pages, root, data_page, data_row);
  if (!found) return false;
  // The ordinary removal goes first because it also corrects the keys above and releases an
  // emptied leaf.
  if (Tree(jet_version, pages, root).remove(found->second)) return true;
  // Where a damaged tree does not lead a search to the entry, take it off its leaf alone.
  IndexPage p = parse_index_page(jet_version, pages.read(found->first), found->first);
  // The entry is still on this page: it was copied from there, and a removal that returns false
  // has written nothing.
  auto it = std::find(p.entries.begin(), p.entries.end(), found->second);
  p.entries.erase(it);
  auto image = build_index_page(jet_version, p);
  if (!image) damaged(found->first, "cannot be rewritten without one of its entries");
  pages.write(found->first, *image);
  return true;
}

// Lists the root first and every parent before its children, with each page once.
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
    // `key` has no row pointer, so an entry with the same key is longer and sorts after it: 7F 01
    // 00 00 05 02 is above 7F 01. The search thus goes to the first child that can hold the key.
    auto it = std::find_if(p.entries.begin(), p.entries.end(),
                           [&](const IndexEntry& e) { return e.sort_bytes() >= key; });
    if (it != p.entries.end()) {
      page_no = it->child;
    } else if (p.tail != 0) {
      page_no = p.tail;
    } else {
      // Every entry under this node sorts below the key.
      return false;
    }
  }
  // Equal keys may go on past the leaf the search ends in: walk on along the leaves.
  std::set<std::uint32_t> seen;
  // Remembering the pages stops the walk when damaged links lead back to a leaf already read.
  while (page_no != 0 && seen.insert(page_no).second) {
    IndexPage p = parse_index_page(jet_version, pages.read(page_no), page_no);
    for (const auto& e : p.entries) {
      // Equality has to be tested first, since an entry with this very key also sorts above the
      // bare key and would end the search below.
      if (e.key == key) return true;
      if (e.sort_bytes() > key) return false;
    }
    page_no = p.next;
  }
  return false;
}

namespace {

std::string hex_bytes(const ByteVector& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t x : b) {
    if (!s.empty()) s += ' ';
    s += digits[x >> 4];
    s += digits[x & 15];
  }
  return s;
}

// Collects faults in words instead of stopping at the first. A page that cannot be parsed or lies
// too deep still throws, as there is nothing to go on with.
class ShapeCheck {
 public:
  ShapeCheck(int v, IndexPages& pages) : v_(v), pages_(pages) {}

  std::vector<std::string> run(std::uint32_t root) {
    visit(root, 0, true);
    link_level(leaves_, "leaf");
    // With 11 problems, the first 8 are kept and a ninth line says that 3 more were found.
    if (problems_.size() > kMaxProblems) {
      const std::size_t more = problems_.size() - kMaxProblems;
      problems_.resize(kMaxProblems);
      problems_.push_back(std::to_string(more) + " more problems in the same tree");
    }
    return problems_;
  }

 private:
  static constexpr std::size_t kMaxProblems = 8;

  void problem(std::uint32_t n, const std::string& what) {
    problems_.push_back("index page " + std::to_string(n) + " " + what);
  }

  // Visits page `n` at `depth`; returns the last leaf entry under it.
  std::optional<IndexEntry> visit(std::uint32_t n, int depth, bool is_root) {
    if (depth > kMaxDepth) damaged(n, "lies deeper than any index can");
    if (!seen_.insert(n).second) {
      problem(n, "is reached twice");
      // No last entry is returned, so the parent does not compare its key with a page that was not
      // looked at again.
      return std::nullopt;
    }
    IndexPage p = parse_index_page(v_, pages_.read(n), n);
    for (std::size_t i = 1; i < p.entries.size(); ++i) {
      if (compare_entries(p.entries[i - 1], p.entries[i]) >= 0) {
        problem(n, "holds its entries out of order at entry " + std::to_string(i));
        // One report per page is enough: a single misplaced entry could otherwise fill the list.
        break;
      }
    }
    if (p.type == kIndexLeafPageType) {
      // The first leaf reached sets the level that the others are measured against.
      if (leaf_depth_ < 0) leaf_depth_ = depth;
      if (depth != leaf_depth_) problem(n, "is a leaf on another level than the other leaves");
      if (p.entries.empty() && !is_root) problem(n, "is an empty leaf still in the tree");
      // Leaves are reached in key order, so this list is the order their links should follow
      // across the whole tree.
      leaves_.push_back({n, p.prev, p.next});
      if (p.entries.empty()) return std::nullopt;
      return p.entries.back();
    }
    const std::size_t count = child_count(p);
    if (count == 0) {
      problem(n, "is an intermediate page without children");
      return std::nullopt;
    }
    if (p.entries.empty()) problem(n, "keeps its only child in its tail pointer");
    std::vector<Link> nodes;
    std::optional<IndexEntry> last;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t c = child_page(p, i);
      last = visit(c, depth + 1, false);
      // Only entries name a last key. The tail has none, and a child without a known last entry
      // has been reported already.
      if (i < p.entries.size() && last && compare_entries(p.entries[i], *last) != 0) {
        problem(n, "names " + hex_bytes(p.entries[i].sort_bytes()) +
                       " as the last entry of child page " + std::to_string(c) +
                       ", whose last entry is " + hex_bytes(last->sort_bytes()));
      }
      // Read once more for its links, as visit returns only the last entry. Intermediate pages are
      // checked per parent, because their links end where the parent's children do.
      IndexPage child = parse_index_page(v_, pages_.read(c), c);
      if (child.type == kIndexNodePageType) nodes.push_back({c, child.prev, child.next});
    }
    if (!nodes.empty()) link_level(nodes, "intermediate page");
    return last;
  }

  struct Link {
    std::uint32_t page, prev, next;
  };

  // Pages of one run are linked to each other in order, and to nothing beyond.
  void link_level(const std::vector<Link>& run, const char* what) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      const std::uint32_t want_prev = i == 0 ? 0 : run[i - 1].page;
      const std::uint32_t want_next = i + 1 == run.size() ? 0 : run[i + 1].page;
      if (run[i].prev != want_prev || run[i].next != want_next) {
        problem(run[i].page, std::string("(a ") + what + ") links to pages " +
                                 std::to_string(run[i].prev) + " and " +
                                 std::to_string(run[i].next) + " instead of its neighbours " +
                                 std::to_string(want_prev) + " and " + std::to_string(want_next));
      }
    }
  }

  int v_;
  IndexPages& pages_;
  std::set<std::uint32_t> seen_;
  std::vector<Link> leaves_;
  int leaf_depth_ = -1;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> index_tree_problems(int jet_version, IndexPages& pages,
                                             std::uint32_t root) {
  return ShapeCheck(jet_version, pages).run(root);
}

}  // namespace jet
