#pragma once

// A caption button of fixed size, 21 x 21 pixels: close, maximise, minimise
// or restore by its Value, drawn whole from one cell of its sheet, with hover,
// pressed and disabled looks and the same 10 ms cursor poll as the command
// button. Note the order: the picture changes before MouseDown and MouseUp.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "ui/main/property_bag.h"

namespace savorin {

class xptopbuttons : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE set_Value)

 public:
  enum Kind : int { kClose = 0, kMaximise = 1, kMinimise = 2, kRestore = 3 };
  static constexpr int kSize = 21;  // 315 twips
  static constexpr int kTimerInterval = 10;

  explicit xptopbuttons(QWidget* parent = nullptr, const QString& name = QString());

  int Value() const { return value_; }
  void set_Value(int value);
  bool Enabled() const { return isEnabled(); }
  void set_Enabled(bool enabled);

  void InitProperties();
  // "Value" straight into the field (no repaint), then "Enabled".
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // The sheet in use and its cell shown now (0 normal, 1 hover, 2 pressed,
  // 3 disabled).
  short sheet_index() const { return sheet_index_; }
  short shown_cell() const { return shown_cell_; }
  bool hover_timer_running() const { return timer1_.isActive(); }
  // "Close", "Maximize", "Minimize" or "Restore" for the kind shown at rest.
  QString accessible_caption() const;

 signals:
  void Click();
  void MouseOut();
  void MouseDown(short& Button, short& Shift, float& X, float& Y);
  void MouseMove(short& Button, short& Shift, float& X, float& Y);
  void MouseUp(short& Button, short& Shift, float& X, float& Y);
  void property_changed(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void show_cell(short cell);
  void show_rest();
  void timer1_tick();

  QTimer timer1_;
  int value_ = 0;
  short sheet_index_ = 0;
  short shown_cell_ = 0;
  QImage picture_;
  bool pressed_ = false;
  bool after_double_click_ = false;
};

}  // namespace savorin
