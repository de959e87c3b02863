#include "ui/main/screen_fit.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace savorin {

namespace {
// Set in the restarted program, so that it never restarts again.
constexpr char kFittedVariable[] = "SAVORIN_SCALED_TO_FIT";
}  // namespace

QPoint fit_position(QSize size, const QRect& available, const QRect& over) {
  const QRect centre_on = over.isEmpty() ? available : over;
  int x = centre_on.left() + (centre_on.width() - size.width()) / 2;
  int y = centre_on.top() + (centre_on.height() - size.height()) / 2;
  x = std::max(available.left(), std::min(x, available.right() + 1 - size.width()));
  y = std::max(available.top(), std::min(y, available.bottom() + 1 - size.height()));
  return {x, y};
}

std::optional<double> scale_to_fit(QSize size, const QRect& available, double current) {
  if (size.isEmpty() || available.isEmpty()) return std::nullopt;
  if (size.width() <= available.width() && size.height() <= available.height()) return std::nullopt;
  const double fit = std::min(static_cast<double>(available.width()) / size.width(),
                              static_cast<double>(available.height()) / size.height());
  // Rounded down to hundredths, so that rounding never makes it too large.
  return std::floor(current * fit * 100.0) / 100.0;
}

void place_on_screen(QWidget* window, const QWidget* over) {
  QScreen* screen = over ? over->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect over_rect = over && over->isVisible() ? over->frameGeometry() : QRect();
  window->move(
      fit_position(window->frameGeometry().size(), screen->availableGeometry(), over_rect));
}

void restart_to_fit(QSize size) {
  if (qEnvironmentVariableIsSet(kFittedVariable)) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  bool ok = false;
  double current = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  if (!ok || current <= 0) current = 1.0;
  // The screen's size in these pixels is rounded; a pixel less keeps it whole.
  const QRect available = screen->availableGeometry().adjusted(0, 0, -1, -1);
  const std::optional<double> factor = scale_to_fit(size, available, current);
  if (!factor || *factor <= 0) return;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor, 'f', 2));
  qputenv(kFittedVariable, "1");
  const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
  std::vector<QByteArray> args;
  for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(program.constData(), argv.data());
  // The restart failed: go on at the size there is, placed with its caption in view.
}

}  // namespace savorin
