#pragma once

// The engine's only way to the disk. Everything that reads or writes a
// database, its journal or a new file goes through Env and File, so that a
// test Env can fail or stop at the k-th write.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace jet {

enum class OpenMode {
  kReadOnly,   // the file must exist
  kReadWrite,  // the file must exist
  kCreate,     // created, or truncated when it exists
};

enum class LockKind { kShared, kExclusive };

class File {
 public:
  virtual ~File() = default;

  // Reads up to n bytes at offset; returns how many were read (fewer only at
  // the end of the file). Throws Error(kIoError).
  virtual std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) = 0;
  // Writes all n bytes at offset, growing the file as needed. Throws Error(kIoError).
  virtual void write_at(std::uint64_t offset, const void* buf, std::size_t n) = 0;
  // Returns once everything written so far is on stable storage.
  virtual void sync() = 0;
  virtual std::uint64_t size() = 0;
  virtual void truncate(std::uint64_t size) = 0;

  // Advisory locks between processes. try_lock returns false when another
  // process holds a conflicting lock; it never waits.
  virtual bool try_lock(LockKind kind) = 0;
  virtual void unlock() = 0;
};

class Env {
 public:
  virtual ~Env() = default;

  // Throws Error(kFileMissing) for a missing file in kReadOnly/kReadWrite,
  // Error(kLocked) when the system refuses access for locking reasons,
  // Error(kIoError) otherwise.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual void remove(const std::string& path) = 0;
  // Atomically replaces `to` with `from`, then makes the rename durable.
  virtual void rename(const std::string& from, const std::string& to) = 0;

  // The process-wide POSIX environment.
  static Env& posix();
};

}  // namespace jet
