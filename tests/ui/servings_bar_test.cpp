// The servings control: on its own over an Ingredients box, and in the main
// window, where Edit shows and saves the stored text and Print prints what is shown.

#include "ui/main/servings_bar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "tests/support/test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/frmprint.h"
#include "ui/main/main_window.h"
#include "ui/main/runtime.h"
#include "ui/main/settings.h"

namespace savorin {
namespace {

namespace ts = testing_support;
using runtime::ScriptedDialogs;

// Each line tries something else: the servings themselves, a mixed fraction that scales, a
// fraction with a zero denominator that cannot, and a line with no number. The stored text has CR
// LF; the same text in the edit box has LF, hence the second constant.
constexpr char kStored[] = "Yield: 4 servings\r\n1 1/2 cups milk\r\n1/0 cup junk\r\nsalt to taste";
constexpr char kShown[] = "Yield: 4 servings\n1 1/2 cups milk\n1/0 cup junk\nsalt to taste";

// Runs the bar over a bare text box, with scripted dialogs in place of real ones. The window is
// the Qt parent of both widgets and deletes them, so the plain pointers own nothing.
class ServingsBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Installed before the bar exists, so that its question about the servings is answered by the
    // script and no real modal box can block the test.
    runtime::set_dialogs(&script_);
    memo_ = new QPlainTextEdit(&window_);
    bar_ = new ServingsBar(memo_, &window_);
    window_.show();
  }
  // Runs before the members are destroyed, so the dialog seam lets go of the script while it still
  // exists.
  void TearDown() override { runtime::set_dialogs(nullptr); }

  // As the main window shows a recipe: the text, then the bar told.
  void show_recipe(const char* stored, const char* shown) {
    memo_->setPlainText(QString::fromUtf8(shown));
    bar_->recipe_shown(stored);
  }
  // Sends real key presses, because QLineEdit emits textEdited for a user's edits but not for
  // setText. Keys also pass through the field's own check on what may be typed.
  void type_servings(const QString& text) {
    QLineEdit* f = bar_->servings_field();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, text);
  }
  QString shown() const { return memo_->toPlainText(); }
  // Takes the colour of the line's first fragment; lines count from 0. A line with no colour of
  // its own gives the default brush's colour, which is not the grey tested for.
  QColor line_colour(int line) const {
    QTextBlock b = memo_->document()->findBlockByNumber(line);
    return b.begin().fragment().charFormat().foreground().color();
  }

  QWidget window_;
  QPlainTextEdit* memo_ = nullptr;
  ServingsBar* bar_ = nullptr;
  ScriptedDialogs script_;
};

TEST_F(ServingsBarTest, ScalesWhatIsShownAndComesBackToTheStoredText) {
  show_recipe(kStored, kShown);
  EXPECT_EQ(bar_->servings_field()->text(), "4");
  EXPECT_EQ(bar_->units_box()->currentText(), "as written");
  EXPECT_FALSE(bar_->scaled());

  // From 4 to 8 servings the factor is 2: 1 1/2 cups become 3, and the yield line changes with
  // them. The 1/0 line stays as it was written.
  type_servings("8");
  EXPECT_EQ(shown(), "Yield: 8 servings\n3 cups milk\n1/0 cup junk\nsalt to taste");
  EXPECT_TRUE(bar_->scaled());
  EXPECT_EQ(bar_->note()->text(), "scaled from 4");
  EXPECT_EQ(memo_->accessibleDescription(), "Ingredients scaled from 4");
  // the line that was not scaled is grey; a scaled one is not
  EXPECT_EQ(line_colour(2), QColor(0x80, 0x80, 0x80));
  EXPECT_NE(line_colour(1), QColor(0x80, 0x80, 0x80));
  // The heading "for 8 servings" and its line break are 15 characters.
  EXPECT_EQ(bar_->printed_ingredients(shown()).left(15), "for 8 servings\n");

  // The unit change works on top of the scaling: 3 cups of about 236.6 ml make 709.8, shown as 710
  // ml.
  bar_->units_box()->setCurrentIndex(1);
  EXPECT_EQ(shown(), "Yield: 8 servings\n710 ml milk\n1/0 cup junk\nsalt to taste");
  EXPECT_EQ(bar_->note()->text(), "scaled from 4, metric");

  // Both settings must be back before the bar counts as not scaled; then the note is empty and the
  // print carries no heading.
  bar_->units_box()->setCurrentIndex(0);
  type_servings("4");
  EXPECT_EQ(shown(), kShown);
  EXPECT_FALSE(bar_->scaled());
  EXPECT_EQ(bar_->note()->text(), "");
  EXPECT_EQ(bar_->printed_ingredients(shown()), kShown);

  // junk typed shows the recipe as stored; the field takes digits only
  type_servings("0");
  EXPECT_EQ(shown(), kShown);
  // The field refuses the "x" and the minus sign as they are typed, so only the 1 arrives.
  type_servings("x-1");
  EXPECT_EQ(bar_->servings_field()->text(), "1");
}

TEST_F(ServingsBarTest, WithoutServingsTheFirstNumberAsksWhatTheRecipeIsFor) {
  show_recipe("2 eggs\r\n250 g flour", "2 eggs\n250 g flour");
  EXPECT_EQ(bar_->servings_field()->text(), "");
  type_servings("6");
  EXPECT_EQ(shown(), "2 eggs\n250 g flour");  // nothing yet: the base is not known
  // The recipe is for 3, so 6 servings double it: 2 eggs become 4 and 250 g becomes 500 g.
  script_.answer_text("3");
  // Emitted by hand in place of Return or a loss of focus. The question waits for this signal;
  // asked at each key, it would interrupt a number of two digits after the first.
  emit bar_->servings_field()->editingFinished();
  ASSERT_EQ(script_.prompts(), std::vector<std::string>{ServingsBar::kBasePrompt});
  EXPECT_EQ(shown(), "4 eggs\n500 g flour");

  // Cancel: nothing scaled, the number goes
  show_recipe("2 eggs", "2 eggs");
  type_servings("6");
  // The script is used up, so the question gets the empty text that Cancel gives. The 3 answered
  // for the recipe before must not carry over, or this would show 4 eggs.
  emit bar_->servings_field()->editingFinished();
  EXPECT_EQ(shown(), "2 eggs");
  EXPECT_EQ(bar_->servings_field()->text(), "");
}

TEST_F(ServingsBarTest, EditingShowsTheStoredTextWithTheBarOff) {
  show_recipe(kStored, kShown);
  type_servings("2");
  ASSERT_TRUE(bar_->scaled());
  // The stored text has to be back before the user can type, or a save would write the halved
  // amounts into the recipe.
  bar_->set_editing(true);
  EXPECT_EQ(shown(), kShown);
  EXPECT_FALSE(bar_->isEnabled());
  memo_->setPlainText("Serves 2\n1 cup rice");
  // The bar takes its new base from the edited text: "Serves 2" puts 2 in the field, so typing 4
  // doubles 1 cup to 2 cups.
  bar_->set_editing(false);  // saved: the new text is the recipe's
  EXPECT_TRUE(bar_->isEnabled());
  EXPECT_EQ(bar_->servings_field()->text(), "2");
  type_servings("4");
  EXPECT_EQ(shown(), "Serves 4\n2 cups rice");
}

TEST_F(ServingsBarTest, ScreenReadersFindTheNamedControls) {
  for (QWidget* w : std::initializer_list<QWidget*>{bar_->servings_field(), bar_->units_box()}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
    // A control that Tab cannot reach is of no use to someone working by keyboard.
    EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(bar_->servings_field())->text(QAccessible::Name),
            "Servings");
  EXPECT_EQ(bar_->units_box()->accessibleName(), "Units");
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(bar_->units_box())
                  ->text(QAccessible::Description)
                  .startsWith("Units"));
}

// The window: the bar wired to showing, editing and printing a recipe.
TEST(ServingsBarWindowTest, EditSavesTheStoredTextAndPrintSaysTheServings) {
  ts::TempDir dir;
  const std::string db = (dir / "Recipe.mdb").string();
  ASSERT_EQ(ts::run_savorin_db({"create", db, "--password", "pw"}).exit_code, 0);
  ASSERT_EQ(ts::run_savorin_db({"add-category", db, "Soups", "--password", "pw"}).exit_code, 0);
  // The ingredients are a quoted CSV field, which lets them keep their own line breaks.
  ts::write_file(dir / "r.csv",
                 std::string("Name,Author,Ingredients,Instructions\n\"Stew\",\"Bob\",\"") +
                     kStored + "\",\"Simmer.\"\n");
  ASSERT_EQ(
      ts::run_savorin_db({"import", db, "Soups", (dir / "r.csv").string(), "--password", "pw"})
          .exit_code,
      0);
  // The password has to be the one the database was created with above, or the window could not
  // open it.
  ts::write_file(dir / "Savorin.ini",
                 "[General]\ndbPassword=pw\nWebSiteAddress=https://savorin.org/\n");
  runtime::set_app_path(QString::fromStdString(dir.path().string()));
  ScriptedDialogs script;
  runtime::set_dialogs(&script);
  {
    // The block ends the window's life before the database is exported below. The window is
    // declared after the settings and so is destroyed first.
    std::unique_ptr<Settings> settings;
    std::unique_ptr<main> window;
    main& m = testing_ui::open_main_window(dir.path(), settings, window);
    // The search is recursive because recipes sit below their category in the tree.
    const QModelIndexList stew =
        m.Tv()->model()->match(m.Tv()->model()->index(0, 0), Qt::DisplayRole,
                               QStringLiteral("Stew"), 1, Qt::MatchRecursive);
    ASSERT_EQ(stew.size(), 1);
    m.Tv_NodeClick(stew.front());
    ServingsBar* bar = m.servings_bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(m.field_text(2), kStored);  // opens as stored
    // setText does not emit textEdited, so the signal that the bar acts on is sent by hand.
    bar->servings_field()->setText(QStringLiteral("8"));
    emit bar->servings_field()->textEdited(QStringLiteral("8"));
    EXPECT_EQ(m.field_text(2), "Yield: 8 servings\r\n3 cups milk\r\n1/0 cup junk\r\nsalt to taste");

    m.print_Click();
    const std::string printed = ts::read_file(dir / "print.txt");
    // The print has the heading first, then the scaled text, with CR LF throughout.
    EXPECT_NE(printed.find("for 8 servings\r\nYield: 8 servings\r\n3 cups milk"), std::string::npos)
        << printed;
    if (frmprint* preview = frmprint::loaded()) delete preview;

    // The recipe is scaled again just before Edit: this is the state in which saving what is shown
    // would store 3 cups in place of 1 1/2.
    bar->servings_field()->setText(QStringLiteral("8"));
    emit bar->servings_field()->textEdited(QStringLiteral("8"));
    m.Edit_Click();
    EXPECT_EQ(m.field_text(2), kStored);
    m.saveedited_Click();
  }
  // what was saved is the stored text, not the scaled one
  auto out = ts::run_savorin_db({"export", db, "Soups", "--password", "pw"});
  EXPECT_NE(out.out.find("Yield: 4 servings"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.find("3 cups"), std::string::npos) << out.out;
  runtime::set_dialogs(nullptr);
  runtime::set_app_path(QString());
}

}  // namespace
}  // namespace savorin
