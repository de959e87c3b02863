// Files beside the book: written whole, the user's alone, and never through
// a link placed at their name; read without following one either.

#include "store/private_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using savorin::read_private_file;
using savorin::write_private_file;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// Sets the umask for the scope, so that files made in it show their own mode.
class Umask {
 public:
  explicit Umask(mode_t m) : old_(::umask(m)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(PrivateFile, ReplacesWhatIsAtTheNameNeverWhatItPointsTo) {
  const struct {
    const char* label;
    bool link;           // a link to another file of the user's sits at the name
    fs::perms old_mode;  // else a file of this mode, or none
  } cases[] = {
      {"a link to a file", true, fs::perms::none},
      {"an older file readable by all", false,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
           fs::perms::others_read},
      {"nothing there yet", false, fs::perms::none},
  };
  const Umask open_umask(0);  // the mode must not come from the process's umask
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const fs::path target = dir / "print.txt", victim = dir / "victim";
    write_file(victim, "keep me");
    if (c.link) {
      fs::create_symlink(victim, target);
    } else if (c.old_mode != fs::perms::none) {
      write_file(target, "old");
      fs::permissions(target, c.old_mode);
    }
    std::string error;
    ASSERT_TRUE(write_private_file(target.string(), "the recipe", &error)) << error;
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(read_file(target), "the recipe");
    EXPECT_EQ(fs::status(target).permissions(), kOwnerOnly);
    EXPECT_EQ(read_file(victim), "keep me");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
  }
}

TEST(PrivateFile, AFailedWriteLeavesTheNameAsItWas) {
  TempDir dir;
  fs::create_directory(dir / "print.htm");
  std::string error;
  EXPECT_FALSE(write_private_file((dir / "print.htm").string(), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir / "print.htm"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_FALSE(write_private_file((dir / "no folder" / "f").string(), "x", &error));
}

TEST(PrivateFile, ReadsOnlyARegularFileAtTheNameItself) {
  TempDir dir;
  write_file(dir / "victim", "secret");
  fs::create_symlink(dir / "victim", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  write_file(dir / "big", std::string(100, 'x'));
  write_file(dir / "draft", "typed");
  const struct {
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {"link", std::nullopt},  // not what it points to
      {"fifo", std::nullopt},  // and no wait for a writer
      {"big", std::nullopt},   // longer than asked for
      {"none", std::nullopt}, {"draft", "typed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(read_private_file((dir / c.name).string(), 64, &error), c.expected);
    EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
  }
}

}  // namespace
