// The skin at a display scale of 200 %: drawn twice as large, every artwork
// pixel a sharp 2 x 2 block, the layout unchanged in logical pixels.

#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "tests/ui/skin_test_util.h"
#include "ui/controls/xpcmdbutton.h"
#include "ui/controls/xptopbuttons.h"
#include "ui/frame/xp_canvas.h"

namespace savorin {
namespace {

QApplication& scaled_app() {
  qputenv("QT_SCALE_FACTOR", "2");
  return skin_test::app();
}

QImage grab_device(QWidget& w) {
  QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  return img;
}

// Every 2 x 2 block of the device image is one colour.
bool blocky(const QImage& img, QRect logical) {
  for (int y = logical.top(); y <= logical.bottom(); ++y) {
    for (int x = logical.left(); x <= logical.right(); ++x) {
      const QRgb c = img.pixel(2 * x, 2 * y);
      if (img.pixel(2 * x + 1, 2 * y) != c || img.pixel(2 * x, 2 * y + 1) != c ||
          img.pixel(2 * x + 1, 2 * y + 1) != c) {
        return false;
      }
    }
  }
  return true;
}

TEST(SkinHiDpi, ButtonFaceIsTheLogicalFaceInSharpBlocks) {
  scaled_app();
  auto window = std::make_unique<QWidget>();
  window->resize(200, 60);
  auto* b = new xpcmdbutton(window.get(), "add");
  b->set_Caption("");
  b->setGeometry(10, 10, 41, 17);
  window->show();
  ASSERT_DOUBLE_EQ(b->devicePixelRatioF(), 2.0);
  const QImage img = grab_device(*b);
  ASSERT_EQ(img.size(), QSize(82, 34));
  EXPECT_TRUE(blocky(img, QRect(0, 0, 41, 17)));
  const QImage cell = skin::sprite_cell(skin::picture("button"), 1, 5, 0);
  QSet<QRgb> colours;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 18; ++x) colours.insert(cell.pixel(x, y));
  }
  for (int y = 0; y < 34; ++y) {
    for (int x = 0; x < 82; ++x) ASSERT_TRUE(colours.contains(img.pixel(x, y))) << x << "," << y;
  }
  EXPECT_EQ(img.pixel(1, 1), cell.pixel(0, 0));
  EXPECT_EQ(img.pixel(81, 33), cell.pixel(17, 20));
}

TEST(SkinHiDpi, FrameKeepsItsLayoutAndSharpCorners) {
  scaled_app();
  auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  window->resize(410, 332);
  auto* canvas = new xp_canvas(window.get(), "xp_canvas1");
  canvas->setGeometry(0, 0, 410, 332);
  auto* close = new xptopbuttons(window.get() ? canvas : nullptr, "xptopbuttons1");
  close->move(386, 6);
  window->show();
  EXPECT_EQ(canvas->element("pictop")->geometry(), QRect(0, 0, 410, 29));
  EXPECT_EQ(canvas->element("picright")->geometry(), QRect(405, 29, 5, 298));
  EXPECT_EQ(close->size(), QSize(21, 21));
  const QImage img = grab_device(*canvas);
  ASSERT_EQ(img.size(), QSize(820, 664));
  // Title bar, borders and the caption button: whole blocks, no blending.
  EXPECT_TRUE(blocky(img, QRect(0, 0, 26, 29)));
  EXPECT_TRUE(blocky(img, QRect(0, 29, 5, 298)));
  EXPECT_TRUE(blocky(img, QRect(386, 6, 21, 21)));
  EXPECT_EQ(img.pixel(9, 1), skin::kKeyColour);   // row 0, pixels 0-4 keyed
  EXPECT_NE(img.pixel(10, 1), skin::kKeyColour);  // the sixth is not
}

}  // namespace
}  // namespace savorin
