/*
 * Checks how files and web addresses are handed to the desktop's programs. The fixture builds a
 * small desktop in a temporary folder, points the XDG variables at it and installs a launcher that
 * only records commands; the tests write entries and association lists, ask for something to be
 * opened and look at what was recorded. One test puts the real launcher back to watch a process
 * start. Web addresses take another path, through QDesktopServices, where a URL handler catches
 * them. The XDG variables belong to the whole process, so they are saved before each test and
 * restored after it.
 */
#include "ui/main/shell_open.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/ui/offscreen.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// One application object serves all the tests, made at the first call. Qt keeps references to argc
// and argv, so they are static as well. The platform has to be chosen before the object is built,
// which is when Qt loads it.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "shell_open_test";
  static char* argv[] = {name, nullptr};
  testing_qt::use_offscreen_platform();
  static QGuiApplication instance(argc, argv);
  return instance;
}

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

constexpr char kHelpPage[] =
    "<!DOCTYPE html>\n<html><head><title>Help</title></head><body><p>Help</p></body></html>\n";

// A desktop made up for the test: its own association lists and entries,
// and programs that exist (a script in a folder whose name has a space).
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                             "XDG_CURRENT_DESKTOP"}) {
      // Whether a variable was set is kept beside its value, because a variable that is set but
      // empty is not the same as one that is not set.
      saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir_ / "config").string()));
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString((dir_ / "sysconfig").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_ / "data").string()));
    // The system's data folder stays last: the MIME database lives there.
    qputenv("XDG_DATA_DIRS",
            QByteArray::fromStdString((dir_ / "sysdata").string()) + ":/usr/share");
    // A desktop's name can bring in association lists of its own ahead of the general ones, so the
    // name of the machine's real desktop must not show through.
    qunsetenv("XDG_CURRENT_DESKTOP");
    for (const char* sub :
         {"config", "sysconfig", "data/applications", "sysdata/applications", "bin dir"}) {
      fs::create_directories(dir_ / sub);
    }
    program_ = dir_ / "bin dir" / "record args";
    // Writes each argument on its own line, then a marker, to the file named first.
    write_file(program_,
               "#!/bin/sh\nout=\"$1\"\nshift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
               "\"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    fs::permissions(program_, fs::perms::owner_all);
    // Replaces the real start, so the tests that read launched_ run no program.
    set_shell_launcher([this](const ShellCommand& c) { launched_.push_back(c); });
  }

  void TearDown() override {
    // An empty function brings back the real launcher. It has to happen here because the recording
    // one points into this fixture.
    set_shell_launcher({});
    for (const auto& s : saved_) {
      if (s.set) {
        qputenv(s.name, s.value);
      } else {
        qunsetenv(s.name);
      }
    }
  }

  // The folder decides the rank: "data" is the user's own, "sysdata" the system's.
  void entry(const std::string& id, const std::string& body, const std::string& where = "data") {
    write_file(dir_ / where / "applications" / id, "[Desktop Entry]\nType=Application\n" + body);
  }
  // The user's list is the default target. Each call replaces the whole list, so associations from
  // an earlier call in the same test are gone.
  void defaults(const std::string& lines, const std::string& file = "config/mimeapps.list") {
    write_file(dir_ / file, "[Default Applications]\n" + lines);
  }
  // Quoted because the program's path holds spaces, which would otherwise split it into several
  // words.
  std::string exec_program() const { return "\"" + program_.string() + "\""; }

  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  std::vector<Saved> saved_;
  TempDir dir_;
  fs::path program_;
  std::vector<ShellCommand> launched_;
};

// The path has spaces but must arrive as one argument, and as %20 where a URL is asked for. The
// codes %c, %i and %k vanish without leaving empty arguments, while the plain words around them
// stay, and %% becomes a single percent sign. The file itself is never opened, so it need not
// exist.
TEST_F(ShellOpenTest, ExecLinesBecomeOneProgramAndSeparateArguments) {
  const std::string path = "/tmp/a b/help page.html";
  const std::string url = "file:///tmp/a%20b/help%20page.html";
  struct Case {
    std::string exec;  // after the program
    QStringList arguments;
  };
  const std::vector<Case> cases = {
      {" %f", {q(path)}},
      {" --new-window %U", {"--new-window", q(url)}},
      {" %u", {q(url)}},
      {"", {q(path)}},  // no field code: the file goes last
      {" --name %c --icon %i %k %F", {"--name", "--icon", q(path)}},
      {" \"--title=a b\" %f", {"--title=a b", q(path)}},
      {" --scale=100%% %f", {"--scale=100%", q(path)}},
      {" --file=%f", {q("--file=" + path)}},
      {" \"say \\\"hi\\\" \\\\o/\" %f", {"say \"hi\" \\o/", q(path)}},
      {"\\s--spaced %f", {"--spaced", q(path)}},  // \s is a space in the value
  };
  for (const Case& c : cases) {
    entry("viewer.desktop", "Exec=" + exec_program() + c.exec + "\n");
    defaults("text/html=viewer.desktop;\n");
    const auto command = opener_for_mime_type("text/html", q(path));
    ASSERT_TRUE(command) << c.exec;
    // The program is compared without the quotes that the entry puts round it.
    EXPECT_EQ(command->program, q(program_)) << c.exec;
    EXPECT_EQ(command->arguments, c.arguments) << c.exec;
  }
}

TEST_F(ShellOpenTest, DefaultsFollowTheAssociationOrderAndSkipUnusableEntries) {
  entry("good.desktop", "Exec=" + exec_program() + " --good %f\n");
  entry("cached.desktop", "Exec=" + exec_program() + " --cached %f\n", "sysdata");
  entry("terminal.desktop", "Terminal=true\nExec=" + exec_program() + " %f\n");
  entry("hidden.desktop", "Hidden=true\nExec=" + exec_program() + " %f\n");
  entry("gone.desktop", "TryExec=/nonexistent/program\nExec=" + exec_program() + " %f\n");
  entry("missing-program.desktop", "Exec=/nonexistent/program %f\n");
  write_file(dir_ / "sysdata/applications/mimeinfo.cache",
             "[MIME Cache]\ntext/html=cached.desktop;\n");
  // Each usable entry passes a flag of its own as the first argument, so the flag tells which
  // entry was picked; an empty string means that none was.
  auto flag_for = [&](const QString& type) {
    const auto command = opener_for_mime_type(type, "/x.html");
    return command ? command->arguments.value(0) : QString();
  };

  EXPECT_EQ(flag_for("text/html"), "--cached");  // only the cache names one
  // The names are tried from left to right. The first has no entry, and the next four need a
  // terminal, are hidden, fail TryExec or name a program that does not exist, which leaves
  // good.desktop. The answer is no longer --cached, so a default list outranks the cache.
  defaults(
      "text/html=nothere.desktop;terminal.desktop;hidden.desktop;gone.desktop;"
      "missing-program.desktop;good.desktop;\n",
      "sysconfig/mimeapps.list");
  EXPECT_EQ(flag_for("text/html"), "--good");
  // The user's own list comes before the system's.
  entry("mine.desktop", "Exec=" + exec_program() + " --mine %f\n");
  defaults("text/html=mine.desktop\n");
  EXPECT_EQ(flag_for("text/html"), "--mine");
  // A type with no handler of its own goes to its ancestor's (XHTML is XML, text).
  defaults("text/plain=good.desktop\n");
  EXPECT_EQ(flag_for("application/xhtml+xml"), "--good");
  // With no handler of its own and none to inherit, the type gives no command at all.
  EXPECT_FALSE(opener_for_mime_type("application/x-savorin-unknown", "/x"));
}

TEST_F(ShellOpenTest, HelpFileWithUnknownExtensionOpensByItsContent) {
  entry("browser.desktop", "Exec=" + exec_program() + " %u\n");
  defaults("text/html=browser.desktop\n");
  TempDir app_dir;
  write_file(app_dir / "help.hlp", kHelpPage);

  // The extension .hlp does not lead to the browser, so the type has to come from the page's
  // content.
  shell_open_file(q(app_dir / "help.hlp"));
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0].program, q(program_));
  ASSERT_EQ(launched_[0].arguments.size(), 1);
  const QUrl url(launched_[0].arguments[0]);
  // The entry asks for %u, so the argument is a file URL and not a bare path.
  ASSERT_TRUE(url.isLocalFile()) << launched_[0].arguments[0].toStdString();
  // The opener gets the page under a name that says what it is.
  const fs::path opened = url.toLocalFile().toStdString();
  EXPECT_EQ(opened.filename(), "help.html");
  EXPECT_EQ(read_file(opened), kHelpPage);
  // The page sits in a folder with mode 0700, so other users can neither look into it nor swap the
  // page before the browser reads it.
  EXPECT_EQ(fs::status(opened.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ShellOpenTest, FileOfAKnownTypeGoesToItsOpenerAsItIs) {
  entry("editor.desktop", "Exec=" + exec_program() + " %f\n");
  defaults("text/plain=editor.desktop\n");
  write_file(dir_ / "notes.txt", "Savorin\n");
  shell_open_file(q(dir_ / "notes.txt"));
  ASSERT_EQ(launched_.size(), 1u);
  // The path is passed on unchanged: a file whose name already tells its type needs no second
  // name.
  EXPECT_EQ(launched_[0].arguments, QStringList{q(dir_ / "notes.txt")});
}

TEST_F(ShellOpenTest, MissingFileOpensNothing) {
  entry("browser.desktop", "Exec=" + exec_program() + " %f\n");
  defaults("text/html=browser.desktop\n");
  EXPECT_EQ(shell_open_file(q(dir_ / "help.hlp")), ShellOpen::kNothingToOpen);
  EXPECT_EQ(shell_open_file(q(dir_.path())), ShellOpen::kNothingToOpen);  // a folder is not a file
  EXPECT_TRUE(launched_.empty());
}

// A desktop with no program for the file says so, for the window to tell.
TEST_F(ShellOpenTest, NoOpenerIsToldApartFromNothingToOpen) {
  // The length is given because the bytes include a zero, at which a plain C string would end
  // after four of them.
  write_file(dir_ / "data.unknownext", std::string("\x01\x02\x03\xff\x00\x7f", 6));
  EXPECT_EQ(shell_open_file(q(dir_ / "data.unknownext")), ShellOpen::kNoOpener);
  write_file(dir_ / "help.hlp", kHelpPage);
  entry("browser.desktop", "Exec=" + exec_program() + " %f\n");
  defaults("text/html=browser.desktop\n");
  EXPECT_EQ(shell_open_file(q(dir_ / "help.hlp")), ShellOpen::kPassedOn);
  // Only the second call counts here; the one with no opener launched nothing.
  EXPECT_EQ(launched_.size(), 1u);
}

// The real start: a detached process that gets the path as one argument,
// whatever characters it holds, and no shell ever reads it.
TEST_F(ShellOpenTest, OpenerStartsWithThePathAsOneArgument) {
  set_shell_launcher({});
  const fs::path record = dir_ / "args";
  // The record's path is a fixed first argument, which the script takes as the place to write to;
  // the file's path follows from %f.
  entry("browser.desktop", "Exec=" + exec_program() + " \"" + record.string() + "\" %f\n");
  defaults("text/html=browser.desktop\n");
  // To a shell this name holds a command separator, two command substitutions and quotes. If one
  // read it, the touch commands would leave files behind.
  const fs::path odd = dir_ / "my help; $(touch pwned) `touch pwned2` 'x'.html";
  write_file(odd, kHelpPage);

  shell_open_file(q(odd));
  // The process is detached and cannot be waited for, so its output file is polled for up to 10
  // seconds. The script writes under another name and renames at the end, so once the file exists
  // it is complete.
  QElapsedTimer waited;
  waited.start();
  while (!fs::exists(record) && waited.elapsed() < 10000) QThread::msleep(10);
  ASSERT_TRUE(fs::exists(record)) << "the opener did not start";
  // One line means one argument; a path split at its spaces would give several.
  EXPECT_EQ(read_file(record), odd.string() + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

// QDesktopServices calls the slot by its name, "open", through Qt's meta-object system, so the
// class needs Q_OBJECT and the moc file included at the end.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(ShellOpenTest, OnlyWebAddressesAreOpened) {
  UrlCatcher catcher;
  const char* schemes[] = {"http", "https", "file", "ftp", "javascript", "mailto"};
  // The schemes that must be refused get a handler too, so an address let through by mistake is
  // caught here and does not reach the real desktop.
  for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  struct Case {
    const char* address;
    const char* opened;  // nullptr: nothing
  };
  const Case cases[] = {
      {"https://savorin.org/", "https://savorin.org/"},
      {"http://savorin.org/recipes?a=1&b=2", "http://savorin.org/recipes?a=1&b=2"},
      {"  HTTPS://Savorin.org/  ", "https://savorin.org/"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"mailto:a@b.org", nullptr},
      {"ftp://savorin.org/", nullptr},
      {"savorin.org", nullptr},
      {"https://", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    catcher.urls.clear();
    const bool opened = shell_open_address(QString::fromUtf8(c.address)) == ShellOpen::kPassedOn;
    EXPECT_EQ(opened, c.opened != nullptr) << c.address;
    if (c.opened) {
      ASSERT_EQ(catcher.urls.size(), 1u) << c.address;
      EXPECT_EQ(catcher.urls[0], QUrl(QString::fromUtf8(c.opened))) << c.address;
    } else {
      EXPECT_TRUE(catcher.urls.empty()) << c.address;
    }
  }
  // The handlers point at the local catcher, so they are removed before it goes out of scope.
  for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
  // Web addresses must not pass through the launcher used for files.
  EXPECT_TRUE(launched_.empty());
}

}  // namespace
}  // namespace savorin

#include "shell_open_test.moc"
