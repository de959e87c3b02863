#pragma once

// Every in-process window test runs on the offscreen platform with a private
// runtime folder, whatever the environment that started it holds (a desktop
// session's QT_QPA_PLATFORM, or no display at all). Call before the
// application object is made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace savorin::testing_qt {

inline void use_offscreen_platform() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QTemporaryDir runtime_dir(QDir::tempPath() + QStringLiteral("/savorin-test-xdg-XXXXXX"));
  QFile::setPermissions(runtime_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime_dir.path().toLocal8Bit());
}

}  // namespace savorin::testing_qt
