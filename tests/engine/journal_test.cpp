// The rollback journal on a hand-made page file: atomic commits, recovery,
// and every crash or failure point of a multi-page change.

#include "store/jet/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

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

  // The error recovery throws, which must have `code`; its message.
  std::string recover_error(ErrorCode code) {
    auto f = Env::posix().open(db_, OpenMode::kReadWrite);
    try {
      jet::recover(Env::posix(), *f, journal_, kPage);
      ADD_FAILURE() << "no error";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.code(), code) << e.what();
      return e.what();
    }
    return "";
  }

  // A journal made by hand as the engine makes one, from the database as it
  // is now: records {offset, fill} of one page of `fill` bytes each (or of
  // `old` at `old_at`), the check sums of what is in the file there now.
  std::string hand_made(std::uint64_t old_size,
                        const std::vector<std::pair<std::uint64_t, char>>& records,
                        const std::string& old = "", std::uint64_t old_at = 0,
                        std::uint32_t count = 0) {
    const std::string now = file_bytes(db_);
    auto fnv = [](const std::string& bytes) {
      std::uint64_t h = 0xcbf29ce484222325ULL;
      for (char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ULL;
      }
      return h;
    };
    std::string j("SAVORINJ");
    auto put = [&](std::uint64_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) j.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(2, 4);
    put(kPage, 4);
    put(old_size, 8);
    put(fnv(now.substr(0, kPage)), 8);
    put(count ? count : records.size(), 4);
    put(0, 4);
    for (const auto& [offset, fill] : records) {
      put(offset, 8);
      put(kPage, 4);
      j += offset == old_at && !old.empty() ? old : std::string(kPage, fill);
      put(fnv(offset < now.size() ? now.substr(offset, kPage) : ""), 8);
    }
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 8; i < j.size(); ++i) {
      h ^= static_cast<std::uint8_t>(j[i]);
      h *= 0x100000001b3ULL;
    }
    put(h, 8);
    return j;
  }

  // A commit that crashed after writing every page, before its journal was
  // removed, from the old state; the journal it left.
  std::string crash_mid_commit() {
    const int total = ops_of_commit();
    testing_support::write_file(db_, old_);
    FaultEnv env(Env::posix());
    env.stop_at(total);
    EXPECT_THROW(commit_with(env), jet::Error);
    return file_bytes(journal_);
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
  crash_mid_commit();
  ASSERT_EQ(file_bytes(db_), new_);
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_), old_);
  EXPECT_FALSE(recover_real());
}

// A crash or power failure during recovery: the journal stays until the
// database is whole again, so recovering once more finishes the job.
TEST_F(JournalTest, RecoveryInterruptedAnywhereCanBeRepeated) {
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

// Journals torn while they were written (or never written, as zeros): the
// database was never touched, so they are removed and nothing is written.
// Journals that are not ours, and whole ones whose sum fails (damage on the
// disk: the change they would undo may be in the file), are moved aside,
// never applied or deleted, and the error says what was found.
TEST_F(JournalTest, TornJournalIsRemovedAndForeignOneSetAside) {
  const std::string good = crash_mid_commit();
  struct Case {
    const char* name;
    std::string journal;
    bool set_aside;
    const char* why;
  };
  std::string flipped = good;
  flipped[60] ^= 1;
  std::string bad_magic = good;
  bad_magic[0] = 'X';
  std::string other_version = good;
  other_version[8] = 1;
  const Case cases[] = {
      {"empty", "", false, ""},
      {"header cut short", good.substr(0, 20), false, ""},
      {"truncated by one byte", good.substr(0, good.size() - 1), false, ""},
      {"half", good.substr(0, good.size() / 2), false, ""},
      {"bit flipped", flipped, true, "fails its check sum although it is complete"},
      {"zeros", std::string(good.size(), '\0'), false, ""},
      {"foreign magic", bad_magic, true, "not a journal this program writes"},
      {"text", "hello, this is not a journal at all\n", true, "not a journal"},
      {"another version", other_version, true, "another version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_file(db_, new_);
    testing_support::write_file(journal_, c.journal);
    if (c.set_aside) {
      std::string message = recover_error(ErrorCode::kJournalSetAside);
      EXPECT_NE(message.find(c.why), std::string::npos) << message;
      EXPECT_EQ(file_bytes(journal_ + ".set-aside"), c.journal);
      testing_support::fs::remove(journal_ + ".set-aside");
    } else {
      EXPECT_FALSE(recover_real());
    }
    EXPECT_FALSE(Env::posix().exists(journal_));
    EXPECT_EQ(file_bytes(db_), new_);
  }
}

// A whole journal is applied only to the database, and the state of it,
// that it was taken from, and only when the sizes it records are possible;
// any other is moved aside (to a free name), the database untouched, and
// the message names the journal, the database, what is wrong and what to do.
TEST_F(JournalTest, JournalThatDoesNotMatchIsSetAsideAndTheFileKept) {
  const std::string real = crash_mid_commit();
  // Another database: the same pages but for its first one.
  std::string other_bytes = new_;
  other_bytes[3] ^= 0x55;
  // This database after a later change to a page the journal covers.
  std::string changed_since = new_;
  changed_since[4 * kPage + 10] ^= 0x55;

  struct Case {
    const char* name;
    std::string db;       // the database beside the journal
    std::string journal;  // its journal
    const char* why;
  };
  const Case cases[] = {
      {"another database", other_bytes, real, "belongs to another database"},
      {"changed since", changed_since, real, "has changed since the journal was written"},
      {"nothing to undo, old size 0", new_, hand_made(0, {}), "records a file of 0 bytes"},
      {"old size of a terabyte", new_, hand_made(std::uint64_t{1} << 40, {}),
       "records a file of 1099511627776 bytes"},
      {"old size past the end", new_, hand_made(new_.size() + kPage, {}), "cannot have been"},
      {"record past the old end", new_, hand_made(old_.size(), {{6 * kPage, 'x'}}),
       "past the end of the file"},
      {"record past what a file may hold", new_,
       hand_made(old_.size(), {{std::uint64_t{1} << 50, 'x'}}), "past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_file(db_, c.db);
    testing_support::write_file(journal_, c.journal);
    std::string message = recover_error(ErrorCode::kJournalSetAside);
    for (const std::string& part :
         {std::string(c.why), journal_, db_, journal_ + ".set-aside", std::string("backup")}) {
      EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    }
    EXPECT_FALSE(Env::posix().exists(journal_));
    EXPECT_EQ(file_bytes(journal_ + ".set-aside"), c.journal);
    EXPECT_EQ(file_bytes(db_), c.db);
    // The next open goes ahead with the file as it is.
    EXPECT_FALSE(recover_real());
    testing_support::fs::remove(journal_ + ".set-aside");
  }
  // A name already taken by one set aside before is never replaced.
  testing_support::write_file(db_, changed_since);
  testing_support::write_file(journal_ + ".set-aside", "earlier");
  testing_support::write_file(journal_, real);
  EXPECT_NE(recover_error(ErrorCode::kJournalSetAside).find(journal_ + ".set-aside-2"),
            std::string::npos);
  EXPECT_EQ(file_bytes(journal_ + ".set-aside"), "earlier");
  EXPECT_EQ(file_bytes(journal_ + ".set-aside-2"), real);

  // The same journal, hand-made, applies when it matches: the helper writes
  // what the engine writes.
  testing_support::write_file(db_, new_);
  auto page4 = pattern(4, 0);
  testing_support::write_file(
      journal_,
      hand_made(old_.size(), {{4 * kPage, 0}}, std::string(page4.begin(), page4.end()), 4 * kPage));
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_).substr(4 * kPage, kPage), std::string(page4.begin(), page4.end()));
}

// A journal that matches but cannot be written back says so, naming it, and
// stays for the next try.
TEST_F(JournalTest, JournalThatCannotBeAppliedSaysSoAndStays) {
  crash_mid_commit();
  FaultEnv env(Env::posix());
  env.fail_at(1);
  auto f = env.open(db_, OpenMode::kReadWrite);
  try {
    jet::recover(env, *f, journal_, kPage);
    FAIL() << "no error";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kIoError);
    EXPECT_NE(std::string(e.what()).find("The journal " + journal_ + " could not be applied"),
              std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(Env::posix().exists(journal_));
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_), old_);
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

// A journal whose header claims more records than the file could hold was
// torn; recovery reads it in pieces, never all at once by its size.
TEST_F(JournalTest, JournalClaimingHugeRecordCountIsRemovedWithoutReadingItWhole) {
  // The layout is sound with a count of one: the check sums are right.
  testing_support::write_file(db_, new_);
  testing_support::write_file(journal_, hand_made(old_.size(), {{kPage, 'x'}}));
  EXPECT_TRUE(recover_real());
  EXPECT_EQ(file_bytes(db_).substr(kPage, kPage), std::string(kPage, 'x'));

  testing_support::write_file(db_, new_);
  testing_support::write_file(journal_, hand_made(old_.size(), {{kPage, 'x'}}, "", 0, 0xFFFFFFFFu));
  EXPECT_FALSE(recover_real());
  EXPECT_FALSE(Env::posix().exists(journal_));
  EXPECT_EQ(file_bytes(db_), new_);

  testing_support::write_file(journal_, hand_made(old_.size(), {{kPage, 'x'}}, "", 0, 0xFFFFFFFFu));
  HugeJournalEnv env(journal_);
  {
    auto f = env.open(db_, OpenMode::kReadWrite);
    EXPECT_FALSE(jet::recover(env, *f, journal_, kPage));
  }
  EXPECT_LE(env.largest_read, std::size_t{1} << 20);
  EXPECT_FALSE(Env::posix().exists(journal_));
  EXPECT_EQ(file_bytes(db_), new_);
}

TEST_F(JournalTest, JournalOfAnotherPageSizeIsSetAside) {
  crash_mid_commit();
  auto f = Env::posix().open(db_, OpenMode::kReadWrite);
  try {
    jet::recover(Env::posix(), *f, journal_, 4096);
    FAIL() << "no error";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kJournalSetAside);
    EXPECT_NE(std::string(e.what()).find("pages of 512 bytes"), std::string::npos) << e.what();
  }
  EXPECT_EQ(file_bytes(db_), new_);
  // 0: the page size of a file without a Jet header is the journal's own.
  testing_support::fs::rename(journal_ + ".set-aside", journal_);
  EXPECT_TRUE(jet::recover(Env::posix(), *f, journal_, 0));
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

// A change written in three steps that overwrite some bytes again (page 1
// in every step, each time over a different span; page 6, appended, twice):
// a crash, torn write or power failure at any operation, or a failure,
// leaves a file that recovery (or the change itself) brings back to the old
// state exactly, unless the change was done.
class SteppedChangeTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    auto edit = [&](std::uint32_t page, std::size_t from, std::size_t to, std::uint8_t salt) {
      std::vector<std::uint8_t> p(kPage);
      const std::size_t at = std::size_t{page} * kPage;
      if (at + kPage > state_.size()) state_.resize(at + kPage, '\0');
      std::memcpy(p.data(), state_.data() + at, kPage);
      for (std::size_t i = from; i < to; ++i) p[i] = static_cast<std::uint8_t>(p[i] + salt);
      state_.replace(at, kPage, std::string(p.begin(), p.end()));
      return PageImage{page, p};
    };
    state_ = old_;
    steps_.push_back({edit(1, 10, 200, 1), edit(4, 0, kPage, 2), edit(6, 0, kPage, 3)});
    steps_.push_back({edit(1, 100, 400, 4), edit(6, 5, 9, 5), edit(2, 300, 301, 6)});
    steps_.push_back({edit(1, 0, 50, 7), edit(7, 0, kPage, 8), edit(0, 20, 30, 9)});
    stepped_new_ = state_;
  }
  // The change through `env`; `roll_back` undoes it before the commit.
  void run(Env& env, bool roll_back = false) {
    auto f = env.open(db_, OpenMode::kReadWrite);
    jet::SteppedChange change(env, *f, journal_, kPage);
    change.write(steps_[0]);
    change.write(steps_[1]);
    if (roll_back) return change.roll_back();
    change.commit(steps_[2]);
  }
  int ops_of_run() {
    FaultEnv env(Env::posix());
    run(env);
    EXPECT_TRUE(file_bytes(db_) == stepped_new_) << "not the new file";
    testing_support::write_file(db_, old_);
    return env.ops();
  }

  std::string state_, stepped_new_;
  std::vector<std::vector<PageImage>> steps_;
};

TEST_F(SteppedChangeTest, CrashAnywhereRecoversTheOldStateExactly) {
  const int total = ops_of_run();
  ASSERT_GE(total, 15);
  enum { kKill, kTorn, kPowerLoss, kFailure } kinds[] = {kKill, kTorn, kPowerLoss, kFailure};
  for (auto kind : kinds) {
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE("operation " + std::to_string(k) + ", kind " + std::to_string(kind));
      testing_support::write_file(db_, old_);
      bool done = true;
      {
        FaultEnv env(Env::posix(), false);
        if (kind == kFailure) {
          env.fail_at(k);
        } else {
          env.stop_at(k, kind == kTorn);
        }
        try {
          run(env);
        } catch (const jet::Error& e) {
          done = false;
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        if (kind == kPowerLoss) env.lose_unsynced();
      }
      // A failure is put right at once; a crash by the next recovery.
      if (kind == kFailure) {
        EXPECT_FALSE(Env::posix().exists(journal_));
      }
      recover_real();
      EXPECT_FALSE(Env::posix().exists(journal_));
      EXPECT_FALSE(done) << "a change cut short reported done";
      EXPECT_TRUE(file_bytes(db_) == old_) << "not the old file";
    }
  }
}

TEST_F(SteppedChangeTest, RollBackAfterStepsRestoresTheOldState) {
  FaultEnv env(Env::posix());
  run(env, true);
  EXPECT_TRUE(file_bytes(db_) == old_) << "not the old file";
  EXPECT_FALSE(Env::posix().exists(journal_));
}

// A journal of steps is applied only to the database it was taken from: a
// byte changed since in a span that only the first step wrote is found.
TEST_F(SteppedChangeTest, JournalOfStepsNotMatchingTheFileIsSetAside) {
  const int total = ops_of_run();
  // Stopped just before the journal's removal: every step written.
  {
    FaultEnv env(Env::posix());
    env.stop_at(total);
    EXPECT_THROW(run(env), jet::Error);
  }
  ASSERT_TRUE(file_bytes(db_) == stepped_new_) << "not the new file";
  std::string tampered = stepped_new_;
  tampered[4 * kPage + 7] ^= 0x55;  // page 4: the first step's only
  testing_support::write_file(db_, tampered);
  EXPECT_NE(recover_error(ErrorCode::kJournalSetAside).find("changed since"), std::string::npos);
  EXPECT_TRUE(file_bytes(db_) == tampered) << "the file was changed";
  EXPECT_TRUE(Env::posix().exists(journal_ + ".set-aside"));
}

// A journal of steps whose first segment is all there but fails its sum
// was damaged after it was synced, so its step may be in the file: it is set
// aside, not removed as a torn one would be.
TEST_F(SteppedChangeTest, WholeFirstSegmentFailingItsSumIsSetAside) {
  const int total = ops_of_run();
  {
    FaultEnv env(Env::posix());
    env.stop_at(total);
    EXPECT_THROW(run(env), jet::Error);
  }
  std::string journal = file_bytes(journal_);
  journal[200] ^= 0x01;  // in the first step's old bytes
  testing_support::write_file(journal_, journal);
  EXPECT_NE(recover_error(ErrorCode::kJournalSetAside).find("fails its check sum"),
            std::string::npos);
  EXPECT_TRUE(file_bytes(db_) == stepped_new_) << "the file was changed";
  EXPECT_TRUE(file_bytes(journal_ + ".set-aside") == journal);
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
