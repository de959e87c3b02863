#include "ui/controls/skin_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/controls/xpcheckbox.h"
#include "ui/controls/xpcmdbutton.h"
#include "ui/controls/xptopbuttons.h"

namespace savorin::skin {

namespace {

class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {
    addControllingSignal(QStringLiteral("Click()"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      if (auto* b = qobject_cast<const xpcmdbutton*>(widget())) return b->Caption();
      if (auto* b = qobject_cast<const xptopbuttons*>(widget())) return b->accessible_caption();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {pressAction()};
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled() || action != pressAction()) return;
    if (auto* b = qobject_cast<xpcmdbutton*>(widget())) emit b->Click();
    if (auto* b = qobject_cast<xptopbuttons*>(widget())) emit b->Click();
  }
};

class CheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const xpcheckbox*>(widget())->Caption();
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const int v = static_cast<const xpcheckbox*>(widget())->Value();
    s.checkable = true;
    s.checked = v == 1;
    s.checkStateMixed = v == 2;
    return s;
  }

  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {toggleAction(), pressAction()};
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action != toggleAction() && action != pressAction()) return;
    // As a click: Click first, then the value cycles.
    auto* box = static_cast<xpcheckbox*>(widget());
    emit box->Click();
    const int v = box->Value();
    if (v == 1 || v == 2) {
      box->set_Value(0);
    } else if (v == 0) {
      box->set_Value(1);
    }
  }
};

QAccessibleInterface* factory(const QString& class_name, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (class_name == QLatin1String("savorin::xpcmdbutton") ||
      class_name == QLatin1String("savorin::xptopbuttons")) {
    return new ButtonAccessible(w);
  }
  if (class_name == QLatin1String("savorin::xpcheckbox")) return new CheckBoxAccessible(w);
  return nullptr;
}

}  // namespace

void install_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

}  // namespace savorin::skin
