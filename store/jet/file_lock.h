#pragma once

// Sharing one database file between processes (and between Database objects
// of one process).
//
// Protocol. Two one-byte open-file-description locks on a handle of the
// database that SharedAccess opens for itself (File::try_lock):
// - kOpenSlot: shared for every open of the file, exclusive for an exclusive
//   open; held from construction to destruction. A conflict fails the open at
//   once with kLocked.
// - kChangeSlot: shared for the length of a read scope, exclusive for the
//   length of a write scope (the whole change: reading what it needs,
//   building the pages, commit_pages). Waits up to the given time, then
//   kLocked saying to try again. So readers never see half a change, and two
//   changes never interleave.
// - A journal beside the file seen by anyone holding kChangeSlot is hot: its
//   writer died (a live writer holds kChangeSlot exclusively until its
//   journal is gone). The scope then takes the slot exclusively, rolls the
//   journal back (journal.h recover) and goes on.
// - Changes by others show in File::stamp() (size, times, inode); every
//   writer advances the file's mtime past its value before the change, so a
//   change within the clock's granularity still shows.
// - The journal and the locks follow the file, not the name it was opened
//   by: a symbolic link is followed to the file, whose journal lies beside
//   it. A file with several names (hard links) would have a journal beside
//   each, and a change made through one name could be rolled back from
//   another: such a file is not changed at all.
//
// Where the engine calls these:
// - OpenDatabase: construct one SharedAccess per open database (after the
//   file exists; it throws kLocked, kFileMissing), then read the header and
//   catalog inside a ReadScope.
// - Every read of rows or pages (MoveFirst, MoveNext, Fields().Value(),
//   RecordCount, TableDefs): inside a ReadScope. When begin_read() returns
//   true, drop the page cache (and anything derived from pages: table
//   definitions, the catalog) before reading.
// - Every change (Update, Delete, TableDefs.Append/Delete): one WriteScope
//   around the whole change; when begin_write() returns true, drop the cache
//   and re-read what the change depends on. Commit through
//   SharedAccess::commit (not commit_pages directly: others would not see
//   the change) once inside it. Scopes do not nest, except that a read scope inside a
//   write scope is allowed (and does nothing).
// - Keep scopes short: never hold one between two calls of the store.
// - Several records as one change (savorin-db import: all rows or none): a
//   transaction on the Database (DAO's BeginTrans / CommitTrans / Rollback)
//   that holds one WriteScope from BeginTrans to CommitTrans, lets each
//   Update stage its pages in the pager's dirty set, and commits them once.
//   When the staged pages outgrow their budget between two Updates, they go
//   to the file ahead of the commit (spill); the exclusive change lock,
//   held throughout, keeps every other reader and writer away from them.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/file.h"
#include "store/jet/journal.h"

namespace jet {

class SharedAccess {
 public:
  static constexpr std::uint64_t kOpenSlot = 0x4000000000000000ULL;
  static constexpr std::uint64_t kChangeSlot = kOpenSlot + 1;
  static constexpr std::chrono::milliseconds kDefaultWait{10000};

  // Takes the open lock on the file `db_path` names (following symbolic
  // links). exclusive: no other open may coexist (DAO's exclusive option);
  // others then fail with kLocked. read_only: this open never writes (a hot
  // journal is still rolled back when the file may be written). Throws
  // kFileMissing, kLocked, kIoError.
  SharedAccess(Env& env, std::string db_path, bool exclusive, bool read_only,
               std::chrono::milliseconds wait = kDefaultWait);
  ~SharedAccess();
  SharedAccess(const SharedAccess&) = delete;
  SharedAccess& operator=(const SharedAccess&) = delete;

  // Returns true when the file may have changed since the previous scope
  // (always true for the first). Throws kLocked after waiting too long.
  bool begin_read();
  void end_read();
  // Throws kReadOnly for a read-only open or a file with several names,
  // kLocked after waiting too long.
  bool begin_write();
  // commit_pages (journal.h) of a change into `db`, a handle of this
  // database, with this database's journal (or, after spill(), the last
  // step of the change). Only inside a write scope.
  void commit(File& db, std::uint32_t page_size, const std::vector<PageImage>& pages);
  // Part of a long change, written to `db` ahead of its commit (journal.h,
  // SteppedChange); commit() then finishes it. Only inside a write scope,
  // whose exclusive change lock keeps others from the uncommitted pages until
  // the change commits or is undone. Throws as commit does, after putting the
  // file back.
  void spill(File& db, std::uint32_t page_size, const std::vector<PageImage>& pages);
  // Puts back what spill() wrote; nothing when it wrote nothing. Never throws:
  // when the file cannot be put back, its journal stays, and the next scope
  // (of anyone) rolls it back. end_write() does this for a change left open.
  void undo_spills() noexcept;
  // Ends the write scope, whether the commit succeeded or threw.
  void end_write();

  bool in_write() const { return write_depth_ > 0; }
  // Makes the next scope report a change, so that what was read from pages
  // a change then dropped (a rolled-back transaction's) is read anew.
  void forget_stamp() { last_stamp_.reset(); }
  // The file's stamp as the latest scope saw it: at its start, or just after
  // the commit for a write scope that wrote; nullopt when unknown.
  const std::optional<FileStamp>& stamp() const { return last_stamp_; }
  const std::string& db_path() const { return db_path_; }
  // Where the file is, symbolic links followed: open the database by this.
  const std::string& real_path() const { return real_path_; }
  const std::string& journal_path() const { return journal_path_; }
  // Whether `f` is a handle of the file this access locks.
  bool same_file(File& f);

 private:
  void acquire_change(LockKind kind);
  void roll_back_hot_journal();
  bool note_stamp();

  Env& env_;
  std::string db_path_;
  std::string real_path_;
  std::string journal_path_;
  bool read_only_;
  bool writable_handle_ = false;
  std::chrono::milliseconds wait_;
  std::unique_ptr<File> handle_;
  std::optional<FileStamp> last_stamp_;
  std::int64_t mtime_before_write_ = 0;
  int read_depth_ = 0;
  int write_depth_ = 0;
  bool wrote_ = false;
  std::unique_ptr<SteppedChange> stepped_;
};

// RAII scopes over SharedAccess; changed() is what begin_* returned.
class ReadScope {
 public:
  explicit ReadScope(SharedAccess& a) : a_(a), changed_(a.begin_read()) {}
  ~ReadScope() { a_.end_read(); }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;
  bool changed() const { return changed_; }

 private:
  SharedAccess& a_;
  bool changed_;
};

class WriteScope {
 public:
  explicit WriteScope(SharedAccess& a) : a_(a), changed_(a.begin_write()) {}
  ~WriteScope() { a_.end_write(); }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;
  bool changed() const { return changed_; }

 private:
  SharedAccess& a_;
  bool changed_;
};

}  // namespace jet
