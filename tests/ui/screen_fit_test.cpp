// Keeping windows on the screen: where a window is placed in the available
// area, and the scale factor at which one too large for it fits.

#include "ui/main/screen_fit.h"

#include <gtest/gtest.h>

#include <optional>

namespace savorin {
namespace {

TEST(ScreenFit, AWindowIsPlacedInsideTheAvailableArea) {
  const QRect screen(0, 0, 1280, 900);
  const QRect below_a_panel(0, 30, 1280, 870);
  const struct {
    const char* label;
    QSize size;
    QRect available;
    QRect over;
    QPoint expected;
  } cases[] = {
      {"centred on the screen", {649, 434}, screen, {}, {315, 233}},
      {"kept below a panel", {649, 880}, below_a_panel, {}, {315, 30}},
      {"centred over its owner", {552, 482}, screen, {100, 100, 649, 434}, {148, 76}},
      {"owner at the right edge", {552, 482}, screen, {700, 400, 649, 434}, {728, 376}},
      {"owner partly off the screen", {552, 482}, screen, {-400, -300, 649, 434}, {0, 0}},
      {"too large: its caption stays in view", {1460, 977}, screen, {}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fit_position(c.size, c.available, c.over), c.expected) << c.label;
  }
}

TEST(ScreenFit, AWindowTooLargeGetsTheScaleAtWhichItFits) {
  const struct {
    QSize size;
    QRect available;
    double current;
    std::optional<double> expected;
  } cases[] = {
      {{649, 434}, {0, 0, 1280, 900}, 1.0, std::nullopt},
      {{649, 434}, {0, 0, 649, 434}, 1.0, std::nullopt},
      // 1.5 from QT_SCALE_FACTOR on a screen already at 1.5 for its fonts: 569 x 400 left.
      {{649, 434}, {0, 0, 569, 400}, 1.5, 1.31},
      {{649, 434}, {0, 0, 600, 300}, 1.0, 0.69},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = scale_to_fit(c.size, c.available, c.current);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.available.width();
    if (!got || !c.expected) continue;
    EXPECT_DOUBLE_EQ(*got, *c.expected);
    // At that factor the window fits whole.
    const double shrink = *got / c.current;
    EXPECT_LE(c.size.width() * shrink, c.available.width());
    EXPECT_LE(c.size.height() * shrink, c.available.height());
  }
}

}  // namespace
}  // namespace savorin
