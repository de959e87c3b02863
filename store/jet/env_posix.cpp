// The POSIX Env: plain file descriptors, pread/pwrite, fdatasync, and Linux
// open-file-description locks.

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "store/jet/error.h"
#include "store/jet/file.h"

namespace jet {
namespace {

// Gives the folder as text that sync_dir can open and resolve can put before a relative link
// target. "a.mdb" gives ".", "/a.mdb" gives "/" and "/x/a.mdb" gives "/x", so the result is never
// empty for these forms.
std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A sentence for the user: what failed (`pattern`, its last %N the
// reason), why, and what to do. The reason is the engine's own words where
// it has some, which a translation translates too.
Error io_error(const char* pattern, std::vector<std::string> values, int err) {
  const char* why = nullptr;
  ErrorCode code = ErrorCode::kIoError;
  switch (err) {
    case ENOSPC:
      why = "the disk is full. Free some space and try again.";
      break;
    case EDQUOT:
      why = "the disk quota is used up. Free some space and try again.";
      break;
    case EIO:
      why = "the disk reported an input/output error; it may be failing.";
      break;
    case EROFS:
      why = "the disk is read-only.";
      code = ErrorCode::kReadOnly;
      break;
    case EACCES:
    case EPERM:
      why = "permission denied.";
      code = ErrorCode::kReadOnly;
      break;
    default:
      break;
  }
  Sentence sentence{pattern, std::move(values)};
  // The index is taken before the reason is pushed, so it points at the place the reason will get:
  // with {from, to} it is 2, the value for %3. Text from strerror is not listed in `worded`, so
  // translated() leaves it as the system gave it.
  if (why) sentence.worded.push_back(sentence.values.size());
  sentence.values.push_back(why ? std::string(why) : std::string(std::strerror(err)) + ".");
  return Error(code, std::move(sentence));
}

Error name_taken(const std::string& path) {
  return Error(ErrorCode::kNameTaken, Sentence{"A file named %1 already exists.", {path}});
}

class PosixFile final : public File {
 public:
  // Takes ownership of `fd`: the destructor closes it, which also drops the locks held through it
  // unless the descriptor was duplicated. `path` serves only the error messages.
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override { ::close(fd_); }

  // One piece of n bytes, so the retry and end-of-file handling of read_pieces serves here too.
  // With n of 0 the total is 0, and the divisions by `each` are not reached.
  std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
    auto* p = static_cast<std::uint8_t*>(buf);
    return read_pieces(offset, &p, 1, n);
  }

  // Reads consecutive file bytes into `count` buffers of `each` bytes. A short read from the
  // kernel is continued, so a result below count * each means that the file ended there; the rest
  // of the buffers is left untouched.
  std::size_t read_pieces(std::uint64_t offset, std::uint8_t* const* bufs, std::size_t count,
                          std::size_t each) override {
    std::size_t done = 0;
    const std::size_t total = count * each;
    while (done < total) {
      iovec iov[64];
      int n = 0;
      // Builds the list from wherever the last read stopped, even inside a piece. With `each` 4096
      // and `done` 5000, the first entry is bufs[1] + 904 for 3192 bytes, then `at` moves to 8192,
      // the start of bufs[2]. At most 64 pieces go into one call; the outer loop fetches the
      // others.
      for (std::size_t at = done; at < total && n < 64; at = (at / each + 1) * each) {
        iov[n].iov_base = bufs[at / each] + at % each;
        iov[n].iov_len = each - at % each;
        ++n;
      }
      // One piece: pread, which the kernel serves with less than preadv.
      const auto at = static_cast<off_t>(offset + done);
      ssize_t r =
          n == 1 ? ::pread(fd_, iov[0].iov_base, iov[0].iov_len, at) : ::preadv(fd_, iov, n, at);
      if (r < 0) {
        if (errno == EINTR) continue;
        throw io_error("Could not read %1: %2", {path_}, errno);
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    return done;
  }

  // pwrite may take only part of the data, so the loop goes on from `done` until all n bytes are
  // accepted. When an error is thrown midway, the bytes before it are already in the file.
  void write_at(std::uint64_t offset, const void* buf, std::size_t n) override {
    const auto* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < n) {
      ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        throw io_error("Could not write to %1: %2", {path_}, errno);
      }
      // A result of 0 sets no errno and would make this loop spin forever, so it is reported as a
      // full disk.
      if (r == 0) throw io_error("Could not write to %1: %2", {path_}, ENOSPC);
      done += static_cast<std::size_t>(r);
    }
  }

  // Flushes the data and the metadata needed to read it back, such as a changed size. The file's
  // entry in its folder is separate and needs sync_dir.
  void sync() override {
    while (::fdatasync(fd_) != 0) {
      if (errno != EINTR) throw io_error("Could not save the changes to %1: %2", {path_}, errno);
    }
  }

  std::uint64_t size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw io_error("Could not read the size of %1: %2", {path_}, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  void truncate(std::uint64_t size) override {
    while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) throw io_error("Could not resize %1: %2", {path_}, errno);
    }
  }

  bool try_lock(std::uint64_t slot, LockKind kind) override {
    return set_lock(slot, kind == LockKind::kShared ? F_RDLCK : F_WRLCK);
  }

  void unlock(std::uint64_t slot) override { set_lock(slot, F_UNLCK); }

  FileStamp stamp() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0)
      throw io_error("Could not read the status of %1: %2", {path_}, errno);
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    // The seconds are widened to 64 bits before the multiplication, which a 32-bit time_t would
    // overflow. 2 s and 5 ns become 2000000005.
    s.mtime_ns = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    s.ctime_ns = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    s.links = static_cast<std::uint64_t>(st.st_nlink);
    return s;
  }

  // Ensures that the modification time is strictly later than `after_ns`, and leaves the file
  // alone if it already is. The stored time is read back after an update, because the file system
  // may have rounded it.
  void advance_mtime(std::int64_t after_ns) override {
    if (stamp().mtime_ns > after_ns) return;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is ignored with this value.
    times[0].tv_nsec = UTIME_OMIT;
    // File systems keep times at their own granularity (FAT: two seconds), so
    // step up until the time stored is later.
    for (std::int64_t step : {std::int64_t{1}, std::int64_t{1000}, std::int64_t{1000000},
                              std::int64_t{1000000000}, std::int64_t{2000000000}}) {
      // Each step counts from `after_ns`, not from the step before. Where times are rounded down
      // to even seconds and `after_ns` is 10 s, the steps up to one second all store 10 s; the
      // two-second step stores 12 s and ends the loop.
      std::int64_t want = after_ns + step;
      times[1].tv_sec = want / 1000000000;
      times[1].tv_nsec = want % 1000000000;
      if (::futimens(fd_, times) != 0) {
        if (errno == EPERM || errno == EACCES) break;
        throw io_error("Could not update the time of %1: %2", {path_}, errno);
      }
      if (stamp().mtime_ns > after_ns) return;
    }
    // Not the owner: only "now" may be set, so wait for the clock to move on.
    times[1].tv_nsec = UTIME_NOW;
    for (int i = 0; i < 2500; ++i) {
      if (::futimens(fd_, times) != 0)
        throw io_error("Could not update the time of %1: %2", {path_}, errno);
      if (stamp().mtime_ns > after_ns) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw Error(ErrorCode::kIoError,
                Sentence{"Could not update the time of %1, which other programs need to see the "
                         "change.",
                         {path_}});
  }

 private:
  // Locks or unlocks the single byte at offset `slot`, which need not exist in the file. The lock
  // belongs to the open file description, so two separate opens conflict even within one process,
  // and closing another descriptor of the same file does not release it. The call does not wait:
  // false means that someone else holds a conflicting lock.
  bool set_lock(std::uint64_t slot, short type) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(slot);
    fl.l_len = 1;
    fl.l_pid = 0;  // required by open-file-description locks
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EACCES) return false;
      if (errno == EBADF) {
        throw Error(ErrorCode::kReadOnly,
                    Sentence{"Could not lock %1 for a change: it is open read-only.", {path_}});
      }
      throw io_error("Could not lock %1: %2", {path_}, errno);
    }
    return true;
  }

  int fd_;
  std::string path_;
};

class PosixEnv final : public Env {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // A program started from this one would otherwise inherit the descriptor and, with it, keep
    // the file's locks alive after this one closed it.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::kReadOnly:
        flags |= O_RDONLY;
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR;
        break;
      case OpenMode::kCreate:
        // A link planted where a new file goes must not redirect the write.
        flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
        break;
    }
    int fd;
    do {
      fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    // With a standard stream closed the file would take its number, and
    // whatever the program prints would be written into it.
    if (fd >= 0 && fd <= 2) {
      // Takes the lowest free number from 3 up, then closes the low one. If that fails, `high` is
      // -1 and the error branch below reports it, so errno is kept across the close, which could
      // change it.
      const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
      const int err = errno;
      ::close(fd);
      fd = high;
      errno = err;
    }
    if (fd < 0) {
      int err = errno;
      if (err == ENOENT && mode != OpenMode::kCreate) {
        throw Error(ErrorCode::kFileMissing, Sentence{"The file %1 does not exist.", {path}});
      }
      // With O_CREAT the file itself may be absent, so ENOENT here points to the folder.
      if (err == ENOENT) {
        throw Error(ErrorCode::kFileMissing,
                    Sentence{"Could not create %1: its folder does not exist.", {path}});
      }
      if (err == ELOOP && mode == OpenMode::kCreate) {
        throw Error(ErrorCode::kIoError,
                    Sentence{"Could not create %1: a symbolic link is in its place. Remove it and "
                             "try again.",
                             {path}});
      }
      // Handled before io_error, which would turn EACCES into kReadOnly: a misleading code when
      // even reading was refused.
      if (err == EACCES && mode == OpenMode::kReadOnly) {
        throw Error(ErrorCode::kIoError,
                    Sentence{"Could not open %1: you do not have permission to read it.", {path}});
      }
      throw io_error(
          mode == OpenMode::kCreate ? "Could not create %1: %2" : "Could not open %1: %2", {path},
          err);
    }
    struct stat st;
    // Opening a folder for reading succeeds on POSIX, and only later reads would fail, so it is
    // refused here, where the message can be clear.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      throw Error(ErrorCode::kIoError, Sentence{"Could not open %1: it is a folder.", {path}});
    }
    return std::make_unique<PosixFile>(fd, path);
  }

  // Follows symbolic links, so a link whose target is missing counts as absent. ENOTDIR means that
  // a part of the path before the last is a file, so nothing can exist below it. Other failures
  // throw, since they leave the answer unknown.
  bool exists(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw io_error("Could not look for %1: %2", {path}, errno);
  }

  void remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) {
      // A file that is already gone is success, and there is no removal to sync.
      if (errno == ENOENT) return;
      throw io_error("Could not remove %1: %2", {path}, errno);
    }
    sync_dir(path);
  }

  // Replaces an existing `to` in one step. The folder is synced afterwards so that the new entry
  // survives a power failure.
  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw io_error("Could not rename %1 to %2: %3", {from, to}, errno);
    sync_dir(to);
  }

  // Tries three ways in turn: a rename with RENAME_NOREPLACE, a hard link, and an exclusively
  // created claim. It moves on only when the error says that the way is not supported; a taken
  // name throws name_taken from whichever step meets it.
  void rename_noreplace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      sync_dir(to);
      return;
    }
    int err = errno;
    if (err == EEXIST) throw name_taken(to);
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) {
      throw io_error("Could not rename %1 to %2: %3", {from, to}, err);
    }
    // The file system cannot rename without replacing: a hard link is made
    // only where nothing is, which is as good.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      sync_dir(to);
      return;
    }
    err = errno;
    if (err == EEXIST) throw name_taken(to);
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP) {
      throw io_error("Could not rename %1 to %2: %3", {from, to}, err);
    }
    // Nor links (FAT): claim the name with an empty file first, then put the
    // whole file over the claim.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      err = errno;
      // O_EXCL makes the creation itself the test, so a file that appeared since the earlier
      // attempts is still noticed.
      if (err == EEXIST) throw name_taken(to);
      throw io_error("Could not create %1: %2", {to}, err);
    }
    ::close(fd);
    rename(from, to);
  }

  // Follows the links in the last part of the path, up to 40 of them. A path that does not exist
  // is returned as it is, so a link to a missing file yields the place where that file would be.
  std::string resolve(const std::string& path) override {
    std::string at = path;
    for (int depth = 0; depth < 40; ++depth) {
      struct stat st;
      if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
      char target[PATH_MAX];
      ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
      if (n <= 0) return at;
      std::string t(target, static_cast<std::size_t>(n));
      // A relative target counts from the link's own folder: "/d/link" pointing to "../x/a"
      // becomes "/d/../x/a".
      at = t.front() == '/' ? t : folder_of(at) + "/" + t;
    }
    throw Error(
        ErrorCode::kIoError,
        Sentence{"Could not open %1: it is a symbolic link that leads round in a circle.", {path}});
  }

  void copy_permissions(const std::string& from, const std::string& to) override {
    struct stat st;
    if (::stat(from.c_str(), &st) != 0)
      throw io_error("Could not read the permissions of %1: %2", {from}, errno);
    // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
    // also holds.
    if (::chmod(to.c_str(), st.st_mode & 07777) != 0)
      throw io_error("Could not set the permissions of %1: %2", {to}, errno);
  }

  // Takes the path of a file and syncs the folder holding it, which makes a creation, rename or
  // removal there durable.
  void sync_dir(const std::string& path) override {
    std::string dir = folder_of(path);
    int fd;
    do {
      fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw io_error("Could not open the folder %1: %2", {dir}, errno);
    int rc;
    do {
      rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Saved before the close, which may change errno; it is looked at only when the sync failed.
    int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their entries are durable anyway.
    if (rc != 0 && err != EINVAL && err != EROFS)
      throw io_error("Could not save the folder %1: %2", {dir}, err);
  }
};

}  // namespace

// The fallback for an Env that does not override it, as PosixEnv does. The check comes first
// because rename itself would replace `to`.
void Env::rename_noreplace(const std::string& from, const std::string& to) {
  if (exists(to)) throw name_taken(to);
  rename(from, to);
}

// One instance for the whole program, built on the first call; callers borrow it and must not
// delete it.
Env& Env::posix() {
  static PosixEnv env;
  return env;
}

}  // namespace jet
