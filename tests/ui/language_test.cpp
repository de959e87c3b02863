// The user's language: which one is chosen from the environment, the main
// window and its messages in it, and every translated caption fitting its
// control.

#include "ui/main/language.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "store/jet/error.h"
#include "tests/support/test_support.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/qt_test_env.h"
#include "ui/controls/xpcmdbutton.h"
#include "ui/main/find_field.h"
#include "ui/main/frmprint.h"
#include "ui/main/main_window.h"
#include "ui/main/messages.h"
#include "ui/main/plan_ui.h"
#include "ui/main/plan_window.h"
#include "ui/main/runtime.h"
#include "ui/main/servings_bar.h"
#include "ui/main/settings.h"
#include "ui/main/shopping_list_window.h"

namespace savorin {
namespace {

using testing_support::TempDir;
using testing_support::write_file;

// These tests follow the language from the environment to the screen. language::chosen turns
// variables into a code, language::install loads that translation into the application, and
// windows opened afterwards are read back through their captions, messages and accessible texts.
// The installed language, the dialogs and the program's path are shared by the whole process, so
// the TranslatedWindow fixture sets them up and puts them back around each test. The last test
// measures captions against their controls in English and the four translations.
const QStringList kBuilt{QStringLiteral(SAVORIN_APP_DIR "/translations")};

TEST(Language, ChosenFromTheEnvironmentAsGettextReadsIt) {
  // An empty result means English. Only the language part of a value counts, so de_DE.UTF-8 gives
  // "de", while pt_BR.UTF-8 gives "" because there is no Portuguese translation. An unknown
  // LANGUAGE falls through to LANG, but an unknown SAVORIN_LANGUAGE does not: "klingon" gives
  // English even beside a German LANG.
  const struct {
    std::map<std::string, std::string> env;
    const char* expected;
  } cases[] = {
      {{}, ""},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA"}}, "fr"},
      {{{"LANG", "pt_BR.UTF-8"}}, ""},
      {{{"LANG", "C.UTF-8"}}, ""},
      // LC_ALL over LC_MESSAGES over LANG
      {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {{{"LC_ALL", "it_IT@euro"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, "it"},
      // LANGUAGE's first language we have, English keeping English
      {{{"LANGUAGE", "pt:it:fr"}, {"LANG", "de_DE.UTF-8"}}, "it"},
      {{{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
      {{{"LANGUAGE", "pt"}, {"LANG", "de_DE.UTF-8"}}, "de"},
      // but not over the C locale
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, ""},
      // SAVORIN_LANGUAGE over all, English included
      {{{"SAVORIN_LANGUAGE", "fr"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "it"}}, "fr"},
      {{{"SAVORIN_LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, ""},
      {{{"SAVORIN_LANGUAGE", "klingon"}, {"LANG", "de_DE.UTF-8"}}, ""},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.env) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    // The lookup is passed in, so the cases need not touch the real environment. A name missing
    // from the map gives a null string, as an unset variable would.
    const QString got = language::chosen([&](const char* name) {
      const auto it = c.env.find(name);
      return it == c.env.end() ? QString() : QString::fromStdString(it->second);
    });
    EXPECT_EQ(got.toStdString(), c.expected);
  }
}

// Filling must be a single pass over the pattern. Replacing %1 and then %2 would turn "50%2 off"
// into "50Soups off", because the second replacement would find the marker inside the first value.
// A marker without a value, such as %3 with one value given, stays as it is.
TEST(Language, FillPutsEachValueInItsPlaceOnce) {
  const struct {
    const char* pattern;
    std::initializer_list<std::string> values;
    const char* expected;
  } cases[] = {
      {"%2 in %1", {"Soups", "Stew"}, "Stew in Soups"},
      {"add it to %2, %1 in %2", {"a", "b"}, "add it to b, a in b"},
      // a value's own marker stays as typed
      {"The recipe %1 in %2", {"\"50%2 off\"", "Soups"}, "The recipe \"50%2 off\" in Soups"},
      {"100% %1 %3", {"x"}, "100% x %3"},
      {"ends with %", {}, "ends with %"},
  };
  for (const auto& c : cases) EXPECT_EQ(language::fill(c.pattern, c.values), c.expected);
}

class TranslatedWindow : public ::testing::Test {
 protected:
  // The path and the scripted dialogs must be in place before a window opens. The temporary folder
  // keeps the user's real settings out of the tests, and the script answers dialogs that would
  // otherwise wait for a person.
  void SetUp() override {
    runtime::set_app_path(QString::fromStdString(dir_.path().string()));
    runtime::set_dialogs(&script_);
    write_file(dir_ / "Savorin.ini", "[General]\n");
  }
  // The order matters: the preview and the window go before the settings the window was opened
  // with, and the dialogs are unset while script_ still exists, so that no pointer to it is left
  // behind.
  void TearDown() override {
    if (frmprint* preview = frmprint::loaded()) delete preview;
    window_.reset();
    settings_.reset();
    language::install(*qApp, QString());
    runtime::set_dialogs(nullptr);
    runtime::set_app_path(QString());
  }
  // Called after the language is installed, so that the captions are made in that language. The
  // fixture keeps ownership of the window and its settings; the caller gets only a reference.
  main& open() { return testing_ui::open_main_window(dir_.path(), settings_, window_); }

  TempDir dir_;
  runtime::ScriptedDialogs script_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<main> window_;
};

TEST_F(TranslatedWindow, UnderAGermanLocaleTheWindowSpeaksGerman) {
  // Each of these outranks LANG, so one left over from the machine running the test would decide
  // the language instead.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "SAVORIN_LANGUAGE"})
    qunsetenv(name);
  qputenv("LANG", "de_DE.UTF-8");
  ASSERT_TRUE(language::install(*qApp, language::chosen(), kBuilt));
  main& window = open();

  // The cast gives null if the control is of another class, which the check below catches before
  // Caption is called.
  auto* add_category = qobject_cast<xpcmdbutton*>(window.control("xpcmdbutton2"));
  ASSERT_NE(add_category, nullptr);
  EXPECT_EQ(add_category->Caption().toStdString(), "Kat. anlegen");
  EXPECT_EQ(window.control("Find")->accessibleName().toStdString(), "Rezept suchen");
  // The thousands sign follows the language as well: 1.234 here, 1,234 in English.
  EXPECT_EQ(FindField::count_text(1234).toStdString(), "1.234 Rezepte");
  // Qt's own dialogs come in German too.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Suchen in:");

  // Delete with nothing chosen says so in German.
  QTest::mouseClick(window.control("delete"), Qt::LeftButton);
  // Stops the test here if no dialog came up, since the next line reads the first call.
  ASSERT_EQ(script_.calls().size(), 1u);
  EXPECT_EQ(script_.calls()[0].prompt, "Bitte wählen Sie ein Rezept zum Löschen");

  // The names go where the German sentence puts them.
  EXPECT_EQ(messages::recipe_vanished("Suppen", "Eintopf"),
            "Das Rezept \"Eintopf\" ist nicht mehr in der Kategorie \"Suppen\": Ein anderes "
            "Programm hat es vielleicht gelöscht oder umbenannt.\r\nDer Baum zeigt jetzt die "
            "Rezepte, die Recipe.mdb enthält; wählen Sie eines davon.");
  EXPECT_EQ(messages::text(messages::kFailureTitle), "Savorin - Befehl nicht ausgeführt");

  // The engine's fixed texts are translated; one naming a category stays English.
  const struct {
    // These errors carry plain text with no pattern, so the whole text is the key. Once a name is
    // written into it, no translation matches.
    const char* engine;
    const char* told;
  } failures[] = {
      {"A category needs a name.",
       "Eine Kategorie braucht einen Namen. Es wurde keine Kategorie angelegt.\r\nDrücken Sie "
       "Kat. anlegen und geben Sie einen anderen Namen ein."},
      {"A category named Suppen already exists.",
       "A category named Suppen already exists. Es wurde keine Kategorie angelegt.\r\nDrücken "
       "Sie Kat. anlegen und geben Sie einen anderen Namen ein."},
  };
  for (const auto& f : failures) {
    // Both cases share one error code and one action, so the German that follows is the same and
    // only the engine's sentence differs.
    EXPECT_EQ(messages::failure(jet::Error(jet::ErrorCode::kInvalidName, f.engine),
                                {messages::Doing::kCategory, "/book", "Suppen"}),
              f.told);
  }
}

// With a jet::Sentence the pattern is translated first and the values go in afterwards, so a
// sentence naming a category can be German too. The value "50%2 Suppen" shows that a marker inside
// a name survives.
TEST_F(TranslatedWindow, EngineTextsNamingValuesAreTranslatedWithTheValuesAsGiven) {
  ASSERT_TRUE(language::install(*qApp, QStringLiteral("de"), kBuilt));
  const struct {
    jet::Error error;
    messages::Doing doing;
    // Left empty where the message is only searched for the engine's English words and not
    // compared whole.
    const char* told;
  } failures[] = {
      {jet::Error(jet::ErrorCode::kNameTaken,
                  jet::Sentence{"A category named %1 already exists.", {"50%2 Suppen"}}),
       messages::Doing::kCategory,
       "Eine Kategorie namens 50%2 Suppen gibt es schon. Es wurde keine Kategorie angelegt.\r\n"
       "Drücken Sie Kat. anlegen und geben Sie einen anderen Namen ein."},
      // The engine's advice is its own: no second one.
      {jet::Error(jet::ErrorCode::kUnsupported,
                  jet::Sentence{"The table \"%1\" has indexes, which Savorin cannot keep up to "
                                "date; change it in Access.",
                                {"Suppen"}}),
       messages::Doing::kSaving,
       "Savorin kann diese Änderung an Recipe.mdb nicht vornehmen. Was Sie eingegeben haben, "
       "steht noch in den Feldern. Die Tabelle \"Suppen\" hat Indizes, die Savorin nicht "
       "aktuell halten kann; ändern Sie sie in Access."},
      // What the engine says in other words stays English inside the sentence.
      {jet::Error(jet::ErrorCode::kValueTooLong, "Name is too long today."),
       messages::Doing::kSaving, ""},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.error.what());
    const std::string told = messages::failure(f.error, {f.doing, "/book", "Suppen"});
    // Tests the first character: an empty text chooses the looser check.
    if (*f.told) {
      EXPECT_EQ(told, f.told);
    } else {
      EXPECT_NE(told.find("Name is too long today."), std::string::npos) << told;
    }
  }
  // A real engine failure: the pattern comes from the engine itself.
  try {
    throw jet::no_such_table_error("Eintöpfe");
  } catch (const jet::Error& e) {
    // German is installed, yet what() remains English; only the message shown to the user is
    // translated.
    EXPECT_EQ(std::string(e.what()), "The database has no table named \"Eintöpfe\".");
    EXPECT_EQ(messages::failure(e, {messages::Doing::kOther, "/book", ""}),
              "Die Datenbank hat keine Tabelle namens \"Eintöpfe\". Die Kategorie wurde "
              "vielleicht gelöscht.\r\nWählen Sie im Baum eine Kategorie oder ein Rezept und "
              "versuchen Sie es dann noch einmal.");
  }
}

// What a screen reader hears of the tree: its header, and what to choose
// while it shows the categories alone.
TEST_F(TranslatedWindow, TheTreeTellsWhatToChooseInGerman) {
  ASSERT_TRUE(language::install(*qApp, QStringLiteral("de"), kBuilt));
  // Copied before the window opens, so that the clicks below work on a database of the test's own
  // and not on the built one.
  std::filesystem::copy_file(SAVORIN_APP_DIR "/Recipe.mdb", dir_ / "Recipe.mdb");
  main& window = open();
  EXPECT_EQ(window.Tv()->model()->headerData(0, Qt::Horizontal).toString().toStdString(),
            "Kategorien und Rezepte");
  // Three states in a row: choosing a category for a new recipe, nothing to choose, and choosing a
  // category to delete. The empty description after Cancel shows that the first hint is removed
  // and not merely replaced by the next.
  QTest::mouseClick(window.control("add"), Qt::LeftButton);
  EXPECT_EQ(window.Tv()->accessibleDescription().toStdString(),
            "Wählen Sie die Kategorie des neuen Rezepts.");
  QTest::mouseClick(window.control("Cancel"), Qt::LeftButton);
  EXPECT_EQ(window.Tv()->accessibleDescription().toStdString(), "");
  QTest::mouseClick(window.control("xpcmdbutton1"), Qt::LeftButton);
  EXPECT_EQ(window.Tv()->accessibleDescription().toStdString(),
            "Wählen Sie die Kategorie, die gelöscht werden soll, und drücken Sie dann Kategorie "
            "löschen.");
}

TEST_F(TranslatedWindow, EnglishStaysWhenNoTranslationIsChosenOrFound) {
  // The temporary folder holds no translation file, so install reports false and the language
  // stays English.
  EXPECT_FALSE(language::install(*qApp, QStringLiteral("de"), {dir_.path().c_str()}));
  // An empty code asks for no translation, and gives false even though the files are there.
  EXPECT_FALSE(language::install(*qApp, QString(), kBuilt));
  main& window = open();
  EXPECT_EQ(window.control("Find")->accessibleName().toStdString(), "Find a recipe");
  EXPECT_EQ(FindField::count_text(1234).toStdString(), "1,234 recipes");
}

TEST_F(TranslatedWindow, ScaledAmountsTakeTheLanguagesDecimalSign) {
  // Going from 2 servings to 3 multiplies by 1.5, so "1 l" becomes "1.5 l", or "1,5 l" in German
  // and French. "2.5 hours" is not an amount and keeps its point in every language.
  const char kStored[] = "Yield: 2 servings\r\n1 l milk\r\nBake 2.5 hours";
  for (const auto& [code, expected] :
       {std::pair{"", "Yield: 3 servings\n1.5 l milk\nBake 2.5 hours"},
        std::pair{"de", "Yield: 3 servings\n1,5 l milk\nBake 2.5 hours"},
        std::pair{"fr", "Yield: 3 servings\n1,5 l milk\nBake 2.5 hours"}}) {
    SCOPED_TRACE(code);
    // The result is not checked because it is false for the empty code, which is English here.
    language::install(*qApp, QString::fromLatin1(code), kBuilt);
    // Owns the memo and the bar as its children, so each pass ends by deleting them and the next
    // language starts with new ones.
    QWidget window;
    auto* memo = new QPlainTextEdit(&window);
    auto* bar = new ServingsBar(memo, &window);
    window.show();
    // The memo holds plain line feeds, while the bar is given the recipe as stored, with its
    // carriage returns.
    memo->setPlainText(
        QString::fromUtf8(kStored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    bar->recipe_shown(kStored);
    QLineEdit* servings = bar->servings_field();
    // Typed as a user would, which takes the field through an empty state before the 3 arrives.
    servings->selectAll();
    QTest::keyClick(servings, Qt::Key_Backspace);
    QTest::keyClicks(servings, QStringLiteral("3"));
    // Only the amount the scaler wrote changes; the recipe's own text stays.
    EXPECT_EQ(memo->toPlainText().toStdString(), expected);
  }
}

// Where a caption is wider than its control, as a label's text, a button's
// caption or a combo box's choice.
std::vector<std::string> overflowing(QWidget* window) {
  std::vector<std::string> out;
  // A caption exactly as wide as its room still fits.
  const auto check = [&](QWidget* w, const QString& text, int needed, int room) {
    if (needed > room)
      out.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                    std::to_string(needed) + " of " + std::to_string(room) + " px");
  };
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // A label that wraps can use further lines, so its width on one line says nothing.
    if (label->text().isEmpty() || label->wordWrap()) continue;
    // A buddy's mnemonic "&" is not drawn.
    QString shown = label->text();
    // "&&" stands for a real ampersand, so it is set aside as \1 while the single ones are
    // removed: "Salt && &Pepper" is measured as "Salt & Pepper".
    if (label->buddy())
      shown.replace(QStringLiteral("&&"), QStringLiteral("\1")).remove('&').replace('\1', '&');
    check(label, label->text(), label->fontMetrics().horizontalAdvance(shown),
          label->contentsRect().width());
  }
  for (xpcmdbutton* button : window->findChildren<xpcmdbutton*>()) {
    // The face's edge takes two pixels each side.
    check(button, button->Caption(),
          QFontMetrics(button->Font()).horizontalAdvance(button->Caption()), button->width() - 4);
  }
  // A combo box needs room for its frame and arrow besides the text, so its size hint is compared
  // and not the text's width alone.
  for (QComboBox* box : window->findChildren<QComboBox*>())
    check(box, box->currentText(), box->sizeHint().width(), box->width());
  return out;
}

TEST_F(TranslatedWindow, EveryCaptionFitsItsControlInEveryLanguage) {
  // English first: the design itself passes.
  for (const char* code : {"", "de", "fr", "es", "it"}) {
    SCOPED_TRACE(code);
    // Install is true only when a translation was loaded, so false is the right answer for the
    // empty code and true for the four others.
    ASSERT_EQ(language::install(*qApp, QString::fromLatin1(code), kBuilt), *code != '\0');
    main& window = open();
    // Each button pair and the servings bar are shown in one mode or another.
    for (const char* name : {"Save", "Cancel", "saveedited", "canceledit", "delcatagroy"})
      window.control(name)->show();
    // Compared with an empty list, not merely tested for emptiness, so that a failure prints each
    // caption that is too wide with its pixels.
    EXPECT_EQ(overflowing(&window), std::vector<std::string>{});

    auto* plans = window.findChild<PlanUi*>(QStringLiteral("planUi"));
    ASSERT_NE(plans, nullptr);
    PlanWindow* plan = plans->open_plan("2027-01-04");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(overflowing(plan), std::vector<std::string>{});
    plans->open_shopping_list("2027-01-04", "2027-01-10");
    bool list_seen = false;
    // The list is looked for among the application's top-level windows, and only a visible one
    // counts, so a hidden one cannot stand in for it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* list = qobject_cast<ShoppingListWindow*>(top); list && list->isVisible()) {
        list_seen = true;
        EXPECT_EQ(overflowing(list), std::vector<std::string>{});
      }
    }
    // Without this, a shopping list that never opened would pass unmeasured.
    EXPECT_TRUE(list_seen);

    frmprint* preview =
        frmprint::show_preview(QString::fromStdString(dir_.path().string()), QStringLiteral("Rye"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(overflowing(preview), std::vector<std::string>{});
    // Deleted in each pass, so that the next language's preview is built anew.
    delete preview;
    // Closes the window, so that the next pass builds its captions in the next language.
    window_.reset();
  }
}

}  // namespace
}  // namespace savorin
