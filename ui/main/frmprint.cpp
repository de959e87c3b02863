/*
 * Keeps one registered print preview window, which shows a page file from a folder and prints it
 * on the default printer. show_preview creates the window or reuses the registered one, then
 * brings it to the front. The Print button and the page's menu both end in print_Click, which
 * prints the document the browser holds and reports failure through a replaceable notice. Closing
 * drops the registration before the window is deleted, so a later request builds a new one.
 */
#include "ui/main/frmprint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "ui/controls/skin_accessible.h"
#include "ui/frame/skin_palette.h"
#include "ui/main/control_factory.h"
#include "ui/main/focus_after.h"
#include "ui/main/print_files.h"
#include "ui/main/runtime.h"
#include "ui/main/screen_fit.h"

namespace savorin {

namespace {

using runtime::twips_rect;

// The preview's frame and buttons come from the program's control factory,
// the one place where stand-ins give way to the skinned controls.
struct Skin {
  static QWidget* frame(QWidget* window, const QString& caption) {
    QWidget* frame = controls::window_frame(window, caption, false);
    frame->setObjectName(QStringLiteral("frmprintXP"));
    return frame;
  }

  static QWidget* command_button(QWidget* parent, const QString& name, const QString& caption,
                                 const QFont& font, std::function<void()> on_click) {
    QWidget* button = controls::command_button(parent, caption, font);
    button->setObjectName(name);
    controls::on_click(button, std::move(on_click));
    return button;
  }

  static QWidget* caption_button(QWidget* parent, const QString& name, int value,
                                 std::function<void()> on_click) {
    QWidget* button = controls::caption_button(parent, value);
    button->setObjectName(name);
    // An empty handler is left unconnected, as for xptopbuttons2.
    if (on_click) controls::on_click(button, std::move(on_click));
    return button;
  }
};

// The one registration that loaded, load, closeEvent and the destructor share. As a QPointer it
// also reads null once the window is destroyed.
QPointer<frmprint>& loaded_preview() {
  static QPointer<frmprint> preview;
  return preview;
}

std::function<void(const QString&)>& print_notice() {
  static std::function<void(const QString&)> tell;
  return tell;
}

// The notice set by set_print_notice takes the place of the message box; setting an empty function
// brings the box back.
void tell_user(const QString& message) {
  if (print_notice()) {
    print_notice()(message);
  } else {
    runtime::dialogs().msg_box(message.toStdString(), kOkOnly, "");
  }
}

constexpr char kPrintFailedMessage[] =
    QT_TRANSLATE_NOOP("savorin::frmprint",
                      "The printer did not accept the recipe, so it was not printed.\r\n"
                      "Check the printer in the system settings, then press Print again.");

}  // namespace

// Each failure calls `tell` once and returns false. True means only that the printer reported no
// error, not that a page came out.
bool print_on_default_printer(const QTextDocument& document,
                              const std::function<void(const QString&)>& tell) {
  // Looked up on each call, so a default printer changed while the preview is open counts for the
  // next print.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    tell(QString::fromUtf8(kNoPrinterMessage));
    return false;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  document.print(&printer);
  // print() returns nothing, so a failure can only be read from the printer's state afterwards.
  if (printer.printerState() == QPrinter::Error) {
    tell(QCoreApplication::translate("savorin::frmprint", kPrintFailedMessage));
    return false;
  }
  return true;
}

frmprint* frmprint::loaded() {
  return loaded_preview();
}

// `folder` counts only when no preview is registered; one already loaded keeps the folder it was
// built with.
frmprint* frmprint::load(const QString& folder) {
  if (!loaded_preview()) {
    auto* preview = new frmprint(folder);
    loaded_preview() = preview;
    preview->Form_Load();
  }
  return loaded_preview();
}

frmprint* frmprint::show_preview(const QString& folder, const QString& title) {
  // Read before load(), after which loaded() is no longer null and could not tell a new preview
  // from a reused one.
  const bool was_loaded = loaded() != nullptr;
  QWidget* opener = QApplication::activeWindow();
  frmprint* preview = load(folder);
  // A new preview opens over the window it was asked from.
  if (!was_loaded) place_on_screen(preview, opener);
  // Its Print button must print the recipe just chosen, not the one first shown.
  if (was_loaded) preview->WB_->reload();
  preview->setWindowTitle(title);
  // show() alone would leave a minimized window minimized.
  if (preview->isMinimized()) {
    preview->showNormal();
  } else {
    preview->show();
  }
  preview->raise();
  preview->activateWindow();
  return preview;
}

void frmprint::set_print_notice(std::function<void(const QString&)> tell) {
  print_notice() = std::move(tell);
}

frmprint::frmprint(const QString& folder) : folder_(folder) {
  skin::install_accessibility();  // before anything makes this window's interface
  setObjectName(QStringLiteral("frmprint"));
  // The window has no parent and is freed by closing, so a pointer got from load or show_preview
  // must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setAccessibleName(tr("Print Recipe"));
  skin::use_skin_colours(this);
  resize(twips_rect(0, 0, 8280, 7230).size());
  build_controls();
}

frmprint::~frmprint() {
  // Covers destruction without a close. The comparison keeps an old preview, deleted late, from
  // wiping the registration of a newer one.
  if (loaded_preview() == this) loaded_preview() = nullptr;
}

void frmprint::build_controls() {
  frmprintXP_ = Skin::frame(this, tr("Print Recipe"));
  frmprintXP_->setGeometry(twips_rect(0, 0, 8295, 7215));

  Label1_ = new QLabel(tr("Right Click On White Area in the View Box To Print."), frmprintXP_);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setGeometry(twips_rect(120, 600, 4425, 195));
  // The fit is worked out from the label's text and width, so both are set before this.
  Label1_->setFont(runtime::font_to_fit(runtime::designed_font("MS Sans Serif", 8.25, true),
                                        Label1_->text(), Label1_->width()));

  WB_ = new QTextBrowser(frmprintXP_);
  skin::expose_as_document(WB_);
  WB_->setObjectName(QStringLiteral("WB"));
  WB_->setAccessibleName(tr("Recipe page"));
  // A clicked link must not replace the page, because print_Click prints whatever document the
  // browser holds.
  WB_->setOpenLinks(false);
  WB_->setGeometry(twips_rect(120, 840, 8055, 6135));
  // Keys move a cursor over the page, which shows where the focus is.
  WB_->setTextInteractionFlags(WB_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
  // With this policy the browser emits a signal instead of opening its own menu, which lets
  // page_menu add Print to it.
  WB_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(WB_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu* menu = page_menu(pos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, unlike exec(), so the first item can be highlighted while the menu
    // is open.
    menu->popup(WB_->viewport()->mapToGlobal(pos));
    if (QApplication::mouseButtons() == Qt::NoButton) highlight_first_item(menu);
  });
  // Shift+F10 opens the menu as the Menu key does, at the cursor's place.
  auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), WB_);
  menu_key->setContext(Qt::WidgetWithChildrenShortcut);
  // Emitting the same signal sends the key through the handler above. cursorRect() is in viewport
  // coordinates, which is what that handler maps to the screen.
  connect(menu_key, &QShortcut::activated, this,
          [this] { emit WB_->customContextMenuRequested(WB_->cursorRect().center()); });

  const QFont button_font = runtime::designed_font("SimSun", 9, false);
  // In spite of its name this button closes the preview; print_ is the one that prints.
  printform_ = Skin::command_button(frmprintXP_, QStringLiteral("printform"), tr("Close"),
                                    button_font, [this] { printform_Click(); });
  printform_->setGeometry(twips_rect(5280, 450, 1695, 375));
  // Told apart from the caption bar's Close.
  printform_->setAccessibleName(tr("Close Preview"));
  print_ = Skin::command_button(frmprintXP_, QStringLiteral("print"), tr("Print"), button_font,
                                [this] { print_Click(); });
  print_->setGeometry(twips_rect(7200, 450, 975, 375));

  // From left to right, xptopbuttons3 minimizes, xptopbuttons2 stays disabled with no handler, and
  // xptopbuttons1 closes.
  xptopbuttons3_ = Skin::caption_button(frmprintXP_, QStringLiteral("xptopbuttons3"), 2,
                                        [this] { xptopbuttons3_Click(); });
  xptopbuttons2_ = Skin::caption_button(frmprintXP_, QStringLiteral("xptopbuttons2"), 1, {});
  xptopbuttons1_ = Skin::caption_button(frmprintXP_, QStringLiteral("xptopbuttons1"), 0,
                                        [this] { xptopbuttons1_Click(); });
  xptopbuttons3_->setGeometry(twips_rect(7230, 90, 315, 315));
  xptopbuttons2_->setGeometry(twips_rect(7580, 90, 315, 315));
  xptopbuttons2_->setEnabled(false);
  xptopbuttons1_->setGeometry(twips_rect(7920, 90, 315, 315));

  setTabOrder(WB_, printform_);
  setTabOrder(printform_, print_);

  // Escape closes the preview, as it closes any secondary window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &frmprint::printform_Click);
}

// The menu becomes this window's child, so unless the caller has it deleted on close, each opening
// would leave one behind until the preview goes.
QMenu* frmprint::page_menu(const QPoint& pos) {
  QMenu* menu = WB_->createStandardContextMenu(pos);
  // The flags are passed along because setParent() with a parent alone clears the window type, and
  // the menu would no longer open as a popup.
  menu->setParent(this, menu->windowFlags());
  menu->addSeparator();
  QAction* print = menu->addAction(tr("Print"));
  print->setObjectName(QStringLiteral("printAction"));
  connect(print, &QAction::triggered, this, [this] { print_Click(); });
  return menu;
}

void frmprint::Form_Load() {
  // The page is read here, so its file must be in place before load() creates the preview.
  WB_->setSource(QUrl::fromLocalFile(print_page_path(folder_)));
}

void frmprint::print_Click() {
  // The result can be ignored, since tell_user has already reported a failure.
  print_on_default_printer(*WB_->document(), tell_user);
}

void frmprint::printform_Click() {
  close();
}

void frmprint::xptopbuttons1_Click() {
  close();
}

void frmprint::xptopbuttons3_Click() {
  // Adding the bit keeps the window's other state flags. show_preview brings the window back with
  // showNormal().
  setWindowState(windowState() | Qt::WindowMinimized);
}

void frmprint::closeEvent(QCloseEvent* event) {
  // Unloaded at once: the next print loads a fresh preview even before this
  // one is deleted.
  if (loaded_preview() == this) loaded_preview() = nullptr;
  QWidget::closeEvent(event);
}

}  // namespace savorin
