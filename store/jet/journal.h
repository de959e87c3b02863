#pragma once

// Atomic, durable page changes through a rollback journal beside the
// database (FILE-journal).
//
// Where the engine calls these (together with SharedAccess, file_lock.h):
// - A change: inside a write scope (SharedAccess::begin_write/end_write or
//   WriteScope), build every page the change touches in memory, then commit
//   them all at once through SharedAccess::commit, which calls commit_pages
//   (data pages, usage maps, the table definition, long-value pages, index
//   pages, new pages at the end). When it returns the
//   change is on disk; when it throws, the file is as it was and the pager
//   must drop the images it staged (and its cache).
// - recover: SharedAccess runs it itself whenever a scope begins and a
//   journal is there, under the exclusive lock; the engine need not call it.
//   Tools that open a file without SharedAccess call it before reading.
//
// Journal layout (little-endian): "SAVORINJ", u32 version 1, u32 page size,
// u64 old file size, u32 record count, u32 zero, then per record u32 page,
// u32 length, the page's bytes before the change; last a u64 FNV-1a checksum
// of everything after the magic. A journal that is short or fails its check
// was torn while being written, before the database was touched.

#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/file.h"

namespace jet {

struct PageImage {
  std::uint32_t page;
  std::vector<std::uint8_t> bytes;  // as on disk (already encoded), page_size long
};

// Writes `pages` into `db` atomically and durably: the before-images of every
// page touched that lies inside the file and the old file size go to
// `journal_path` with a checksum, which is synced (and its folder synced)
// before the database file is touched; then the pages are written in page
// order, the database synced and its modification time moved past the old
// one (so File::stamp shows the change to others); then the journal is
// removed durably. Pages beyond the old end grow the file. A page given twice
// is written with its last image. Nothing is done for an empty list.
// On any failure it rolls back what it wrote and throws Error(kIoError) (or
// kReadOnly) with a clear message; the file is as it was. If even the rollback
// fails, the journal stays, and the next recover() restores the old state.
// Throws kInvalidArgument when an image is not page_size bytes long.
// `db_path`, when given, names the database: the journal, which holds a copy
// of its pages, gets the database's permissions.
void commit_pages(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size,
                  const std::vector<PageImage>& pages, const std::string& db_path = "");

// Rolls back a journal left by an interrupted change: writes the
// before-images back, restores the old size, syncs, removes the journal. A
// torn or invalid journal means the database was never touched: it is just
// removed (as is one whose size its record count rules out). The journal is
// read in pieces, never whole, however large it is or claims to be. Call on
// open, before reading, holding the exclusive lock. Returns
// true when it rolled something back. page_size is the database's (0: take
// the journal's); a valid journal of another page size throws kDamaged and
// stays.
bool recover(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size);

// The journal beside a database: db_path + "-journal".
std::string journal_path_for(const std::string& db_path);

}  // namespace jet
