/*
 * Puts the program's message and input boxes, sizes, fonts, text files, folder and ending behind
 * plain functions. A box asked for through dialogs() reaches a forwarding object, which looks up
 * its target at each call: the Qt boxes, or the replacement given to set_dialogs. ScriptedDialogs
 * shows nothing; it records each call and answers from a queue. The replacements for folder,
 * dialogs and ending are unlocked globals that take effect from the next call.
 */
#include "ui/main/runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

#include "ui/frame/skin_palette.h"

namespace savorin::runtime {

namespace {

QString g_app_path_override;
// Not owned: a replacement must outlive its use here, or be taken out with nullptr first.
UiDialogs* g_dialogs_override = nullptr;
std::function<void()> g_end_handler;

QString from_utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Windows prompts break lines with CR LF; Qt's labels want LF alone.
QString prompt_text(const std::string& prompt) {
  QString text = from_utf8(prompt);
  // The pair goes first; otherwise each CR LF would become two breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// A box opened from within another modal box must belong to that one, so that it stays above it.
// With no active window the result is null and the box has no parent.
QWidget* dialog_parent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

// Room beside a box's title for the window manager's icon and buttons.
constexpr int kTitleRoom = 160;

// A box of the program: the skin's colours, a close button but no minimise or
// maximise, and wide enough to show its whole title.
void shape_box(QDialog& box) {
  // Call this once the title is set, as the width is measured from it, and before the box is
  // shown, as setWindowFlags hides a visible window.
  box.setPalette(skin::palette());
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
  // A title 200 pixels wide asks for 200 + 160 = 360.
  const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // QMessageBox sizes itself to its text; a spacer holds it open.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    box.setMinimumWidth(wanted);
  }
}

QString icon_name(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical:
      return QStringLiteral("Error");
    case QMessageBox::Question:
      return QStringLiteral("Question");
    case QMessageBox::Warning:
      return QStringLiteral("Warning");
    case QMessageBox::Information:
      return QStringLiteral("Information");
    default:
      return {};
  }
}

std::string run_input(const std::string& prompt, const std::string& title, bool masked) {
  QInputDialog box(dialog_parent());
  box.setWindowTitle(box_title(title));
  box.setLabelText(prompt_text(prompt));
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(QString());
  box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  box.setOption(QInputDialog::UsePlainTextEditForTextInput, false);
  shape_box(box);
  // Cancelling, closing the box and accepting an empty line all give an empty string, so callers
  // cannot tell them apart.
  if (box.exec() != QDialog::Accepted) return {};
  return box.textValue().toStdString();
}

}  // namespace

int twips_to_pixels(int twips) {
  // lround takes halves away from zero, so negative positions mirror positive ones.
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect twips_rect(int left, int top, int width, int height) {
  // Each value is rounded on its own, so a right edge can differ by a pixel from its rounded
  // position: a left and a width of 0.4 pixels each give 0 and 0, though 0.8 rounds to 1.
  return QRect(twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width),
               twips_to_pixels(height));
}

QFont designed_font(const char* family, double points, bool bold) {
  QFont font(QString::fromLatin1(family));
  // Qt tries the families in this order, so the later ones serve only where the asked-for one is
  // not installed.
  font.setFamilies(
      {QString::fromLatin1(family), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont font_to_fit(QFont font, const QString& text, int width) {
  // Stops at the first size not above 6 points, even if the text is still too wide: 6.5 goes to
  // 6.25, then 6. A font sized in pixels reports -1 points and comes back unchanged.
  while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > width) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  return font;
}

QString app_path() {
  if (!g_app_path_override.isEmpty()) return g_app_path_override;
  return QCoreApplication::applicationDirPath();
}

void set_app_path(const QString& folder) {
  // "/a/b//" becomes "/a/b", so that app_file adds the only slash. The size check keeps "/" from
  // turning empty, since an empty override means the executable's own folder.
  QString clean = folder;
  while (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) clean.chop(1);
  g_app_path_override = clean;
}

QString app_file(const QString& name) {
  return app_path() + QLatin1Char('/') + name;
}

namespace {

UiDialogs& current_dialogs() {
  static QtDialogs real;
  return g_dialogs_override ? *g_dialogs_override : real;
}

// Code may keep the reference from dialogs() for good: a later set_dialogs still reaches it,
// because the target is not stored here.
class SeamDialogs : public UiDialogs {
 public:
  int msg_box(const std::string& prompt, int buttons, const std::string& title) override {
    return current_dialogs().msg_box(prompt, buttons, title);
  }
  std::string input_box(const std::string& prompt, const std::string& title) override {
    return current_dialogs().input_box(prompt, title);
  }
  std::string password_box(const std::string& prompt, const std::string& title) override {
    return current_dialogs().password_box(prompt, title);
  }
};

}  // namespace

UiDialogs& dialogs() {
  static SeamDialogs seam;
  return seam;
}

void set_dialogs(UiDialogs* replacement) {
  g_dialogs_override = replacement;
}

QString box_title(const std::string& title) {
  return title.empty() ? QString::fromLatin1(kAppTitle) : from_utf8(title);
}

int QtDialogs::msg_box(const std::string& prompt, int buttons, const std::string& title) {
  QMessageBox box(dialog_parent());
  box.setWindowTitle(box_title(title));
  box.setText(prompt_text(prompt));
  // Plain text keeps names that look like markup from being read as such.
  box.setTextFormat(Qt::PlainText);
  // These bits are one number, not separate flags: 48 contains the bit of 32, so the field is
  // compared whole.
  switch (buttons & 0x70) {
    case kCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case 32:
      box.setIcon(QMessageBox::Question);
      break;
    case 48:
      box.setIcon(QMessageBox::Warning);
      break;
    case 64:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  // Any other button set is shown with OK alone.
  const bool yes_no = (buttons & 0x7) == kYesNo;
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  if (yes_no) {
    first = box.addButton(QMessageBox::Yes);
    second = box.addButton(QMessageBox::No);
    // Escape or the close button counts as No.
    box.setEscapeButton(second);
  } else {
    first = box.addButton(QMessageBox::Ok);
    box.setEscapeButton(first);
  }
  // An OK box has no second button, so the flag is ignored there.
  box.setDefaultButton((buttons & kDefaultButton2) && second ? second : first);
  // Screen readers say what kind of message it is.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    icon->setAccessibleName(icon_name(box.icon()));
  shape_box(box);
  box.exec();
  if (!yes_no) return kOk;
  // Whatever is not the Yes button counts as No.
  return box.clickedButton() == first ? kYes : kNo;
}

std::string QtDialogs::input_box(const std::string& prompt, const std::string& title) {
  return run_input(prompt, title, false);
}

std::string QtDialogs::password_box(const std::string& prompt, const std::string& title) {
  return run_input(prompt, title, true);
}

// One queue serves all three kinds of box, and the kind is not checked, so answers must be queued
// in the order the boxes will come up.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next() {
  if (answers_.empty()) return std::nullopt;
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

int ScriptedDialogs::msg_box(const std::string& prompt, int buttons, const std::string& title) {
  calls_.push_back({Kind::kMessage, prompt, buttons, title});
  if (auto a = next()) return a->result;
  // With no answers left, the default button is taken, as if Enter were pressed: No if the second
  // button is the default, otherwise Yes.
  if ((buttons & 0x7) != kYesNo) return kOk;
  return (buttons & kDefaultButton2) ? kNo : kYes;
}

std::string ScriptedDialogs::input_box(const std::string& prompt, const std::string& title) {
  calls_.push_back({Kind::kInput, prompt, 0, title});
  // An exhausted queue gives an empty string, just as a cancelled box does.
  if (auto a = next()) return a->text;
  return {};
}

std::string ScriptedDialogs::password_box(const std::string& prompt, const std::string& title) {
  calls_.push_back({Kind::kPassword, prompt, 0, title});
  if (auto a = next()) return a->text;
  return {};
}

std::vector<std::string> ScriptedDialogs::prompts() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.prompt);
  return out;
}

bool write_text_lines(const QString& path, const QStringList& lines) {
  QFile file(path);
  // Without QIODevice::Text the bytes go out as built; on Windows that mode would turn CR LF into
  // CR CR LF.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QStringEncoder encode(QStringConverter::Utf8);
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += encode(line);
    bytes += "\r\n";
  }
  if (file.write(bytes) != bytes.size()) return false;
  // QFile buffers, so a write error may first show up here.
  return file.flush();
}

std::optional<QStringList> read_text_lines(const QString& path) {
  QFile file(path);
  // Nullopt means the file could not be opened; an empty file gives an empty list.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QStringDecoder decode(QStringConverter::Utf8);
  const QString text = decode(file.readAll());
  QStringList lines;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.push_back(current);
      current.clear();
      // CR LF is one break, so "a\r\n\r\nb" gives "a", "" and "b".
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      current += c;
    }
  }
  // A break at the very end adds no empty line, so "a\r\n" reads back as the one line it was
  // written from.
  if (!current.isEmpty()) lines.push_back(current);
  return lines;
}

void do_events() {
  // Handlers run before this returns and may re-enter the caller or change its state.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void end_program() {
  if (g_end_handler) {
    g_end_handler();
    return;
  }
  // This only asks the event loop to stop: the call returns, and the caller's code goes on until
  // it gets back to the loop.
  QCoreApplication::exit(0);
}

void set_end_handler(std::function<void()> handler) {
  // An empty function brings back the normal ending.
  g_end_handler = std::move(handler);
}

}  // namespace savorin::runtime
