#include "ui/main/control_factory.h"

namespace savorin::controls {

namespace {

constexpr const char* kCaptionButtonNames[] = {"Close", "Maximise", "Minimise"};
constexpr const char* kCaptionButtonGlyphs[] = {"\u00d7", "\u25a1", "_"};

}  // namespace

StandInButton::StandInButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, &StandInButton::Click);
}

QWidget* command_button(QWidget* parent, const QString& caption, const QFont& font) {
  auto* button = new StandInButton(parent);
  button->setText(caption);
  button->setFont(font);
  button->setAccessibleName(caption);
  return button;
}

QWidget* caption_button(QWidget* parent, int value) {
  auto* button = new StandInButton(parent);
  const int index = value >= 0 && value <= 2 ? value : 0;
  button->setText(QString::fromUtf8(kCaptionButtonGlyphs[index]));
  button->setAccessibleName(QString::fromLatin1(kCaptionButtonNames[index]));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget* window_frame(QWidget* window, const QString& caption, bool fixed_single) {
  auto* frame = new QWidget(window);
  frame->setAccessibleName(caption);
  window->setWindowTitle(caption);
  if (fixed_single) window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  return frame;
}

void on_click(QWidget* control, std::function<void()> handler) {
  // By signature, so that any control raising Click() can be wired here.
  auto* relay = new ClickRelay(control, std::move(handler));
  QObject::connect(control, SIGNAL(Click()), relay, SLOT(fire()));
}

}  // namespace savorin::controls
