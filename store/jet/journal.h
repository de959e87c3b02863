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
// What the journal holds: for every page the change overwrites, the one
// span of bytes on it that changes (so a page that is only freed costs a few
// bytes, not a page), as it was before, together with a check sum of each
// 512-byte sector of what is written there; the file size before the
// change; and a check sum of page 0 before the change, which identifies the
// database. Recovery applies a journal only when it is whole, page 0 says it
// is this database's, the sizes it records fit the file, and every sector it
// covers holds either its old or its new bytes: the state an interrupted
// change leaves. Any other journal is moved aside, never applied or deleted.
//
// Layout (little-endian): "SAVORINJ", u32 version 2, u32 page size, u64 old
// file size, u64 check sum of page 0, u32 record count, u32 zero; per record
// u64 offset, u32 length, the bytes before the change, a u64 check sum per
// sector the span touches; last a u64 FNV-1a check sum of everything after
// the magic. A journal that is short or fails its check sum was torn while
// being written, before the database was touched.

#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/file.h"

namespace jet {

struct PageImage {
  std::uint32_t page;
  std::vector<std::uint8_t> bytes;  // as on disk (already encoded), page_size long
};

// Writes `pages` into `db` atomically and durably: the old bytes of every
// span that changes inside the file and the old file size go to
// `journal_path` with a checksum, which is synced (and its folder synced)
// before the database file is touched; then the changed spans are written in
// page order (bytes that do not change are not written), the database synced
// and its modification time moved past the old one (so File::stamp shows the
// change to others); then the journal is removed durably. Pages beyond the
// old end grow the file. A page given twice is written with its last image.
// Nothing is done for an empty list.
// On any failure it rolls back what it wrote and throws Error(kIoError) (or
// kReadOnly) with a clear message; the file is as it was. If even the rollback
// fails, the journal stays, and the next recover() restores the old state.
// Throws kInvalidArgument when an image is not page_size bytes long.
// `db_path`, when given, names the database: the journal, which holds a copy
// of its pages, gets the database's permissions.
void commit_pages(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size,
                  const std::vector<PageImage>& pages, const std::string& db_path = "");

// Rolls back a journal left by an interrupted change: checks it belongs to
// `db` as it is now (see above), writes the old bytes back, restores the old
// size, syncs, removes the journal. Returns true when it rolled something
// back. A journal of this database torn while it was written (or empty)
// means the database was never touched: it is removed (so is one of zeros,
// how some file systems show blocks never written). Any other journal
// (not one this engine writes, of another version or database, recording
// impossible sizes, or of a state the database is not in) is renamed to a
// free name beside it (FILE-journal.set-aside, ...), the database is left as
// it is, and Error(kJournalSetAside) says what was found and what to do. A
// journal that matches but cannot be written back throws kIoError naming it,
// and stays. The journal is read in pieces, never whole, however large it is
// or claims to be. Call on open, before reading, holding the exclusive lock.
// page_size is the database's; 0 takes it from the database's header, or
// else from the journal.
bool recover(Env& env, File& db, const std::string& journal_path, std::uint32_t page_size);

// The journal beside a database: db_path + "-journal".
std::string journal_path_for(const std::string& db_path);

}  // namespace jet
