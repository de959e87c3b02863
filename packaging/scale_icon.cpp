// Enlarges the program's icon by a whole factor, pixel for pixel, for the
// icon theme's larger sizes: the artwork is pixel art and must not blur.

#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: savorin-scale-icon IN.png FACTOR OUT.png\n");
    return 2;
  }
  const QImage in(QString::fromLocal8Bit(argv[1]));
  const int factor = QString::fromLatin1(argv[2]).toInt();
  if (in.isNull() || factor < 1) {
    std::fprintf(stderr, "savorin-scale-icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage out = in.scaled(in.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!out.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "savorin-scale-icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
