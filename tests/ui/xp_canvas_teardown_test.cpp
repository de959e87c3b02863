// A frame destroyed while a field inside it has the keyboard focus: the
// focus moving away during the teardown must not reach the half-destroyed
// frame (it used to restart the frame's destroyed watch timers).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "tests/ui/skin_test_util.h"
#include "ui/frame/xp_canvas.h"

namespace savorin {
namespace {

TEST(XpCanvasTeardown, AFocusedFieldInsideTheFrameGoesWithItQuietly) {
  skin_test::app();
  for (int round = 0; round < 20; ++round) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(100, 100, 410, 332);
    auto* canvas = new xp_canvas(window.get(), "xp_canvas1");
    canvas->setGeometry(0, 0, 410, 332);
    auto* field = new QLineEdit(canvas);
    field->setGeometry(20, 40, 100, 20);
    window->show();
    window->activateWindow();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    delete canvas;  // the window stays: the focus leaves during the frame's teardown
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace savorin
