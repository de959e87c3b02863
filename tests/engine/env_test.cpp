// The POSIX Env: errors a user can act on, reads and writes at offsets, and
// open-file-description locks.

#include <gtest/gtest.h>

#include "store/jet/error.h"
#include "store/jet/file.h"
#include "tests/support/test_support.h"

namespace {

using jet::Env;
using jet::ErrorCode;
using jet::LockKind;
using jet::OpenMode;
using testing_support::TempDir;

ErrorCode code_of(const std::function<void()>& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const jet::Error& e) {
    if (message) *message = e.what();
    return e.code();
  }
  ADD_FAILURE() << "no error";
  return ErrorCode::kInvalidArgument;
}

TEST(PosixEnvTest, ReadsWritesAndResizes) {
  TempDir dir;
  const std::string path = (dir / "f").string();
  auto f = Env::posix().open(path, OpenMode::kCreate);
  f->write_at(10, "abc", 3);  // grows, with a hole
  EXPECT_EQ(f->size(), 13u);
  char buf[20] = {};
  EXPECT_EQ(f->read_at(9, buf, sizeof buf), 4u);  // short only at the end
  EXPECT_EQ(std::string(buf, 4), std::string("\0abc", 4));
  f->sync();
  f->truncate(11);
  EXPECT_EQ(f->size(), 11u);
  EXPECT_EQ(f->read_at(11, buf, 5), 0u);
  EXPECT_TRUE(Env::posix().exists(path));
  f.reset();
  Env::posix().rename(path, (dir / "g").string());
  EXPECT_FALSE(Env::posix().exists(path));
  Env::posix().remove((dir / "g").string());
  Env::posix().remove((dir / "g").string());  // already gone: fine
  EXPECT_FALSE(Env::posix().exists((dir / "g").string()));
}

TEST(PosixEnvTest, ErrorsSayWhatHappened) {
  TempDir dir;
  std::string msg;
  EXPECT_EQ(
      code_of([&] { Env::posix().open((dir / "none.mdb").string(), OpenMode::kReadOnly); }, &msg),
      ErrorCode::kFileMissing);
  EXPECT_NE(msg.find("does not exist"), std::string::npos) << msg;
  EXPECT_EQ(code_of([&] { Env::posix().open((dir / "no/such/f").string(), OpenMode::kCreate); }),
            ErrorCode::kFileMissing);
  EXPECT_EQ(code_of([&] { Env::posix().open(dir.path().string(), OpenMode::kReadOnly); }, &msg),
            ErrorCode::kIoError);
  EXPECT_NE(msg.find("folder"), std::string::npos) << msg;
  // /dev/full refuses every write with ENOSPC.
  auto full = Env::posix().open("/dev/full", OpenMode::kReadWrite);
  EXPECT_EQ(code_of([&] { full->write_at(0, "x", 1); }, &msg), ErrorCode::kIoError);
  EXPECT_NE(msg.find("the disk is full"), std::string::npos) << msg;
  // Read-only handles cannot be written.
  const std::string path = (dir / "ro").string();
  testing_support::write_file(path, "data");
  auto ro = Env::posix().open(path, OpenMode::kReadOnly);
  EXPECT_NE(code_of([&] { ro->write_at(0, "x", 1); }), ErrorCode::kFileMissing);
}

TEST(PosixEnvTest, LocksConflictBetweenHandlesAndSurviveClosingAnother) {
  TempDir dir;
  const std::string path = (dir / "f").string();
  testing_support::write_file(path, "data");
  constexpr std::uint64_t kSlot = 1ULL << 62;
  auto a = Env::posix().open(path, OpenMode::kReadWrite);
  auto b = Env::posix().open(path, OpenMode::kReadWrite);
  EXPECT_TRUE(a->try_lock(kSlot, LockKind::kShared));
  EXPECT_TRUE(b->try_lock(kSlot, LockKind::kShared));
  EXPECT_FALSE(b->try_lock(kSlot, LockKind::kExclusive));  // a still shares it
  a->unlock(kSlot);
  EXPECT_TRUE(b->try_lock(kSlot, LockKind::kExclusive));  // upgrade
  EXPECT_FALSE(a->try_lock(kSlot, LockKind::kShared));
  // Closing another handle of the same file in this process keeps b's lock
  // (a classic POSIX lock would be dropped here).
  Env::posix().open(path, OpenMode::kReadOnly).reset();
  a.reset();
  auto c = Env::posix().open(path, OpenMode::kReadWrite);
  EXPECT_FALSE(c->try_lock(kSlot, LockKind::kShared));
  EXPECT_TRUE(c->try_lock(kSlot + 1, LockKind::kExclusive));  // other slots are free
  EXPECT_TRUE(b->try_lock(kSlot, LockKind::kShared));         // downgrade
  EXPECT_TRUE(c->try_lock(kSlot, LockKind::kShared));
  b.reset();  // closing drops its locks
  EXPECT_TRUE(c->try_lock(kSlot, LockKind::kExclusive));
}

TEST(PosixEnvTest, AdvanceMtimeMakesEveryChangeVisible) {
  TempDir dir;
  const std::string path = (dir / "f").string();
  testing_support::write_file(path, "data");
  auto f = Env::posix().open(path, OpenMode::kReadWrite);
  jet::FileStamp before = f->stamp();
  f->write_at(0, "D", 1);  // same size, likely the same clock tick
  f->advance_mtime(before.mtime_ns);
  jet::FileStamp after = f->stamp();
  EXPECT_GT(after.mtime_ns, before.mtime_ns);
  EXPECT_FALSE(after == before);
  f->advance_mtime(after.mtime_ns);
  EXPECT_GT(f->stamp().mtime_ns, after.mtime_ns);
}

}  // namespace
