#pragma once

// The one place the windows get their skinned controls from: the frame
// xp_canvas, the command buttons xpcmdbutton and the caption buttons
// xptopbuttons, each set up from its stored properties.

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

namespace savorin::controls {

// Calls its handler for each signal connected to fire().
class ClickRelay : public QObject {
  Q_OBJECT

 public:
  ClickRelay(QObject* parent, std::function<void()> handler)
      : QObject(parent), handler_(std::move(handler)) {}

 public slots:
  void fire() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

// A skinned command button with its caption and font.
QWidget* command_button(QWidget* parent, const QString& caption, const QFont& font);

// A caption button: `value` 0 close, 1 maximise, 2 minimise.
QWidget* caption_button(QWidget* parent, int value);

// The window frame: fills `window`, draws its title bar and border and
// carries every other control. `fixed_single`: the user cannot resize.
QWidget* window_frame(QWidget* window, const QString& caption, bool fixed_single);

// Runs `handler` whenever `control` raises Click().
void on_click(QWidget* control, std::function<void()> handler);

}  // namespace savorin::controls
