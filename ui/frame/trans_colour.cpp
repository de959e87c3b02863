/*
 * Cuts key-coloured pixels out of a window's outline, using a grab of the window as it is drawn
 * now.
 */
#include "ui/frame/trans_colour.h"

#include <QPixmap>
#include <QWidget>
#include <cmath>

namespace savorin::trans_colour {

QRegion region_by_colour(const QImage& surface, int width, int height, QRgb key) {
  QRegion region(0, 0, width, height);
  const double ratio = surface.devicePixelRatio();
  for (int y = 0; y <= 5; ++y) {
    for (int x = 0; x < width; ++x) {
      // Read at the logical pixel, whatever the display scale.
      const int sx = static_cast<int>(std::floor(x * ratio));
      const int sy = static_cast<int>(std::floor(y * ratio));
      if (!surface.valid(sx, sy)) continue;
      // Alpha is forced to 0xFF on both sides, so only red, green and blue are compared.
      if ((surface.pixel(sx, sy) | 0xFF000000) == (key | 0xFF000000)) {
        region -= QRegion(x, y, 1, 1);
      }
    }
  }
  return region;
}

void shape_by_colour(QWidget* window, QRgb key) {
  if (!window) return;
  const QImage surface = window->grab().toImage();
  window->setMask(region_by_colour(surface, window->width(), window->height(), key));
}

}  // namespace savorin::trans_colour
