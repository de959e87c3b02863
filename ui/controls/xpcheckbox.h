#pragma once

// A three-valued skinned check box (0 unchecked, 1 checked, 2 mixed): a
// 16 x 16 box from a twelve-cell sheet, the caption to its right, hover and
// pressed looks, a 10 ms cursor poll, and a click that cycles the value.
// Mouse coordinates of its events are the control's pixels.

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "ui/main/property_bag.h"

namespace savorin {

class xpcheckbox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE set_Value)
  Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)

 public:
  static constexpr int kTimerInterval = 10;
  static constexpr qint64 kDefaultBackColor = 0x8000000F;  // system button face
  static constexpr QRgb kCaptionDisabled = 0xFFA1A192;

  explicit xpcheckbox(QWidget* parent = nullptr, const QString& name = QString());

  int Value() const { return value_; }
  void set_Value(int value);
  QString Caption() const { return caption_; }
  void set_Caption(const QString& caption);
  bool Enabled() const { return isEnabled(); }
  void set_Enabled(bool enabled);
  QFont Font() const { return font_; }
  void set_Font(const QFont& font);
  qint64 BackColor() const { return back_color_; }
  void set_BackColor(qint64 colour);
  qint64 ForeColor() const { return fore_color_; }
  void set_ForeColor(qint64 colour);

  void InitProperties(const QString& display_name = QString(),
                      const std::optional<QFont>& ambient_font = std::nullopt);
  void ReadProperties(const PropertyBag& bag, const QString& display_name = QString(),
                      const std::optional<QFont>& ambient_font = std::nullopt);
  void WriteProperties(PropertyBag& bag, const QString& display_name = QString(),
                       const std::optional<QFont>& ambient_font = std::nullopt) const;

  // The sheet cell in the box (4 x value + look), the box and caption places.
  short shown_cell() const { return shown_cell_; }
  QRect box_rect() const { return box_rect_; }
  QRect caption_rect() const { return caption_rect_; }
  QColor caption_colour() const { return caption_colour_; }
  bool hover_timer_running() const { return timer1_.isActive(); }

  // A colour value 0x00BBGGRR, or a system colour &H800000xx&, as a colour.
  static QColor colour_of(qint64 value);

 signals:
  void Click();
  void KeyDown(short& KeyCode, short& Shift);
  void KeyPress(short& KeyAscii);
  void KeyUp(short& KeyCode, short& Shift);
  void MouseOut();
  void MouseDown(short& Button, short& Shift, float& X, float& Y);
  void MouseMove(short& Button, short& Shift, float& X, float& Y);
  void MouseUp(short& Button, short& Shift, float& X, float& Y);
  void property_changed(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void show_cell(short cell);
  void show_box();
  void show_box_disabled();
  void layout();
  void apply_caption_colour();
  void timer1_tick();
  QString display_name_or(const QString& display_name) const;
  QFont ambient_or(const std::optional<QFont>& font) const;

  QTimer timer1_;
  int value_ = 0;
  QString caption_;
  QFont font_;
  qint64 back_color_ = kDefaultBackColor;
  qint64 fore_color_ = 0;
  short shown_cell_ = 0;
  QImage box_;
  QRect box_rect_;
  QRect caption_rect_;
  QColor caption_colour_{Qt::black};
  bool pressed_ = false;
};

}  // namespace savorin
