#pragma once

// The skinned window frame. It lies at the window's client origin, sized to
// it, and draws a 29-pixel title bar (icon, caption, caption shadow), 5-pixel
// side and bottom borders and a beige body from the active or inactive
// artwork. It moves the window by its title, sizes it by its borders and
// grips (on release), toggles maximised on a double click of the title, and
// follows the window's activation. Every other control of the window lies on
// it. All its numbers are pixels unless they say twips.

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "ui/main/property_bag.h"

namespace savorin {

class xp_canvas : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
  Q_PROPERTY(bool Fixed_Single READ Fixed_Single WRITE set_Fixed_Single)

 public:
  static constexpr int kTitleHeight = 29;
  static constexpr int kBorder = 5;
  static constexpr int kGrip = 9;
  static constexpr QRgb kBodyColour = 0xFFECE9D8;  // RGB(236, 233, 216)
  static constexpr int kTimerInterval = 10;

  explicit xp_canvas(QWidget* parent = nullptr, const QString& name = QString());
  ~xp_canvas() override;

  QString Caption() const;
  // Sets both labels and the window's own title, lays out, reports "Caption".
  void set_Caption(const QString& caption);
  QIcon Icon() const { return icon_; }
  void set_Icon(const QIcon& icon);
  bool Fixed_Single() const { return fixed_single_; }
  // True forbids sizing and maximising by the frame.
  void set_Fixed_Single(bool value);

  // Switches to the active look at once.
  void SetFocus();
  // Gives `frm` rounded top corners: its outline loses the key-coloured
  // pixels of the title bar's top six rows.
  void make_trans(QWidget* frm);

  void InitProperties(const QString& display_name = QString());
  // "Caption", "Icon", "Fixed_Single" in this order. An "Icon" entry that is
  // no picture throws std::invalid_argument.
  void ReadProperties(const PropertyBag& bag, const QString& display_name = QString());
  void WriteProperties(PropertyBag& bag, const QString& display_name = QString()) const;

  // The layout pass: places and paints every element, lets pending events
  // run, raises Resize. Runs on every size change of the frame.
  void UserControl_Resize();

  // Edge codes of the sizing elements.
  enum Edge : short {
    kLeft = 0,
    kRight = 1,
    kTop = 2,
    kBottom = 3,
    kBottomRight = 4,
    kBottomLeft = 5,
    kTopRight = 6,
    kTopLeft = 7
  };
  // The table of drag_resize: new left, top, width, height (twips) of a
  // window with `bounds` (twips) after a drag of (dx, dy) twips on `edge`.
  // nullopt for an unknown edge code or a negative width or height.
  static std::optional<QRectF> resized_bounds(const QRectF& bounds, int edge, double dx, double dy);
  // Sizes `window` by the drag from `start` to `end` (screen pixels) on the
  // element with `edge`; refused, leaving the bounds, for a negative size or
  // a window that is not in the normal state.
  static void drag_resize(QWidget* window, const QPoint& start, const QPoint& end, short edge);

  // For checks: the look shown, the watches, the elements by name ("pictop",
  // "picbottom", "picleft", "picright", "lblcaption", "lblshadow", "imgicon",
  // "imgresize2" ... "imgresize7").
  bool active_look() const { return active_; }
  bool deactivation_watch_running() const { return timer1_.isActive(); }
  bool activation_watch_running() const { return timer2_.isActive(); }
  QWidget* element(const QString& name) const;
  // What the bars last painted, in their own pixels.
  QImage bar_surface(const QString& name) const;

 signals:
  void Click();
  void DblClick();
  void Resize();
  void KeyDown(short& KeyCode, short& Shift);
  void KeyPress(short& KeyAscii);
  void KeyUp(short& KeyCode, short& Shift);
  void MouseDown(short& Button, short& Shift, float& X, float& Y);
  void MouseMove(short& Button, short& Shift, float& X, float& Y);
  void MouseUp(short& Button, short& Shift, float& X, float& Y);
  void property_changed(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  class Bar;
  class IconView;
  struct Look {
    QImage top, topmax, left, right, bottom;
  };

  void set_active_look();
  void set_inactive_look();
  void timer1_tick();
  void timer2_tick();
  void on_focus_changed(QWidget* old, QWidget* now);
  void watch_window();
  int window_state() const;
  void start_move(QMouseEvent* event);
  void continue_move(QMouseEvent* event);
  void toggle_maximised();
  int edge_of(QObject* element) const;
  // The window's rows below the frame that carry on its bottom border.
  QRect margin_below() const;
  void paint_margin_below();
  QString display_name_or(const QString& display_name) const;

  Bar* pictop_;
  Bar* picbottom_;
  Bar* picleft_;
  Bar* picright_;
  QLabel* lblcaption_;
  QLabel* lblshadow_;
  IconView* imgicon_;
  std::array<QWidget*, 8> imgresize_{};  // indices 2, 4, 5, 6, 7 are used
  Look look_;
  bool active_ = true;
  QIcon icon_;
  bool fixed_single_ = false;
  QTimer timer1_;
  QTimer timer2_;
  QPointer<QWidget> watched_window_;

  QPoint drag_start_;
  QPoint drag_end_;
  bool body_pressed_ = false;
  QPointer<QObject> pressed_;  // the element the button went down on
  bool move_armed_ = false;
  bool manual_move_ = false;
  QPoint move_press_;
  QPoint move_origin_;
};

}  // namespace savorin
