// savorin-db in the user's language: which language the environment chooses,
// messages and help translated, and what scripts read left as it is.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// savorin-db run with `env` alone (nothing of the test's own environment).
ts::RunResult db_in(const std::map<std::string, std::string>& env,
                    const std::vector<std::string>& args) {
  // "env -i" starts the tool with an empty environment, then adds the given pairs. An empty map
  // therefore means no locale at all, which the tests use as their English reference.
  std::vector<std::string> argv{"env", "-i"};
  for (const auto& [name, value] : env) argv.push_back(name + "=" + value);
  argv.push_back(ts::savorin_db().string());
  argv.insert(argv.end(), args.begin(), args.end());
  return ts::run(argv);
}

// The commands, from the English --help's usage lines.
std::vector<std::string> commands() {
  std::vector<std::string> out;
  std::istringstream in(db_in({}, {"--help"}).out);
  for (std::string line; std::getline(in, line);) {
    const std::string lead = "  savorin-db ";
    if (line.rfind(lead, 0) != 0) continue;
    // The name runs from the lead to the next space. If there is none, npos less the lead's length
    // is still far beyond the line, and substr takes what remains.
    const std::string name = line.substr(lead.size(), line.find(' ', lead.size()) - lead.size());
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') out.push_back(name);
  }
  return out;
}

// SAVORIN_LANGUAGE outranks the rest, even under the C locale. Next comes LANGUAGE, unless the
// locale is C, and then LC_ALL, LC_MESSAGES and LANG in that order. Each case sets variables that
// disagree, or leaves some out, to pin one of these steps.
TEST(SavorinDbLanguage, ChosenFromTheEnvironmentAsTheWindowChoosesIt) {
  const char* const kEn = "unknown command \"nosuch\"";
  const char* const kDe = "unbekannter Befehl \"nosuch\"";
  const char* const kFr = "commande inconnue \u00ab\u00a0nosuch\u00a0\u00bb";
  const char* const kEs = "orden desconocida \"nosuch\"";
  const char* const kIt = "comando sconosciuto \"nosuch\"";
  // In a LANGUAGE list the first language the tool speaks wins: "pt:it:de" passes over pt and
  // gives Italian. English counts as spoken, so "en:de" stops at en and does not go on to German.
  const struct {
    std::map<std::string, std::string> env;
    const char* unknown;  // what "unknown command" says
  } cases[] = {
      {{}, kEn},
      {{{"LANG", "de_DE.UTF-8"}}, kDe},
      // a locale without a codeset, and one that is not installed either way
      {{{"LANG", "fr_FR"}}, kFr},
      {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, kEs},
      {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, kIt},
      {{{"LANGUAGE", "pt:it:de"}, {"LANG", "de_DE.UTF-8"}}, kIt},
      {{{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, kEn},
      // as gettext: no LANGUAGE under the C locale
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, kEn},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, kEn},
      {{{"LANG", "pt_BR.UTF-8"}}, kEn},
      {{{"SAVORIN_LANGUAGE", "fr"}, {"LANG", "C"}}, kFr},
      {{{"SAVORIN_LANGUAGE", "fr"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "it"}}, kFr},
      {{{"SAVORIN_LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, kEn},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.env) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    // An unknown command is the probe because it needs no file and its message differs in each
    // language. Only the first line is compared, as further lines of advice may follow, and the
    // exit code stays 2 throughout.
    const auto r = db_in(c.env, {"nosuch"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("savorin-db: ") + c.unknown);
  }
}

TEST(SavorinDbLanguage, WithoutItsCatalogueTheToolSpeaksEnglish) {
  const ts::TempDir dir;
  const auto alone = dir / "savorin-db";
  // The program is copied by itself into an empty directory, so nothing that is installed around
  // the original is beside it. German is asked for, and the English message shows that a missing
  // translation is not an error.
  ts::fs::copy_file(ts::savorin_db(), alone);
  ts::fs::permissions(alone, ts::fs::perms::owner_all);
  const auto r = ts::run({"env", "-i", "LANG=de_DE.UTF-8", alone.string(), "nosuch"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "savorin-db: unknown command \"nosuch\"");
}

TEST(SavorinDbLanguage, ErrorsAndHelpAreTranslatedWithTheValuesAsTyped) {
  const std::map<std::string, std::string> german{{"LANG", "de_DE.UTF-8"}};
  // A usage error, its usage line and where to read more.
  auto r = db_in(german, {"tables", "--colour"});
  EXPECT_EQ(r.exit_code, 2);
  // The whole of stderr is compared. FILE and the option names stay as they are in the usage line;
  // only the words around them change.
  EXPECT_EQ(r.err,
            "savorin-db: unbekannte Option --colour\n"
            "Aufruf: savorin-db tables FILE [--all] [--password P]\n"
            "Mehr dazu mit \"savorin-db tables --help\".\n");
  // An error naming values: they stay as typed, a "%2" in one included.
  const std::string book = (ts::app_dir() / "Recipe.mdb").string();
  // If the values were put into the message one after another, the "%2" inside the recipe's name
  // could itself be taken for a place to fill.
  r = db_in(german, {"scale", book, "Soups", "50%2 off", "4"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Die Kategorie Soups hat kein Rezept namens \"50%2 off\"."),
            std::string::npos)
      << r.err;
  // The engine's own texts: one naming a value, and a fixed one.
  const ts::TempDir dir;
  const std::string made = (dir / "Book.mdb").string();
  // The book is set up without a language, so the German runs that follow are the only ones whose
  // wording is tested. The category made here is what the next command collides with.
  ASSERT_EQ(db_in({}, {"create", made}).exit_code, 0);
  ASSERT_EQ(db_in({}, {"add-category", made, "Soups"}).exit_code, 0);
  r = db_in(german, {"add-category", made, "Soups"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "savorin-db: Eine Kategorie namens Soups gibt es schon.\n");
  r = db_in(german, {"add-category", made, " Soups"});
  EXPECT_EQ(r.err, "savorin-db: Ein Kategoriename darf nicht mit einem Leerzeichen beginnen.\n");
  r = db_in(german, {"tables", (dir / "None.mdb").string()});
  EXPECT_EQ(r.err, "savorin-db: Die Datenbankdatei \"" + (dir / "None.mdb").string() +
                       "\" gibt es nicht.\n");
  // French help: its usage word and the general part.
  r = db_in({{"SAVORIN_LANGUAGE", "fr"}}, {"--help"});
  EXPECT_EQ(r.exit_code, 0);
  // French puts a no-break space before a colon, so the expected texts hold U+00A0 and an ordinary
  // space would not match.
  EXPECT_NE(r.out.find("usage\u00a0:\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Code de sortie\u00a0: 0 réussi"), std::string::npos) << r.out;
}

TEST(SavorinDbLanguage, EveryCommandsHelpIsTranslatedAndFitsTheTerminal) {
  const auto english_commands = commands();
  // The commands come from parsed help text. Should that parsing find nothing, the loops would
  // check nothing and still pass.
  ASSERT_GT(english_commands.size(), 10u);
  for (const char* language : {"de", "fr", "es", "it"}) {
    for (const auto& command : english_commands) {
      SCOPED_TRACE(std::string(language) + " " + command);
      const std::string english = db_in({}, {command, "--help"}).out;
      const auto r = db_in({{"SAVORIN_LANGUAGE", language}}, {command, "--help"});
      EXPECT_EQ(r.exit_code, 0);
      // Only the usage line, a command's own syntax, is the English one.
      const std::size_t at = english.find(' ');
      // Starts at the first space, which leaves out the leading word for "usage", since that is
      // translated. What remains, such as " savorin-db tables FILE ...", must appear unchanged in
      // the other language.
      const std::string usage = english.substr(at, english.find('\n') - at);
      EXPECT_NE(r.out.find(usage), std::string::npos);
      std::istringstream lines(r.out);
      std::size_t same = 0;
      for (std::string line; std::getline(lines, line);) {
        std::size_t columns = 0;
        // Counts characters, not bytes: in UTF-8 the bytes after a character's first have the form
        // 10xxxxxx. "é" is C3 A9, where C3 counts and A9 does not, so accented text is not
        // measured too long.
        for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The example lines are shown whole, the usage line as it is.
        if (line.find("savorin-db ") == std::string::npos) {
          EXPECT_LE(columns, 81u) << line;
        }
        // Blank lines are left out because they are alike in every language. The line break added
        // to the search makes a match reach the end of an English line.
        same += !line.empty() && english.find(line + "\n") != std::string::npos;
      }
      // An untranslated help would be the English lines again.
      EXPECT_LT(same, 3u) << r.out;
    }
  }
}

TEST(SavorinDbLanguage, WhatScriptsReadIsTheSameInEveryLanguage) {
  const std::string book = (ts::app_dir() / "Recipe.mdb").string();
  const std::vector<std::vector<std::string>> runs = {
      {"tables", book},
      {"schema", book, "Soups"},
      {"export", book, "Soups"},
      {"find", book, "soup"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0]);
    const auto english = db_in({}, args);
    ASSERT_EQ(english.exit_code, 0) << english.err;
    for (const char* language : {"de", "fr"}) {
      const auto r = db_in({{"SAVORIN_LANGUAGE", language}}, args);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      // Compared byte for byte with the English run, so a translated heading or a decimal comma in
      // this output would fail here.
      EXPECT_EQ(r.out, english.out);
    }
  }
  // The parsed ingredient lines, JSON and tab-separated.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"parse-ingredients", "--json"}, {"parse-ingredients"}}) {
    // One English and one German line, so that the reading of units is shown not to depend on the
    // locale either. These runs build their own argument lists because db_in has no way to hand
    // over input lines.
    const std::string lines = "2 cups flour\n1 Prise Salz\n";
    std::vector<std::string> argv{"env", "-i", "LANG=de_DE.UTF-8", ts::savorin_db().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> plain{"env", "-i", ts::savorin_db().string()};
    plain.insert(plain.end(), args.begin(), args.end());
    EXPECT_EQ(ts::run(argv, lines).out, ts::run(plain, lines).out);
  }
}

TEST(SavorinDbLanguage, TheShoppingListsOwnWordsAreTranslatedAndItsTsvIsNot) {
  const ts::TempDir dir;
  const std::string book = (dir / "Book.mdb").string();
  const std::string csv = (dir / "soups.csv").string();
  // The quoted Ingredients field spans three lines of the file. Its "Serves 2" line is not an
  // ingredient and is missing from the lists expected below.
  ts::write_file(csv,
                 "Name,Author,Ingredients,Instructions\n"
                 "\"Lentil Soup\",\"\",\"Serves 2\n1.5 cups lentils\nsalt to taste\",\"\"\n");
  // Run in this order because each step needs the one before: the file, its category, the recipe
  // in it, then the plan that names the recipe.
  for (const std::vector<std::string>& step :
       {std::vector<std::string>{"create", book},
        {"add-category", book, "Soups"},
        {"import", book, "Soups", csv},
        {"plan", book, "add", "2027-01-04", "Soups", "Lentil Soup"}}) {
    const auto r = db_in({}, step);
    ASSERT_EQ(r.exit_code, 0) << step[0] << r.err;
  }
  // The recipe is planned for the first day of this range, so the start date has to be included
  // for the list to hold anything.
  const std::vector<std::string> list{"shopping-list", book, "2027-01-04", "2027-01-10"};
  auto r = db_in({{"LANG", "de_DE.UTF-8"}}, list);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The section names, the unit, the decimal sign and "to taste" change: "1.5 cups" becomes "1,5
  // Tassen". The ingredients and the recipe's title stay in the words of the book.
  EXPECT_EQ(r.out,
            "Vorräte\n[ ] 1,5 Tassen lentils (Lentil Soup)\n\n"
            "Gewürze\n[ ] salt, nach Geschmack (Lentil Soup)\n");
  r = db_in({}, list);
  EXPECT_EQ(
      r.out,
      "Pantry\n[ ] 1.5 cups lentils (Lentil Soup)\n\nSpices\n[ ] salt, to taste (Lentil Soup)\n");
  std::vector<std::string> tsv = list;
  tsv.push_back("--tsv");
  EXPECT_EQ(db_in({{"LANG", "de_DE.UTF-8"}}, tsv).out, db_in({}, tsv).out);
}

// The import's report: its sentences in the language, the names as the
// source gives them; English word for word without one.
TEST(SavorinDbLanguage, TheImportReportIsTranslatedWithTheNamesAsGiven) {
  const ts::TempDir dir;
  const std::string book = (dir / "Book.mdb").string();
  const std::string mmf = (dir / "suppen.mmf").string();
  ts::write_file(mmf,
                 "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n"
                 "      Title: Linsen 50%2\n Categories: Soups\n\n"
                 "      1 c  Linsen\n\n  Kochen.\n\nMMMMM\n\n"
                 "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n"
                 "      Title: Halb\n\n      1 c  Wasser\n");
  ASSERT_EQ(db_in({}, {"create", book}).exit_code, 0);
  ASSERT_EQ(db_in({}, {"add-category", book, "Suppen"}).exit_code, 0);
  const std::vector<std::string> import{"import-recipes", book, "Suppen", mmf};
  // This run must come first, as it is the one that adds the recipe. It exits with 0 and reports
  // on stdout even though the other recipe was skipped.
  auto r = db_in({{"LANG", "de_DE.UTF-8"}}, import);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "1 Rezept zu Suppen hinzugefügt.\n\n1 Rezept übersprungen:\n"
            "Zeile 12, \"Halb\": die Datei endet vor der Schlusszeile \"MMMMM\" des Rezepts.\n");
  // The same import again: the first recipe is now in the category and the second is still cut
  // short, so nothing is added. The command then exits with 1 and the report goes to stderr.
  r = db_in({{"LANG", "it_IT.UTF-8"}}, import);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err,
            "savorin-db: Nessuna ricetta è stata aggiunta a Suppen.\n\n1 ricetta saltata:\n"
            "riga 12, \"Halb\": il file finisce prima della riga \"MMMMM\" che chiude la ricetta."
            "\n\n1 ricetta già presente, non aggiunta di nuovo:\n"
            "riga 1, \"Linsen 50%2\": è già in Suppen.\n");
  // The book is unchanged by the Italian run, so the English report lists the same two recipes for
  // the same reasons.
  r = db_in({}, import);
  EXPECT_EQ(r.err,
            "savorin-db: No recipe was added to Suppen.\n\n1 recipe skipped:\n"
            "line 12, \"Halb\": the file ends before the recipe's closing \"MMMMM\" line.\n\n"
            "1 recipe already there, not added again:\nline 1, \"Linsen 50%2\" is in Suppen.\n");
  // A file that holds no recipe: why, in the language.
  const std::string html = (dir / "seite.html").string();
  ts::write_file(html, "<html><body>Kein Rezept.</body></html>");
  r = db_in({{"LANG", "fr_FR.UTF-8"}}, {"import-recipes", book, "Suppen", html});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "savorin-db: " + html +
                       " ne contient aucune recette que Savorin sache lire\u00a0; il n'y a donc "
                       "rien à importer.\n");
}

}  // namespace
