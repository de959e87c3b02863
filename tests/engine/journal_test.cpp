// The rollback journal on a hand-made page file: atomic commits, recovery,
// and every crash or failure point of a multi-page change.

#include "store/jet/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <filesystem>
#include <functional>

#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "tests/support/test_support.h"

namespace {

using jet::Env;
using jet::ErrorCode;
using jet::FaultEnv;
using jet::OpenMode;
using jet::PageImage;
using testing_support::TempDir;

constexpr std::uint32_t kPage = 512;

std::vector<std::uint8_t> pattern(std::uint32_t page, std::uint8_t salt) {
  std::vector<std::uint8_t> v(kPage);
  for (std::uint32_t i = 0; i < kPage; ++i) v[i] = static_cast<std::uint8_t>(page * 31 + i + salt);
  return v;
}

std::string file_bytes(const std::string& path) {
  return testing_support::read_file(path);
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = (dir_ / "test.mdb").string();
    journal_ = jet::journal_path_for(db_);
    std::string content;
    for (std::uint32_t p = 0; p < 6; ++p) {
      auto v = pattern(p, 0);
      content.append(v.begin(), v.end());
    }
    testing_support::write_file(db_, content);
    old_ = content;
    // Pages 1 and 4 change, 6 and 7 grow the file.
    for (std::uint32_t p : {4u, 1u, 6u, 7u}) change_.push_back({p, pattern(p, 100)});
    new_ = old_;
    for (const auto& im : change_) {
      std::string bytes(im.bytes.begin(), im.bytes.end());
      if (im.page * kPage >= new_.size()) new_.resize((im.page + 1) * kPage, '\0');
      new_.replace(im.page * kPage, kPage, bytes);
    }
  }

  void commit_with(Env& env) {
    auto f = env.open(db_, OpenMode::kReadWrite);
    jet::commit_pages(env, *f, journal_, kPage, change_);
  }

  bool recover_real() {
    auto f = Env::posix().open(db_, OpenMode::kReadWrite);
    return jet::recover(Env::posix(), *f, journal_, kPage);
  }

  // Counted operations of one whole commit.
  int ops_of_commit() {
    FaultEnv env(Env::posix());
    commit_with(env);
    int n = env.ops();
    testing_support::write_file(db_, old_);
    return n;
  }

  TempDir dir_;
  std::string db_, journal_, old_, new_;
  std::vector<PageImage> change_;
};

TEST_F(JournalTest, CommitWritesPagesGrowsFileAndRemovesJournal) {
  commit_with(Env::posix());
  EXPECT_EQ(file_bytes(db_), new_);
  EXPECT_FALSE(Env::posix().exists(journal_));
  EXPECT_FALSE(recover_real());
  EXPECT_EQ(file_bytes(db_), new_);
}

TEST_F(JournalTest, PageGivenTwiceGetsItsLastImage) {
  change_.push_back({1, pattern(1, 200)});
  commit_with(Env::posix());
  auto v = pattern(1, 200);
  EXPECT_EQ(file_bytes(db_).substr(kPage, kPage), std::string(v.begin(), v.end()));
}

TEST_F(JournalTest, RejectsImageOfWrongSizeBeforeTouchingAnything) {
  change_[1].bytes.resize(kPage - 1);
  try {
    commit_with(Env::posix());
    FAIL() << "no error";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kInvalidArgument);
  }
  EXPECT_EQ(file_bytes(db_), old_);
  EXPECT_FALSE(Env::posix().exists(journal_));
}

// A crash at every counted operation, with and without a torn write there:
// the operation never completes, so the journal (if it was whole) is still
// there and recovery brings back exactly the old state.
TEST_F(JournalTest, CrashAtEveryOperationLeavesOldOrNewState) {
  const int total = ops_of_commit();
  ASSERT_GE(total, 8);  // journal create+write+sync+dir, 4 pages, sync, remove
  for (bool tear : {false, true}) {
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE("crash at operation " + std::to_string(k) + (tear ? " (torn)" : ""));
      testing_support::write_file(db_, old_);
      FaultEnv env(Env::posix());
      env.stop_at(k, tear);
      EXPECT_THROW(commit_with(env), jet::Error);
      ASSERT_TRUE(env.stopped());
      recover_real();
      EXPECT_FALSE(Env::posix().exists(journal_));
      EXPECT_EQ(file_bytes(db_), old_);
    }
  }
  // And with no crash, the new state.
  testing_support::write_file(db_, old_);
  FaultEnv env(Env::posix());
  env.stop_at(total + 1);
  commit_with(env);
  EXPECT_EQ(file_bytes(db_), new_);
}

// A power failure at every operation: writes no sync covered are lost, for
// every file or for the journal or the database alone. Recovery still finds
// a whole journal whenever the database was touched, and a change reported
// done stays done.
TEST_F(JournalTest, PowerLossKeepsOldStateOrTheReportedChange) {
  const int total = ops_of_commit();
  const std::string db = db_, journal = journal_;
  const std::function<bool(const std::string&)> losers[] = {
      [](const std::string&) { return true; },
      [&](const std::string& p) { return p == journal; },
      [&](const std::string& p) { return p == db; },
  };
  for (std::size_t mode = 0; mode < std::size(losers); ++mode) {
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE("power loss at operation " + std::to_string(k) + ", mode " +
                   std::to_string(mode));
      testing_support::write_file(db_, old_);
      FaultEnv env(Env::posix());
      env.stop_at(k);
      EXPECT_THROW(commit_with(env), jet::Error);
      env.lose_unsynced(losers[mode]);
      recover_real();
      EXPECT_EQ(file_bytes(db_), old_);
      EXPECT_FALSE(Env::posix().exists(journal_));
    }
    // Once commit_pages returned, the change survives a power failure.
    testing_support::write_file(db_, old_);
    FaultEnv env(Env::posix());
    commit_with(env);
    env.lose_unsynced(losers[mode]);
    recover_real();
    EXPECT_EQ(file_bytes(db_), new_) << "mode " << mode;
  }
}

// A single failing operation anywhere: a clear error, the file as it was, no
// journal left behind.
TEST_F(JournalTest, FailureAtEveryOperationRollsBack) {
  const int total = ops_of_commit();
  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("failure at operation " + std::to_string(k));
    testing_support::write_file(db_, old_);
    FaultEnv env(Env::posix());
    env.fail_at(k);
    try {
      commit_with(env);
      ADD_FAILURE() << "no error";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::kIoError);
      EXPECT_NE(std::string(e.what()).find("disk is full"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
    }
    EXPECT_EQ(file_bytes(db_), old_);
    EXPECT_FALSE(Env::posix().exists(journal_));
  }
}

// The disk fills up at each point: growing writes fail, the file is restored.
TEST_F(JournalTest, FullDiskLeavesFileAsItWas) {
  const int total = ops_of_commit();
  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("disk full from operation " + std::to_string(k));
    testing_support::write_file(db_, old_);
    FaultEnv env(Env::posix());
    env.fail_writes_from(k);
    bool failed = false;
    try {
      commit_with(env);
    } catch (const jet::Error& e) {
      failed = true;
      EXPECT_NE(std::string(e.what()).find("disk is full"), std::string::npos) << e.what();
    }
    recover_real();
    EXPECT_EQ(file_bytes(db_), failed ? old_ : new_);
    EXPECT_FALSE(Env::posix().exists(journal_));
  }
}

TEST_F(JournalTest, RecoverRollsBackAnInterruptedChange) {
  // A crash just before the journal's removal: all pages are written.
  const int total = ops_of_commit();
  FaultEnv env(Env::posix());
  env.stop_at(total);
  EXPECT_THROW(commit_with(env), jet::Error);
  ASSERT_EQ(file_bytes(db_), new_);
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_), old_);
  EXPECT_FALSE(recover_real());
}

// A crash or power failure during recovery: the journal stays until the
// database is whole again, so recovering once more finishes the job.
TEST_F(JournalTest, RecoveryInterruptedAnywhereCanBeRepeated) {
  const int total = ops_of_commit();
  auto crash_mid_commit = [&] {
    testing_support::write_file(db_, old_);
    FaultEnv env(Env::posix());
    env.stop_at(total);  // every page written, the journal still there
    EXPECT_THROW(commit_with(env), jet::Error);
  };
  crash_mid_commit();
  int recovery_ops = 0;
  {
    FaultEnv env(Env::posix());
    auto f = env.open(db_, OpenMode::kReadWrite);
    ASSERT_TRUE(jet::recover(env, *f, journal_, kPage));
    recovery_ops = env.ops();
  }
  ASSERT_GE(recovery_ops, 4);  // page writes, truncate, sync, removal
  for (bool power_loss : {false, true}) {
    for (int k = 1; k <= recovery_ops; ++k) {
      SCOPED_TRACE("recovery stopped at operation " + std::to_string(k) +
                   (power_loss ? " by a power failure" : ""));
      crash_mid_commit();
      {
        FaultEnv env(Env::posix());
        env.stop_at(k);
        auto f = env.open(db_, OpenMode::kReadWrite);
        EXPECT_THROW(jet::recover(env, *f, journal_, kPage), jet::Error);
        if (power_loss) env.lose_unsynced();
      }
      ASSERT_TRUE(Env::posix().exists(journal_));
      EXPECT_TRUE(recover_real());
      EXPECT_EQ(file_bytes(db_), old_);
    }
  }
}

// Journals that were torn or are not ours: the database was never touched,
// so they are removed and nothing is written.
TEST_F(JournalTest, InvalidJournalIsRemovedWithoutTouchingTheFile) {
  const int total = ops_of_commit();
  FaultEnv env(Env::posix());
  env.stop_at(total);
  EXPECT_THROW(commit_with(env), jet::Error);
  const std::string good = file_bytes(journal_);
  struct Case {
    const char* name;
    std::string journal;
  };
  std::string flipped = good;
  flipped[40] ^= 1;
  std::string bad_magic = good;
  bad_magic[0] = 'X';
  const Case cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 20)},
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"half", good.substr(0, good.size() / 2)},
      {"bit flipped", flipped},
      {"foreign magic", bad_magic},
      {"zeros", std::string(good.size(), '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_file(db_, new_);
    testing_support::write_file(journal_, c.journal);
    EXPECT_FALSE(recover_real());
    EXPECT_FALSE(Env::posix().exists(journal_));
    EXPECT_EQ(file_bytes(db_), new_);
  }
}

// A journal longer than the pieces recovery reads it in is verified and
// rolled back whole.
TEST_F(JournalTest, RecoverRollsBackAJournalOfManyPages) {
  std::string content;
  std::vector<PageImage> change;
  for (std::uint32_t p = 0; p < 300; ++p) {
    auto v = pattern(p, 0);
    content.append(v.begin(), v.end());
    change.push_back({p, pattern(p, 7)});
  }
  testing_support::write_file(db_, content);
  auto commit = [&](Env& env) {
    auto f = env.open(db_, OpenMode::kReadWrite);
    jet::commit_pages(env, *f, journal_, kPage, change);
  };
  int total = 0;
  {
    FaultEnv env(Env::posix());
    commit(env);
    total = env.ops();
  }
  testing_support::write_file(db_, content);
  FaultEnv env(Env::posix());
  env.stop_at(total);  // every page written, the journal still there
  EXPECT_THROW(commit(env), jet::Error);
  ASSERT_GT(testing_support::fs::file_size(journal_), 2u * 64 * 1024);
  ASSERT_NE(file_bytes(db_), content);
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_), content);
  EXPECT_FALSE(Env::posix().exists(journal_));
}

// Forwards to the real files, but the journal claims to be a terabyte
// longer than it is (a hostile or sparse file), and its largest read is kept.
class HugeJournalEnv final : public Env {
 public:
  explicit HugeJournalEnv(std::string journal) : journal_(std::move(journal)) {}
  std::unique_ptr<jet::File> open(const std::string& path, OpenMode mode) override {
    auto f = Env::posix().open(path, mode);
    if (path != journal_) return f;
    return std::make_unique<Huge>(std::move(f), largest_read);
  }
  bool exists(const std::string& path) override { return Env::posix().exists(path); }
  void remove(const std::string& path) override { Env::posix().remove(path); }
  void rename(const std::string& from, const std::string& to) override {
    Env::posix().rename(from, to);
  }
  void sync_dir(const std::string& path) override { Env::posix().sync_dir(path); }

  std::size_t largest_read = 0;

 private:
  class Huge final : public jet::File {
   public:
    Huge(std::unique_ptr<jet::File> base, std::size_t& largest)
        : base_(std::move(base)), largest_(largest) {}
    std::size_t read_at(std::uint64_t offset, void* buf, std::size_t n) override {
      largest_ = std::max(largest_, n);
      return base_->read_at(offset, buf, n);
    }
    void write_at(std::uint64_t offset, const void* buf, std::size_t n) override {
      base_->write_at(offset, buf, n);
    }
    void sync() override { base_->sync(); }
    std::uint64_t size() override { return base_->size() + (std::uint64_t{1} << 40); }
    void truncate(std::uint64_t size) override { base_->truncate(size); }
    bool try_lock(std::uint64_t slot, jet::LockKind kind) override {
      return base_->try_lock(slot, kind);
    }
    void unlock(std::uint64_t slot) override { base_->unlock(slot); }
    jet::FileStamp stamp() override { return base_->stamp(); }
    void advance_mtime(std::int64_t after_ns) override { base_->advance_mtime(after_ns); }

   private:
    std::unique_ptr<jet::File> base_;
    std::size_t& largest_;
  };
  std::string journal_;
};

// A journal whose header claims more pages than the file could hold is not
// ours; recovery reads it in pieces, never all at once by its size.
TEST_F(JournalTest, JournalClaimingHugePageCountIsRemovedWithoutReadingItWhole) {
  auto journal_claiming = [&](std::uint32_t count) {
    std::string j("SAVORINJ");
    auto put = [&](std::uint64_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) j.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(1, 4);
    put(kPage, 4);
    put(old_.size(), 8);
    put(count, 4);
    put(0, 4);
    put(1, 4);  // one record: page 1
    put(kPage, 4);
    j.append(std::string(kPage, 'x'));
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 8; i < j.size(); ++i) {
      h ^= static_cast<std::uint8_t>(j[i]);
      h *= 0x100000001b3ULL;
    }
    put(h, 8);
    return j;
  };
  // The layout is sound with a count of one: the check sums are right.
  testing_support::write_file(db_, new_);
  testing_support::write_file(journal_, journal_claiming(1));
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_).substr(kPage, kPage), std::string(kPage, 'x'));

  testing_support::write_file(db_, new_);
  testing_support::write_file(journal_, journal_claiming(0xFFFFFFFFu));
  EXPECT_FALSE(recover_real());
  EXPECT_FALSE(Env::posix().exists(journal_));
  EXPECT_EQ(file_bytes(db_), new_);

  testing_support::write_file(journal_, journal_claiming(0xFFFFFFFFu));
  HugeJournalEnv env(journal_);
  {
    auto f = env.open(db_, OpenMode::kReadWrite);
    EXPECT_FALSE(jet::recover(env, *f, journal_, kPage));
  }
  EXPECT_LE(env.largest_read, std::size_t{1} << 20);
  EXPECT_FALSE(Env::posix().exists(journal_));
  EXPECT_EQ(file_bytes(db_), new_);
}

TEST_F(JournalTest, JournalOfAnotherPageSizeIsRefusedAndKept) {
  const int total = ops_of_commit();
  FaultEnv env(Env::posix());
  env.stop_at(total);
  EXPECT_THROW(commit_with(env), jet::Error);
  auto f = Env::posix().open(db_, OpenMode::kReadWrite);
  try {
    jet::recover(Env::posix(), *f, journal_, 4096);
    FAIL() << "no error";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kDamaged);
  }
  EXPECT_TRUE(Env::posix().exists(journal_));
  EXPECT_TRUE(jet::recover(Env::posix(), *f, journal_, 0));  // 0: the journal's own
  EXPECT_EQ(file_bytes(db_), old_);
}

// The journal holds a copy of the database's pages: it is no more readable
// than the database, and a link planted in its place redirects nothing.
TEST_F(JournalTest, JournalIsAsPrivateAsTheDatabaseAndFollowsNoLink) {
  namespace fs = std::filesystem;
  fs::permissions(db_, fs::perms::owner_read | fs::perms::owner_write);
  {
    FaultEnv env(Env::posix());
    env.stop_at(3);  // the journal created and written, not yet synced
    auto f = env.open(db_, OpenMode::kReadWrite);
    EXPECT_THROW(jet::commit_pages(env, *f, journal_, kPage, change_, db_), jet::Error);
  }
  EXPECT_EQ(fs::status(journal_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(journal_);

  const std::string victim = (dir_ / "victim").string();
  testing_support::write_file(victim, "keep me");
  fs::create_symlink(victim, journal_);
  auto f = Env::posix().open(db_, OpenMode::kReadWrite);
  try {
    jet::commit_pages(Env::posix(), *f, journal_, kPage, change_, db_);
    ADD_FAILURE() << "no error";
  } catch (const jet::Error& e) {
    EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
  }
  EXPECT_EQ(testing_support::read_file(victim), "keep me");
  EXPECT_EQ(file_bytes(db_), old_);
}

// The power-loss model itself: what a sync covers survives, nothing else.
TEST(FaultEnvTest, PowerLossKeepsOnlySyncedWrites) {
  TempDir dir;
  const std::string a = (dir / "a").string(), b = (dir / "b").string();
  testing_support::write_file(a, "0123456789");
  FaultEnv env(Env::posix());
  {
    auto fa = env.open(a, OpenMode::kReadWrite);
    fa->write_at(2, "AB", 2);
    fa->sync();
    fa->write_at(8, "CDEF", 4);  // grows the file, unsynced
    fa->write_at(0, "x", 1);
    auto fb = env.open(b, OpenMode::kCreate);
    fb->write_at(0, "new", 3);
    fb->sync();  // synced, but its folder was not
  }
  env.lose_unsynced();
  EXPECT_EQ(testing_support::read_file(a), "01AB456789");
  EXPECT_FALSE(Env::posix().exists(b));

  env.reset();
  {
    auto fb = env.open(b, OpenMode::kCreate);
    fb->write_at(0, "kept", 4);
    fb->sync();
    env.sync_dir(b);
    auto fa = env.open(a, OpenMode::kReadWrite);
    fa->truncate(3);
  }
  env.lose_unsynced([&](const std::string& p) { return p == a; });
  EXPECT_EQ(testing_support::read_file(a), "01AB456789");
  EXPECT_EQ(testing_support::read_file(b), "kept");
}

}  // namespace
