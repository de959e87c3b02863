#include "ui/main/control_factory.h"

#include "ui/controls/xpcmdbutton.h"
#include "ui/controls/xptopbuttons.h"
#include "ui/frame/xp_canvas.h"
#include "ui/main/property_bag.h"

namespace savorin::controls {

QWidget* command_button(QWidget* parent, const QString& caption, const QFont& font) {
  auto* button = new xpcmdbutton(parent);
  button->ReadProperties(PropertyBag{{"Caption", caption}, {"Font", font}});
  return button;
}

QWidget* caption_button(QWidget* parent, int value) {
  auto* button = new xptopbuttons(parent);
  button->ReadProperties(PropertyBag{{"Value", value}});
  return button;
}

QWidget* window_frame(QWidget* window, const QString& caption, bool fixed_single) {
  // The frame draws the title bar and border in place of the system's.
  window->setWindowFlag(Qt::FramelessWindowHint, true);
  // Where the window outgrows its frame, its own back colour shows.
  window->setAutoFillBackground(true);
  auto* frame = new xp_canvas(window);
  PropertyBag stored{{"Caption", caption}, {"Fixed_Single", fixed_single ? -1 : 0}};
  // A window with an icon of its own shows it; the others the frame's built-in one.
  if (window->testAttribute(Qt::WA_SetWindowIcon)) {
    stored.WriteProperty("Icon", window->windowIcon());
  }
  frame->ReadProperties(stored);
  return frame;
}

void on_click(QWidget* control, std::function<void()> handler) {
  // By signature, so that any control raising Click() can be wired here.
  auto* relay = new ClickRelay(control, std::move(handler));
  QObject::connect(control, SIGNAL(Click()), relay, SLOT(fire()));
}

}  // namespace savorin::controls
