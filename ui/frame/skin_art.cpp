/*
 * Loads the skin's pictures from the program's resources and offers the pixel operations the
 * controls draw with. Sheets and frame parts come through picture, which caches them as RGB32, and
 * are then cut, stretched or painted. Icons take a separate path that keeps their alpha channel,
 * while the tree pictures gain transparency from a mask colour.
 */
#include "ui/frame/skin_art.h"

#include <QBitmap>
#include <QHash>
#include <QPainter>

namespace savorin::skin {

QImage picture(const QString& name) {
  static QHash<QString, QImage> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    QImage img(QStringLiteral(":/skin/%1.png").arg(name));
    if (!img.isNull()) img = img.convertToFormat(QImage::Format_RGB32);
    // A null image is cached too, so an unknown name is looked up in the resources only once.
    it = cache.insert(name, img);
  }
  return *it;
}

QImage sprite_cell(const QImage& sheet, int rows, int cols, int index) {
  if (sheet.isNull() || rows <= 0 || cols <= 0 || index < 0 || index >= rows * cols) {
    return QImage();
  }
  // Integer division drops leftover pixels. An 84 x 21 sheet cut 1 x 4 gives cells 21 wide, and
  // index 2 is copied from x = 42.
  const int w = sheet.width() / cols;
  const int h = sheet.height() / rows;
  return sheet.copy((index % cols) * w, (index / cols) * h, w, h);
}

bool stretch_copy(QImage& dst, const QRect& to, const QImage& src, const QRect& from) {
  if (to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0) {
    return false;
  }
  if (!src.rect().contains(from)) return false;
  if (dst.format() != QImage::Format_RGB32 && dst.format() != QImage::Format_ARGB32) {
    dst = dst.convertToFormat(QImage::Format_RGB32);
  }
  const QImage s = src.format() == dst.format() ? src : src.convertToFormat(dst.format());
  // Only the loops are clipped; sampling still measures against `to`, so a part outside dst is
  // cropped and the rest is not squeezed.
  const QRect clip = to.intersected(dst.rect());
  for (int y = clip.top(); y <= clip.bottom(); ++y) {
    // Sample at the centre of each destination pixel.
    const int sy = from.top() + static_cast<int>((2LL * (y - to.top()) + 1) * from.height() /
                                                 (2LL * to.height()));
    const QRgb* in = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
    QRgb* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
    for (int x = clip.left(); x <= clip.right(); ++x) {
      // Stretching 2 pixels to 4 gives source columns 0, 0, 1, 1: x = 2 yields 5 * 2 / 8 = 1.
      const int sx = from.left() + static_cast<int>((2LL * (x - to.left()) + 1) * from.width() /
                                                    (2LL * to.width()));
      out[x] = in[sx];
    }
  }
  return true;
}

void draw_sharp(QPainter& painter, const QRect& target, const QImage& image) {
  if (image.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image);
  painter.restore();
}

namespace {

// An icon picture with its transparent background kept.
QPixmap icon_picture(const char* name) {
  // Loaded without picture, whose RGB32 conversion would lose the alpha channel.
  return QPixmap::fromImage(QImage(QStringLiteral(":/skin/%1.png").arg(QLatin1String(name)))
                                .convertToFormat(QImage::Format_ARGB32));
}

}  // namespace

QIcon program_icon() {
  QIcon icon;
  icon.addPixmap(icon_picture("icon_16"));
  icon.addPixmap(icon_picture("icon_32"));
  icon.addPixmap(icon_picture("icon_64"));
  icon.addPixmap(icon_picture("icon_128"));
  return icon;
}

QIcon builtin_icon() {
  // Built at the first call, since a QPixmap needs the application object to exist.
  static const QIcon icon(icon_picture("builtin_icon"));
  return icon;
}

QImage tree_picture(int position) {
  static const char* const kNames[] = {"tree_root", "tree_closed_book", "tree_open_book",
                                       "tree_page"};
  if (position < 1 || position > 4) return QImage();
  return picture(kNames[position - 1]);
}

QPixmap tree_image(int position) {
  const QImage img = tree_picture(position);
  if (img.isNull()) return QPixmap();
  QPixmap pm = QPixmap::fromImage(img);
  pm.setMask(QBitmap::fromImage(img.createMaskFromColor(0xFFC0C0C0, Qt::MaskInColor)));
  return pm;
}

}  // namespace savorin::skin
