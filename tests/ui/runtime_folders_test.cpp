// Where the user's files live: beside a portable program while the user can
// write there, else in the user's data folder, which gets the starter files on
// first start and never loses a file of the user's; nothing is written where an
// installed program lies.

#include "ui/main/runtime_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/frmprint.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// Every file under `root` with its contents, to show that nothing changed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  // Paths relative to `root` are the keys, so two snapshots of the same tree compare equal
  // whatever order the walk took. A folder is entered as "/", so a new empty folder shows up as a
  // difference too. Modes and times are not recorded.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? read_file(e.path()) : "/";
  return files;
}

unsigned mode_of(const fs::path& p) {
  // Zeroed first, so a failed stat reports the path and returns mode 0 instead of reading garbage.
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits.
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// An installed program as a package lays it out: PREFIX/bin and
// PREFIX/share/savorin with the build's starter files and help page.
struct Installed {
  // `prefix` must be fresh: copy_file throws when the target exists, and also when the build's
  // folder lacks one of the three files.
  explicit Installed(const fs::path& prefix)
      : bin(prefix / "bin"), share(prefix / "share" / "savorin") {
    fs::create_directories(bin);
    fs::create_directories(share);
    for (const char* f : {"Recipe.mdb", "Savorin.ini", "help.hlp"})
      fs::copy_file(testing_support::app_dir() / f, share / f);
  }
  fs::path bin, share;
};

// XDG_DATA_HOME for the length of a test.
class DataHome {
 public:
  // Set this before the code under test looks for the user's folder. The old value is copied into
  // a string because the setenv that follows may invalidate the pointer getenv gave.
  explicit DataHome(const fs::path& folder) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  // Puts the variable back and clears the application folder as well, so a test that called
  // set_app_path needs no cleanup of its own, even when an ASSERT leaves it early.
  ~DataHome() {
    if (saved_.empty())
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", saved_.c_str(), 1);
    runtime::set_app_path(QString());
  }

 private:
  std::string saved_;
};

// The writable flag is passed in as plain data, so both answers can be tried for each layout
// without changing real permissions, which root would ignore anyway.
TEST(Folders, ChosenByLayoutAndWhetherTheProgramsFolderIsWritable) {
  TempDir dir;
  const Installed installed(dir / "usr");
  const fs::path portable = dir / "portable";
  fs::create_directories(portable);
  write_file(portable / "help.hlp", "help");
  const fs::path bare = dir / "bare";  // no help page, no share folder: portable
  fs::create_directories(bare);
  // Not created before the calls: the choice is expected to come out the same while the user's
  // folder does not exist yet.
  const QString home = q(dir / "home");
  const QString user = home + "/savorin";

  // `program_files` is where shipped files such as the help page are read, `data` where the user's
  // files go. The two are equal only for a portable program in a writable folder.
  struct Case {
    fs::path app;
    bool writable;
    QString program_files, data;
  };
  const Case cases[] = {
      {portable, true, q(portable), q(portable)},
      {portable, false, q(portable), user},
      {bare, true, q(bare), q(bare)},
      {bare, false, q(bare), user},
      // Installed: the user's folder even when the program's is writable (root).
      {installed.bin, true, q(installed.share), user},
      {installed.bin, false, q(installed.share), user},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app.string() + (c.writable ? " writable" : " read-only"));
    const runtime::Folders f = runtime::choose_folders(q(c.app), c.writable, home);
    EXPECT_EQ(f.program_files, c.program_files);
    EXPECT_EQ(f.data, c.data);
  }
}

// Calls prepare_data_folder three times on the same folder: with nothing there, with one of the
// two files missing, and with both present but changed by the user.
TEST(Folders, FirstStartCopiesTheStarterFilesAndNeverReplacesTheUsers) {
  TempDir dir;
  const Installed installed(dir / "usr");
  const auto shipped = snapshot(dir / "usr");
  const fs::path data = dir / "home" / "new" / "savorin";  // parents made too
  const runtime::Folders f{q(installed.share), q(data)};

  // An empty result means success; the next test shows what a failure returns.
  EXPECT_TRUE(runtime::prepare_data_folder(f).isEmpty());
  EXPECT_EQ(read_file(data / "Recipe.mdb"), read_file(installed.share / "Recipe.mdb"));
  EXPECT_EQ(read_file(data / "Savorin.ini"), read_file(installed.share / "Savorin.ini"));
  EXPECT_FALSE(fs::exists(data / "help.hlp"));  // help stays with the program
  // The data folder and the parent made on the way to it must both be closed to other users, and
  // the copied files readable and writable by their owner alone.
  EXPECT_EQ(mode_of(data), 0700u);
  EXPECT_EQ(mode_of(dir / "home" / "new"), 0700u);
  EXPECT_EQ(mode_of(data / "Recipe.mdb"), 0600u);
  EXPECT_EQ(mode_of(data / "Savorin.ini"), 0600u);
  std::set<std::string> names;  // and no temporary copy left behind
  for (const auto& e : fs::directory_iterator(data)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"Recipe.mdb", "Savorin.ini"}));

  // The user's own files survive every later start; a missing one comes back.
  write_file(data / "Recipe.mdb", "the user's recipes");
  // With one file changed and the other gone, the call has to decide file by file: the recipes
  // stay as written while the settings are copied again from the share folder.
  fs::remove(data / "Savorin.ini");
  EXPECT_TRUE(runtime::prepare_data_folder(f).isEmpty());
  EXPECT_EQ(read_file(data / "Recipe.mdb"), "the user's recipes");
  EXPECT_EQ(read_file(data / "Savorin.ini"), read_file(installed.share / "Savorin.ini"));
  write_file(data / "Savorin.ini", "[General]\ndbPassword=theirs\n");
  EXPECT_TRUE(runtime::prepare_data_folder(f).isEmpty());
  EXPECT_EQ(read_file(data / "Savorin.ini"), "[General]\ndbPassword=theirs\n");

  EXPECT_EQ(snapshot(dir / "usr"), shipped);
}

TEST(Folders, ADataFolderThatCannotBeMadeIsReported) {
  TempDir dir;
  const Installed installed(dir / "usr");
  // A plain file standing where a parent folder is needed makes creation fail for root too, which
  // a read-only folder would not.
  write_file(dir / "file", "not a folder");
  const runtime::Folders f{q(installed.share), q(dir / "file" / "savorin")};
  EXPECT_EQ(runtime::prepare_data_folder(f), runtime::kStarterFiles);
}

TEST(Folders, DataHomeFollowsXdgDataHomeWhenAbsolute) {
  TempDir dir;
  // Copied before HOME is changed, since setenv may invalidate the pointer from getenv.
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", (dir / "me").c_str(), 1);
  const std::string default_home = (dir / "me" / ".local" / "share").string();
  struct Case {
    const char* value;  // nullptr: unset
    std::string expected;
  };
  // Unset, empty and relative values all fall back to .local/share under HOME. An absolute value
  // is used, less its trailing slash.
  const Case cases[] = {{nullptr, default_home},
                        {"", default_home},
                        {"relative/share", default_home},
                        {"/elsewhere/share/", "/elsewhere/share"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // Its own value is replaced at once by the case's; it is there to restore the variable after
    // each pass.
    DataHome guard(dir.path());
    if (c.value)
      setenv("XDG_DATA_HOME", c.value, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(runtime::data_home().toStdString(), c.expected);
  }
  setenv("HOME", saved_home.c_str(), 1);
}

TEST(Folders, TwoUsersEachGetTheirOwnBook) {
  TempDir dir;
  const Installed installed(dir / "usr");
  const fs::path ann = dir / "ann", bob = dir / "bob";
  {
    // DataHome comes before set_app_path, so the folder choice cannot see the previous value of
    // the variable.
    DataHome as_ann(ann);
    runtime::set_app_path(q(installed.bin));
    EXPECT_EQ(runtime::data_path(), q(ann / "savorin"));
    EXPECT_EQ(runtime::program_file("help.hlp"), q(installed.share / "help.hlp"));
    write_file(ann / "savorin" / "Recipe.mdb", "Ann's recipes");
  }
  {
    DataHome as_bob(bob);
    // Needed again, because the end of Ann's scope cleared the application folder.
    runtime::set_app_path(q(installed.bin));
    EXPECT_EQ(runtime::data_file("Recipe.mdb"), q(bob / "savorin" / "Recipe.mdb"));
    EXPECT_EQ(read_file(bob / "savorin" / "Recipe.mdb"), read_file(installed.share / "Recipe.mdb"));
  }
  // Read after Bob's start, to show that his starter files went to his folder and did not
  // overwrite hers.
  EXPECT_EQ(read_file(ann / "savorin" / "Recipe.mdb"), "Ann's recipes");
}

// Run only by the test below, as another user who cannot write the folder.
TEST(FoldersProbe, DISABLED_ReadOnlyPortableFolder) {
  // The folder arrives through the environment, set by the parent test; without it the probe fails
  // at the next line.
  const char* app = std::getenv("SAVORIN_PROBE_APP");
  ASSERT_NE(app, nullptr);
  runtime::set_app_path(QString::fromLocal8Bit(app));
  std::cout << "data=" << runtime::data_path().toStdString() << "\n";
  // An empty name yields the folder itself with a slash after it, which the parent test looks for.
  std::cout << "program_files=" << runtime::program_file("").toStdString() << "\n";
}

// Starts this same test binary as a child that runs only the probe above, then reads its output. A
// separate process is needed because root passes every permission check, and the child can give up
// root without affecting the other tests.
TEST(Folders, AFolderTheUserCannotWriteSendsTheirFilesHome) {
  TempDir dir;
  // The probe may run as another user, who has to pass through this folder to reach the two inside
  // it.
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path portable = dir / "portable", home = dir / "home";
  fs::create_directories(portable);
  fs::create_directories(home);
  for (const char* f : {"Recipe.mdb", "Savorin.ini", "help.hlp"})
    fs::copy_file(testing_support::app_dir() / f, portable / f);
  // Group and others may read and enter but not write, which is enough to stop the probe when it
  // runs as nobody.
  fs::permissions(portable, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(home, fs::perms::all);
  const auto before = snapshot(portable);

  // The command grows as env, the two variables, setpriv with its options when running as root,
  // then the test binary and its flags. env sets the variables and starts whatever follows them.
  std::vector<std::string> argv = {"env", "SAVORIN_PROBE_APP=" + portable.string(),
                                   "XDG_DATA_HOME=" + home.string()};
  if (geteuid() == 0) {  // root writes anywhere: probe as nobody
    for (const char* part : {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"})
      argv.push_back(part);
  } else {
    // Without root the probe runs as the folder's owner, so the owner's write permission has to go
    // as well.
    fs::permissions(portable, fs::perms::owner_write, fs::perm_options::remove);
  }
  // On Linux this link names the running executable, so the child is found whatever the current
  // folder.
  argv.push_back(fs::read_symlink("/proc/self/exe").string());
  argv.push_back("--gtest_also_run_disabled_tests");
  argv.push_back("--gtest_filter=FoldersProbe.DISABLED_ReadOnlyPortableFolder");
  const auto r = testing_support::run(argv);
  // Given back before the ASSERT, which may leave the test early: files in a folder without write
  // permission could not be deleted at cleanup.
  fs::permissions(portable, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The newline in the searched text makes the path match to its end, so a longer path starting
  // the same way does not pass.
  EXPECT_NE(r.out.find("data=" + (home / "savorin").string() + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("program_files=" + portable.string() + "/\n"), std::string::npos) << r.out;
  EXPECT_EQ(read_file(home / "savorin" / "Recipe.mdb"), read_file(portable / "Recipe.mdb"));
  EXPECT_EQ(snapshot(portable), before);
}

// The installed program, from start to print: the book comes from the user's
// folder, the print files go there, and the program's folders stay untouched.
TEST(Folders, TheInstalledWindowWorksInTheUsersFolder) {
  TempDir dir;
  const Installed installed(dir / "usr");
  const auto shipped = snapshot(dir / "usr");
  DataHome home(dir / "home");
  runtime::set_app_path(q(installed.bin));
  // Declared outside the block below, so it outlives the window that may call it.
  runtime::ScriptedDialogs script;
  runtime::set_dialogs(&script);
  {
    // Built after set_app_path, since the default path depends on the folder chosen there, and
    // before the window, which is handed a reference to it.
    Settings settings(Settings::default_path(), nullptr);
    EXPECT_EQ(settings.path(), q(dir / "home" / "savorin" / "Savorin.ini"));
    main window(settings);
    window.show();
    // The store keeps the book's path without its .mdb extension.
    EXPECT_EQ(window.store().state().dbPath, (dir / "home" / "savorin" / "Recipe").string());
    window.set_field_text(0, "Stew");
    window.set_field_text(2, "Beef");
    window.set_field_text(3, "Simmer.");
    QTest::mouseClick(window.control("print"), Qt::LeftButton);
    // "Name: Stew" is 10 characters and CR LF makes 12, so exactly the first line is compared.
    EXPECT_EQ(read_file(dir / "home" / "savorin" / "print.txt").substr(0, 12), "Name: Stew\r\n");
    EXPECT_TRUE(fs::exists(dir / "home" / "savorin" / "print.htm"));
    // Any preview left by printing is deleted while the window and settings still exist.
    if (frmprint* preview = frmprint::loaded()) delete preview;
  }
  // Uninstalled before `script` goes out of scope, so the seam keeps no pointer to a dead object.
  runtime::set_dialogs(nullptr);
  // The prompt is read only if the expectation fails, that is, when a call was recorded; front()
  // is not reached on an empty list.
  EXPECT_TRUE(script.calls().empty()) << script.prompts().front();
  EXPECT_EQ(snapshot(dir / "usr"), shipped);
}

}  // namespace
}  // namespace savorin
