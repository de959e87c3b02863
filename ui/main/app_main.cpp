// The savorin program: loads the main window, the startup window, and runs
// until it is closed.

#include <QApplication>
#include <memory>

#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/screen_fit.h"
#include "ui/main/settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(savorin::runtime::kAppTitle));
  QApplication::setDesktopFileName(QStringLiteral("org.savorin.Savorin"));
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
