#pragma once

// A test Env over another one that counts the operations that change the
// disk and can make one of them fail, or simulate a crash there.
//
// Counted operations, across every file opened through it: File::write_at,
// sync, truncate, advance_mtime, and Env::open(kCreate), remove, rename,
// rename_noreplace, sync_dir.
// Reads, sizes, stamps and locks pass through uncounted.

#include <functional>
#include <memory>

#include "store/jet/file.h"

namespace jet {

class FaultEnv final : public Env {
 public:
  // real_syncs false: syncs are counted and modelled but not passed on, for
  // speed (lose_unsynced stands in for the power failure they guard against).
  explicit FaultEnv(Env& base, bool real_syncs = true);
  ~FaultEnv() override;

  // Counted operations so far (1-based numbering: the next is ops() + 1).
  int ops() const;
  // The k-th operation fails with Error(kIoError) as on a full disk; the
  // others succeed.
  void fail_at(int k);
  // From the k-th operation on the disk is full: every write_at that would
  // grow its file fails; overwriting, syncs, truncates and removals work.
  void fail_writes_from(int k);
  // A crash at the k-th operation: it and every later one reach nothing and
  // throw Error(kIoError). With `tear`, a write_at at k puts the sectors of
  // its first half on disk (a torn page): the write is cut at a 512-byte
  // boundary of the file, as disks tear, so a write within one sector is
  // lost whole.
  void stop_at(int k, bool tear = false);
  bool stopped() const;
  // After a crash, a power failure: every write and truncation of the files
  // that `which` selects that no sync followed is undone, and files created
  // since their folder was last synced vanish. Removals count as durable.
  void lose_unsynced(const std::function<bool(const std::string& path)>& which);
  void lose_unsynced() {
    lose_unsynced([](const std::string&) { return true; });
  }
  // Clears the faults, the count and the record of unsynced writes.
  void reset();

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void rename_noreplace(const std::string& from, const std::string& to) override;
  std::string resolve(const std::string& path) override;
  void sync_dir(const std::string& path) override;
  void copy_permissions(const std::string& from, const std::string& to) override;

  struct State;

 private:
  Env& base_;
  std::shared_ptr<State> state_;
};

}  // namespace jet
