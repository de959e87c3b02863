#pragma once

// Shared by the skin's widget tests: one QApplication, grabbing widgets as
// 32-bit images, parking the cursor, and reading sheet cells.

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "tests/ui/offscreen.h"
#include "ui/frame/skin_art.h"

namespace skin_test {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "skin_test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    savorin::testing_qt::use_offscreen_platform();
    return new QApplication(argc, argv);
  }();
  return *instance;
}

inline QImage grab(QWidget& w) {
  return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Far from every window the tests show.
inline void park_cursor() {
  QCursor::setPos(2000, 1500);
}

inline QRgb rgb(QRgb c) {
  return c | 0xFF000000;
}

}  // namespace skin_test
