#pragma once

// The skinned command button: a nine-slice face from a five-cell sprite
// sheet, a centred one-line caption, five looks and a 10 ms poll that notices
// the cursor leaving. Events are raised synchronously as signals; handlers
// may change the by-reference arguments (MouseMove's Button is read back).
// With the keyboard focus, Space presses the button (Click when it comes up)
// and Enter clicks it.

#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "ui/main/property_bag.h"

namespace savorin {

class xpcmdbutton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
  Q_PROPERTY(int State READ State WRITE set_State)

 public:
  // Sprite cells of the face.
  enum Cell : short { kNormal = 0, kPressed = 1, kDisabled = 2, kHover = 3, kHighlighted = 4 };
  static constexpr QRgb kCaptionEnabled = 0xFF000000;
  static constexpr QRgb kCaptionDisabled = 0xFFA1A192;

  explicit xpcmdbutton(QWidget* parent = nullptr, const QString& name = QString());

  QString Caption() const { return caption_; }
  void set_Caption(const QString& caption);
  QFont Font() const { return font_; }
  void set_Font(const QFont& font);
  bool Enabled() const { return isEnabled(); }
  void set_Enabled(bool enabled);
  int State() const { return state_; }
  void set_State(int state);

  // A newly placed instance: the defaults. `display_name` is the instance's
  // name in its container (empty: the object name); `ambient_font` the
  // container's font (unset: the parent's font).
  void InitProperties(const QString& display_name = QString(),
                      const std::optional<QFont>& ambient_font = std::nullopt);
  // A stored instance: "State", "Enabled", "Caption", "Font" in this order.
  void ReadProperties(const PropertyBag& bag, const QString& display_name = QString(),
                      const std::optional<QFont>& ambient_font = std::nullopt);
  void WriteProperties(PropertyBag& bag, const QString& display_name = QString(),
                       const std::optional<QFont>& ambient_font = std::nullopt) const;

  // What the control shows, for checks and assistive technology.
  short shown_cell() const { return shown_cell_; }
  QColor caption_colour() const { return caption_colour_; }
  // The caption label's place, centred on the face (may overflow it).
  QRect caption_rect() const { return caption_rect_; }
  bool hover_timer_running() const { return timer1_.isActive(); }
  static constexpr int kTimerInterval = 10;

 signals:
  void Click();
  void KeyDown(short& KeyCode, short& Shift);
  void KeyPress(short& KeyAscii);
  void KeyUp(short& KeyCode, short& Shift);
  void MouseOut();
  void MouseDown(short& Button, short& Shift, float& X, float& Y);
  void MouseMove(short& Button, short& Shift, float& X, float& Y);
  void MouseUp(short& Button, short& Shift, float& X, float& Y);
  // PropertyChanged(name) to the container.
  void property_changed(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void draw_face(short cell);
  void draw_rest();
  void layout();
  void apply_caption_colour();
  void timer1_tick();
  QString display_name_or(const QString& display_name) const;
  QFont ambient_or(const std::optional<QFont>& font) const;

  QTimer timer1_;
  QString caption_;
  QFont font_;
  int state_ = 0;
  short rest_cell_ = 0;
  short shown_cell_ = 0;
  QImage face_;
  QRect caption_rect_;
  QColor caption_colour_{kCaptionEnabled};
  bool pressed_ = false;
  bool after_double_click_ = false;
  bool keyboard_focus_ = false;
  bool key_pressed_ = false;
};

}  // namespace savorin
