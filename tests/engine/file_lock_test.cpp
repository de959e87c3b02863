// SharedAccess: exclusive opens, read and write scopes, change detection and
// rolling back a hot journal.

#include "store/jet/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <filesystem>

#include "store/jet/error.h"
#include "store/jet/fault_env.h"
#include "store/jet/journal.h"
#include "tests/support/test_support.h"

namespace {

using jet::Env;
using jet::ErrorCode;
using jet::SharedAccess;
using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr std::uint32_t kPage = 256;

class SharedAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = (dir_ / "r.mdb").string();
    testing_support::write_file(db_, std::string(4 * kPage, 'a'));
  }
  // One page changed through SharedAccess, as the engine does it.
  void change_page(SharedAccess& a, std::uint32_t page, char c, Env& env = Env::posix()) {
    jet::WriteScope w(a);
    auto f = env.open(db_, jet::OpenMode::kReadWrite);
    a.commit(*f, kPage, {{page, std::vector<std::uint8_t>(kPage, static_cast<std::uint8_t>(c))}});
  }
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

  TempDir dir_;
  std::string db_;
};

TEST_F(SharedAccessTest, ExclusiveOpenShutsOutOthers) {
  std::string msg;
  {
    SharedAccess a(Env::posix(), db_, false, false);
    SharedAccess b(Env::posix(), db_, false, true);  // shared opens coexist
    EXPECT_EQ(code_of([&] { SharedAccess c(Env::posix(), db_, true, false); }, &msg),
              ErrorCode::kLocked);
    EXPECT_NE(msg.find("open in another program"), std::string::npos) << msg;
  }
  {
    SharedAccess x(Env::posix(), db_, true, false);
    EXPECT_EQ(code_of([&] { SharedAccess c(Env::posix(), db_, false, false); }, &msg),
              ErrorCode::kLocked);
    EXPECT_NE(msg.find("exclusively"), std::string::npos) << msg;
    // Another handle of the file opened and closed in this process does not
    // drop the exclusive lock.
    Env::posix().open(db_, jet::OpenMode::kReadOnly).reset();
    EXPECT_EQ(code_of([&] { SharedAccess c(Env::posix(), db_, false, true); }), ErrorCode::kLocked);
    // Another process is shut out too.
    pid_t pid = fork();
    if (pid == 0) {
      try {
        SharedAccess c(Env::posix(), db_, false, false);
      } catch (const jet::Error& e) {
        _exit(e.code() == ErrorCode::kLocked ? 0 : 2);
      }
      _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  SharedAccess again(Env::posix(), db_, true, false);  // released on close
  EXPECT_EQ(code_of([&] { SharedAccess c(Env::posix(), dir_ / "missing.mdb", false, false); }),
            ErrorCode::kFileMissing);
}

TEST_F(SharedAccessTest, ChangesWaitForReadersAndReadersForChanges) {
  SharedAccess reader(Env::posix(), db_, false, true, 50ms);
  SharedAccess writer(Env::posix(), db_, false, false, 50ms);
  std::string msg;
  {
    jet::ReadScope r(reader);
    EXPECT_EQ(code_of([&] { writer.begin_write(); }, &msg), ErrorCode::kLocked);
    EXPECT_NE(msg.find("Try again"), std::string::npos) << msg;
    jet::ReadScope r2(writer);  // readers share
  }
  {
    jet::WriteScope w(writer);
    EXPECT_EQ(code_of([&] { reader.begin_read(); }, &msg), ErrorCode::kLocked);
    EXPECT_NE(msg.find("being changed"), std::string::npos) << msg;
    jet::ReadScope nested(writer);  // a read inside the own change is fine
    EXPECT_FALSE(nested.changed());
  }
  jet::ReadScope r(reader);  // the change is over
  EXPECT_EQ(code_of([&] {
              reader.end_read();
              reader.begin_write();
            }),
            ErrorCode::kReadOnly);
}

TEST_F(SharedAccessTest, WriterThatWaitsGetsInWhenTheReaderLeaves) {
  SharedAccess reader(Env::posix(), db_, false, true);
  reader.begin_read();
  pid_t pid = fork();
  if (pid == 0) {
    try {
      SharedAccess w(Env::posix(), db_, false, false, 5000ms);
      jet::WriteScope scope(w);
      _exit(0);
    } catch (...) {
      _exit(1);
    }
  }
  std::this_thread::sleep_for(50ms);
  reader.end_read();
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SharedAccessTest, ReportsChangesByOthersOnly) {
  SharedAccess a(Env::posix(), db_, false, false);
  SharedAccess b(Env::posix(), db_, false, false);
  EXPECT_TRUE(jet::ReadScope(a).changed());  // the first scope
  EXPECT_FALSE(jet::ReadScope(a).changed());
  EXPECT_TRUE(jet::ReadScope(b).changed());
  // Several same-size changes in quick succession, each seen by the other.
  for (int i = 0; i < 5; ++i) {
    change_page(b, 1, static_cast<char>('b' + i));
    EXPECT_TRUE(jet::ReadScope(a).changed()) << i;
    EXPECT_FALSE(jet::ReadScope(b).changed()) << i;  // its own change
    change_page(a, 2, static_cast<char>('b' + i));
    EXPECT_TRUE(jet::WriteScope(b).changed()) << i;
    EXPECT_FALSE(jet::ReadScope(a).changed()) << i;
  }
}

// A writer that died mid-change left a journal: the next scope, even a read,
// rolls it back before anyone reads.
TEST_F(SharedAccessTest, HotJournalIsRolledBackBeforeReading) {
  const std::string old = testing_support::read_file(db_);
  for (bool as_reader : {true, false}) {
    SCOPED_TRACE(as_reader ? "reader" : "writer");
    {
      jet::FaultEnv env(Env::posix());
      SharedAccess dying(env, db_, false, false);
      env.stop_at(6);  // after the journal and the page, before the sync
      EXPECT_THROW(change_page(dying, 1, 'z', env), jet::Error);
    }
    ASSERT_TRUE(Env::posix().exists(jet::journal_path_for(db_)));
    ASSERT_NE(testing_support::read_file(db_), old);
    SharedAccess next(Env::posix(), db_, false, as_reader);
    if (as_reader) {
      jet::ReadScope r(next);
    } else {
      jet::WriteScope w(next);
    }
    EXPECT_FALSE(Env::posix().exists(jet::journal_path_for(db_)));
    EXPECT_EQ(testing_support::read_file(db_), old);
  }
}

// A writer that died mid-change through `env` left a journal beside db_.
void leave_hot_journal(const std::string& db, std::uint32_t page, char c) {
  jet::FaultEnv env(Env::posix());
  SharedAccess dying(env, db, false, false);
  env.stop_at(6);  // after the journal and the page, before the sync
  jet::WriteScope w(dying);
  auto f = env.open(db, jet::OpenMode::kReadWrite);
  EXPECT_THROW(dying.commit(*f, kPage, {{page, std::vector<std::uint8_t>(kPage, c)}}), jet::Error);
}

// Through a symbolic link (even a chain of them, relative or not) the journal
// and the locks are the file's own: the hot journal beside the file is rolled
// back before the change, and the change survives the next open by the name.
TEST_F(SharedAccessTest, JournalAndLocksFollowTheFileNotTheName) {
  namespace fs = std::filesystem;
  const std::string old = testing_support::read_file(db_);
  fs::create_directory(dir_ / "elsewhere");
  const std::string alias = (dir_ / "elsewhere" / "alias.mdb").string();
  fs::create_symlink("../r.mdb", alias);
  const std::string chain = (dir_ / "chain.mdb").string();
  fs::create_symlink(alias, chain);

  leave_hot_journal(db_, 1, 'z');
  ASSERT_TRUE(fs::exists(db_ + "-journal"));
  {
    SharedAccess through(Env::posix(), chain, false, false);
    EXPECT_EQ(fs::weakly_canonical(through.journal_path()),
              fs::weakly_canonical(jet::journal_path_for(db_)));
    change_page(through, 2, 'n');
  }
  EXPECT_FALSE(fs::exists(db_ + "-journal"));
  {
    SharedAccess by_name(Env::posix(), db_, false, false);
    jet::ReadScope r(by_name);
  }
  std::string expected = old;
  expected.replace(2 * kPage, kPage, std::string(kPage, 'n'));
  EXPECT_EQ(testing_support::read_file(db_), expected);

  SharedAccess exclusive(Env::posix(), alias, true, false);
  EXPECT_EQ(code_of([&] { SharedAccess other(Env::posix(), db_, false, true); }),
            ErrorCode::kLocked);
}

// A file with a second name (a hard link) would have a second journal: a
// change made through one name could be rolled back through the other, so
// the file is not changed, and the message says why.
TEST_F(SharedAccessTest, FileWithSeveralNamesIsNotChanged) {
  namespace fs = std::filesystem;
  const std::string old = testing_support::read_file(db_);
  leave_hot_journal(db_, 1, 'z');
  const std::string second = (dir_ / "second.mdb").string();
  fs::create_hard_link(db_, second);
  {
    SharedAccess through(Env::posix(), second, false, false);
    std::string msg;
    EXPECT_EQ(code_of([&] { change_page(through, 2, 'n'); }, &msg), ErrorCode::kReadOnly);
    EXPECT_NE(msg.find("2 names (hard links)"), std::string::npos) << msg;
  }
  SharedAccess by_name(Env::posix(), db_, false, true);
  { jet::ReadScope r(by_name); }  // the journal beside the name rolls back
  EXPECT_EQ(testing_support::read_file(db_), old);
  fs::remove(second);
  SharedAccess single(Env::posix(), db_, false, false);
  change_page(single, 2, 'n');
}

// Without permission to write, a reader facing a hot journal is told what it
// means and what to do (the file is not read meanwhile).
TEST_F(SharedAccessTest, ReaderWithoutWritePermissionIsToldAboutAHotJournal) {
  leave_hot_journal(db_, 1, 'z');
  // Opens for writing are refused, as without permission (tests may run as
  // root, whom permissions do not stop).
  class NoWrite final : public Env {
   public:
    std::unique_ptr<jet::File> open(const std::string& p, jet::OpenMode m) override {
      if (m != jet::OpenMode::kReadOnly) {
        throw jet::Error(ErrorCode::kReadOnly, "Could not open " + p + ": permission denied.");
      }
      return Env::posix().open(p, m);
    }
    bool exists(const std::string& p) override { return Env::posix().exists(p); }
    void remove(const std::string&) override {}
    void rename(const std::string&, const std::string&) override {}
    void sync_dir(const std::string&) override {}
  } no_write;
  SharedAccess reader(no_write, db_, false, true);
  std::string msg;
  EXPECT_EQ(code_of([&] { jet::ReadScope r(reader); }, &msg), ErrorCode::kReadOnly);
  for (const char* part : {"half-changed", "-journal", "as a user who may change it"}) {
    EXPECT_NE(msg.find(part), std::string::npos) << part << " in: " << msg;
  }
  EXPECT_TRUE(Env::posix().exists(db_ + "-journal"));
}

}  // namespace
