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
#include <memory>
#include <string>
#include <vector>

#include "store/jet/file.h"

namespace jet {

class Error;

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

// A change too large to wait in memory for its commit (a long transaction):
// its pages reach the database in steps, each journalled and synced before
// it is written, and the journal goes only when the change commits. Until
// then the file holds pages of a change not made yet: its writer keeps
// everyone else out (the change lock, held exclusively by SharedAccess for
// the whole change), and a crash leaves a journal that recover() rolls back.
//
// Its journal (version 3) has the header above (count zero), with the file
// size and page 0 as they were before the first step, then one segment per
// step that overwrites bytes inside that old size: u32 record count, u32
// zero, records as above (the bytes each span held just before that step),
// u64 offset of the segment's first byte, u64 FNV-1a check sum of
// everything after the magic up to it. A segment cut short or failing its
// sum was torn before its step touched the database; recovery applies the
// whole segments before it, the last first, so every span ends with the
// bytes it held before the change.
class SteppedChange {
 public:
  // `db` must outlive this. `db_path` as for commit_pages.
  SteppedChange(Env& env, File& db, std::string journal_path, std::uint32_t page_size,
                std::string db_path = "");
  // A change neither committed nor rolled back is rolled back.
  ~SteppedChange();
  SteppedChange(const SteppedChange&) = delete;
  SteppedChange& operator=(const SteppedChange&) = delete;

  // Journals what `pages` overwrite, then writes them and syncs the
  // database; the change stays open. On failure it puts back the state before
  // the first step and throws kIoError (or kReadOnly) saying the change was
  // not saved; the change is then over. When even that fails the journal
  // stays, for the next recover().
  void write(const std::vector<PageImage>& pages);
  // The last step: write(pages), the database's modification time moved past
  // the old one, the journal removed. Then the change is made.
  void commit(const std::vector<PageImage>& pages);
  // Puts back the state before the first step and removes the journal; no-op
  // when nothing was written. Throws kIoError when it cannot (the journal then
  // stays). The change is over either way.
  void roll_back();
  // Whether the database holds pages of the change.
  bool started() const { return journal_ != nullptr; }

 private:
  void fail(const Error& e);

  Env& env_;
  File& db_;
  std::string journal_path_;
  std::string db_path_;
  std::uint32_t page_size_;
  std::unique_ptr<File> journal_;
  std::uint64_t journal_size_ = 0;
  std::uint64_t old_size_ = 0;
  std::uint64_t identity_ = 0;
  std::uint64_t sum_ = 0;  // the running check sum so far
  std::int64_t mtime_before_ = 0;
};

// The journal beside a database: db_path + "-journal".
std::string journal_path_for(const std::string& db_path);

}  // namespace jet
