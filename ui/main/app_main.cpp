// The savorin program: loads the main window, the startup window, and runs
// until it is closed.

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "store/file_io.h"
#include "ui/main/language.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/screen_fit.h"
#include "ui/main/settings.h"

namespace {

constexpr char kHelp[] = QT_TRANSLATE_NOOP(
    "savorin::app",
    "usage: savorin [--help | --version]\n"
    "\n"
    "Savorin, a recipe book kept in a Microsoft Access database, Recipe.mdb.\n"
    "It opens one window; the book and its settings (Savorin.ini) are beside the\n"
    "program when its folder can be written, else in $XDG_DATA_HOME/savorin\n"
    "(~/.local/share/savorin), where the starter book is copied on the first start.\n"
    "\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "savorin-db works on the book from the command line: savorin-db --help.\n");

// --help and --version answer without a display: before any window.
int answer_without_window(int& argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      // In the user's language: an application without a display finds it.
      QCoreApplication core(argc, argv);
      savorin::language::install(core, savorin::language::chosen());
      std::fputs(QCoreApplication::translate("savorin::app", kHelp).toUtf8().constData(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      // The caption is "Savorin vX.Y".
      const std::string_view caption = savorin::main::kCaption;
      const std::string_view version = caption.substr(caption.rfind(" v") + 2);
      std::printf("savorin %.*s\n", static_cast<int>(version.size()), version.data());
      return 0;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  savorin::hold_standard_streams();
  if (const int code = answer_without_window(argc, argv); code >= 0) return code;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(savorin::runtime::kAppTitle));
  QApplication::setDesktopFileName(QStringLiteral("org.savorin.Savorin"));
  savorin::language::install(app, savorin::language::chosen());
  // Closing the main window ends the program, whatever else is open.
  QApplication::setQuitOnLastWindowClosed(false);

  savorin::restart_to_fit(
      savorin::runtime::twips_rect(0, 0, savorin::main::kClientWidth, savorin::main::kClientHeight)
          .size());

  std::unique_ptr<savorin::SecretStore> keyring = savorin::make_keyring();
  savorin::Settings settings(savorin::Settings::default_path(), keyring.get());
  savorin::main window(settings);
  savorin::place_on_screen(&window);
  window.show();
  return QApplication::exec();
}
