// The window runtime: twips, the application folder, text files in the code
// page, the dialog seam and the real boxes behind it.

#include "ui/main/runtime.h"

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "tests/support/test_support.h"
#include "tests/ui/qt_test_env.h"

namespace savorin::runtime {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

QString q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

// A twip is a fifteenth of a pixel here, and the quotient goes to the nearest whole pixel: 7 / 15
// is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1, and 2800 / 15 is 186.67 and gives 187. Cutting
// off the fraction would fail the 8 and the 2800.
TEST(Twips, BecomePixelsAtFifteenPerPixelRounded) {
  const struct {
    int twips, pixels;
  } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {2800, 187}, {9735, 649}, {6510, 434}, {6495, 433}};
  for (const auto& c : cases) EXPECT_EQ(twips_to_pixels(c.twips), c.pixels) << c.twips;
  // Left, top, width and height are each divided by 15: 4200 gives 280, 1200 gives 80, 3495 gives
  // 233 and 285 gives 19.
  EXPECT_EQ(twips_rect(4200, 1200, 3495, 285), QRect(280, 80, 233, 19));
}

TEST(AppPath, IsTheExecutablesFolderUnlessPointedElsewhere) {
  EXPECT_EQ(app_path(), QCoreApplication::applicationDirPath());
  // No slash at the end, because app_file puts one between the folder and the file's name; the
  // folder set next carries a slash to show that it is dropped.
  EXPECT_FALSE(app_path().endsWith('/'));
  set_app_path(QStringLiteral("/tmp/somewhere/"));
  EXPECT_EQ(app_path(), QStringLiteral("/tmp/somewhere"));
  EXPECT_EQ(app_file(QStringLiteral("help.hlp")), QStringLiteral("/tmp/somewhere/help.hlp"));
  // A null string brings back the executable's folder. The setting belongs to the whole process,
  // so a test that changes it must put it back or later tests would look in the wrong place.
  set_app_path(QString());
  EXPECT_EQ(app_path(), QCoreApplication::applicationDirPath());
}

TEST(TextFiles, WriteUtf8LinesEndingInCrLfAndReadThemBack) {
  TempDir dir;
  const QString path = q(dir / "out.txt");
  // The list holds what a careless writer loses: an empty line, text outside Latin-1, and spaces
  // at both ends of a line.
  const QStringList lines = {QStringLiteral("Name: Crème brûlée"), QString(),
                             QStringLiteral("親子丼"), QStringLiteral("  spaces kept  ")};
  ASSERT_TRUE(write_text_lines(path, lines));
  // The raw bytes are compared, so both the encoding and the CR LF after the last line count. The
  // literal is split before the "e" because a hex escape takes every hex digit that follows, and
  // \xA9e would be read as one number.
  EXPECT_EQ(read_file(dir / "out.txt"),
            "Name: Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
            "e\r\n\r\n\xE8\xA6\xAA\xE5\xAD\x90\xE4\xB8\xBC\r\n"
            "  spaces kept  \r\n");
  // The CR LF that ends the last line must not read back as a fifth, empty line.
  EXPECT_EQ(read_text_lines(path), lines);

  // Rewriting truncates.
  ASSERT_TRUE(write_text_lines(path, {QStringLiteral("x")}));
  EXPECT_EQ(read_file(dir / "out.txt"), "x\r\n");
}

// CR LF counts as one break, so "a\r\n\r\nb" has one empty line in the middle and not three. An
// empty file gives an empty list that still holds a value, unlike a file that cannot be opened,
// which gives no value.
TEST(TextFiles, ReadSplitsAtCrLfLoneCrAndLoneLf) {
  TempDir dir;
  const struct {
    const char* bytes;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    write_file(dir / "in.txt", c.bytes);
    EXPECT_EQ(read_text_lines(q(dir / "in.txt")), c.lines) << c.bytes;
  }
}

TEST(TextFiles, ReportFilesThatCannotBeOpened) {
  TempDir dir;
  EXPECT_FALSE(read_text_lines(q(dir / "missing.txt")).has_value());
  // Writing does not create missing folders; it returns false.
  EXPECT_FALSE(write_text_lines(q(dir / "no/such/folder/out.txt"), {QStringLiteral("x")}));
}

// Two answers are queued and seven calls made. The first message box takes kYes and the first
// input box takes "Soups"; the other five find the script empty and get what pressing Return or
// Cancel would give.
TEST(ScriptedDialogs, RecordEveryCallAndAnswerFromTheScriptThenAsReturnWould) {
  ScriptedDialogs script;
  script.answer(kYes);
  script.answer_text("Soups");
  EXPECT_EQ(script.msg_box("Sure?", 276, "Choose Category"), kYes);
  EXPECT_EQ(script.input_box("Enter a Name For New Category", "Create New Category"), "Soups");
  // Script used up: OK, the default button (No for 276, Yes without 256), Cancel.
  EXPECT_EQ(script.msg_box("Done"), kOk);
  EXPECT_EQ(script.msg_box("Sure?", 276), kNo);
  EXPECT_EQ(script.msg_box("Sure?", kYesNo), kYes);
  EXPECT_EQ(script.input_box("Name?", "T"), "");
  EXPECT_EQ(script.password_box("Password?", "P"), "");
  // Calls are recorded in order whether or not an answer was queued, so index 1 is the first input
  // box and index 6 the password box.
  ASSERT_EQ(script.calls().size(), 7u);
  EXPECT_EQ(script.calls()[0].buttons, 276);
  EXPECT_EQ(script.calls()[0].title, "Choose Category");
  EXPECT_EQ(script.calls()[1].kind, ScriptedDialogs::Kind::kInput);
  EXPECT_EQ(script.calls()[6].kind, ScriptedDialogs::Kind::kPassword);
}

TEST(DialogSeam, PassesEachCallToTheBoxesInstalledAtThatTime) {
  UiDialogs& seam = dialogs();  // held across the change, as the store holds it
  ScriptedDialogs first, second;
  set_dialogs(&first);
  seam.msg_box("one");
  set_dialogs(&second);
  seam.msg_box("two");
  // Taken out before the two local scripts are destroyed, so the seam is not left pointing at
  // them.
  set_dialogs(nullptr);
  EXPECT_EQ(first.prompts(), std::vector<std::string>{"one"});
  EXPECT_EQ(second.prompts(), std::vector<std::string>{"two"});
}

// Runs `inspect` on the next modal box once it is up.
void on_next_modal(std::function<void(QWidget*)> inspect) {
  // The timer is on the heap because this function returns before the box opens. A modal call
  // blocks its caller, but its own event loop still runs timers, so this must be armed before the
  // call. Callers may capture locals by reference, since they stay blocked in that call while the
  // inspection runs.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the inspection, so that events handled meanwhile cannot start it again. The
      // timer's own slot is still running, hence deleteLater and not delete.
      timer->stop();
      timer->deleteLater();
      inspect(modal);
    }
  });
  timer->start();
}

// One message box: what is passed in, what the box must show, the button the test presses and the
// value msg_box must then return. An empty title is expected to show as "Savorin".
struct BoxCase {
  const char* label;
  int buttons;
  const char* title;
  QString shown_title;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons standard;
  QMessageBox::StandardButton default_button;
  QMessageBox::StandardButton press;
  int result;
};

// The number is a sum of parts. 276 is 256 + 16 + 4 and must give No as the default, the critical
// icon, and Yes with No; 292 is 256 + 32 + 4 and differs only in its question icon. Without the
// 256, as in 4 + 48, Yes is the default.
TEST(QtDialogs, MessageBoxesShowTheButtonsIconDefaultAndTitleAsked) {
  const BoxCase cases[] = {
      {"ok only, no title", 0, "", "Savorin", QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
       QMessageBox::Ok, kOk},
      {"276, yes", 276, "Choose Category", "Choose Category", QMessageBox::Critical,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes, kYes},
      {"276, no", 276, "Warnning", "Warnning", QMessageBox::Critical,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No, kNo},
      {"yes/no warning", 4 + 48, "", "Savorin", QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes, kYes},
      {"question, no the default", 292, "Choose Category", "Choose Category", QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes, kYes},
      {"a long title", 0, "Savorin - Command Not Completed", "Savorin - Command Not Completed",
       QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, kOk},
  };
  QtDialogs real;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.label);
    bool seen = false;
    on_next_modal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), c.shown_title);
      // The prompt goes in with CR LF and must be shown with a plain LF.
      EXPECT_EQ(box->text(), QStringLiteral("line one\nline two"));
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), c.standard);
      // Checked apart from the press: "276, yes" presses Yes while No is the default, so the
      // result must follow the button clicked.
      EXPECT_EQ(box->defaultButton(), box->button(c.default_button));
      // The whole title fits beside the window manager's buttons; no minimise or maximise.
      EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(c.shown_title) + 120);
      EXPECT_FALSE(box->windowFlags() &
                   (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      EXPECT_TRUE(box->windowFlags() & Qt::WindowCloseButtonHint);
      // A screen reader names the icon: what kind of message it is.
      if (c.icon != QMessageBox::NoIcon) {
        auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        EXPECT_TRUE(icon && !icon->accessibleName().isEmpty());
      }
      // The click closes the box, which lets the blocked msg_box below return.
      box->button(c.press)->click();
    });
    EXPECT_EQ(real.msg_box("line one\r\nline two", c.buttons, c.title), c.result);
    // A failed ASSERT in the lambda leaves only the lambda, so this flag shows that the box was a
    // QMessageBox and was looked at.
    EXPECT_TRUE(seen);
  }
}

TEST(QtDialogs, InputBoxesReturnTheTextOrEmptyOnCancelAndMaskSecrets) {
  QtDialogs real;
  const struct {
    bool masked;
    bool accept;
    std::string expected;
  } cases[] = {{false, true, "Soups"}, {false, false, ""}, {true, true, "Soups"}};
  for (const auto& c : cases) {
    on_next_modal([&](QWidget* w) {
      auto* box = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Create New Category"));
      EXPECT_EQ(box->labelText(), QStringLiteral("Enter a Name For New Category"));
      EXPECT_EQ(box->textValue(), QString());
      EXPECT_EQ(box->textEchoMode(), c.masked ? QLineEdit::Password : QLineEdit::Normal);
      // The text is set in the cancelled case as well, so the empty answer expected there shows
      // that Cancel drops what was typed.
      box->setTextValue(QStringLiteral("Soups"));
      c.accept ? box->accept() : box->reject();
    });
    const std::string answer =
        c.masked ? real.password_box("Enter a Name For New Category", "Create New Category")
                 : real.input_box("Enter a Name For New Category", "Create New Category");
    EXPECT_EQ(answer, c.expected);
  }
}

TEST(EndProgram, RunsTheInstalledHandler) {
  int ended = 0;
  set_end_handler([&] { ++ended; });
  end_program();
  // The handler refers to the local counter, so it is removed before the test returns.
  set_end_handler(nullptr);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace savorin::runtime
