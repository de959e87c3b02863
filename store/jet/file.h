#pragma once

// The engine's only way to the disk. Everything that reads or writes a
// database, its journal or a new file goes through Env and File, so that a
// test Env (fault_env.h) can fail or stop at the k-th write.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace jet {

enum class OpenMode {
  kReadOnly,   // the file must exist
  kReadWrite,  // the file must exist
  kCreate,     // created, or truncated when it exists; never through a symbolic link
};

enum class LockKind { kShared, kExclusive };

// What identifies one version of a file's content cheaply (see
// SharedAccess): equal stamps mean no write happened in between, provided
// every writer calls File::advance_mtime after its change.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t ctime_ns = 0;
  std::uint64_t links = 1;  // names (hard links) the file has
  bool operator==(const FileStamp&) const = default;
};

class File {
 public:
  virtual ~File() = default;

  // Reads up to n bytes at offset; returns how many were read (fewer only at
  // the end of the file). Throws Error(kIoError).
  virtual std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) = 0;
  // Reads `count` pieces of `each` bytes that lie one after another from
  // `offset`, piece k into bufs[k]; returns how many bytes were read in all
  // (fewer only at the end of the file). Throws Error(kIoError). This one
  // reads piece by piece; a file that can scatter one read does so.
  virtual std::size_t read_pieces(std::uint64_t offset, std::uint8_t* const* bufs,
                                  std::size_t count, std::size_t each) {
    std::size_t done = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t got = read_at(offset + k * each, bufs[k], each);
      done += got;
      if (got < each) break;
    }
    return done;
  }
  // Writes all n bytes at offset, growing the file as needed. Throws
  // Error(kIoError); the message says when the disk is full.
  virtual void write_at(std::uint64_t offset, const void* buf, std::size_t n) = 0;
  // Returns once everything written so far (and the size) is on stable storage.
  virtual void sync() = 0;
  virtual std::uint64_t size() = 0;
  virtual void truncate(std::uint64_t size) = 0;

  // Advisory one-byte locks between open files, at `slot` (an offset that
  // need not lie inside the file; file_lock.h names the slots). They are
  // Linux open-file-description locks: held by this File object, so two Files
  // of one path conflict even within one process, and closing another File
  // of the same path never drops them. try_lock never waits: false when
  // another File holds a conflicting lock. Locking a slot this File already
  // holds converts the lock (exclusive to shared never fails). An exclusive
  // lock needs a File opened for writing.
  virtual bool try_lock(std::uint64_t slot, LockKind kind) = 0;
  virtual void unlock(std::uint64_t slot) = 0;

  virtual FileStamp stamp() = 0;
  // Makes the modification time later than after_ns, so that a change made
  // within the clock's granularity of the previous one still shows in stamp().
  virtual void advance_mtime(std::int64_t after_ns) = 0;
};

class Env {
 public:
  virtual ~Env() = default;

  // Throws Error(kFileMissing) for a missing file in kReadOnly/kReadWrite,
  // Error(kReadOnly) when the file or its folder may not be written,
  // Error(kIoError) otherwise.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Removes the file, then makes the removal durable. A missing file is not
  // an error.
  virtual void remove(const std::string& path) = 0;
  // Atomically replaces `to` with `from`, then makes the rename durable.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to` only when nothing is at `to`, in one step (no
  // other program can put a file there in between), then makes the rename
  // durable. Throws Error(kNameTaken) when `to` exists.
  virtual void rename_noreplace(const std::string& from, const std::string& to);
  // Where the file named `path` really is: symbolic links in its last
  // component followed (to any depth). `path` itself when it is no link, or
  // when nothing is there.
  virtual std::string resolve(const std::string& path) { return path; }
  // Makes the creation of `path` durable (syncs the folder that holds it).
  virtual void sync_dir(const std::string& path) = 0;
  // Gives `to` the access permissions of `from`, so that a file holding a
  // copy of another's data is no more readable than the original.
  virtual void copy_permissions(const std::string& from, const std::string& to) {
    (void)from;
    (void)to;
  }

  // The process-wide POSIX environment.
  static Env& posix();
};

}  // namespace jet
