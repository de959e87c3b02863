/*
 * Lets programs, and objects within one program, take turns on one database file through byte
 * locks on a handle this object opens for itself. Construction takes the open slot; after that
 * each outermost read or write scope takes the change slot, rolls back a journal it finds and
 * compares the file's stamp with the last one noted. Pages go out inside a write scope, in one
 * commit or as spills that a commit finishes. Ending that scope undoes unfinished spills, moves
 * the modification time on and only then lets the lock go.
 */
#include "store/jet/file_lock.h"

#include <algorithm>
#include <thread>

#include "store/jet/error.h"
#include "store/jet/journal.h"

namespace jet {

// Each path is worked out from the member before it, so db_path_, real_path_ and journal_path_
// must stay declared in this order.
SharedAccess::SharedAccess(Env& env, std::string db_path, bool exclusive, bool read_only,
                           std::chrono::milliseconds wait)
    : env_(env),
      db_path_(std::move(db_path)),
      real_path_(env_.resolve(db_path_)),
      journal_path_(journal_path_for(real_path_)),
      read_only_(read_only),
      wait_(wait) {
  // A handle of our own, writable where allowed: a hot journal must be rolled
  // back even by a reader.
  try {
    handle_ = env_.open(real_path_, OpenMode::kReadWrite);
    writable_handle_ = true;
  } catch (const Error& e) {
    // Only a refusal of write access leads to the read-only handle; a missing file or a failing
    // disk goes to the caller.
    if (e.code() != ErrorCode::kReadOnly) throw;
    handle_ = env_.open(real_path_, OpenMode::kReadOnly);
  }
  // Without write access an exclusive lock cannot be taken; such an open can
  // change nothing, so it shares.
  LockKind kind = exclusive && writable_handle_ ? LockKind::kExclusive : LockKind::kShared;
  if (!handle_->try_lock(kOpenSlot, kind)) {
    throw Error(ErrorCode::kLocked,
                kind == LockKind::kExclusive
                    ? db_path_ +
                          " is open in another program, so it cannot be opened "
                          "exclusively. Close it there and try again."
                    : db_path_ +
                          " is open exclusively in another program. Close it there "
                          "and try again.");
  }
}

SharedAccess::~SharedAccess() = default;  // closing the handle drops its locks

// Polls with pauses of 1, 2, 4, 8, 16 and then 20 ms. The lock is tried before the clock is looked
// at, so even a wait of zero gets one attempt.
void SharedAccess::acquire_change(LockKind kind) {
  auto deadline = std::chrono::steady_clock::now() + wait_;
  auto pause = std::chrono::milliseconds(1);
  while (!handle_->try_lock(kChangeSlot, kind)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      throw Error(ErrorCode::kLocked,
                  kind == LockKind::kShared
                      ? db_path_ + " is being changed by another program. Try again in a moment."
                      : db_path_ +
                            " is in use by another program that is reading or changing "
                            "it. Try again in a moment.");
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

bool SharedAccess::same_file(File& f) {
  FileStamp a = handle_->stamp(), b = f.stamp();
  return a.device == b.device && a.inode == b.inode;
}

// Recovery writes to the database, so a caller with a writable handle must hold the change slot
// exclusively. With a read-only handle this does nothing but throw.
void SharedAccess::roll_back_hot_journal() {
  if (!writable_handle_) {
    throw Error(ErrorCode::kReadOnly,
                db_path_ +
                    " may have been left half-changed by a program that stopped while "
                    "changing it: its journal " +
                    journal_path_ + " is still there. You may read " + db_path_ +
                    " but not change it, so it cannot be checked and put right here, and it is "
                    "not read until then. Open it once as a user who may change it (or ask its "
                    "owner to), and it will be put right.");
  }
  recover(env_, *handle_, journal_path_, 0);
}

// Replaces the remembered stamp even when it differs, so a change is reported once: a caller that
// ignores the answer is not told again.
bool SharedAccess::note_stamp() {
  FileStamp now = handle_->stamp();
  bool changed = !last_stamp_ || !(*last_stamp_ == now);
  last_stamp_ = now;
  return changed;
}

bool SharedAccess::begin_read() {
  if (read_depth_ > 0 || write_depth_ > 0) {
    ++read_depth_;
    return false;
  }
  acquire_change(LockKind::kShared);
  try {
    if (env_.exists(journal_path_)) {
      // Without write access the exclusive lock cannot be had, and nothing
      // can be put right: say so before trying.
      if (!writable_handle_) roll_back_hot_journal();
      // Two readers must not both wait to upgrade: let go, then queue.
      handle_->unlock(kChangeSlot);
      acquire_change(LockKind::kExclusive);
      // Looked for again because the slot was free for a moment: another program may have rolled
      // the journal back meanwhile.
      if (env_.exists(journal_path_)) roll_back_hot_journal();
      handle_->try_lock(kChangeSlot, LockKind::kShared);  // a downgrade never fails
    }
    ++read_depth_;
    return note_stamp();
  } catch (...) {
    handle_->unlock(kChangeSlot);
    throw;
  }
}

void SharedAccess::end_read() {
  if (read_depth_ == 0) return;
  // A read scope inside a write scope took no lock of its own, so it must leave the writer's
  // exclusive one in place.
  if (--read_depth_ == 0 && write_depth_ == 0) {
    try {
      handle_->unlock(kChangeSlot);
    } catch (...) {
    }
  }
}

bool SharedAccess::begin_write() {
  if (read_only_) {
    throw Error(ErrorCode::kReadOnly, db_path_ + " was opened read-only, so it cannot be changed.");
  }
  if (!writable_handle_) {
    throw Error(ErrorCode::kReadOnly,
                db_path_ + " cannot be changed: you do not have permission to write it.");
  }
  // Refused before any lock is touched, since the handle has one lock on the slot and ending
  // either scope would drop it for both.
  if (read_depth_ > 0 || write_depth_ > 0) {
    throw Error(ErrorCode::kInvalidArgument, "A change began inside another read or change.");
  }
  acquire_change(LockKind::kExclusive);
  try {
    if (env_.exists(journal_path_)) roll_back_hot_journal();
    if (const std::uint64_t links = handle_->stamp().links; links > 1) {
      throw Error(ErrorCode::kReadOnly,
                  db_path_ + " cannot be changed: the file has " + std::to_string(links) +
                      " names (hard links), and a change made through one of them could be "
                      "undone through another after a crash. Remove its other names, or work on "
                      "a copy of it, then try again.");
    }
    bool changed = note_stamp();
    mtime_before_write_ = last_stamp_->mtime_ns;
    write_depth_ = 1;
    return changed;
  } catch (...) {
    handle_->unlock(kChangeSlot);
    throw;
  }
}

void SharedAccess::commit(File& db, std::uint32_t page_size, const std::vector<PageImage>& pages) {
  if (write_depth_ == 0) {
    throw Error(ErrorCode::kInvalidArgument, "A change was committed outside a write scope.");
  }
  // Set before anything is written, so that end_write moves the modification time on even when the
  // commit throws halfway.
  wrote_ = true;
  if (!stepped_) return commit_pages(env_, db, journal_path_, page_size, pages, db_path_);
  // Over either way: committed, or put back (or its journal left).
  std::unique_ptr<SteppedChange> stepped = std::move(stepped_);
  // After a spill the pages go to the handle and page size given to the first spill; the arguments
  // passed here are not used.
  stepped->commit(pages);
}

void SharedAccess::spill(File& db, std::uint32_t page_size, const std::vector<PageImage>& pages) {
  if (write_depth_ == 0) {
    throw Error(ErrorCode::kInvalidArgument, "A change was written outside a write scope.");
  }
  wrote_ = true;
  // The first spill creates the stepped change and later ones add to it, so a single object can
  // put all of them back.
  if (!stepped_) {
    stepped_ = std::make_unique<SteppedChange>(env_, db, journal_path_, page_size, db_path_);
  }
  try {
    stepped_->write(pages);
  } catch (...) {
    stepped_.reset();  // put back already, or its journal left
    throw;
  }
}

void SharedAccess::undo_spills() noexcept {
  if (!stepped_) return;
  try {
    stepped_->roll_back();
  } catch (...) {
    // The journal stays: hot once the change lock is let go.
  }
  stepped_.reset();
}

void SharedAccess::end_write() {
  if (write_depth_ == 0) return;
  // Must come while the change slot is still held exclusively, or others could read pages that
  // were never committed.
  undo_spills();
  write_depth_ = 0;
  if (wrote_) {
    wrote_ = false;
    try {
      handle_->advance_mtime(mtime_before_write_);
      // Noting the stamp after our own write keeps the next scope here from taking that write for
      // somebody else's and dropping a good cache.
      last_stamp_ = handle_->stamp();
    } catch (...) {
      last_stamp_.reset();  // unknown: the next scope drops the cache
    }
  }
  try {
    handle_->unlock(kChangeSlot);
  } catch (...) {
  }
}

}  // namespace jet
