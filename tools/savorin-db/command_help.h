/*
 * Holds the help texts of the commands as plain string constants. Each is joined by the compiler
 * from adjacent literals, so a piece that breaks off inside a sentence must end in its own space,
 * and "\n\n" sets the example apart from the description. Being inline constexpr, the constants
 * can be included from several source files without clashing. The texts promise exit codes,
 * argument orders and limits that are implemented elsewhere, so a change to a command's behaviour
 * needs its text changed too.
 */
#pragma once

// What `savorin-db COMMAND --help` says of each command, after its usage
// line. The first sentence is the command's line in the top-level --help.
// Paragraphs are separated by a blank line and wrapped when printed; the
// manual page's entry for the command says the same words (a test holds it).

namespace savorin_db::help {

// Ignoring case matters to the order promised here: "apples" comes before "Soups", while a
// comparison of bytes would put every capital letter first.
inline constexpr const char* kTables =
    "Lists the categories of FILE (every table but Access's system tables), one a line, "
    "ordered by name ignoring case. With --all the system tables (MSysObjects and the "
    "others) are listed too.\n\n"
    "Example: savorin-db tables Recipe.mdb";

// Tabs keep the four fields apart even where a column's name contains spaces.
inline constexpr const char* kSchema =
    "Prints the position, name, type and size of each column of TABLE, one column a line, "
    "separated by tabs. TABLE is found ignoring case.\n\n"
    "Example: savorin-db schema Recipe.mdb Soups";

// CsvOut::value makes this shape: the text Leek "big" soup goes out as "Leek ""big"" soup", and a
// null leaves nothing at all between its commas, not even quotes. The bracketed line comes from
// write_table_head, when its `named` argument is true.
inline constexpr const char* kExport =
    "Prints the tables as CSV, all read from one committed state. One table is printed in "
    "the shape mdb-export prints it, byte for byte: a header line of the column names, then "
    "one line a row, text in double quotes, numbers bare, a null value empty. Several tables "
    "are printed one after another, each after a line naming it in brackets, such as "
    "\"[Soups]\"; import reads such a file back whole.\n\n"
    "Example: savorin-db export Recipe.mdb Soups Salads > two.csv";

// Exit code 1 alone does not prove that a problem was found, because a jet::Error thrown by any
// command ends with the same code. A usage error gives 2.
inline constexpr const char* kCheck =
    "Verifies pages, usage maps, rows, long values and indexes (their entries and the shape "
    "of their trees), AutoNumbers (none missing, the counter past them) and primary keys "
    "(none null), and prints each problem found, then a summary line. Exits 1 when a "
    "problem is found.\n\n"
    "Example: savorin-db check Recipe.mdb";

// CsvReader applies the rules about the text. Under a two-column header the line "", holds an
// empty text and then a null, as only the first value is quoted. A header may name at most 255
// columns, and "[TABLE]" lines are recognised only when the file's first line is one.
inline constexpr const char* kImport =
    "Appends the rows of the CSV file to TABLE in one atomic change: every row lands, or "
    "none. The CSV is UTF-8 in the shape export writes: a header line naming the columns "
    "(exact name first, else ignoring case), then one line a row; a quoted empty value is "
    "empty text, a bare one null. A CSV that export wrote of several tables is given "
    "without TABLE: each table's rows go to the table named on the \"[TABLE]\" line before "
    "them. Bytes that are not UTF-8, NUL characters and a value longer than its column are "
    "refused, naming the line and the value's column (its number in the line), before "
    "anything is imported. An AutoNumber column left out or empty gets the table's next "
    "number; a number given is kept when no other row has it, else nothing is imported.\n\n"
    "Example: savorin-db import Recipe.mdb Soups soups.csv";

// The example puts quotes around Name=Leek soup because a shell would split it at the space.
// Trimming and case act differently: a stored "Leek soup " with a space at its end matches, "leek
// soup" does not. If two rows match, the second keeps its old values.
inline constexpr const char* kUpdate =
    "Changes the given columns of the first row, in table order, that --where matches: the "
    "row whose COLUMN, with the spaces at its ends trimmed, equals VALUE trimmed the same "
    "way. Column names are found ignoring case; values are compared exactly, case "
    "included. COLUMN= stores empty text (in a text column) or null. An AutoNumber cannot "
    "be changed. Exits 1 when no row matches.\n\n"
    "Example: savorin-db update Recipe.mdb Soups --where \"Name=Leek soup\" Author=Ann";

// Running the command again goes on to the next match: with two rows named "Leek soup", the first
// run deletes one, the second the other, and the third exits 1.
inline constexpr const char* kDelete =
    "Deletes the first row, in table order, that --where matches, as for update: COLUMN "
    "trimmed equals VALUE trimmed, the column's name ignoring case, the value exactly. "
    "Exits 1 when no row matches.\n\n"
    "Example: savorin-db delete Recipe.mdb Soups --where \"Name=Leek soup\"";

// cmd_create itself tests neither the file nor the password's length before it calls
// jet::CreateDatabase, so these two promises are not kept in catalog_commands.cpp.
inline constexpr const char* kCreate =
    "Creates a new, empty Jet 4 database, with the password if one is given (at most 20 "
    "characters). A file that exists is never replaced, even one made at the same moment "
    "by another program.\n\n"
    "Example: savorin-db create Book.mdb --password-file -";

// The name in the example needs its quotes: cmd_add_category takes exactly two arguments, and My
// Own without them would make three, a usage error. The table's fields come from
// savorin::category_table_def, so the four names listed here have to follow it.
inline constexpr const char* kAddCategory =
    "Creates a category: a table NAME with the four recipe fields (Name, Author, "
    "Ingredients, Instructions). A name another table has, ignoring case, is refused.\n\n"
    "Example: savorin-db add-category Recipe.mdb \"My Own\"";

// The text says table, not category, because cmd_drop_table passes NAME on without looking at the
// table's fields. It asks for no confirmation either.
inline constexpr const char* kDropTable =
    "Deletes the table NAME (found ignoring case) and all its rows.\n\n"
    "Example: savorin-db drop-table Recipe.mdb \"My Own\"";

// The author is not among the fields compared, so a recipe that differs from a stored one in its
// author alone counts as "already there". A source whose recipes are all there already adds
// nothing and therefore exits 1, which a script should not take for a broken file.
inline constexpr const char* kImportRecipes =
    "Adds the recipes of SOURCE to the category CATEGORY in one atomic change. SOURCE is a "
    "MealMaster file (either header variant, many recipes, code page 437, 1252 or UTF-8), a "
    "saved recipe web page (schema.org Recipe data in JSON-LD), a JSON file of such recipe "
    "data (Nextcloud Cookbook's recipe.json), a Paprika, Mealie or Tandoor export, a "
    "Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML or RezKonv file, a folder or zip "
    "archive of any of these (read recursively, in memory), or an http or https address, "
    "which is fetched (at most 5 redirects, 5 MB and 15 seconds; nothing on the page is "
    "run); which it is is told by the content. A recipe whose name, ingredients and "
    "instructions equal one in the category is \"already there\" and not added again; "
    "another recipe of a name the category holds already becomes \"Name (2)\"; what is "
    "skipped, renamed or cut is listed with its line, and what the book has no place for "
    "(photos, ratings, ...) is said once per kind. --dry-run prints the same report and "
    "leaves the file as it was; --source-categories files each recipe into the table named "
    "after its first category in the source (made when missing), the others into CATEGORY. "
    "Exits 1 when nothing was added.\n\n"
    "Example: savorin-db import-recipes Recipe.mdb Soups soups.mmf --dry-run";

// The number of arguments sets the scope: FILE alone is the book, a second argument the category,
// a third the recipe. A recipe can therefore not be asked for without its category.
inline constexpr const char* kExportMealmaster =
    "Prints the whole book, one category or one recipe (the first of that name) as "
    "MealMaster text in the MMMMM variant, each recipe under its category, in UTF-8; with "
    "--cp437 in MealMaster's own code page 437, where a character it lacks becomes \"?\" "
    "and a note on standard error says how many.\n\n"
    "Example: savorin-db export-mealmaster Recipe.mdb Soups --cp437 > soups.mmf";

// The words may match in different fields: "creme tom" finds a recipe with "Crème" in its name and
// "tomatoes" in its ingredients, but "custom" does not satisfy "tom", which must begin a word.
// Exit code 1 does not mean that nothing was printed, since a partly unreadable file gives it too.
inline constexpr const char* kFind =
    "Prints the category and the name, separated by a tab, of every recipe in which each of "
    "the words begins a word of its name, author, ingredients or instructions, in any "
    "order, ignoring case and accents, in the order of Savorin's tree. Exits 1, as grep "
    "does, when no recipe matches, and when part of the file cannot be read (the recipes "
    "found are printed, and a line on standard error says what is missing).\n\n"
    "Example: savorin-db find Recipe.mdb creme tom";

// The range "2-3" has quantity 2 and quantity_max 3. The two forms differ in more than layout:
// JSON has six keys, the tabbed form five columns, without the line's text. The "-" keeps those
// columns in place when a part is absent. Scripts depend on the key names and the column order.
inline constexpr const char* kParseIngredients =
    "Reads ingredient lines on standard input, one a line, and prints for each one JSON "
    "object a line: {\"text\", \"quantity\", \"quantity_max\", \"unit\", \"name\", "
    "\"preparation\"}. quantity and quantity_max (the top of a range such as \"2-3\") are "
    "numbers or null; unit is a canonical name such as \"cup\", \"tablespoon\", "
    "\"teaspoon\", \"gram\", \"kilogram\", \"ounce\", \"pound\", \"milliliter\", "
    "\"liter\", \"pinch\", \"clove\" or \"can\", or null. Amounts are read as whole "
    "numbers, decimals with a point or a comma, fractions, mixed numbers, Unicode fractions "
    "and ranges; units in English, German and French and as MealMaster's two-letter codes. "
    "A line that cannot be read has its text alone, the rest null. Without --json each "
    "line's quantity, upper end, unit, name and preparation are printed separated by tabs, "
    "\"-\" for none.\n\n"
    "Example: savorin-db parse-ingredients --json < lines.txt";

// The factor is SERVINGS divided by the servings given: 8 for a recipe with "Yield: 4 servings"
// doubles each amount, and with --from 2 it would be four times as much.
inline constexpr const char* kScale =
    "Prints the ingredient lines of the recipe NAME of CATEGORY (the first of that name), "
    "one a line, scaled to SERVINGS from the servings its first line gives (\"Yield: 4 "
    "servings\", \"Serves 4\"), or from N with --from. --units as-written (the default) "
    "keeps the units written, metric or us converts them: volume to volume and mass to "
    "mass, and between the two only for foods whose density is known. Lines that cannot be "
    "read, and \"to taste\", are printed unchanged; the stored recipe is never changed. "
    "Exits 1 when the recipe is not there or gives no servings and --from is not given.\n\n"
    "Example: savorin-db scale Recipe.mdb Soups \"Leek soup\" 8 --units metric";

// The plan is found by the book's file name, so a book renamed without its .plan.db file starts
// with an empty plan. As both ends of a list are included, the same date for FROM and TO gives
// that one day.
inline constexpr const char* kPlan =
    "Keeps the meal plan in Recipe.plan.db beside FILE (FILE's name with .plan.db, made on "
    "first use, readable by you alone); FILE itself is only read. add plans the recipe "
    "NAME of CATEGORY on DATE (YYYY-MM-DD) for N servings (default: as many as the recipe "
    "makes) at breakfast, lunch or dinner (the default), and fails when the book has no "
    "such recipe. list prints one line for each planned recipe from FROM to TO (both "
    "included; default: all): date, category, name and servings, separated by tabs "
    "(servings empty: as the recipe makes); a planned recipe that is no longer in the book "
    "is still printed, and named on standard error. remove takes that recipe off that day "
    "and exits 1 when it was not planned.\n\n"
    "Example: savorin-db plan Recipe.mdb add 2027-01-04 Soups \"Leek soup\" --servings 6";

// With both ends included, the example covers seven days, the 4th to the 10th. In the --tsv form,
// "own" and "unread" stand in the aisle column, so a script can tell these lines from the merged
// items by the first field. Recipes are joined with "; " because a tab would begin a new field.
inline constexpr const char* kShoppingList =
    "Prints the shopping list for the recipes planned from FROM to TO (YYYY-MM-DD, both "
    "included): their ingredient lines scaled to the servings planned, like items merged "
    "(the same food in any case or plural; amounts summed within volume, within mass, and "
    "between them where the food's density is known; counts summed; \"to taste\" once), "
    "grouped by aisle, with the recipes that want each item, then your own items and the "
    "lines that could not be read, under their recipe. Foods you marked as always at home "
    "are left out. With --tsv one item a line: aisle, quantity, unit, food and recipes "
    "(separated by \"; \"), separated by tabs; own items have the aisle \"own\", lines "
    "not read \"unread\". The book is only read.\n\n"
    "Example: savorin-db shopping-list Recipe.mdb 2027-01-04 2027-01-10 --tsv";

// As NEW must not exist, a second attempt needs another name or the first result moved away. The
// counts of lost recipes are what to look at before the damaged book is replaced.
inline constexpr const char* kRecover =
    "Makes the new database NEW (which must not exist) holding every category and every "
    "recipe that can be read from the damaged database DAMAGED, row by row, skipping what "
    "cannot be read, with the same password, and prints how many recipes of each category "
    "were saved and how many were lost. DAMAGED is only read. Put NEW in the damaged book's "
    "place once you have looked at it.\n\n"
    "Example: savorin-db recover Recipe.mdb Recovered.mdb";

// OUT comes straight after FORMAT and before the optional category and recipe: in the example
// Cookbook is the folder written and Soups the category. The promise of an exact return covers
// jsonld and nextcloud, not pdf.
inline constexpr const char* kExportRecipes =
    "Writes the whole book, one category or one recipe (the first of that name) to OUT as "
    "FORMAT: jsonld (one JSON file: an array of schema.org Recipe objects with name, "
    "author, recipeIngredient, recipeInstructions, recipeCategory and, where the servings "
    "line gives it, recipeYield), nextcloud (a folder with one folder per recipe holding "
    "recipe.json, as Nextcloud Cookbook keeps them) or pdf (a cookbook with a contents page "
    "and each recipe on a page of its own). A jsonld or nextcloud export imported again "
    "gives the same recipes, field for field.\n\n"
    "Example: savorin-db export-recipes Recipe.mdb nextcloud Cookbook Soups";

}  // namespace savorin_db::help
