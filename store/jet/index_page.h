#pragma once

// Index B-tree pages (Jet 3 and Jet 4). Leaf pages (type 0x04) hold one entry
// per row: the key and the row's page and slot. Intermediate pages (type 0x03)
// hold, for each child page, the child's last entry and the child's number.
// An intermediate page with more than one child keeps its last child in the
// tail pointer instead of an entry, as Access writes its trees.
//
// Leaves are linked left to right across the whole tree; intermediate pages
// only to the siblings under the same parent.
//
// The functions here see pages only through IndexPages, so that the caller's
// pager (and its journal) decides where bytes go.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/jet/index_key.h"

namespace jet {

constexpr std::uint8_t kIndexNodePageType = 0x03;
constexpr std::uint8_t kIndexLeafPageType = 0x04;

struct IndexEntry {
  ByteVector key;               // encoded column values (index_key.h)
  std::uint32_t data_page = 0;  // the row this entry stands for
  std::uint8_t data_row = 0;
  std::uint32_t child = 0;  // intermediate pages: the child page

  // The stored bytes without the child pointer; entries sort by these.
  ByteVector sort_bytes() const;
  bool operator==(const IndexEntry& other) const = default;
};

struct IndexPage {
  std::uint8_t type = kIndexLeafPageType;
  std::uint32_t owner = 0;  // the table definition page
  std::uint32_t prev = 0;   // siblings on the same level
  std::uint32_t next = 0;
  std::uint32_t tail = 0;  // intermediate pages: the last child, or 0
  std::vector<IndexEntry> entries;
  ByteVector header;  // the page as read, so that bytes not understood are kept
};

// Parses an index page. Throws Error(kDamaged) naming `page_no` when the page
// contradicts the format.
IndexPage parse_index_page(int jet_version, std::span<const std::uint8_t> page,
                           std::uint32_t page_no);

// The page image, or nullopt when the entries do not fit one page.
std::optional<ByteVector> build_index_page(int jet_version, const IndexPage& page);

// Page access for an index tree.
class IndexPages {
 public:
  virtual ~IndexPages() = default;
  virtual ByteVector read(std::uint32_t page_no) = 0;
  virtual void write(std::uint32_t page_no, const ByteVector& image) = 0;
  // A page number for a new index page (its contents are written next).
  virtual std::uint32_t allocate() = 0;
  // A page the tree no longer uses.
  virtual void release(std::uint32_t page_no) = 0;
};

// Every leaf entry of the index rooted at `root`, in index order. Throws
// Error(kDamaged) on a malformed or cyclic tree.
std::vector<IndexEntry> read_index(int jet_version, IndexPages& pages, std::uint32_t root);

// Inserts an entry, splitting pages at every level as needed (a full root
// moves down a level and keeps its page number). Throws
// Error(kInvalidArgument) when the same entry is present.
void insert_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry);

// Removes the leaf entry equal to `entry` (key and row); returns false when
// there is none. Parents keep the last entry of each child; emptied pages
// leave the tree and are released.
bool remove_index_entry(int jet_version, IndexPages& pages, std::uint32_t root,
                        const IndexEntry& entry);

// Removes the leaf entry that points at row `data_row` of `data_page`,
// whatever its key; returns false when there is none. For rows whose key
// cannot be encoded. Reads every leaf.
bool remove_index_entry_for_row(int jet_version, IndexPages& pages, std::uint32_t root,
                                std::uint32_t data_page, std::uint8_t data_row);

// Whether some leaf entry points at row `data_row` of `data_page`, whatever
// its key. Reads every leaf.
bool index_has_entry_for_row(int jet_version, IndexPages& pages, std::uint32_t root,
                             std::uint32_t data_page, std::uint8_t data_row);

// Whether some leaf entry has exactly `key` (any row).
bool index_contains_key(int jet_version, IndexPages& pages, std::uint32_t root,
                        const ByteVector& key);

// Every page of the index tree rooted at `root` (root included).
std::vector<std::uint32_t> index_tree_pages(int jet_version, IndexPages& pages, std::uint32_t root);

// What is wrong with the shape of the tree rooted at `root`, one sentence
// each: a parent entry that is not its child's last entry, leaves out of
// order or badly linked, pages on mixed levels, an empty page below the root.
// Throws Error(kDamaged) when the tree cannot be read at all.
std::vector<std::string> index_tree_problems(int jet_version, IndexPages& pages,
                                             std::uint32_t root);

}  // namespace jet
