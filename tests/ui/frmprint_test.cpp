/*
 * Checks the print preview from the files written for a recipe to the page shown, its controls,
 * its closing and its printed form. The fixture writes a recipe's files into a temporary folder,
 * then shows the preview over them, and the tests read back the window, its accessible interfaces
 * or a PDF made from the page. The open preview and the notice handler are reached through static
 * functions of frmprint, so both outlive a test unless the fixture clears them. A QApplication
 * made once, before the first test, serves the whole run.
 */
#include "ui/main/frmprint.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/ui/offscreen.h"
#include "ui/main/print_files.h"

namespace savorin {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const QString kSite = QStringLiteral("https://savorin.org/");

// One application for the whole run, gone before the exit handlers run:
// Qt's post routines crash when a static application is destroyed at exit.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Must come before the application is built, since Qt picks its platform plugin in the
    // QApplication constructor.
    testing_qt::use_offscreen_platform();
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps references to argc and argv, so they are members rather than locals. They
  // are declared before app_ and so are still there when it is destroyed.
  int argc_ = 1;
  // Writable, because argv is an array of char*, not const char*. The 13 letters and their ending
  // null take 14 of the 15 bytes.
  char name_[15] = "frmprint_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// The initializer registers the environment before main runs, and GoogleTest then owns and deletes
// the object. Nothing reads the pointer, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kQt =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, which lives for one test only, so TearDown has to replace
    // it.
    frmprint::set_print_notice([this](const QString& message) { notices_.push_back(message); });
  }
  void TearDown() override {
    // A test may leave its preview open. It is deleted here, while dir_ and the page file in it
    // still exist, so that the next test starts with none loaded.
    if (frmprint* preview = frmprint::loaded()) delete preview;
    frmprint::set_print_notice({});
    QApplication::processEvents();
  }

  // What the main window's print does once its checks pass.
  frmprint* print(const PrintFields& fields) {
    // The files come first because the preview loads its page from this folder. The name goes to
    // the title as typed: "  Pie " is expected to give "Print [ Pie ] Recipe".
    write_print_files(q(dir_.path()), fields, kSite);
    return frmprint::show_preview(q(dir_.path()), print_preview_title(fields.name));
  }

  // The text as rendered, with markup already resolved, so the tests compare what a reader sees
  // and not the HTML.
  static QString page_text(frmprint* preview) { return preview->WB()->toPlainText(); }

  TempDir dir_;
  std::vector<QString> notices_;
};

// The spaces around the name and the line breaks in the ingredients are deliberate: the title test
// expects the former trimmed and the latter kept as separate lines.
const PrintFields kPie{"  Pie ", "Ann", "Flour\nSugar\nButter", "Bake for 40 minutes."};
const PrintFields kSoup{"Soup", "Bo", "Water\nSalt", "Boil."};

TEST_F(PreviewTest, ShowsThePageWithoutModalityAndTheRecipeTitle) {
  frmprint* preview = print(kPie);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(frmprint::loaded(), preview);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(preview->isModal());
  EXPECT_EQ(preview->windowModality(), Qt::NonModal);
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print [ Pie ] Recipe"));
  EXPECT_EQ(preview->WB()->source(), QUrl::fromLocalFile(print_page_path(q(dir_.path()))));
  const QString text = page_text(preview);
  EXPECT_TRUE(
      text.contains(QStringLiteral("Printed from This Recipe by Savorin (https://savorin.org/)")))
      << text.toStdString();
  // HTML folds plain newlines into spaces, so this match holds only if each newline of the field
  // became a real line break on the page.
  EXPECT_TRUE(text.contains(QStringLiteral("Ingredints:\nFlour\nSugar\nButter")))
      << text.toStdString();
  EXPECT_EQ(preview->WB()->documentTitle(), QStringLiteral("This Recipe by Savorin"));
}

TEST_F(PreviewTest, PagesInAnyLanguageAndWithMarkupCharactersShowAsTyped) {
  struct Case {
    PrintFields fields;
    std::vector<QString> shown;
  };
  // The last case fails if the fields are not escaped: a typed "&amp;" would show as "&", and
  // "<b>" would vanish into bold text. Its author is empty, so no author line is looked for.
  const Case cases[] = {
      {{"Crème brûlée", "Françoise Côté", "4 jaunes d'œufs", "Cuire à 150 °C."},
       {"Name: Crème brûlée", "Author: Françoise Côté", "4 jaunes d'œufs", "Cuire à 150 °C."}},
      {{"親子丼", "山田 花子", "鶏もも肉 200g\n卵 3個", "卵でとじる。"},
       {"Name: 親子丼", "Author: 山田 花子", "鶏もも肉 200g\n卵 3個", "卵でとじる。"}},
      {{"Dip & chips", "", "Salt & pepper\n< 1 tsp chili", "Stir <b>well</b> &amp; serve"},
       {"Name: Dip & chips", "Salt & pepper\n< 1 tsp chili", "Stir <b>well</b> &amp; serve"}},
  };
  for (const Case& c : cases) {
    frmprint* preview = print(c.fields);
    const QString text = page_text(preview);
    for (const QString& expected : c.shown) {
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in \n"
                                           << text.toStdString();
    }
    // U+FFFD is what a decoder puts in place of bytes it cannot read, so finding one means the
    // page was written and read in different encodings.
    EXPECT_FALSE(text.contains(QChar(QChar::ReplacementCharacter)));
    // Closes the window so that the next case opens a new preview instead of refilling this one.
    preview->printform_Click();
  }
}

TEST_F(PreviewTest, SecondPrintWhileOpenShowsTheNewPageAndTitle) {
  frmprint* first = print(kPie);
  frmprint* second = print(kSoup);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Print [ Soup ] Recipe"));
  // What the preview's Print button prints is the recipe chosen last.
  EXPECT_TRUE(page_text(second).contains(QStringLiteral("Name: Soup")));
  // Looking for the new name alone would also pass if the new page were added to the old one.
  EXPECT_FALSE(page_text(second).contains(QStringLiteral("Pie")));
  // The files themselves were rewritten.
  EXPECT_NE(testing_support::read_file(dir_ / "print.txt").find("Name: Soup"), std::string::npos);
}

TEST_F(PreviewTest, PrintWhileMinimisedShowsTheNewPageAndBringsItBack) {
  frmprint* first = print(kPie);
  first->xptopbuttons3_Click();
  EXPECT_TRUE(first->windowState() & Qt::WindowMinimized);
  // A minimised preview still counts as loaded, which is why the next print reuses it rather than
  // opening another.
  EXPECT_EQ(frmprint::loaded(), first);
  frmprint* second = print(kSoup);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(second->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(page_text(second).contains(QStringLiteral("Name: Soup")));
}

TEST_F(PreviewTest, CloseUnloadsSoTheNextPrintShowsTheNewPage) {
  using Close = void (frmprint::*)();
  const Close closers[] = {&frmprint::printform_Click, &frmprint::xptopbuttons1_Click};
  for (Close close : closers) {
    frmprint* first = print(kPie);
    ASSERT_TRUE(page_text(first).contains(QStringLiteral("Name: Pie")));
    (first->*close)();
    // The preview must stop counting as loaded within the close call itself, with no event
    // processing in between.
    EXPECT_EQ(frmprint::loaded(), nullptr);
    // At once, before the closed window is gone.
    frmprint* second = print(kSoup);
    // Not compared with first, which has been closed and may no longer be a valid object.
    EXPECT_NE(frmprint::loaded(), nullptr);
    EXPECT_TRUE(page_text(second).contains(QStringLiteral("Name: Soup")));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Print [ Soup ] Recipe"));
    second->printform_Click();
    QApplication::processEvents();
    // Called by name because processEvents does not deliver deferred deletions when no event loop
    // is running. Windows closed in this round are then gone before the next.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(PreviewTest, ButtonClicksCloseAndMinimise) {
  for (const char* name : {"printform", "xptopbuttons1"}) {
    frmprint* preview = print(kPie);
    auto* button = preview->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(frmprint::loaded(), nullptr) << name;
  }
  frmprint* preview = print(kPie);
  QTest::mouseClick(preview->findChild<QWidget*>(QStringLiteral("xptopbuttons3")), Qt::LeftButton);
  EXPECT_TRUE(preview->windowState() & Qt::WindowMinimized);
  EXPECT_FALSE(preview->findChild<QWidget*>(QStringLiteral("xptopbuttons2"))->isEnabled());
}

TEST_F(PreviewTest, ControlsSitWhereTheLayoutPutsThem) {
  frmprint* preview = print(kPie);
  struct Place {
    const char* name;
    int left, top, width, height;  // twips
  };
  const Place places[] = {
      {"frmprintXP", 0, 0, 8295, 7215},      {"Label1", 120, 600, 4425, 195},
      {"WB", 120, 840, 8055, 6135},          {"printform", 5280, 450, 1695, 375},
      {"print", 7200, 450, 975, 375},        {"xptopbuttons3", 7230, 90, 315, 315},
      {"xptopbuttons2", 7580, 90, 315, 315}, {"xptopbuttons1", 7920, 90, 315, 315},
  };
  // There are 15 twips to a pixel, and adding 7 rounds to the nearest. Only 7580 in the table
  // needs it: 7587 / 15 gives 505, while the others divide evenly.
  auto px = [](int twips) { return (twips + 7) / 15; };
  for (const Place& p : places) {
    auto* w = preview->findChild<QWidget*>(QString::fromLatin1(p.name));
    ASSERT_NE(w, nullptr) << p.name;
    EXPECT_EQ(w->geometry(), QRect(px(p.left), px(p.top), px(p.width), px(p.height))) << p.name;
  }
  // The window is checked apart from the table, as it differs from frmprintXP, whose 8295 by 7215
  // twips come to 553 by 481 pixels.
  EXPECT_EQ(preview->size(), QSize(552, 482));
  EXPECT_EQ(preview->Label1()->text(),
            QStringLiteral("Right Click On White Area in the View Box To Print."));
  EXPECT_TRUE(preview->Label1()->font().bold());
  EXPECT_EQ(preview->findChild<QWidget*>(QStringLiteral("printform"))->accessibleName(),
            "Close Preview");
  EXPECT_EQ(preview->findChild<QWidget*>(QStringLiteral("print"))->accessibleName(), "Print");
  // Every button has a name of its own.
  QStringList names;
  for (const char* name :
       {"WB", "printform", "print", "xptopbuttons1", "xptopbuttons2", "xptopbuttons3"}) {
    QAccessibleInterface* a11y =
        QAccessible::queryAccessibleInterface(preview->findChild<QWidget*>(name));
    ASSERT_NE(a11y, nullptr) << name;
    const QString told = a11y->text(QAccessible::Name);
    EXPECT_FALSE(told.isEmpty()) << name;
    // Each name is compared with those gathered so far, so two controls read out alike fail at the
    // second one.
    EXPECT_FALSE(names.contains(told)) << name << " is named " << told.toStdString() << " again";
    names.push_back(told);
  }
}

TEST_F(PreviewTest, EscapeClosesThePreviewWhereverTheFocusIs) {
  for (const char* focus : {"WB", "print"}) {
    SCOPED_TRACE(focus);
    frmprint* preview = print(kPie);
    preview->activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before setting it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    auto* w = preview->findChild<QWidget*>(QString::fromLatin1(focus));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(frmprint::loaded(), nullptr);
  }
}

TEST_F(PreviewTest, ScreenReadersReadThePageAsADocument) {
  frmprint* preview = print(kPie);
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(preview->WB());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->role(), QAccessible::Document);
  EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Recipe page"));
  EXPECT_TRUE(page->state().readOnly);
  EXPECT_FALSE(page->state().editable);
  QAccessibleTextInterface* text = page->textInterface();
  ASSERT_NE(text, nullptr);
  // Equal lengths support using offsets in the accessible text as positions in the page's own
  // text, as the selection check below does.
  EXPECT_EQ(text->characterCount(), page_text(preview).size());
  const QString all = text->text(0, text->characterCount());
  EXPECT_TRUE(all.contains(QStringLiteral("Name: Pie"))) << all.toStdString();
  const int at = static_cast<int>(all.indexOf(QStringLiteral("Flour")));
  int start = 0, end = 0;
  // Asking from the second letter shows that the whole word is found from inside it, with start
  // moved back to its first letter.
  EXPECT_EQ(text->textAtOffset(at + 1, QAccessible::WordBoundary, &start, &end), "Flour");
  EXPECT_EQ(start, at);
  // The end offset is exclusive: at + 5 covers the five letters of "Flour". The selection must
  // reach the widget's own cursor, not just the accessible interface.
  text->setSelection(0, at, at + 5);
  EXPECT_EQ(preview->WB()->textCursor().selectedText(), QStringLiteral("Flour"));
  EXPECT_EQ(page->editableTextInterface(), nullptr);
  // The window is a window, and its frame shows no drawing-only parts.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(preview);
  EXPECT_EQ(window->role(), QAccessible::Window);
}

TEST_F(PreviewTest, ShiftF10OpensThePageMenuReadyForEnter) {
  frmprint* preview = print(kPie);
  preview->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  preview->WB()->setFocus();
  QTest::keyClick(preview->WB(), Qt::Key_F10, Qt::ShiftModifier);
  QMenu* open = nullptr;
  // The preview may own several menus, so the open one is told by being visible.
  for (QMenu* menu : preview->findChildren<QMenu*>())
    if (menu->isVisible()) open = menu;
  ASSERT_NE(open, nullptr);
  // The first item that can be chosen is highlighted (Copy waits for a selection).
  ASSERT_NE(open->activeAction(), nullptr);
  EXPECT_TRUE(open->activeAction()->isEnabled());
  EXPECT_TRUE(open->activeAction()->text().contains(QStringLiteral("Select All")));
  open->close();
}

TEST_F(PreviewTest, PageMenuOffersPrint) {
  frmprint* preview = print(kPie);
  // The caller owns the menu returned. It is never shown; its action is triggered directly.
  std::unique_ptr<QMenu> menu(preview->page_menu(QPoint(10, 10)));
  QAction* print_action = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == QStringLiteral("Print")) print_action = action;
  }
  ASSERT_NE(print_action, nullptr);
  EXPECT_TRUE(print_action->isEnabled());
  // The checks above run on every machine, but the notice is expected only without a default
  // printer. With one, the test is reported as skipped.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists here";
  print_action->trigger();
  EXPECT_EQ(notices_, std::vector<QString>{QString::fromUtf8(kNoPrinterMessage)});
}

TEST_F(PreviewTest, PrintWithNoPrinterTellsTheUserOnce) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists here";
  frmprint* preview = print(kPie);
  QTest::mouseClick(preview->findChild<QWidget*>(QStringLiteral("print")), Qt::LeftButton);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], QString::fromUtf8(kNoPrinterMessage));
  // The notice must not close the preview.
  EXPECT_TRUE(preview->isVisible());
}

// The page as it reaches paper, through Qt's PDF output, read back by poppler.
TEST_F(PreviewTest, PrintedPageKeepsEveryCharacter) {
  if (testing_support::run({"pdftotext", "-v"}).exit_code != 0) GTEST_SKIP() << "no pdftotext";
  frmprint* preview =
      print({"Crème brûlée", "親子丼の山田", "Salt & pepper\n< 1 tsp sugar", "Bake at > 150 °C."});
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(q(dir_ / "page.pdf"));
  // Prints the document straight to the PDF, past the Print button, so no printer is needed.
  preview->WB()->document()->print(&printer);
  const auto text =
      testing_support::run({"pdftotext", "-enc", "UTF-8", (dir_ / "page.pdf").string(), "-"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // CJK fonts map some ideographs to the look-alike Kangxi radicals on the way back.
  const std::string extracted =
      QString::fromStdString(text.out).normalized(QString::NormalizationForm_KC).toStdString();
  for (const char* expected :
       {"Printed from This Recipe by Savorin (https://savorin.org/)", "Name: Crème brûlée",
        "Author: 親子丼の山田", "Ingredints:", "Salt & pepper", "< 1 tsp sugar",
        "Instructions:", "Bake at > 150 °C."}) {
    // Each piece is sought on its own, as the line breaks and spacing of the extracted text need
    // not match the page's.
    EXPECT_NE(extracted.find(expected), std::string::npos) << expected << "\n in \n" << extracted;
  }
}

}  // namespace
}  // namespace savorin
