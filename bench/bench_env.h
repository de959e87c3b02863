/*
 * Passes file work through to the process's POSIX environment and wraps each file it opens, so
 * that reads, writes, sizes and locks reach the real file while requests to force data to disk
 * return at once.
 */
#pragma once

// The disk without fsync, for building benchmark files quickly: the result is
// whole once the process ends normally, it is just not crash-safe meanwhile.

#include <memory>
#include <string>

#include "store/jet/file.h"

namespace savorin_bench {

class NoSyncEnv : public jet::Env {
 public:
  // The caller gets the wrapper, not the real file, so its later sync calls end in the empty one
  // below.
  std::unique_ptr<jet::File> open(const std::string& path, jet::OpenMode mode) override {
    return std::make_unique<NoSyncFile>(jet::Env::posix().open(path, mode));
  }
  bool exists(const std::string& path) override { return jet::Env::posix().exists(path); }
  void remove(const std::string& path) override { jet::Env::posix().remove(path); }
  void rename(const std::string& from, const std::string& to) override {
    jet::Env::posix().rename(from, to);
  }
  void sync_dir(const std::string&) override {}

 private:
  class NoSyncFile : public jet::File {
   public:
    explicit NoSyncFile(std::unique_ptr<jet::File> f) : f_(std::move(f)) {}
    std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
      return f_->read_at(offset, buf, n);
    }
    // Handed on whole rather than split into read_at calls, leaving the real file to decide how
    // the pieces are read.
    std::size_t read_pieces(std::uint64_t offset, std::uint8_t* const* bufs, std::size_t count,
                            std::size_t each) override {
      return f_->read_pieces(offset, bufs, count, each);
    }
    void write_at(std::uint64_t offset, const void* buf, std::size_t n) override {
      f_->write_at(offset, buf, n);
    }
    // Nothing is buffered here: write_at has already passed the bytes on, so only the wait for the
    // disk is dropped.
    void sync() override {}
    std::uint64_t size() override { return f_->size(); }
    void truncate(std::uint64_t size) override { f_->truncate(size); }
    bool try_lock(std::uint64_t slot, jet::LockKind kind) override {
      return f_->try_lock(slot, kind);
    }
    void unlock(std::uint64_t slot) override { f_->unlock(slot); }
    jet::FileStamp stamp() override { return f_->stamp(); }
    void advance_mtime(std::int64_t after_ns) override { f_->advance_mtime(after_ns); }

   private:
    // Owned by this wrapper alone and released with it; must not be null, since the forwarding
    // methods use it unchecked.
    std::unique_ptr<jet::File> f_;
  };
};

}  // namespace savorin_bench
