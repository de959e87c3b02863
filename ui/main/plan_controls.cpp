/*
 * Gives the plan and shopping list windows a common look, translation context and way to print.
 * skinned_window sets up the outer window and returns its frame, in which further controls can be
 * placed; captions and titles are passed as English source texts and translated here.
 */
#include "ui/main/plan_controls.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QTextDocument>

#include "ui/controls/skin_accessible.h"
#include "ui/main/control_factory.h"
#include "ui/main/frmprint.h"
#include "ui/main/runtime.h"

namespace savorin::plan_controls {

QString text(const char* source) {
  return QCoreApplication::translate("savorin::plan", source);
}

QWidget* button(QWidget* parent, const char* name, const char* caption, const QRect& where,
                std::function<void()> on_click) {
  // Captions and titles are marked in the plan's context where they are given.
  QWidget* b =
      controls::command_button(parent, text(caption), runtime::designed_font("SimSun", 9, false));
  b->setObjectName(QString::fromLatin1(name));
  b->setAccessibleName(text(caption));
  b->setGeometry(where);
  controls::on_click(b, std::move(on_click));
  return b;
}

QWidget* skinned_window(QWidget* window, const char* name, const char* frame_name,
                        const char* title, int height) {
  skin::install_accessibility();  // before anything makes this window's interface
  window->setObjectName(QString::fromLatin1(name));
  // Closing destroys the window, so code that keeps a pointer to it has to notice that and make a
  // new one.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(text(title));
  window->setAccessibleName(text(title));
  window->resize(runtime::twips_rect(0, 0, 8280, height).size());
  QWidget* frame = controls::window_frame(window, text(title), false);
  frame->setObjectName(QString::fromLatin1(frame_name));
  frame->setGeometry(runtime::twips_rect(0, 0, 8295, height - 15));

  QWidget* minimise = controls::caption_button(frame, 2);
  minimise->setObjectName(QStringLiteral("xptopbuttons3"));
  // Adding the flag to the current state keeps a maximised window maximised when it is restored.
  controls::on_click(
      minimise, [window] { window->setWindowState(window->windowState() | Qt::WindowMinimized); });
  QWidget* shut = controls::caption_button(frame, 0);
  shut->setObjectName(QStringLiteral("xptopbuttons1"));
  controls::on_click(shut, [window] { window->close(); });
  minimise->setGeometry(runtime::twips_rect(7580, 90, 315, 315));
  shut->setGeometry(runtime::twips_rect(7920, 90, 315, 315));
  return frame;
}

void print(const QTextDocument& page, const std::string& what, const std::string& title) {
  // Also handed to print_on_default_printer, so what that function reports appears in a box with
  // the same title.
  auto tell = [&](const QString& message) {
    runtime::dialogs().msg_box(message.toStdString(), kOkOnly, title);
  };
  if (QPrinterInfo::defaultPrinter().isNull()) {
    // what is a source text too: it is translated before it takes the place of %1, so it has to be
    // marked in the savorin::plan context.
    tell(text(QT_TRANSLATE_NOOP("savorin::plan",
                                "No printer is available, so the %1 was not printed.\r\nSet up a "
                                "default printer in the system settings, then press Print again."))
             .arg(text(what.c_str())));
    return;
  }
  print_on_default_printer(page, tell);
}

}  // namespace savorin::plan_controls
