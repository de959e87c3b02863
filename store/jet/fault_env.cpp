/*
 * Wraps another Env so that a test can make a chosen disk operation fail, or crash there and then
 * lose what was not synced. FaultEnv and the files it opens share one State. A counted operation
 * first asks State::next for its verdict, then changes to file contents are recorded in an undo
 * list before the base is touched. Syncing a file drops its list, and syncing a folder drops the
 * record of files created in it. What remains is what lose_unsynced rolls back.
 */
#include "store/jet/fault_env.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "store/jet/error.h"

namespace jet {

struct FaultEnv::State {
  // How to undo one write or truncation that no sync has made durable.
  struct Undo {
    // An undo writes `old_bytes` back at `offset`, then truncates to `old_size`. The bytes are
    // empty when the change lay wholly past the old end.
    std::uint64_t offset;
    std::vector<std::uint8_t> old_bytes;
    std::uint64_t old_size;
  };
  // Oldest change first, keyed by the path as it was given to open; links are not resolved for the
  // key.
  std::map<std::string, std::vector<Undo>> unsynced;
  // Files that did not exist before their creation and whose folder has not been synced since.
  std::set<std::string> created_unsynced;

  bool real_syncs = true;
  int ops = 0;
  // Zero means no fault, here and in the two fields below: the count is at least 1 when it is
  // compared.
  int fail_at = 0;
  int fail_writes_from = 0;
  int stop_at = 0;
  bool tear = false;
  bool stopped = false;

  enum class Verdict { kGo, kFail, kTear };

  // Called before each counted operation.
  Verdict next(bool is_write) {
    // Counts before deciding, so refused calls count too and ops() keeps rising after a crash.
    // `stopped` stays set until reset, which makes the later operations throw; kTear is therefore
    // answered at most once, at the crash itself.
    ++ops;
    if (stopped) throw crash();
    if (stop_at > 0 && ops >= stop_at) {
      stopped = true;
      if (tear && is_write) return Verdict::kTear;
      throw crash();
    }
    if (ops == fail_at) return Verdict::kFail;
    return Verdict::kGo;
  }

  // To be asked after next() has counted the operation: with fail_writes_from 3, the third one
  // already finds the disk full.
  bool disk_full() const { return fail_writes_from > 0 && ops >= fail_writes_from; }

  static Error crash() {
    return Error(ErrorCode::kIoError, "Simulated crash: nothing was written.");
  }
  static Error full(const std::string& path) {
    // Worded as the real disk's (env_posix.cpp).
    return Error(ErrorCode::kIoError,
                 Sentence{"Could not write to %1: %2",
                          {path, "the disk is full. Free some space and try again."},
                          {1}});
  }
  // For operations that take no torn form. With `is_write` false, next never answers kTear, so a
  // throw from here is the disk-full error, while a crash is thrown inside next.
  void check(const std::string& path, bool is_write = false) {
    if (next(is_write) != Verdict::kGo) throw full(path);
  }

  // Before bytes [offset, end) of `file` change.
  void remember(const std::string& path, File& file, std::uint64_t offset, std::uint64_t end) {
    // Must run before the change, since it reads the old bytes from the file. For a write to [900,
    // 1200) in a file of 1000 bytes it keeps the 100 bytes from 900 and the size 1000. When
    // `offset` is at or past the old end only the size is kept.
    Undo u{offset, {}, file.size()};
    if (offset < u.old_size) {
      u.old_bytes.resize(static_cast<std::size_t>(std::min(end, u.old_size) - offset));
      // The second resize cuts the buffer to the bytes actually read.
      u.old_bytes.resize(file.read_at(offset, u.old_bytes.data(), u.old_bytes.size()));
    }
    unsynced[path].push_back(std::move(u));
  }
};

namespace {

// The results are only compared with each other, so "/a" giving an empty folder does no harm.
std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

namespace {

constexpr std::uint64_t kSector = 512;

class FaultFile final : public File {
 public:
  FaultFile(std::unique_ptr<File> base, std::shared_ptr<FaultEnv::State> state, std::string path)
      : base_(std::move(base)), state_(std::move(state)), path_(std::move(path)) {}

  std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
    return base_->read_at(offset, buf, n);
  }
  void write_at(std::uint64_t offset, const void* buf, std::size_t n) override {
    auto verdict = state_->next(true);
    // A full disk still lets blocks already in the file be overwritten.
    if (verdict == FaultEnv::State::Verdict::kGo && state_->disk_full() &&
        offset + n > base_->size()) {
      verdict = FaultEnv::State::Verdict::kFail;
    }
    switch (verdict) {
      case FaultEnv::State::Verdict::kGo:
        state_->remember(path_, *base_, offset, offset + n);
        base_->write_at(offset, buf, n);
        return;
      case FaultEnv::State::Verdict::kTear: {
        // Half the write, rounded down to a sector boundary of the file. Offset 1024 with n 4096
        // gives 3072, so 2048 bytes land; offset 100 with n 300 gives 0, which is not past the
        // offset, so nothing does.
        const std::uint64_t cut = (offset + n / 2) / kSector * kSector;
        if (cut > offset) {
          state_->remember(path_, *base_, offset, cut);
          base_->write_at(offset, buf, static_cast<std::size_t>(cut - offset));
        }
        throw FaultEnv::State::crash();
      }
      case FaultEnv::State::Verdict::kFail:
        throw FaultEnv::State::full(path_);
    }
  }
  void sync() override {
    state_->check(path_);
    // If the base sync throws, the undo list is kept, as the changes are still not durable.
    if (state_->real_syncs) base_->sync();
    state_->unsynced.erase(path_);  // a sync covers every handle of the file
  }
  std::uint64_t size() override { return base_->size(); }
  void truncate(std::uint64_t size) override {
    state_->check(path_);
    // Shrinking saves the tail about to be cut off; growing starts at or past the old end, so only
    // the old size is saved.
    state_->remember(path_, *base_, size, base_->size());
    base_->truncate(size);
  }
  bool try_lock(std::uint64_t slot, LockKind kind) override { return base_->try_lock(slot, kind); }
  void unlock(std::uint64_t slot) override { base_->unlock(slot); }
  FileStamp stamp() override { return base_->stamp(); }
  void advance_mtime(std::int64_t after_ns) override {
    state_->check(path_);
    base_->advance_mtime(after_ns);
  }

 private:
  std::unique_ptr<File> base_;
  std::shared_ptr<FaultEnv::State> state_;
  std::string path_;
};

}  // namespace

FaultEnv::FaultEnv(Env& base, bool real_syncs) : base_(base), state_(std::make_shared<State>()) {
  state_->real_syncs = real_syncs;
}
FaultEnv::~FaultEnv() = default;

int FaultEnv::ops() const {
  return state_->ops;
}
void FaultEnv::fail_at(int k) {
  state_->fail_at = k;
}
void FaultEnv::fail_writes_from(int k) {
  state_->fail_writes_from = k;
}
void FaultEnv::stop_at(int k, bool tear) {
  state_->stop_at = k;
  state_->tear = tear;
}
bool FaultEnv::stopped() const {
  return state_->stopped;
}
// Assigns into the existing State instead of making a new one, because files already open hold a
// pointer to it.
void FaultEnv::reset() {
  bool real = state_->real_syncs;
  *state_ = State{};
  state_->real_syncs = real;
}

// Works on the base directly, so it is not counted and still runs after a simulated crash.
void FaultEnv::lose_unsynced(const std::function<bool(const std::string&)>& which) {
  for (auto& [path, undos] : state_->unsynced) {
    if (!which(path) || !base_.exists(path)) continue;
    auto f = base_.open(path, OpenMode::kReadWrite);
    // Newest first: if bytes went from A to B to C, the list holds A then B, and only undoing in
    // reverse ends at A.
    for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
      if (!it->old_bytes.empty())
        f->write_at(it->offset, it->old_bytes.data(), it->old_bytes.size());
      f->truncate(it->old_size);
    }
  }
  for (const auto& path : state_->created_unsynced) {
    if (which(path)) base_.remove(path);
  }
  // Clears the records of files that `which` did not select as well, so their changes count as
  // durable from here on.
  state_->unsynced.clear();
  state_->created_unsynced.clear();
}

std::unique_ptr<File> FaultEnv::open(const std::string& path, OpenMode mode) {
  if (mode != OpenMode::kCreate) {
    return std::make_unique<FaultFile>(base_.open(path, mode), state_, path);
  }
  // Comes before the base is touched, so a failed creation leaves an existing file with its
  // content.
  state_->check(path, true);
  bool existed = base_.exists(path);
  if (existed) {
    // Creating empties it: remember the old content.
    auto old = base_.open(path, OpenMode::kReadOnly);
    state_->remember(path, *old, 0, old->size());
  }
  auto f = std::make_unique<FaultFile>(base_.open(path, mode), state_, path);
  if (!existed) state_->created_unsynced.insert(path);
  return f;
}
bool FaultEnv::exists(const std::string& path) {
  return base_.exists(path);
}
void FaultEnv::remove(const std::string& path) {
  state_->check(path);
  base_.remove(path);
  state_->unsynced.erase(path);
  state_->created_unsynced.erase(path);
}
void FaultEnv::rename(const std::string& from, const std::string& to) {
  state_->check(to);
  base_.rename(from, to);
}
void FaultEnv::rename_noreplace(const std::string& from, const std::string& to) {
  state_->check(to);
  base_.rename_noreplace(from, to);
}
std::string FaultEnv::resolve(const std::string& path) {
  return base_.resolve(path);
}
void FaultEnv::copy_permissions(const std::string& from, const std::string& to) {
  base_.copy_permissions(from, to);
}

void FaultEnv::sync_dir(const std::string& path) {
  state_->check(path);
  if (state_->real_syncs) base_.sync_dir(path);
  const std::string folder = folder_of(path);
  // Folders are compared as text, so the path given here must be spelled like the one given to
  // open.
  std::erase_if(state_->created_unsynced,
                [&](const std::string& p) { return folder_of(p) == folder; });
}

}  // namespace jet
