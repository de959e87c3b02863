<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>savorin::FindField</name>
    <message>
        <source>No recipes</source>
        <translation>Keine Rezepte</translation>
    </message>
    <message>
        <source>1 recipe</source>
        <translation>1 Rezept</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 Rezepte</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>Cannot search</source>
        <translation>Suche nicht möglich</translation>
    </message>
    <message>
        <source>Cannot search: %1</source>
        <translation>Suche nicht möglich: %1</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Rezept suchen</translation>
    </message>
    <message>
        <source>Recipes found</source>
        <translation>Gefundene Rezepte</translation>
    </message>
</context>
<context>
    <name>savorin::PlanAddDialog</name>
    <message>
        <source>Add to Plan</source>
        <translation>Zum Plan hinzufügen</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Tag:</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Mahlzeit</translation>
    </message>
    <message>
        <source>&amp;Meal:</source>
        <translation>&amp;Mahlzeit:</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>As the recipe makes</source>
        <translation>Wie im Rezept</translation>
    </message>
    <message>
        <source>&amp;Servings:</source>
        <translation>&amp;Portionen:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>savorin::PlanUi</name>
    <message>
        <source>Add to &amp;plan...</source>
        <translation>Zum Speise&amp;plan...</translation>
    </message>
    <message>
        <source>Plan this recipe for a day</source>
        <translation>Dieses Rezept für einen Tag einplanen</translation>
    </message>
    <message>
        <source>&amp;Meal plan...</source>
        <translation>&amp;Speiseplan...</translation>
    </message>
    <message>
        <source>&amp;Shopping list...</source>
        <translation>&amp;Einkaufsliste...</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The recipe book itself was changed.</source>
        <translation><byte value="xd"/>
Das Rezeptbuch selbst wurde geändert.</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Speiseplan</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The meal plan cannot be used now; the recipe book works as before.</source>
        <translation><byte value="xd"/>
Der Speiseplan ist gerade nicht nutzbar; das Rezeptbuch funktioniert wie bisher.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1 was not planned.</source>
        <translation><byte value="xd"/>
%1 wurde nicht eingeplant.</translation>
    </message>
</context>
<context>
    <name>savorin::PlanWindow</name>
    <message>
        <source>Planned meals</source>
        <translation>Geplante Mahlzeiten</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Woche ab %1</translation>
    </message>
    <message>
        <source>Week of %1 to %2</source>
        <translation>Woche von %1 bis %2</translation>
    </message>
    <message>
        <source>Nothing planned</source>
        <translation>Nichts geplant</translation>
    </message>
    <message>
        <source>Servings of %1 (leave empty for as many as the recipe makes)</source>
        <translation>Portionen für %1 (leer lassen für so viele, wie das Rezept ergibt)</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of servings, so %2 keeps its servings.</source>
        <translation>„%1“ ist keine Portionenzahl, daher behält %2 seine Portionen.</translation>
    </message>
    <message>
        <source>Meal plan: week of %1</source>
        <translation>Speiseplan: Woche ab %1</translation>
    </message>
    <message>
        <source>Planned meal</source>
        <translation>Geplante Mahlzeit</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeFilesUi</name>
    <message>
        <source>Recipe files</source>
        <translation>Rezeptdateien</translation>
    </message>
    <message>
        <source>&amp;Import recipes...</source>
        <translation>Rezepte &amp;importieren...</translation>
    </message>
    <message>
        <source>Add the recipes of a file or web page to this category</source>
        <translation>Die Rezepte einer Datei oder Webseite in diese Kategorie übernehmen</translation>
    </message>
    <message>
        <source>&amp;Export to MealMaster...</source>
        <translation>Als MealMaster &amp;exportieren...</translation>
    </message>
    <message>
        <source>Write this recipe as a MealMaster file</source>
        <translation>Dieses Rezept als MealMaster-Datei speichern</translation>
    </message>
    <message>
        <source>Write every recipe as a MealMaster file</source>
        <translation>Alle Rezepte als MealMaster-Datei speichern</translation>
    </message>
    <message>
        <source>Write this category&apos;s recipes as a MealMaster file</source>
        <translation>Die Rezepte dieser Kategorie als MealMaster-Datei speichern</translation>
    </message>
    <message>
        <source>Importing recipes into %1...</source>
        <translation>Rezepte werden in %1 importiert...</translation>
    </message>
    <message>
        <source>Export to MealMaster</source>
        <translation>Als MealMaster exportieren</translation>
    </message>
    <message>
        <source>MealMaster file (*.mmf)</source>
        <translation>MealMaster-Datei (*.mmf)</translation>
    </message>
    <message>
        <source>MealMaster file for DOS programs, code page 437 (*.mmf)</source>
        <translation>MealMaster-Datei für DOS-Programme, Codepage 437 (*.mmf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Writing MealMaster...</source>
        <translation>MealMaster wird geschrieben...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation>%1 wird geladen...</translation>
    </message>
    <message>
        <source>Importing recipes into %1 from %2...
%3</source>
        <translation>Rezepte aus %2 werden in %1 importiert...
%3</translation>
    </message>
    <message>
        <source>1 recipe read</source>
        <translation>1 Rezept gelesen</translation>
    </message>
    <message>
        <source>%1 recipes read</source>
        <translation>%1 Rezepte gelesen</translation>
    </message>
    <message>
        <source>Writing MealMaster...
%1</source>
        <translation>MealMaster wird geschrieben...
%1</translation>
    </message>
    <message>
        <source>1 recipe written</source>
        <translation>1 Rezept geschrieben</translation>
    </message>
    <message>
        <source>%1 recipes written</source>
        <translation>%1 Rezepte geschrieben</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Write as JSON-LD, a Nextcloud Cookbook folder or a PDF cookbook</source>
        <translation>Als JSON-LD, als Nextcloud-Cookbook-Ordner oder als PDF-Kochbuch speichern</translation>
    </message>
    <message>
        <source>Reading recipes for %1...</source>
        <translation>Rezepte für %1 werden gelesen...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Recipes as schema.org JSON-LD (*.json)</source>
        <translation>Rezepte als schema.org-JSON-LD (*.json)</translation>
    </message>
    <message>
        <source>Nextcloud Cookbook folder (a folder of recipe folders)</source>
        <translation>Nextcloud-Cookbook-Ordner (ein Ordner mit Rezeptordnern)</translation>
    </message>
    <message>
        <source>PDF cookbook (*.pdf)</source>
        <translation>PDF-Kochbuch (*.pdf)</translation>
    </message>
    <message>
        <source>Exporting recipes...</source>
        <translation>Rezepte werden exportiert...</translation>
    </message>
    <message>
        <source>Exporting recipes...
%1</source>
        <translation>Rezepte werden exportiert...
%1</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeImportDialog</name>
    <message>
        <source>Import Recipes</source>
        <translation>Rezepte importieren</translation>
    </message>
    <message>
        <source>&amp;File or web address:</source>
        <translation>&amp;Datei oder Webadresse:</translation>
    </message>
    <message>
        <source>File or web address</source>
        <translation>Datei oder Webadresse</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Browse for a recipe file</source>
        <translation>Eine Rezeptdatei auswählen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Import the recipes</source>
        <translation>Die Rezepte importieren</translation>
    </message>
    <message>
        <source>Choose a Recipe File</source>
        <translation>Rezeptdatei wählen</translation>
    </message>
    <message>
        <source>Add the recipes of a MealMaster file, a saved recipe page, a JSON file, another recipe program&apos;s export (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), a folder or zip archive of them, or a web page to the category &quot;%1&quot;.</source>
        <translation>Die Rezepte einer MealMaster-Datei, einer gespeicherten Rezeptseite, einer JSON-Datei, des Exports eines anderen Rezeptprogramms (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), eines Ordners oder ZIP-Archivs davon oder einer Webseite in die Kategorie „%1“ übernehmen.</translation>
    </message>
    <message>
        <source>F&amp;older...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>Browse for a folder of recipe files</source>
        <translation>Einen Ordner mit Rezeptdateien auswählen</translation>
    </message>
    <message>
        <source>Choose a Folder of Recipe Files</source>
        <translation>Ordner mit Rezeptdateien wählen</translation>
    </message>
    <message>
        <source>Recipe files (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;All files (*)</source>
        <translation>Rezeptdateien (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeTreeAccessible</name>
    <message>
        <source>Show recipe</source>
        <translation>Rezept anzeigen</translation>
    </message>
    <message>
        <source>Shows the recipe in the fields</source>
        <translation>Zeigt das Rezept in den Feldern an</translation>
    </message>
    <message>
        <source>Choose category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Makes this the chosen category</source>
        <translation>Macht diese Kategorie zur gewählten</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Shows what the node holds</source>
        <translation>Zeigt, was der Knoten enthält</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Hides what the node holds</source>
        <translation>Verbirgt, was der Knoten enthält</translation>
    </message>
</context>
<context>
    <name>savorin::ServingsBar</name>
    <message>
        <source>Servings and units</source>
        <translation>Portionen und Einheiten</translation>
    </message>
    <message>
        <source>Units of the ingredients: as written, metric or US</source>
        <translation>Einheiten der Zutaten: wie geschrieben, metrisch oder US</translation>
    </message>
    <message>
        <source>as written</source>
        <translation>wie geschrieben</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrisch</translation>
    </message>
    <message>
        <source>US</source>
        <translation>US</translation>
    </message>
    <message>
        <source>Not scaled: this line could not be read</source>
        <translation>Nicht umgerechnet: diese Zeile ist nicht lesbar</translation>
    </message>
    <message>
        <source>scaled from %1</source>
        <translation>umgerechnet von %1</translation>
    </message>
    <message>
        <source>US units</source>
        <translation>US-Einheiten</translation>
    </message>
    <message>
        <source>Ingredients %1</source>
        <translation>Zutaten %1</translation>
    </message>
    <message>
        <source>for %1 servings</source>
        <translation>für %1 Portionen</translation>
    </message>
    <message>
        <source>in metric units</source>
        <translation>in metrischen Einheiten</translation>
    </message>
    <message>
        <source>in US units</source>
        <translation>in US-Einheiten</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>How many servings is this recipe written for?</source>
        <translation>Für wie viele Portionen ist dieses Rezept geschrieben?</translation>
    </message>
</context>
<context>
    <name>savorin::ShoppingListWindow</name>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Show foods &amp;always at home</source>
        <translation>Vorräte, die immer &amp;da sind, zeigen</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>The recipes could not be read from the book, so the list is empty: %1</source>
        <translation>Die Rezepte konnten nicht aus dem Buch gelesen werden, daher ist die Liste leer: %1</translation>
    </message>
    <message>
        <source> [at home]</source>
        <translation> [vorrätig]</translation>
    </message>
    <message>
        <source>Own items</source>
        <translation>Eigene Einträge</translation>
    </message>
    <message>
        <source>Lines not understood</source>
        <translation>Nicht verstandene Zeilen</translation>
    </message>
    <message>
        <source>Nothing planned for these days</source>
        <translation>Für diese Tage ist nichts geplant</translation>
    </message>
    <message>
        <source>What else do you need?</source>
        <translation>Was brauchen Sie noch?</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Shopping list, %1 to %2</source>
        <translation>Einkaufsliste, %1 bis %2</translation>
    </message>
    <message>
        <source>The shopping list could not be saved as %1: %2.</source>
        <translation>Die Einkaufsliste konnte nicht als %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Save Shopping List</source>
        <translation>Einkaufsliste speichern</translation>
    </message>
    <message>
        <source>Shopping list.txt</source>
        <translation>Einkaufsliste.txt</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Aisles</source>
        <translation>Regale</translation>
    </message>
    <message>
        <source>Shopping list, chosen recipes</source>
        <translation>Einkaufsliste, gewählte Rezepte</translation>
    </message>
</context>
<context>
    <name>savorin::app</name>
    <message>
        <source>usage: savorin [--help | --version]

Savorin, a recipe book kept in a Microsoft Access database, Recipe.mdb.
It opens one window; the book and its settings (Savorin.ini) are beside the
program when its folder can be written, else in $XDG_DATA_HOME/savorin
(~/.local/share/savorin), where the starter book is copied on the first start.

  --help     print this and exit
  --version  print the version and exit

savorin-db works on the book from the command line: savorin-db --help.
</source>
        <translation>Aufruf: savorin [--help | --version]

Savorin, ein Rezeptbuch in einer Microsoft-Access-Datenbank, Recipe.mdb.
Es öffnet ein Fenster; das Buch und seine Einstellungen (Savorin.ini) liegen
neben dem Programm, wenn dessen Ordner beschreibbar ist, sonst in
$XDG_DATA_HOME/savorin (~/.local/share/savorin), wohin beim ersten Start das
Startbuch kopiert wird.

  --help     dies ausgeben und beenden
  --version  die Version ausgeben und beenden

savorin-db bearbeitet das Buch auf der Kommandozeile: savorin-db --help.
</translation>
    </message>
</context>
<context>
    <name>savorin::engine</name>
    <message>
        <source>A database password must be valid UTF-8 text.</source>
        <translation>Ein Datenbankkennwort muss gültiger UTF-8-Text sein.</translation>
    </message>
    <message>
        <source>A database password cannot hold the character U+0000.</source>
        <translation>Ein Datenbankkennwort darf das Zeichen U+0000 nicht enthalten.</translation>
    </message>
    <message>
        <source>A database password is at most 20 characters long.</source>
        <translation>Ein Datenbankkennwort hat höchstens 20 Zeichen.</translation>
    </message>
    <message>
        <source>A category name must be valid text.</source>
        <translation>Ein Kategoriename muss gültiger Text sein.</translation>
    </message>
    <message>
        <source>A category needs a name.</source>
        <translation>Eine Kategorie braucht einen Namen.</translation>
    </message>
    <message>
        <source>A category name can be at most 64 characters long.</source>
        <translation>Ein Kategoriename hat höchstens 64 Zeichen.</translation>
    </message>
    <message>
        <source>A category name cannot start with a space.</source>
        <translation>Ein Kategoriename darf nicht mit einem Leerzeichen beginnen.</translation>
    </message>
    <message>
        <source>A category name cannot contain tabs, line breaks or other control characters.</source>
        <translation>Ein Kategoriename darf keine Tabulatoren, Zeilenumbrüche oder anderen Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>A memo or OLE value is at most 1 GB long.</source>
        <translation>Ein Memo- oder OLE-Wert ist höchstens 1 GB groß.</translation>
    </message>
    <message>
        <source>The record is too large for one page.</source>
        <translation>Der Datensatz ist zu groß für eine Seite.</translation>
    </message>
    <message>
        <source>The database has reached the largest size Jet allows.</source>
        <translation>Die Datenbank hat die größte Dateigröße erreicht, die Jet erlaubt.</translation>
    </message>
    <message>
        <source>The database is open read-only; it cannot be changed.</source>
        <translation>Die Datenbank ist schreibgeschützt geöffnet; sie kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8.</source>
        <translation>Der Text ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>This row&apos;s layout is too large for an Access 97 table.</source>
        <translation>Der Aufbau dieser Zeile ist zu groß für eine Access-97-Tabelle.</translation>
    </message>
    <message>
        <source>The password for the database &quot;%1&quot; is wrong.</source>
        <translation>Das Passwort für die Datenbank &quot;%1&quot; ist falsch.</translation>
    </message>
    <message>
        <source>The database has no table named &quot;%1&quot;.</source>
        <translation>Die Datenbank hat keine Tabelle namens &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A category named %1 already exists.</source>
        <translation>Eine Kategorie namens %1 gibt es schon.</translation>
    </message>
    <message>
        <source>A category named %1 already exists; Access does not tell &quot;%2&quot; apart from it.</source>
        <translation>Eine Kategorie namens %1 gibt es schon; Access unterscheidet &quot;%2&quot; nicht davon.</translation>
    </message>
    <message>
        <source>%1 is a system table and cannot be deleted.</source>
        <translation>%1 ist eine Systemtabelle und lässt sich nicht löschen.</translation>
    </message>
    <message>
        <source>The category %1 is in use; close it and try again.</source>
        <translation>Die Kategorie %1 ist in Gebrauch; schließen Sie sie und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>Die Datenbankdatei &quot;%1&quot; gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened. Try again.</source>
        <translation>%1 wurde beim Öffnen ersetzt. Versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>%1 is at most %2 characters long.</source>
        <translation>%1 darf höchstens %2 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>%1 is at most 1 GB long.</source>
        <translation>%1 darf höchstens 1 GB lang sein.</translation>
    </message>
    <message>
        <source>%1 is at most %2 bytes long.</source>
        <translation>%1 darf höchstens %2 Bytes lang sein.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has indexes, which Savorin cannot keep up to date; change it in Access.</source>
        <translation>Die Tabelle &quot;%1&quot; hat Indizes, die Savorin nicht aktuell halten kann; ändern Sie sie in Access.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1), so nothing was changed; what it holds can still be read. Save what can be read into a new file with &quot;savorin-db recover&quot;, or restore a backup.</source>
        <translation>Die Datenbankdatei ist beschädigt (%1), deshalb wurde nichts geändert; ihr Inhalt lässt sich noch lesen. Retten Sie das Lesbare mit &quot;savorin-db recover&quot; in eine neue Datei, oder spielen Sie eine Sicherung zurück.</translation>
    </message>
    <message>
        <source>A file named %1 already exists.</source>
        <translation>Eine Datei namens %1 gibt es schon.</translation>
    </message>
    <message>
        <source>Could not lock %1 for a change: it is open read-only.</source>
        <translation>%1 ließ sich für eine Änderung nicht sperren: Die Datei ist nur zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>Could not create %1: its folder does not exist.</source>
        <translation>%1 ließ sich nicht anlegen: Der Ordner dafür fehlt.</translation>
    </message>
    <message>
        <source>Could not create %1: a symbolic link is in its place. Remove it and try again.</source>
        <translation>%1 ließ sich nicht anlegen: An seiner Stelle steht ein symbolischer Link. Entfernen Sie ihn und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Could not open %1: you do not have permission to read it.</source>
        <translation>%1 ließ sich nicht öffnen: Sie dürfen die Datei nicht lesen.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a folder.</source>
        <translation>%1 ließ sich nicht öffnen: Es ist ein Ordner.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a symbolic link that leads round in a circle.</source>
        <translation>%1 ließ sich nicht öffnen: Es ist ein symbolischer Link, der im Kreis führt.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be stored in an Access 97 database, which holds only Western European (code page 1252) text.</source>
        <translation>Das Zeichen &quot;%1&quot; lässt sich in einer Access-97-Datenbank nicht speichern; sie nimmt nur westeuropäischen Text auf (Codepage 1252).</translation>
    </message>
    <message>
        <source>Could not create %1: %2</source>
        <translation>%1 ließ sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 ließ sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 ließ sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Could not write to %1: %2</source>
        <translation>In %1 ließ sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Could not save the changes to %1: %2</source>
        <translation>Die Änderungen an %1 ließen sich nicht sichern: %2</translation>
    </message>
    <message>
        <source>Could not read the size of %1: %2</source>
        <translation>Die Größe von %1 ließ sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Could not resize %1: %2</source>
        <translation>Die Größe von %1 ließ sich nicht ändern: %2</translation>
    </message>
    <message>
        <source>Could not read the status of %1: %2</source>
        <translation>Der Zustand von %1 ließ sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1: %2</source>
        <translation>Die Zeit von %1 ließ sich nicht aktualisieren: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1, which other programs need to see the change.</source>
        <translation>Die Zeit von %1 ließ sich nicht aktualisieren; andere Programme brauchen sie, um die Änderung zu bemerken.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>%1 ließ sich nicht sperren: %2</translation>
    </message>
    <message>
        <source>Could not look for %1: %2</source>
        <translation>Nach %1 ließ sich nicht suchen: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>%1 ließ sich nicht löschen: %2</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2: %3</source>
        <translation>%1 ließ sich nicht in %2 umbenennen: %3</translation>
    </message>
    <message>
        <source>Could not read the permissions of %1: %2</source>
        <translation>Die Zugriffsrechte von %1 ließen sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Could not set the permissions of %1: %2</source>
        <translation>Die Zugriffsrechte von %1 ließen sich nicht setzen: %2</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>Der Ordner %1 ließ sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Could not save the folder %1: %2</source>
        <translation>Der Ordner %1 ließ sich nicht sichern: %2</translation>
    </message>
    <message>
        <source>the disk is full. Free some space and try again.</source>
        <translation>Der Datenträger ist voll. Schaffen Sie Platz und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>the disk quota is used up. Free some space and try again.</source>
        <translation>Ihr Kontingent auf dem Datenträger ist aufgebraucht. Schaffen Sie Platz und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>the disk reported an input/output error; it may be failing.</source>
        <translation>Der Datenträger meldete einen Ein-/Ausgabefehler; vielleicht ist er defekt.</translation>
    </message>
    <message>
        <source>the disk is read-only.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>savorin::focus</name>
    <message>
        <source>Choose the category to delete, then press Delete a Category.</source>
        <translation>Wählen Sie die Kategorie, die gelöscht werden soll, und drücken Sie dann Kategorie löschen.</translation>
    </message>
    <message>
        <source>Choose the category of the new recipe.</source>
        <translation>Wählen Sie die Kategorie des neuen Rezepts.</translation>
    </message>
</context>
<context>
    <name>savorin::frmprint</name>
    <message>
        <source>The printer did not accept the recipe, so it was not printed.<byte value="xd"/>
Check the printer in the system settings, then press Print again.</source>
        <translation>Der Drucker hat das Rezept nicht angenommen, es wurde nicht gedruckt.<byte value="xd"/>
Prüfen Sie den Drucker in den Systemeinstellungen und drücken Sie dann noch einmal auf Drucken.</translation>
    </message>
    <message>
        <source>Print Recipe</source>
        <translation>Rezept drucken</translation>
    </message>
    <message>
        <source>Right Click On White Area in the View Box To Print.</source>
        <translation>Zum Drucken rechts auf die weiße Fläche klicken.</translation>
    </message>
    <message>
        <source>Recipe page</source>
        <translation>Rezeptseite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Close Preview</source>
        <translation>Vorschau schließen</translation>
    </message>
</context>
<context>
    <name>savorin::import_report</name>
    <message>
        <source>The import was cancelled; nothing was added to %1.</source>
        <translation>Der Import wurde abgebrochen; zu %1 wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>A trial run: nothing was stored.</source>
        <translation>Ein Probelauf: Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>No recipe would be added to %1.</source>
        <translation>Zu %1 käme kein Rezept hinzu.</translation>
    </message>
    <message>
        <source>No recipe was added to %1.</source>
        <translation>Zu %1 wurde kein Rezept hinzugefügt.</translation>
    </message>
    <message>
        <source>1 recipe would be added to %2.</source>
        <translation>1 Rezept käme zu %2 hinzu.</translation>
    </message>
    <message>
        <source>%1 recipes would be added to %2.</source>
        <translation>%1 Rezepte kämen zu %2 hinzu.</translation>
    </message>
    <message>
        <source>1 recipe added to %2.</source>
        <translation>1 Rezept zu %2 hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 recipes added to %2.</source>
        <translation>%1 Rezepte zu %2 hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>1 recipe would be added: %2.</source>
        <translation>1 Rezept käme hinzu: %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added: %2.</source>
        <translation>%1 Rezepte kämen hinzu: %2.</translation>
    </message>
    <message>
        <source>1 recipe added: %2.</source>
        <translation>1 Rezept hinzugefügt: %2.</translation>
    </message>
    <message>
        <source>%1 recipes added: %2.</source>
        <translation>%1 Rezepte hinzugefügt: %2.</translation>
    </message>
    <message>
        <source>New categories it would make: %1.</source>
        <translation>Neue Kategorien, die angelegt würden: %1.</translation>
    </message>
    <message>
        <source>New categories: %1.</source>
        <translation>Neue Kategorien: %1.</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>line %1, &quot;%2&quot;</source>
        <translation>Zeile %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>recipe %1</source>
        <translation>Rezept %1</translation>
    </message>
    <message>
        <source>recipe %1, &quot;%2&quot;</source>
        <translation>Rezept %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>1 recipe skipped:</source>
        <translation>1 Rezept übersprungen:</translation>
    </message>
    <message>
        <source>%1 recipes skipped:</source>
        <translation>%1 Rezepte übersprungen:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 recipe already there, not added again:</source>
        <translation>1 Rezept schon vorhanden, nicht noch einmal hinzugefügt:</translation>
    </message>
    <message>
        <source>%1 recipes already there, not added again:</source>
        <translation>%1 Rezepte schon vorhanden, nicht noch einmal hinzugefügt:</translation>
    </message>
    <message>
        <source>%1 is in %2.</source>
        <translation>%1: steht schon in %2.</translation>
    </message>
    <message>
        <source>1 recipe renamed, because the category holds the name already:</source>
        <translation>1 Rezept umbenannt, weil die Kategorie den Namen schon hat:</translation>
    </message>
    <message>
        <source>%1 recipes renamed, because the category holds the name already:</source>
        <translation>%1 Rezepte umbenannt, weil die Kategorie die Namen schon hat:</translation>
    </message>
    <message>
        <source>%1 is now &quot;%2&quot;.</source>
        <translation>%1 heißt jetzt &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>1 value cut to fit their fields:</source>
        <translation>1 Wert gekürzt, damit er in sein Feld passt:</translation>
    </message>
    <message>
        <source>%1 values cut to fit their fields:</source>
        <translation>%1 Werte gekürzt, damit sie in ihre Felder passen:</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: Feld %2.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe would not be kept.</source>
        <translation>%2 von 1 Rezept würden nicht übernommen.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes would not be kept.</source>
        <translation>%2 von %1 Rezepten würden nicht übernommen.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe not kept.</source>
        <translation>%2 von 1 Rezept nicht übernommen.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes not kept.</source>
        <translation>%2 von %1 Rezepten nicht übernommen.</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>ratings</source>
        <translation>Bewertungen</translation>
    </message>
    <message>
        <source>nutrition facts</source>
        <translation>Nährwerte</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Zeitangaben</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>Nicht gelesen: %1.</translation>
    </message>
    <message>
        <source>1 photo file</source>
        <translation>1 Fotodatei</translation>
    </message>
    <message>
        <source>%1 photo files</source>
        <translation>%1 Fotodateien</translation>
    </message>
    <message>
        <source>1 file of other kinds</source>
        <translation>1 Datei anderer Art</translation>
    </message>
    <message>
        <source>%1 files of other kinds</source>
        <translation>%1 Dateien anderer Art</translation>
    </message>
    <message>
        <source>1 file without recipes</source>
        <translation>1 Datei ohne Rezepte</translation>
    </message>
    <message>
        <source>%1 files without recipes</source>
        <translation>%1 Dateien ohne Rezepte</translation>
    </message>
    <message>
        <source>1 entry named outside the archive, refused</source>
        <translation>1 Eintrag mit einem Namen außerhalb des Archivs, abgelehnt</translation>
    </message>
    <message>
        <source>%1 entries named outside the archive, refused</source>
        <translation>%1 Einträge mit Namen außerhalb des Archivs, abgelehnt</translation>
    </message>
    <message>
        <source>it holds a NUL character (byte 0), which a value cannot hold.</source>
        <translation>es enthält ein NUL-Zeichen (Byte 0), das kein Wert enthalten kann.</translation>
    </message>
    <message>
        <source>the recipe is longer than 4 MB, far beyond any real recipe</source>
        <translation>das Rezept ist länger als 4 MB, weit mehr als jedes echte Rezept</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;MMMMM&quot; line</source>
        <translation>die Datei endet vor der Schlusszeile &quot;MMMMM&quot; des Rezepts</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;-----&quot; line</source>
        <translation>die Datei endet vor der Schlusszeile &quot;-----&quot; des Rezepts</translation>
    </message>
    <message>
        <source>the recipe holds binary data, not text</source>
        <translation>das Rezept enthält Binärdaten, keinen Text</translation>
    </message>
    <message>
        <source>From %1:</source>
        <translation>Aus %1:</translation>
    </message>
    <message>
        <source>Import this recipe into %1 now?</source>
        <translation>Dieses Rezept jetzt in %1 importieren?</translation>
    </message>
    <message>
        <source>Import these %1 recipes into %2 now?</source>
        <translation>Diese %1 Rezepte jetzt in %2 importieren?</translation>
    </message>
    <message>
        <source>The tree could not be read again: %1</source>
        <translation>Der Baum ließ sich nicht neu lesen: %1</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>%1 is not a text file but binary data.</source>
        <translation>%1 ist keine Textdatei, sondern enthält Binärdaten.</translation>
    </message>
    <message>
        <source>%1 is UTF-16 text, which Savorin does not read; save it as UTF-8 and import it again.</source>
        <translation>%1 ist UTF-16-Text, den Savorin nicht liest; speichern Sie die Datei als UTF-8 und importieren Sie sie noch einmal.</translation>
    </message>
    <message>
        <source>%1 holds no MealMaster recipe: no line starts with &quot;MMMMM-----&quot; or &quot;-----&quot; and names Meal-Master.</source>
        <translation>%1 enthält kein MealMaster-Rezept: Keine Zeile beginnt mit &quot;MMMMM-----&quot; oder &quot;-----&quot; und nennt Meal-Master.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read, so there is nothing to import.</source>
        <translation>%1 enthält kein Rezept, das Savorin lesen kann; es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds recipe data that is not valid JSON (%2), so there is nothing to import.</source>
        <translation>%1 enthält Rezeptdaten, die kein gültiges JSON sind (%2); es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read (what it describes is something else), so there is nothing to import.</source>
        <translation>%1 enthält kein Rezept, das Savorin lesen kann (es beschreibt etwas anderes); es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 cannot be read as recipes: %2. Nothing was imported.</source>
        <translation>%1 lässt sich nicht als Rezepte lesen: %2. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>%1 is XML of a kind Savorin does not read (its root element is &lt;%2&gt;).</source>
        <translation>%1 ist XML einer Art, die Savorin nicht liest (das Wurzelelement ist &lt;%2&gt;).</translation>
    </message>
    <message>
        <source>%1 holds no recipe, so there is nothing to import.</source>
        <translation>%1 enthält kein Rezept; es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds no MasterCook recipe, so there is nothing to import.</source>
        <translation>%1 enthält kein MasterCook-Rezept; es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds no RezKonv recipe, so there is nothing to import.</source>
        <translation>%1 enthält kein RezKonv-Rezept; es gibt also nichts zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds no recipe files.</source>
        <translation>%1 enthält keine Rezeptdateien.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages (saved or by their address), JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML and RezKonv files, and folders and zip archives of them.</source>
        <translation>Savorin importiert MealMaster-Dateien, Rezeptseiten aus dem Web (gespeichert oder über ihre Adresse), JSON-Rezeptdaten (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika-, Cooklang-, MasterCook- (.mxp, .mx2), Gourmet-, RecipeML- und RezKonv-Dateien sowie Ordner und ZIP-Archive davon.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages, JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook, Gourmet, RecipeML and RezKonv files.</source>
        <translation>Savorin importiert MealMaster-Dateien, Rezeptseiten aus dem Web, JSON-Rezeptdaten (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika-, Cooklang-, MasterCook-, Gourmet-, RecipeML- und RezKonv-Dateien.</translation>
    </message>
    <message>
        <source>The table %1 is not a recipe category: its first four fields are not text.</source>
        <translation>Die Tabelle %1 ist keine Rezeptkategorie: Ihre ersten vier Felder sind kein Text.</translation>
    </message>
    <message>
        <source>%1 is a system table of the database, not a category.</source>
        <translation>%1 ist eine Systemtabelle der Datenbank, keine Kategorie.</translation>
    </message>
    <message>
        <source>%1 nests archives deeper than %2 levels.</source>
        <translation>%1 verschachtelt Archive tiefer als %2 Ebenen.</translation>
    </message>
    <message>
        <source>%1 nests compressed files deeper than %2 levels.</source>
        <translation>%1 verschachtelt komprimierte Dateien tiefer als %2 Ebenen.</translation>
    </message>
    <message>
        <source>%1 holds more than %2 files.</source>
        <translation>%1 enthält mehr als %2 Dateien.</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 MB in all, far beyond any collection of recipes.</source>
        <translation>%1 entpackt sich auf insgesamt mehr als %2 MB, weit mehr als jede Rezeptsammlung.</translation>
    </message>
</context>
<context>
    <name>savorin::list_words</name>
    <message>
        <source>teaspoon</source>
        <translation>TL</translation>
    </message>
    <message>
        <source>teaspoons</source>
        <translation>TL</translation>
    </message>
    <message>
        <source>tablespoon</source>
        <translation>EL</translation>
    </message>
    <message>
        <source>tablespoons</source>
        <translation>EL</translation>
    </message>
    <message>
        <source>fluid ounce</source>
        <translation>fl. oz</translation>
    </message>
    <message>
        <source>fluid ounces</source>
        <translation>fl. oz</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>Tasse</translation>
    </message>
    <message>
        <source>cups</source>
        <translation>Tassen</translation>
    </message>
    <message>
        <source>pint</source>
        <translation>Pint</translation>
    </message>
    <message>
        <source>pints</source>
        <translation>Pints</translation>
    </message>
    <message>
        <source>quart</source>
        <translation>Quart</translation>
    </message>
    <message>
        <source>quarts</source>
        <translation>Quarts</translation>
    </message>
    <message>
        <source>gallon</source>
        <translation>Gallone</translation>
    </message>
    <message>
        <source>gallons</source>
        <translation>Gallonen</translation>
    </message>
    <message>
        <source>ounce</source>
        <translation>Unze</translation>
    </message>
    <message>
        <source>ounces</source>
        <translation>Unzen</translation>
    </message>
    <message>
        <source>pound</source>
        <translation>Pfund</translation>
    </message>
    <message>
        <source>pounds</source>
        <translation>Pfund</translation>
    </message>
    <message>
        <source>pinch</source>
        <translation>Prise</translation>
    </message>
    <message>
        <source>pinches</source>
        <translation>Prisen</translation>
    </message>
    <message>
        <source>dash</source>
        <translation>Spritzer</translation>
    </message>
    <message>
        <source>dashes</source>
        <translation>Spritzer</translation>
    </message>
    <message>
        <source>drop</source>
        <translation>Tropfen</translation>
    </message>
    <message>
        <source>drops</source>
        <translation>Tropfen</translation>
    </message>
    <message>
        <source>clove</source>
        <translation>Zehe</translation>
    </message>
    <message>
        <source>cloves</source>
        <translation>Zehen</translation>
    </message>
    <message>
        <source>can</source>
        <translation>Dose</translation>
    </message>
    <message>
        <source>cans</source>
        <translation>Dosen</translation>
    </message>
    <message>
        <source>package</source>
        <translation>Packung</translation>
    </message>
    <message>
        <source>packages</source>
        <translation>Packungen</translation>
    </message>
    <message>
        <source>stick</source>
        <translation>Stange</translation>
    </message>
    <message>
        <source>sticks</source>
        <translation>Stangen</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>Scheibe</translation>
    </message>
    <message>
        <source>slices</source>
        <translation>Scheiben</translation>
    </message>
    <message>
        <source>bunch</source>
        <translation>Bund</translation>
    </message>
    <message>
        <source>bunches</source>
        <translation>Bund</translation>
    </message>
    <message>
        <source>sprig</source>
        <translation>Zweig</translation>
    </message>
    <message>
        <source>sprigs</source>
        <translation>Zweige</translation>
    </message>
    <message>
        <source>piece</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>pieces</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>each</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>small</source>
        <translation>kleine</translation>
    </message>
    <message>
        <source>smalls</source>
        <translation>kleine</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>mittelgroße</translation>
    </message>
    <message>
        <source>mediums</source>
        <translation>mittelgroße</translation>
    </message>
    <message>
        <source>large</source>
        <translation>große</translation>
    </message>
    <message>
        <source>larges</source>
        <translation>große</translation>
    </message>
    <message>
        <source>head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>heads</source>
        <translation>Köpfe</translation>
    </message>
    <message>
        <source>jar</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>jars</source>
        <translation>Gläser</translation>
    </message>
    <message>
        <source>bottle</source>
        <translation>Flasche</translation>
    </message>
    <message>
        <source>bottles</source>
        <translation>Flaschen</translation>
    </message>
    <message>
        <source>box</source>
        <translation>Schachtel</translation>
    </message>
    <message>
        <source>boxes</source>
        <translation>Schachteln</translation>
    </message>
    <message>
        <source>bag</source>
        <translation>Beutel</translation>
    </message>
    <message>
        <source>bags</source>
        <translation>Beutel</translation>
    </message>
    <message>
        <source>container</source>
        <translation>Becher</translation>
    </message>
    <message>
        <source>containers</source>
        <translation>Becher</translation>
    </message>
    <message>
        <source>envelope</source>
        <translation>Tütchen</translation>
    </message>
    <message>
        <source>envelopes</source>
        <translation>Tütchen</translation>
    </message>
    <message>
        <source>leaf</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>leafs</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>handful</source>
        <translation>Handvoll</translation>
    </message>
    <message>
        <source>handfuls</source>
        <translation>Handvoll</translation>
    </message>
    <message>
        <source>stalk</source>
        <translation>Stange</translation>
    </message>
    <message>
        <source>stalks</source>
        <translation>Stangen</translation>
    </message>
    <message>
        <source>cube</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>cubes</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>carton</source>
        <translation>Packung</translation>
    </message>
    <message>
        <source>cartons</source>
        <translation>Packungen</translation>
    </message>
    <message>
        <source>glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Produce</source>
        <translation>Obst und Gemüse</translation>
    </message>
    <message>
        <source>Dairy</source>
        <translation>Milchprodukte</translation>
    </message>
    <message>
        <source>Meat and fish</source>
        <translation>Fleisch und Fisch</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Backwaren</translation>
    </message>
    <message>
        <source>Pantry</source>
        <translation>Vorräte</translation>
    </message>
    <message>
        <source>Spices</source>
        <translation>Gewürze</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>Tiefkühlkost</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>%1, to taste</source>
        <translation>%1, nach Geschmack</translation>
    </message>
    <message>
        <source>%1 is no longer in %2</source>
        <translation>%1 ist nicht mehr in %2</translation>
    </message>
</context>
<context>
    <name>savorin::main</name>
    <message>
        <source>Savorin - Recipe.mdb Is Damaged</source>
        <translation>Savorin - Recipe.mdb ist beschädigt</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you want to enter the right password now?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Möchten Sie jetzt das richtige Kennwort eingeben?</translation>
    </message>
    <message>
        <source>Savorin - Wrong Database Password</source>
        <translation>Savorin - Falsches Datenbankkennwort</translation>
    </message>
    <message>
        <source>Enter the password of Recipe.mdb:</source>
        <translation>Kennwort von Recipe.mdb eingeben:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Datenbankkennwort</translation>
    </message>
    <message>
        <source><byte value="xd"/>
So it cannot be the password of Recipe.mdb, and it was not kept. Please try the command again and enter the right one.</source>
        <translation><byte value="xd"/>
Es kann also nicht das Kennwort von Recipe.mdb sein und wurde nicht gespeichert. Bitte wiederholen Sie den Befehl und geben Sie das richtige ein.</translation>
    </message>
    <message>
        <source>The password is kept in your desktop keyring and used from now on.</source>
        <translation>Das Kennwort wird im Schlüsselbund Ihres Desktops aufbewahrt und ab jetzt verwendet.</translation>
    </message>
    <message>
        <source>The password is kept in Savorin.ini, which only you can read, and used from now on.</source>
        <translation>Das Kennwort wird in Savorin.ini aufbewahrt, die nur Sie lesen können, und ab jetzt verwendet.</translation>
    </message>
    <message>
        <source>The password could not be kept (Savorin.ini in %1 cannot be written), so it is used only until Savorin closes.</source>
        <translation>Das Kennwort konnte nicht gespeichert werden (Savorin.ini in %1 ist nicht beschreibbar), daher gilt es nur, bis Savorin geschlossen wird.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please try the command again.</source>
        <translation><byte value="xd"/>
Bitte wiederholen Sie den Befehl.</translation>
    </message>
    <message>
        <source>Recipe Not Found</source>
        <translation>Rezept nicht gefunden</translation>
    </message>
    <message>
        <source>Please Choose a Category</source>
        <translation>Bitte wählen Sie eine Kategorie</translation>
    </message>
    <message>
        <source>The Category is: %1<byte value="xd"/>
Is This Category Right ?<byte value="xd"/>
If Not Right Choose [ No ] and then choose the Right Category</source>
        <translation>Die Kategorie ist: %1<byte value="xd"/>
Ist das die richtige Kategorie?<byte value="xd"/>
Wenn nicht, wählen Sie [ Nein ] und dann die richtige Kategorie.</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Recipe Added</source>
        <translation>Rezept hinzugefügt</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Edit</source>
        <translation>Bitte wählen Sie ein Rezept zum Ändern</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Delete</source>
        <translation>Bitte wählen Sie ein Rezept zum Löschen</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree, so nothing was deleted.<byte value="xd"/>
Click the recipe in the tree, then press Delete again.</source>
        <translation>Im Baum ist kein Rezept gewählt, daher wurde nichts gelöscht.<byte value="xd"/>
Klicken Sie im Baum auf das Rezept und drücken Sie dann noch einmal auf Löschen.</translation>
    </message>
    <message>
        <source>Record Deleted</source>
        <translation>Rezept gelöscht</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; was not found in the category &quot;%2&quot;, so nothing was deleted.<byte value="xd"/>
Another program may have deleted or renamed it; the tree now shows the recipes Recipe.mdb holds.</source>
        <translation>Das Rezept „%1“ wurde in der Kategorie „%2“ nicht gefunden, daher wurde nichts gelöscht.<byte value="xd"/>
Ein anderes Programm hat es vielleicht gelöscht oder umbenannt; der Baum zeigt jetzt die Rezepte, die Recipe.mdb enthält.</translation>
    </message>
    <message>
        <source>the help page</source>
        <translation>die Hilfeseite</translation>
    </message>
    <message>
        <source>the web site %1</source>
        <translation>die Website %1</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kat. anlegen</translation>
    </message>
    <message>
        <source>Del Category</source>
        <translation>Kat. löschen</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Rezept suchen</translation>
    </message>
    <message>
        <source>Categories and recipes</source>
        <translation>Kategorien und Rezepte</translation>
    </message>
    <message>
        <source>Recipe commands</source>
        <translation>Rezeptbefehle</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Website ( More 29,000 recipes)</source>
        <translation>Website (über 29.000 Rezepte)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Recipe Name:</source>
        <translation>Rezeptname:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Zutaten:</translation>
    </message>
    <message>
        <source>Preparation Instructions:</source>
        <translation>Zubereitung:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Save Edited</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Delete a Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>savorin::messages</name>
    <message>
        <source>What you typed is still in the fields.</source>
        <translation>Was Sie eingegeben haben, steht noch in den Feldern.</translation>
    </message>
    <message>
        <source>The recipe has no name, so it was not saved.<byte value="xd"/>
Type a name in Recipe Name:, then save again.</source>
        <translation>Das Rezept hat keinen Namen und wurde daher nicht gespeichert.<byte value="xd"/>
Geben Sie bei Rezeptname: einen Namen ein und speichern Sie noch einmal.</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree to change, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
To change a stored recipe, click it in the tree, press Edit, change it and press Save Edited.</source>
        <translation>Im Baum ist kein Rezept zum Ändern gewählt, daher wurde nichts gespeichert. Was Sie eingegeben haben, steht noch in den Feldern.<byte value="xd"/>
Um ein gespeichertes Rezept zu ändern, klicken Sie es im Baum an, drücken Sie Ändern, ändern Sie es und drücken Sie Übernehmen.</translation>
    </message>
    <message>
        <source>Savorin - Command Not Completed</source>
        <translation>Savorin - Befehl nicht ausgeführt</translation>
    </message>
    <message>
        <source>Savorin - Unsaved Recipe</source>
        <translation>Savorin - Nicht gespeichertes Rezept</translation>
    </message>
    <message>
        <source>Savorin - Nothing to Open It With</source>
        <translation>Savorin - Kein Programm zum Öffnen</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved there.<byte value="xd"/>
What you typed is still in the fields. Choose another category, then save again.</source>
        <translation>Die Kategorie %1 ist keine Rezepttabelle: Sie hat weniger als die vier Felder, die ein Rezept braucht (Name, Author, Ingredients, Instructions), daher wurde dort nichts gespeichert.<byte value="xd"/>
Was Sie eingegeben haben, steht noch in den Feldern. Wählen Sie eine andere Kategorie und speichern Sie noch einmal.</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be shown or changed here.<byte value="xd"/>
Choose a recipe of another category.</source>
        <translation>Die Kategorie %1 ist keine Rezepttabelle: Sie hat weniger als die vier Felder, die ein Rezept braucht (Name, Author, Ingredients, Instructions), daher lassen sich ihre Rezepte hier weder anzeigen noch ändern.<byte value="xd"/>
Wählen Sie ein Rezept aus einer anderen Kategorie.</translation>
    </message>
    <message>
        <source>The recipe was not printed: %1<byte value="xd"/>
Check that you may write to that folder and that the disk is not full, then press Print again.</source>
        <translation>Das Rezept wurde nicht gedruckt: %1<byte value="xd"/>
Prüfen Sie, ob Sie in diesen Ordner schreiben dürfen und ob der Datenträger voll ist, und drücken Sie dann noch einmal auf Drucken.</translation>
    </message>
    <message>
        <source>The recipe database Recipe.mdb could not be found in %1.<byte value="xd"/>
Put your Recipe.mdb in that folder (a new installation brings a starter one), then try again.</source>
        <translation>Die Rezeptdatenbank Recipe.mdb wurde in %1 nicht gefunden.<byte value="xd"/>
Legen Sie Ihre Recipe.mdb in diesen Ordner (eine neue Installation bringt eine zum Start mit) und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 could not be opened because the password is wrong.<byte value="xd"/>
Set the right one as dbPassword in Savorin.ini, then try again.</source>
        <translation>Recipe.mdb in %1 konnte nicht geöffnet werden, weil das Kennwort falsch ist.<byte value="xd"/>
Tragen Sie das richtige als dbPassword in Savorin.ini ein und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 cannot be opened. %2</source>
        <translation>Recipe.mdb in %1 lässt sich nicht öffnen. %2</translation>
    </message>
    <message>
        <source>Put a recipe database made by Access 97 to 2003 or by Savorin in its place.</source>
        <translation>Legen Sie an ihre Stelle eine Rezeptdatenbank, die mit Access 97 bis 2003 oder mit Savorin erstellt wurde.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so the command was not completed.%2<byte value="xd"/>
Run &quot;savorin-db check&quot; on it to list what is damaged, and restore it from a backup copy if you have one.</source>
        <translation>Recipe.mdb in %1 ist beschädigt, daher wurde der Befehl nicht ausgeführt.%2<byte value="xd"/>
Lassen Sie „savorin-db check“ darüber laufen, um die Schäden aufzulisten, und stellen Sie die Datei aus einer Sicherungskopie wieder her, falls Sie eine haben.</translation>
    </message>
    <message>
        <source>Recipe.mdb is in use by another program, so the command was not completed.%1<byte value="xd"/>
Wait a moment, or close the other program, then try again.</source>
        <translation>Recipe.mdb wird von einem anderen Programm benutzt, daher wurde der Befehl nicht ausgeführt.%1<byte value="xd"/>
Warten Sie einen Moment oder schließen Sie das andere Programm und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>The category %1 is not in Recipe.mdb: it may have been deleted already.%2<byte value="xd"/>
Choose a category the tree shows, then try again.</source>
        <translation>Die Kategorie %1 ist nicht in Recipe.mdb: Sie wurde vielleicht schon gelöscht.%2<byte value="xd"/>
Wählen Sie eine Kategorie, die der Baum zeigt, und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1 The category may have been deleted.<byte value="xd"/>
Choose a category or a recipe in the tree, then try again.</source>
        <translation>%1 Die Kategorie wurde vielleicht gelöscht.<byte value="xd"/>
Wählen Sie im Baum eine Kategorie oder ein Rezept und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.%2<byte value="xd"/>
Shorten the text, then save again.</source>
        <translation>%1 Es wurde nichts gespeichert.%2<byte value="xd"/>
Kürzen Sie den Text und speichern Sie dann noch einmal.</translation>
    </message>
    <message>
        <source>%1 No category was created.<byte value="xd"/>
Press Add Category and enter another name.</source>
        <translation>%1 Es wurde keine Kategorie angelegt.<byte value="xd"/>
Drücken Sie Kat. anlegen und geben Sie einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>Savorin could not use Recipe.mdb in %1.%2 %3</source>
        <translation>Savorin konnte Recipe.mdb in %1 nicht benutzen.%2 %3</translation>
    </message>
    <message>
        <source>Check that the disk is not full and still attached, then try again.</source>
        <translation>Prüfen Sie, ob der Datenträger voll oder nicht mehr angeschlossen ist, und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Savorin cannot make this change to Recipe.mdb.%1 %2</source>
        <translation>Savorin kann diese Änderung an Recipe.mdb nicht vornehmen.%1 %2</translation>
    </message>
    <message>
        <source>Make the change in Access, or choose another category.</source>
        <translation>Nehmen Sie die Änderung in Access vor oder wählen Sie eine andere Kategorie.</translation>
    </message>
    <message>
        <source>The command could not be completed.%1 %2</source>
        <translation>Der Befehl konnte nicht ausgeführt werden.%1 %2</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Bitte versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 can only be read: you may not change the file or its folder, so nothing was changed.<byte value="xd"/>
To add, change or delete recipes, ask the owner of that folder for permission to write to it and to Recipe.mdb, then try again.</source>
        <translation>Recipe.mdb in %1 kann nur gelesen werden: Sie dürfen die Datei oder ihren Ordner nicht ändern, daher wurde nichts geändert.<byte value="xd"/>
Um Rezepte hinzuzufügen, zu ändern oder zu löschen, bitten Sie den Besitzer dieses Ordners um Schreibrechte für den Ordner und für Recipe.mdb und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong.<byte value="xd"/>
The password is the dbPassword setting in Savorin.ini in %1.</source>
        <translation>Recipe.mdb konnte nicht geöffnet werden, weil das Kennwort falsch ist.<byte value="xd"/>
Das Kennwort ist die Einstellung dbPassword in Savorin.ini in %1.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 sets no dbPassword, so Savorin tried its default password.</source>
        <translation>Recipe.mdb konnte nicht geöffnet werden, weil das Kennwort falsch ist: Savorin.ini in %1 setzt kein dbPassword, daher hat Savorin sein Standardkennwort versucht.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it.<byte value="xd"/>
The tree now shows the recipes Recipe.mdb holds; choose one of them.</source>
        <translation>Das Rezept %1 ist nicht mehr in der Kategorie %2: Ein anderes Programm hat es vielleicht gelöscht oder umbenannt.<byte value="xd"/>
Der Baum zeigt jetzt die Rezepte, die Recipe.mdb enthält; wählen Sie eines davon.</translation>
    </message>
    <message>
        <source>The category %1 is no longer in Recipe.mdb: another program may have deleted it.<byte value="xd"/>
The tree now shows the categories Recipe.mdb holds; choose one of them.</source>
        <translation>Die Kategorie %1 ist nicht mehr in Recipe.mdb: Ein anderes Programm hat sie vielleicht gelöscht.<byte value="xd"/>
Der Baum zeigt jetzt die Kategorien, die Recipe.mdb enthält; wählen Sie eine davon.</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
Do you want to add it to %2 as a new recipe?</source>
        <translation>Das Rezept %1 ist nicht mehr in der Kategorie %2: Ein anderes Programm hat es vielleicht gelöscht oder umbenannt, daher wurde nichts gespeichert. Was Sie eingegeben haben, steht noch in den Feldern.<byte value="xd"/>
Möchten Sie es als neues Rezept zu %2 hinzufügen?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing a recipe, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin wurde geschlossen, während Sie ein Rezept schrieben, bevor es gespeichert war.<byte value="xd"/>
Möchten Sie das Rezept wiederherstellen, an dem Sie geschrieben haben?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing the recipe %1, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin wurde geschlossen, während Sie das Rezept %1 schrieben, bevor es gespeichert war.<byte value="xd"/>
Möchten Sie das Rezept wiederherstellen, an dem Sie geschrieben haben?</translation>
    </message>
    <message>
        <source>Savorin found no program to open %1 with.<byte value="xd"/>
Install xdg-utils and a web browser (for example: sudo apt install xdg-utils firefox-esr), then try again.</source>
        <translation>Savorin hat kein Programm gefunden, mit dem sich %1 öffnen lässt.<byte value="xd"/>
Installieren Sie xdg-utils und einen Webbrowser (zum Beispiel: sudo apt install xdg-utils firefox-esr) und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
To keep what can be read, close Savorin and save it into a new file with &quot;savorin-db recover Recipe.mdb Recovered.mdb&quot;, then put Recovered.mdb in the place of Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. &quot;savorin-db check&quot; lists every problem.</source>
        <translation><byte value="xd"/>
Um zu retten, was lesbar ist, schließen Sie Savorin und speichern Sie es mit „savorin-db recover Recipe.mdb Recovered.mdb“ in eine neue Datei; legen Sie dann Recovered.mdb an die Stelle von Recipe.mdb. Oder stellen Sie Recipe.mdb aus einer Sicherungskopie wieder her, falls Sie eine haben. „savorin-db check“ listet alle Probleme auf.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged.</source>
        <translation>Savorin konnte Recipe.mdb in %1 nur teilweise lesen: Die Datei scheint beschädigt zu sein.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged. These categories are shown without some or all of their recipes: %2.</source>
        <translation>Savorin konnte Recipe.mdb in %1 nur teilweise lesen: Die Datei scheint beschädigt zu sein. Diese Kategorien werden ohne einige oder alle ihrer Rezepte angezeigt: %2.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Savorin leaves the file as it is and opens it for reading only, so that nothing is built on the damage.</source>
        <translation><byte value="xd"/>
Savorin lässt die Datei, wie sie ist, und öffnet sie nur zum Lesen, damit nichts auf dem Schaden aufbaut.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so Savorin opened it for reading only and nothing was changed.</source>
        <translation>Recipe.mdb in %1 ist beschädigt, daher hat Savorin sie nur zum Lesen geöffnet, und es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>savorin::plan</name>
    <message>
        <source>Breakfast</source>
        <translation>Frühstück</translation>
    </message>
    <message>
        <source>Lunch</source>
        <translation>Mittagessen</translation>
    </message>
    <message>
        <source>Dinner</source>
        <translation>Abendessen</translation>
    </message>
    <message>
        <source>&lt; Previous Week</source>
        <translation>&lt; Vorige Woche</translation>
    </message>
    <message>
        <source>Next Week &gt;</source>
        <translation>Nächste Woche &gt;</translation>
    </message>
    <message>
        <source>Earlier Day</source>
        <translation>Einen Tag früher</translation>
    </message>
    <message>
        <source>Later Day</source>
        <translation>Einen Tag später</translation>
    </message>
    <message>
        <source>Servings...</source>
        <translation>Portionen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>List for Chosen</source>
        <translation>Liste für Auswahl</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Speiseplan</translation>
    </message>
    <message>
        <source>plan</source>
        <translation>der Speiseplan</translation>
    </message>
    <message>
        <source>Add Item...</source>
        <translation>Eintrag...</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Aisle...</source>
        <translation>Regal...</translation>
    </message>
    <message>
        <source>At Home</source>
        <translation>Vorrätig</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>shopping list</source>
        <translation>die Einkaufsliste</translation>
    </message>
    <message>
        <source>No printer is available, so the %1 was not printed.<byte value="xd"/>
Set up a default printer in the system settings, then press Print again.</source>
        <translation>Es ist kein Drucker verfügbar, daher wurde %1 nicht gedruckt.<byte value="xd"/>
Richten Sie in den Systemeinstellungen einen Standarddrucker ein und drücken Sie dann noch einmal auf Drucken.</translation>
    </message>
    <message>
        <source>, %1 serving</source>
        <translation>, %1 Portion</translation>
    </message>
    <message>
        <source>, %1 servings</source>
        <translation>, %1 Portionen</translation>
    </message>
</context>
<context>
    <name>savorin::print</name>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Autor: </translation>
    </message>
    <message>
        <source>Ingredints:</source>
        <translation>Zutaten:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Zubereitung:</translation>
    </message>
    <message>
        <source>This Recipe by Savorin</source>
        <translation>Dieses Rezept von Savorin</translation>
    </message>
    <message>
        <source>Printed from This Recipe by %1</source>
        <translation>Gedruckt mit %1</translation>
    </message>
    <message>
        <source>Print [ %1 ] Recipe</source>
        <translation>Rezept [ %1 ] drucken</translation>
    </message>
</context>
<context>
    <name>savorin::xp_canvas</name>
    <message>
        <source>Title bar</source>
        <translation>Titelleiste</translation>
    </message>
</context>
<context>
    <name>savorin::xptopbuttons</name>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
