/*
 * Checks the skin's artwork pixel by pixel and the helpers that cut, mask and stretch it. Pictures
 * are fetched by name through skin::picture and compared with the PNG files in the source tree or
 * with fixed colours. The tests share no state but the one QApplication, which skin_test::app()
 * creates on first use; tests that load pictures or icons through the skin call it first. Colours
 * are written as 0xRRGGBB and passed through rgb(), which adds the opaque alpha that QImage::pixel
 * returns for 32-bit images.
 */
#include "ui/frame/skin_art.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include "ui/main/property_bag.h"

#include "tests/ui/skin_test_util.h"

namespace savorin {
namespace {

using skin_test::rgb;

// Compares the whole 32-bit value, alpha included, so the image has to be in an opaque format such
// as RGB32.
int key_pixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == skin::kKeyColour ? 1 : 0;
  }
  return n;
}

TEST(SkinArt, EveryPictureHasItsSizeDepthAndKeyPixels) {
  skin_test::app();
  struct Picture {
    const char* name;
    QSize size;
    bool palette;  // 8-bit palette rather than 24-bit
    int keys;
  };
  // The 24 key pixels of a normal title are two rounded corners of 12, in rows of 5, 3, 2, 1 and
  // 1. The maximised titles have square corners and therefore none.
  const Picture pictures[] = {
      {"frame_top_active", {66, 29}, true, 24},
      {"frame_topmax_active", {66, 29}, true, 0},
      {"frame_left_active", {5, 31}, true, 0},
      {"frame_right_active", {5, 31}, true, 0},
      {"frame_bottom_active", {49, 5}, true, 0},
      {"frame_top_inactive", {66, 29}, true, 24},
      {"frame_topmax_inactive", {66, 29}, true, 0},
      {"frame_left_inactive", {5, 31}, true, 0},
      {"frame_right_inactive", {5, 31}, true, 0},
      {"frame_bottom_inactive", {49, 5}, true, 0},
      {"button", {90, 21}, true, 0},
      {"caption_close", {84, 21}, false, 0},
      {"caption_maximise", {84, 21}, false, 0},
      {"caption_minimise", {84, 21}, false, 0},
      {"caption_restore", {84, 21}, false, 0},
      {"checkbox", {16, 192}, false, 0},
      {"tree_root", {16, 16}, false, 0},
      {"tree_closed_book", {16, 16}, false, 0},
      {"tree_open_book", {16, 16}, false, 0},
      {"tree_page", {16, 16}, false, 0},
      {"icon_16", {16, 16}, false, 0},
      {"icon_32", {32, 32}, false, 0},
      {"icon_64", {64, 64}, false, 0},
      {"icon_128", {128, 128}, false, 0},
      {"builtin_icon", {16, 16}, true, 0},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    const QString file = QStringLiteral(SAVORIN_SOURCE_DIR "/assets/skin/%1.png").arg(p.name);
    const QImage on_disk(file);
    ASSERT_FALSE(on_disk.isNull());
    // The depth is read from the file, because skin::picture is expected to hand out RGB32
    // whatever the stored depth was.
    EXPECT_EQ(on_disk.format() == QImage::Format_Indexed8, p.palette);
    const QImage img = skin::picture(p.name);
    ASSERT_EQ(img.size(), p.size);
    EXPECT_EQ(img, on_disk.convertToFormat(QImage::Format_RGB32));  // the embedded copy
    EXPECT_EQ(key_pixels(img), p.keys);
  }
  EXPECT_TRUE(skin::picture("no_such_picture").isNull());
}

TEST(SkinArt, BordersAndTitlesCarryTheirNotableColours) {
  skin_test::app();
  const QImage left = skin::picture("frame_left_active");
  const QRgb left_cols[] = {0x0019CF, 0x0734DA, 0x0E4FE5, 0x166AEE, 0x0855DD};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(left.pixel(x, 15), rgb(left_cols[x]));
  EXPECT_EQ(skin::picture("frame_left_inactive").pixel(0, 3), rgb(0x5B68CD));
  EXPECT_EQ(skin::picture("frame_right_inactive").pixel(0, 3), rgb(0x7586DC));
  EXPECT_EQ(skin::picture("frame_right_inactive").pixel(4, 3), rgb(0x4F53BC));
  EXPECT_EQ(skin::picture("frame_bottom_inactive").pixel(20, 0), rgb(0x7586DC));
  EXPECT_EQ(skin::picture("frame_bottom_inactive").pixel(20, 4), rgb(0x4F53BC));

  // Title averages: saturated and pale blue.
  auto average = [](const QImage& img) {
    // Averages the title without the 5 columns at either end, which hold the rounded corners and
    // their key pixels; those would pull the result away from blue. For a title of 66 x 29 that
    // leaves 56 x 29 = 1624 pixels.
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 5; x < img.width() - 5; ++x) {
        r += qRed(img.pixel(x, y));
        g += qGreen(img.pixel(x, y));
        b += qBlue(img.pixel(x, y));
      }
    }
    const double n = img.height() * (img.width() - 10);
    return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
  };
  const QColor active = average(skin::picture("frame_top_active"));
  const QColor pale = average(skin::picture("frame_top_inactive"));
  // An average over a gradient is no exact colour, so each channel may be off by up to 12.
  EXPECT_NEAR(active.red(), 0x03, 12);
  EXPECT_NEAR(active.green(), 0x55, 12);
  EXPECT_NEAR(active.blue(), 0xE7, 12);
  EXPECT_NEAR(pale.red(), 0x7B, 12);
  EXPECT_NEAR(pale.green(), 0x96, 12);
  EXPECT_NEAR(pale.blue(), 0xE0, 12);
  EXPECT_EQ(skin::picture("frame_top_inactive").pixel(30, 1), rgb(0x9BB7EA));
}

TEST(SkinArt, ButtonCellsCarryTheirNotableColours) {
  skin_test::app();
  const QImage sheet = skin::picture("button");
  // The sheet is one row of five cells, so its 90 x 21 pixels give cells of 18 x 21, numbered from
  // 0.
  auto cell = [&](int i) { return skin::sprite_cell(sheet, 1, 5, i); };
  // Four of the cells share the dark outer line; cell 2 has a pale one and is checked on its own.
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(cell(i).pixel(8, 0), rgb(0x003C74)) << i;
  EXPECT_EQ(cell(2).pixel(8, 0), rgb(0xC9C7BA));
  EXPECT_EQ(cell(2).pixel(8, 10), rgb(0xF5F4EA));
  EXPECT_EQ(cell(0).pixel(8, 19), rgb(0xD6D0C5));  // darker bottom ring
  EXPECT_EQ(cell(3).pixel(8, 1), rgb(0xFCD279));
  EXPECT_EQ(cell(3).pixel(1, 10), rgb(0xF8B330));
  EXPECT_EQ(cell(3).pixel(8, 19), rgb(0xE59700));
  EXPECT_EQ(cell(4).pixel(8, 1), rgb(0xBCD4F6));
  EXPECT_EQ(cell(4).pixel(1, 10), rgb(0x89ADE4));
  EXPECT_EQ(cell(4).pixel(8, 19), rgb(0x6982EE));
  EXPECT_EQ(cell(1).pixel(8, 1), rgb(0xD1CCC1));
  // Cell 4 is the last, so index 5 must give a null image and not a piece of something else.
  EXPECT_TRUE(skin::sprite_cell(sheet, 1, 5, 5).isNull());
}

TEST(SkinArt, TreeImagesAndIcons) {
  skin_test::app();
  // Tree pictures are numbered from 1. The stored picture still shows the mask colour in its
  // corner, while tree_image turns it transparent and keeps the middle opaque.
  for (int i = 1; i <= 4; ++i) {
    const QImage stored = skin::tree_picture(i);
    EXPECT_EQ(stored.pixel(0, 0), rgb(0xC0C0C0)) << i;  // the mask colour
    const QImage masked = skin::tree_image(i).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0) << i;
    EXPECT_EQ(qAlpha(masked.pixel(8, 8)), 255) << i;
  }
  EXPECT_TRUE(skin::tree_image(5).isNull());
  const QList<QSize> sizes = skin::program_icon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(128, 128)));
  // The two icons must differ, or a test that tells the fallback icon from the program's own would
  // prove nothing.
  EXPECT_FALSE(PropertyBag::same_value(skin::program_icon(), skin::builtin_icon()));
}

// The large icons are drawn at their size, with smooth edges: not the small
// pixel art enlarged, whose every 4x4 (or 2x2) block is one colour.
TEST(SkinArt, LargeIconsAreDrawnAtTheirSize) {
  for (const int size : {64, 128}) {
    SCOPED_TRACE(size);
    const QImage icon(QStringLiteral(SAVORIN_SOURCE_DIR "/assets/skin/icon_%1.png").arg(size));
    ASSERT_EQ(icon.size(), QSize(size, size));
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    int mixed_blocks = 0, soft_edges = 0;
    // A 32-pixel icon enlarged to 64 would consist of 2 x 2 blocks, to 128 of 4 x 4 blocks; either
    // way the grid has 32 x 32 = 1024 of them.
    const int block = size / 32;
    for (int y = 0; y < size; y += block) {
      for (int x = 0; x < size; x += block) {
        bool mixed = false;
        for (int dy = 0; dy < block; ++dy)
          for (int dx = 0; dx < block; ++dx)
            mixed |= argb.pixel(x + dx, y + dy) != argb.pixel(x, y);
        mixed_blocks += mixed;
      }
    }
    // The remainder is 0 for alpha 0 and for alpha 255, so only partly transparent pixels are
    // counted.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) soft_edges += qAlpha(argb.pixel(x, y)) % 255 != 0;
    // In an enlarged picture no block would be mixed. The limit of 32 among 1024 leaves room for
    // large plain areas.
    EXPECT_GT(mixed_blocks, 32) << "enlarged from 32 pixels";
    EXPECT_GT(soft_edges, 16) << "no smoothed edge";
    EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 0);
  }
}

// Two source pixels over six columns give three columns to each. A smoothing copy would leave
// in-between colours near the seam, which the exact comparison catches.
TEST(SkinArt, StretchCopyIsNearestNeighbourAndRefusesEmptyRectangles) {
  QImage src(2, 1, QImage::Format_RGB32);
  src.setPixel(0, 0, 0xFF112233);
  src.setPixel(1, 0, 0xFF445566);
  QImage dst(6, 2, QImage::Format_RGB32);
  dst.fill(0xFF000000);
  ASSERT_TRUE(skin::stretch_copy(dst, dst.rect(), src, src.rect()));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.pixel(x, y), x < 3 ? 0xFF112233 : 0xFF445566);
  }
  // A negative width is refused instead of being drawn mirrored.
  EXPECT_FALSE(skin::stretch_copy(dst, QRect(0, 0, -4, 2), src, src.rect()));
  EXPECT_FALSE(skin::stretch_copy(dst, dst.rect(), src, QRect(1, 0, 2, 1)));  // leaves src
}

}  // namespace
}  // namespace savorin
