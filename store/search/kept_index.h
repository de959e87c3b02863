#pragma once

// The recipe index kept between runs, so that a search in a new process (the
// window's first keystroke, savorin-db find) costs a look at the file, not a
// reading of the book.
//
// The kept file holds the index's arrays as they are in memory, mapped when
// read back, so memory holds only the pages a search touches. It is tied to
// the book's commit mark (device, inode, size and times): a change by any
// program gives the book another mark and the file is stale. Every part of
// it carries a checksum, checked before anything in it is used: a damaged,
// stale, truncated or foreign file is never trusted, only replaced.
//
// Where it lives: beside the book as BOOK-search when the book and its
// folder are the user's to write, else in the user's cache folder
// ($XDG_CACHE_HOME/savorin, by default ~/.cache/savorin) under a name made
// from the book's full path. Written to a new file (0600) and renamed over
// the old, so a reader never sees half a file.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "store/search/recipe_index.h"

namespace savorin::search {

// Where the kept index of the book at `book` (as jet::OpenDatabase takes it:
// a name without extension gets ".mdb") lives; empty when it has no place
// (a read-only book and no cache folder), and then nothing is kept.
std::filesystem::path kept_index_path(const std::string& book);

// The index kept at `path` when it is whole and describes the book as it is
// at `mark`; nullptr when there is none, or it is stale or damaged. Never
// throws for what the file holds.
std::shared_ptr<const RecipeIndex> load_kept_index(const std::filesystem::path& path,
                                                   const jet::CommitMark& mark);

// The same for any mark: a kept file of the book as it was, whole and
// undamaged, whose categories a new reading may take as they are while the
// book still holds what they were read from (RecipeIndex::print).
std::shared_ptr<const RecipeIndex> load_kept_base(const std::filesystem::path& path);

// Writes `index` to `path` (its folder made when missing, 0700). Returns
// false when it could not be written (a full disk, a folder not ours): the
// index still serves, it is only not kept.
bool keep_index(const RecipeIndex& index, const std::filesystem::path& path);

// Postings per piece written by keep_join: 256 KB at a time.
constexpr std::size_t kKeptPiece = std::size_t{64} << 10;

// Writes the index `join` makes to `path` as keep_index does, holding at
// most `piece` postings in memory at a time (one form's, when it has more).
// With `mapped`, it gets the file written, mapped (nullptr when that fails):
// what load_kept_index would give, without reading it back.
bool keep_join(const RecipeIndex::Join& join, const std::filesystem::path& path,
               std::size_t piece = kKeptPiece,
               std::shared_ptr<const RecipeIndex>* mapped = nullptr);

// A scratch file for a Builder's spilled word lists, beside the kept file at
// `path` (0600, already unlinked); -1 when there is no place for it.
int kept_scratch_file(const std::filesystem::path& path);

}  // namespace savorin::search
