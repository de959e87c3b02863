// A print from the preview to a default printer that exists only for this
// test: a private cupsd with one raw queue whose backend copies each job to a
// folder. Needs root (the backend runs as root) and Debian's cups.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/ui/offscreen.h"
#include "ui/main/frmprint.h"
#include "ui/main/print_files.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::run;
using testing_support::TempDir;
using testing_support::write_file;

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// Blocks the thread between tries and runs no Qt events, so it suits only conditions that other
// processes bring about. The condition is tried at least once, and again after each 20 ms sleep
// before the time is looked at; a slow condition can overrun the limit.
bool wait_for(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > timeout_ms) return false;
    QThread::msleep(20);
  }
  return true;
}

// Keeps everything the server reads and writes under one root folder. Call start() first, and let
// the folder outlive the object, since the destructor stops a daemon that still works in it.
class PrivateCups {
 public:
  explicit PrivateCups(const fs::path& root) : root_(root), socket_(root / "cups.sock") {}
  // Asks cupsd to end and gives it five seconds to shut down before killing it. After a start()
  // that never launched the process there is nothing to do.
  ~PrivateCups() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(2000);
      }
    }
  }

  const fs::path& socket() const { return socket_; }
  fs::path jobs() const { return root_ / "jobs"; }

  // Empty on success, else what went wrong.
  std::string start() {
    // These folders are the ones the two configuration files below name. Errors in making them are
    // thrown, not returned as text.
    for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "bin/backend", "jobs"}) {
      fs::create_directories(root_ / sub);
    }
    // Mode 0711 lets helpers that CUPS runs under another user pass through the root to the files
    // below without listing it.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // cupsd runs its helpers from ServerBin: the system's, plus our backend.
    for (const char* sub : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"}) {
      // The backend folder is not linked, so the copying backend is the only one this server has.
      // A link that cannot be made is passed over.
      std::error_code ignored;
      fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, root_ / "bin" / sub, ignored);
    }
    const fs::path backend = root_ / "bin/backend/savorin-copy";
    // Without arguments a backend lists its devices. With a job, $1 is the job number and $6, if
    // given, the file; otherwise the data comes on standard input. The copy gets a hidden name
    // first and is then renamed, so job 1 appears as job-1.pdf only when it is whole, and
    // printed() does not match .job-1 before that.
    write_file(backend,
               "#!/bin/sh\n"
               "if [ $# -eq 0 ]; then\n"
               "  echo 'direct savorin-copy \"Unknown\" \"Copies jobs to a folder\"'\n"
               "  exit 0\n"
               "fi\n"
               "dir=\"${DEVICE_URI#savorin-copy:}\"\n"
               "if [ $# -ge 6 ]; then cp \"$6\" \"$dir/.job-$1\"; else cat > \"$dir/.job-$1\"; fi\n"
               "mv \"$dir/.job-$1\" \"$dir/job-$1.pdf\"\n");
    // Mode 0700: CUPS runs such a backend as root.
    fs::permissions(backend, fs::perms::owner_all);
    fs::permissions(root_ / "bin/backend", fs::perms::owner_all | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec |
                                               fs::perms::group_read);
    // The server listens on the socket alone, and the policy asks for no login, so lpadmin can run
    // without a password prompt.
    write_file(
        root_ / "etc/cupsd.conf",
        "Listen " + socket_.string() +
            "\nLogLevel warn\nDefaultAuthType None\nBrowsing No\nWebInterface No\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    const std::string r = root_.string();
    write_file(root_ / "etc/cups-files.conf",
               "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nTempDir " + r +
                   "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nServerBin " +
                   r + "/bin\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                   "/log/access_log\nPageLog " + r + "/log/page_log\n");
    cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f cupsd stays in the foreground, so the process held here is the daemon itself and the
    // destructor can end it.
    cupsd_.start(QStringLiteral("cupsd"),
                 {"-f", "-c", q(root_ / "etc/cupsd.conf"), "-s", q(root_ / "etc/cups-files.conf")});
    if (!cupsd_.waitForStarted(5000)) return "cupsd did not start";
    const std::string server = socket_.string();
    // A started process does not yet answer on its socket, and lpadmin would fail until it does,
    // so lpstat is asked for up to ten seconds.
    if (!wait_for(
            [&] {
              return run({"lpstat", "-h", server, "-r"}).out.find("scheduler is running") == 0;
            },
            10000)) {
      return "cupsd did not answer: " + testing_support::read_file(root_ / "log/error_log");
    }
    // After -p, -E enables the queue and lets it accept jobs. No model is given, which leaves the
    // queue raw: the document reaches the backend unconverted.
    auto admin = run({"lpadmin", "-h", server, "-p", "TestPrinter", "-E", "-v",
                      "savorin-copy:" + jobs().string()});
    if (admin.exit_code != 0) return "lpadmin -p failed: " + admin.err;
    admin = run({"lpadmin", "-h", server, "-d", "TestPrinter"});
    if (admin.exit_code != 0) return "lpadmin -d failed: " + admin.err;
    return {};
  }

  // The exit code counts too: a server that cannot be asked also prints no jobs, and that is not
  // an empty queue.
  bool queue_empty() const {
    const auto jobs = run({"lpstat", "-h", socket_.string(), "-o"});
    return jobs.exit_code == 0 && jobs.out.empty();
  }

  std::vector<fs::path> printed() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(jobs())) {
      if (e.path().filename().string().rfind("job-", 0) == 0) files.push_back(e.path());
    }
    return files;
  }

 private:
  fs::path root_;
  fs::path socket_;
  QProcess cupsd_;
};

// Looks in fixed folders instead of PATH, which often leaves out the sbin folders for ordinary
// users.
bool have(const char* program) {
  for (const char* dir : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
    if (access((std::string(dir) + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

TEST(PrintQueue, PreviewPrintButtonSendsThePageToTheDefaultPrinterWithoutADialog) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root: CUPS runs the test's copying backend as root";
  for (const char* program : {"cupsd", "lpadmin", "lpstat", "pdftotext"}) {
    if (!have(program))
      GTEST_SKIP() << program << " is not installed (Debian's cups, poppler-utils)";
  }
  if (!fs::is_directory("/usr/lib/cups/daemon")) GTEST_SKIP() << "no CUPS helpers in /usr/lib/cups";

  TempDir dir;
  PrivateCups cups(dir / "cups");
  const std::string problem = cups.start();
  ASSERT_TRUE(problem.empty()) << problem;

  // Only our server, and no per-user default that would win over lpadmin -d.
  qputenv("CUPS_SERVER", QByteArray::fromStdString(cups.socket().string()));
  qputenv("HOME", QByteArray::fromStdString(dir.path().string()));
  testing_qt::use_offscreen_platform();
  int argc = 1;
  char name[] = "print_queue_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Stops here unless Qt sees the private queue as the default, because the click below would
  // otherwise print on a real printer.
  ASSERT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("TestPrinter"));

  std::vector<QString> notices;
  frmprint::set_print_notice([&](const QString& message) { notices.push_back(message); });
  const QString folder = q(dir.path());
  write_print_files(folder, {"Crème brûlée", "Ann", "Salt & pepper\n< 1 tsp sugar", "Bake."},
                    QStringLiteral("https://savorin.org/"));
  frmprint* preview =
      frmprint::show_preview(folder, QStringLiteral("Print [ Crème brûlée ] Recipe"));
  auto* print = preview->findChild<QWidget*>(QStringLiteral("print"));
  ASSERT_NE(print, nullptr);

  QElapsedTimer clicked;
  clicked.start();
  QTest::mouseClick(print, Qt::LeftButton);
  // The click returned without any dialog waiting for an answer.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // A failed print would be expected to report through the notice handler, so silence is part of
  // the result.
  EXPECT_TRUE(notices.empty());

  // The file can appear before CUPS has closed the job, so both are awaited. No Qt events run
  // meanwhile: the job has to be handed over by the time the click returns.
  ASSERT_TRUE(wait_for([&] { return !cups.printed().empty() && cups.queue_empty(); }, 30000))
      << "no job reached the printer; " << testing_support::read_file(dir / "cups/log/error_log");
  const auto jobs = cups.printed();
  ASSERT_EQ(jobs.size(), 1u);
  // Reading the text back from the PDF shows that the page was rendered: "Salt & pepper" has to
  // appear as such, not as its HTML escape.
  const auto text = run({"pdftotext", "-enc", "UTF-8", jobs[0].string(), "-"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  for (const char* expected :
       {"Printed from This Recipe by Savorin (https://savorin.org/)", "Name: Crème brûlée",
        "Author: Ann", "Salt & pepper", "< 1 tsp sugar", "Instructions:", "Bake."}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n in \n" << text.out;
  }
  // The preview is a widget and has to go before the local application object does.
  delete preview;
  frmprint::set_print_notice({});
}

}  // namespace
}  // namespace savorin
