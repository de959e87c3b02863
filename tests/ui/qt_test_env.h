#pragma once

// One QApplication for a GoogleTest executable, offscreen, created before the
// first test. Include from exactly one test file of an executable.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "tests/ui/offscreen.h"

namespace savorin::testing_qt {

inline void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // The offscreen platform logs these for every window; nothing to act on.
  if (message.contains(QLatin1String("propagateSizeHints")) ||
      message.contains(QLatin1String("does not support raise()")))
    return;
  if (type == QtFatalMsg) abort();
  fprintf(stderr, "%s\n", qPrintable(message));
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    use_offscreen_platform();
    qInstallMessageHandler(quiet_messages);
    static int argc = 1;
    static char name[] = "savorin-test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace savorin::testing_qt
