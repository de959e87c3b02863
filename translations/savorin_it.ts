<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>savorin::FindField</name>
    <message>
        <source>No recipes</source>
        <translation>Nessuna ricetta</translation>
    </message>
    <message>
        <source>1 recipe</source>
        <translation>1 ricetta</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 ricette</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Ricerca…</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Ricerca in corso</translation>
    </message>
    <message>
        <source>Cannot search</source>
        <translation>Ricerca impossibile</translation>
    </message>
    <message>
        <source>Cannot search: %1</source>
        <translation>Ricerca impossibile: %1</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Cerca una ricetta</translation>
    </message>
    <message>
        <source>Recipes found</source>
        <translation>Ricette trovate</translation>
    </message>
</context>
<context>
    <name>savorin::PlanAddDialog</name>
    <message>
        <source>Add to Plan</source>
        <translation>Aggiungi al menu</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Giorno:</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Pasto</translation>
    </message>
    <message>
        <source>&amp;Meal:</source>
        <translation>&amp;Pasto:</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Porzioni</translation>
    </message>
    <message>
        <source>As the recipe makes</source>
        <translation>Come la ricetta</translation>
    </message>
    <message>
        <source>&amp;Servings:</source>
        <translation>P&amp;orzioni:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
</context>
<context>
    <name>savorin::PlanUi</name>
    <message>
        <source>Add to &amp;plan...</source>
        <translation>Aggiungi al &amp;menu...</translation>
    </message>
    <message>
        <source>Plan this recipe for a day</source>
        <translation>Pianifica questa ricetta per un giorno</translation>
    </message>
    <message>
        <source>&amp;Meal plan...</source>
        <translation>Menu &amp;settimanale...</translation>
    </message>
    <message>
        <source>&amp;Shopping list...</source>
        <translation>Lista della s&amp;pesa...</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The recipe book itself was changed.</source>
        <translation><byte value="xd"/>
Il ricettario stesso è stato modificato.</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menu settimanale</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The meal plan cannot be used now; the recipe book works as before.</source>
        <translation><byte value="xd"/>
Il menu ora non si può usare; il ricettario funziona come prima.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1 was not planned.</source>
        <translation><byte value="xd"/>
%1 non è stato aggiunto al menu.</translation>
    </message>
</context>
<context>
    <name>savorin::PlanWindow</name>
    <message>
        <source>Planned meals</source>
        <translation>Pasti previsti</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Settimana del %1</translation>
    </message>
    <message>
        <source>Week of %1 to %2</source>
        <translation>Settimana dal %1 al %2</translation>
    </message>
    <message>
        <source>Nothing planned</source>
        <translation>Niente in programma</translation>
    </message>
    <message>
        <source>Servings of %1 (leave empty for as many as the recipe makes)</source>
        <translation>Porzioni di %1 (lascia vuoto per quante ne fa la ricetta)</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Porzioni</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of servings, so %2 keeps its servings.</source>
        <translation>«%1» non è un numero di porzioni, quindi %2 mantiene le sue porzioni.</translation>
    </message>
    <message>
        <source>Meal plan: week of %1</source>
        <translation>Menu: settimana del %1</translation>
    </message>
    <message>
        <source>Planned meal</source>
        <translation>Pasto previsto</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeFilesUi</name>
    <message>
        <source>Recipe files</source>
        <translation>File di ricette</translation>
    </message>
    <message>
        <source>&amp;Import recipes...</source>
        <translation>&amp;Importa ricette...</translation>
    </message>
    <message>
        <source>Add the recipes of a file or web page to this category</source>
        <translation>Aggiungi a questa categoria le ricette di un file o di una pagina web</translation>
    </message>
    <message>
        <source>&amp;Export to MealMaster...</source>
        <translation>&amp;Esporta in MealMaster...</translation>
    </message>
    <message>
        <source>Write this recipe as a MealMaster file</source>
        <translation>Salva questa ricetta come file MealMaster</translation>
    </message>
    <message>
        <source>Write every recipe as a MealMaster file</source>
        <translation>Salva tutte le ricette come file MealMaster</translation>
    </message>
    <message>
        <source>Write this category&apos;s recipes as a MealMaster file</source>
        <translation>Salva le ricette di questa categoria come file MealMaster</translation>
    </message>
    <message>
        <source>Importing recipes into %1...</source>
        <translation>Importazione delle ricette in %1...</translation>
    </message>
    <message>
        <source>Export to MealMaster</source>
        <translation>Esporta in MealMaster</translation>
    </message>
    <message>
        <source>MealMaster file (*.mmf)</source>
        <translation>File MealMaster (*.mmf)</translation>
    </message>
    <message>
        <source>MealMaster file for DOS programs, code page 437 (*.mmf)</source>
        <translation>File MealMaster per programmi DOS, codepage 437 (*.mmf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Writing MealMaster...</source>
        <translation>Scrittura del file MealMaster...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annullamento...</translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation>Scaricamento di %1...</translation>
    </message>
    <message>
        <source>Importing recipes into %1 from %2...
%3</source>
        <translation>Importazione delle ricette da %2 in %1...
%3</translation>
    </message>
    <message>
        <source>1 recipe read</source>
        <translation>1 ricetta letta</translation>
    </message>
    <message>
        <source>%1 recipes read</source>
        <translation>%1 ricette lette</translation>
    </message>
    <message>
        <source>Writing MealMaster...
%1</source>
        <translation>Scrittura del file MealMaster...
%1</translation>
    </message>
    <message>
        <source>1 recipe written</source>
        <translation>1 ricetta scritta</translation>
    </message>
    <message>
        <source>%1 recipes written</source>
        <translation>%1 ricette scritte</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;sporta...</translation>
    </message>
    <message>
        <source>Write as JSON-LD, a Nextcloud Cookbook folder or a PDF cookbook</source>
        <translation>Salva come JSON-LD, cartella di Nextcloud Cookbook o ricettario PDF</translation>
    </message>
    <message>
        <source>Reading recipes for %1...</source>
        <translation>Lettura delle ricette per %1...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Recipes as schema.org JSON-LD (*.json)</source>
        <translation>Ricette in JSON-LD schema.org (*.json)</translation>
    </message>
    <message>
        <source>Nextcloud Cookbook folder (a folder of recipe folders)</source>
        <translation>Cartella di Nextcloud Cookbook (una cartella di cartelle di ricette)</translation>
    </message>
    <message>
        <source>PDF cookbook (*.pdf)</source>
        <translation>Ricettario PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Exporting recipes...</source>
        <translation>Esportazione delle ricette...</translation>
    </message>
    <message>
        <source>Exporting recipes...
%1</source>
        <translation>Esportazione delle ricette...
%1</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeImportDialog</name>
    <message>
        <source>Import Recipes</source>
        <translation>Importa ricette</translation>
    </message>
    <message>
        <source>&amp;File or web address:</source>
        <translation>&amp;File o indirizzo web:</translation>
    </message>
    <message>
        <source>File or web address</source>
        <translation>File o indirizzo web</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Sfoglia...</translation>
    </message>
    <message>
        <source>Browse for a recipe file</source>
        <translation>Scegli un file di ricette</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importa</translation>
    </message>
    <message>
        <source>Import the recipes</source>
        <translation>Importa le ricette</translation>
    </message>
    <message>
        <source>Choose a Recipe File</source>
        <translation>Scegli un file di ricette</translation>
    </message>
    <message>
        <source>Add the recipes of a MealMaster file, a saved recipe page, a JSON file, another recipe program&apos;s export (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), a folder or zip archive of them, or a web page to the category &quot;%1&quot;.</source>
        <translation>Aggiungi alla categoria «%1» le ricette di un file MealMaster, di una pagina di ricetta salvata, di un file JSON, dell&apos;esportazione di un altro programma di ricette (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), di una cartella o di un archivio zip che li contiene, o di una pagina web.</translation>
    </message>
    <message>
        <source>F&amp;older...</source>
        <translation>&amp;Cartella...</translation>
    </message>
    <message>
        <source>Browse for a folder of recipe files</source>
        <translation>Scegli una cartella di file di ricette</translation>
    </message>
    <message>
        <source>Choose a Folder of Recipe Files</source>
        <translation>Scegli una cartella di file di ricette</translation>
    </message>
    <message>
        <source>Recipe files (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;All files (*)</source>
        <translation>File di ricette (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeTreeAccessible</name>
    <message>
        <source>Show recipe</source>
        <translation>Mostra ricetta</translation>
    </message>
    <message>
        <source>Shows the recipe in the fields</source>
        <translation>Mostra la ricetta nei campi</translation>
    </message>
    <message>
        <source>Choose category</source>
        <translation>Scegli categoria</translation>
    </message>
    <message>
        <source>Makes this the chosen category</source>
        <translation>Rende questa la categoria scelta</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Espandi</translation>
    </message>
    <message>
        <source>Shows what the node holds</source>
        <translation>Mostra ciò che contiene il nodo</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Comprimi</translation>
    </message>
    <message>
        <source>Hides what the node holds</source>
        <translation>Nasconde ciò che contiene il nodo</translation>
    </message>
</context>
<context>
    <name>savorin::ServingsBar</name>
    <message>
        <source>Servings and units</source>
        <translation>Porzioni e unità</translation>
    </message>
    <message>
        <source>Units of the ingredients: as written, metric or US</source>
        <translation>Unità degli ingredienti: come scritte, metriche o USA</translation>
    </message>
    <message>
        <source>as written</source>
        <translation>come scritto</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrico</translation>
    </message>
    <message>
        <source>US</source>
        <translation>USA</translation>
    </message>
    <message>
        <source>Not scaled: this line could not be read</source>
        <translation>Non convertita: questa riga è illeggibile</translation>
    </message>
    <message>
        <source>scaled from %1</source>
        <translation>convertito da %1</translation>
    </message>
    <message>
        <source>US units</source>
        <translation>unità USA</translation>
    </message>
    <message>
        <source>Ingredients %1</source>
        <translation>Ingredienti %1</translation>
    </message>
    <message>
        <source>for %1 servings</source>
        <translation>per %1 porzioni</translation>
    </message>
    <message>
        <source>in metric units</source>
        <translation>in unità metriche</translation>
    </message>
    <message>
        <source>in US units</source>
        <translation>in unità USA</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Porzioni</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>How many servings is this recipe written for?</source>
        <translation>Per quante porzioni è scritta questa ricetta?</translation>
    </message>
</context>
<context>
    <name>savorin::ShoppingListWindow</name>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Dal:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Al:</translation>
    </message>
    <message>
        <source>Show foods &amp;always at home</source>
        <translation>Mostra i prodotti &amp;sempre in casa</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Lista della spesa</translation>
    </message>
    <message>
        <source>The recipes could not be read from the book, so the list is empty: %1</source>
        <translation>Non è stato possibile leggere le ricette dal ricettario, quindi la lista è vuota: %1</translation>
    </message>
    <message>
        <source> [at home]</source>
        <translation> [in casa]</translation>
    </message>
    <message>
        <source>Own items</source>
        <translation>Voci personali</translation>
    </message>
    <message>
        <source>Lines not understood</source>
        <translation>Righe non comprese</translation>
    </message>
    <message>
        <source>Nothing planned for these days</source>
        <translation>Niente in programma per questi giorni</translation>
    </message>
    <message>
        <source>What else do you need?</source>
        <translation>Che altro ti serve?</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Aggiungi voce</translation>
    </message>
    <message>
        <source>Shopping list, %1 to %2</source>
        <translation>Lista della spesa, dal %1 al %2</translation>
    </message>
    <message>
        <source>The shopping list could not be saved as %1: %2.</source>
        <translation>Non è stato possibile salvare la lista della spesa come %1: %2.</translation>
    </message>
    <message>
        <source>Save Shopping List</source>
        <translation>Salva la lista della spesa</translation>
    </message>
    <message>
        <source>Shopping list.txt</source>
        <translation>Lista della spesa.txt</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Aisles</source>
        <translation>Reparti</translation>
    </message>
    <message>
        <source>Shopping list, chosen recipes</source>
        <translation>Lista della spesa, ricette scelte</translation>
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
        <translation>uso: savorin [--help | --version]

Savorin, un ricettario conservato in un database Microsoft Access, Recipe.mdb.
Apre una finestra; il ricettario e le sue impostazioni (Savorin.ini) stanno
accanto al programma quando la sua cartella è scrivibile, altrimenti in
$XDG_DATA_HOME/savorin (~/.local/share/savorin), dove il ricettario iniziale
viene copiato al primo avvio.

  --help     mostra questo aiuto ed esci
  --version  mostra la versione ed esci

savorin-db lavora sul ricettario dalla riga di comando: savorin-db --help.
</translation>
    </message>
</context>
<context>
    <name>savorin::engine</name>
    <message>
        <source>A database password must be valid UTF-8 text.</source>
        <translation>Una password del database deve essere testo UTF-8 valido.</translation>
    </message>
    <message>
        <source>A database password cannot hold the character U+0000.</source>
        <translation>Una password del database non può contenere il carattere U+0000.</translation>
    </message>
    <message>
        <source>A database password is at most 20 characters long.</source>
        <translation>Una password del database ha al massimo 20 caratteri.</translation>
    </message>
    <message>
        <source>A category name must be valid text.</source>
        <translation>Un nome di categoria deve essere testo valido.</translation>
    </message>
    <message>
        <source>A category needs a name.</source>
        <translation>Una categoria ha bisogno di un nome.</translation>
    </message>
    <message>
        <source>A category name can be at most 64 characters long.</source>
        <translation>Un nome di categoria ha al massimo 64 caratteri.</translation>
    </message>
    <message>
        <source>A category name cannot start with a space.</source>
        <translation>Un nome di categoria non può iniziare con uno spazio.</translation>
    </message>
    <message>
        <source>A category name cannot contain tabs, line breaks or other control characters.</source>
        <translation>Un nome di categoria non può contenere tabulazioni, a capo o altri caratteri di controllo.</translation>
    </message>
    <message>
        <source>A memo or OLE value is at most 1 GB long.</source>
        <translation>Un valore memo o OLE occupa al massimo 1 GB.</translation>
    </message>
    <message>
        <source>The record is too large for one page.</source>
        <translation>Il record è troppo grande per una pagina.</translation>
    </message>
    <message>
        <source>The database has reached the largest size Jet allows.</source>
        <translation>Il database ha raggiunto la dimensione massima che Jet consente.</translation>
    </message>
    <message>
        <source>The database is open read-only; it cannot be changed.</source>
        <translation>Il database è aperto in sola lettura; non si può modificare.</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8.</source>
        <translation>Il testo non è UTF-8 valido.</translation>
    </message>
    <message>
        <source>This row&apos;s layout is too large for an Access 97 table.</source>
        <translation>La struttura di questa riga è troppo grande per una tabella di Access 97.</translation>
    </message>
    <message>
        <source>The password for the database &quot;%1&quot; is wrong.</source>
        <translation>La password del database &quot;%1&quot; è sbagliata.</translation>
    </message>
    <message>
        <source>The database has no table named &quot;%1&quot;.</source>
        <translation>Il database non ha una tabella chiamata &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A category named %1 already exists.</source>
        <translation>Esiste già una categoria chiamata %1.</translation>
    </message>
    <message>
        <source>A category named %1 already exists; Access does not tell &quot;%2&quot; apart from it.</source>
        <translation>Esiste già una categoria chiamata %1; Access non distingue &quot;%2&quot; da questa.</translation>
    </message>
    <message>
        <source>%1 is a system table and cannot be deleted.</source>
        <translation>%1 è una tabella di sistema e non si può eliminare.</translation>
    </message>
    <message>
        <source>The category %1 is in use; close it and try again.</source>
        <translation>La categoria %1 è in uso; chiudila e riprova.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>Il file di database &quot;%1&quot; non esiste.</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened. Try again.</source>
        <translation>%1 è stato sostituito mentre veniva aperto. Riprova.</translation>
    </message>
    <message>
        <source>%1 is at most %2 characters long.</source>
        <translation>%1 è lungo al massimo %2 caratteri.</translation>
    </message>
    <message>
        <source>%1 is at most 1 GB long.</source>
        <translation>%1 è lungo al massimo 1 GB.</translation>
    </message>
    <message>
        <source>%1 is at most %2 bytes long.</source>
        <translation>%1 è lungo al massimo %2 byte.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has indexes, which Savorin cannot keep up to date; change it in Access.</source>
        <translation>La tabella &quot;%1&quot; ha indici che Savorin non sa tenere aggiornati; modificala in Access.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1), so nothing was changed; what it holds can still be read. Save what can be read into a new file with &quot;savorin-db recover&quot;, or restore a backup.</source>
        <translation>Il file di database è danneggiato (%1), quindi non è stato modificato nulla; il contenuto si può ancora leggere. Salva ciò che è leggibile in un file nuovo con &quot;savorin-db recover&quot;, oppure ripristina una copia di sicurezza.</translation>
    </message>
    <message>
        <source>A file named %1 already exists.</source>
        <translation>Esiste già un file chiamato %1.</translation>
    </message>
    <message>
        <source>Could not lock %1 for a change: it is open read-only.</source>
        <translation>Impossibile bloccare %1 per una modifica: è aperto in sola lettura.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Il file %1 non esiste.</translation>
    </message>
    <message>
        <source>Could not create %1: its folder does not exist.</source>
        <translation>Impossibile creare %1: la sua cartella non esiste.</translation>
    </message>
    <message>
        <source>Could not create %1: a symbolic link is in its place. Remove it and try again.</source>
        <translation>Impossibile creare %1: al suo posto c&apos;è un collegamento simbolico. Rimuovilo e riprova.</translation>
    </message>
    <message>
        <source>Could not open %1: you do not have permission to read it.</source>
        <translation>Impossibile aprire %1: non hai il permesso di leggerlo.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a folder.</source>
        <translation>Impossibile aprire %1: è una cartella.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a symbolic link that leads round in a circle.</source>
        <translation>Impossibile aprire %1: è un collegamento simbolico che gira in tondo.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be stored in an Access 97 database, which holds only Western European (code page 1252) text.</source>
        <translation>Il carattere &quot;%1&quot; non può essere salvato in un database Access 97, che contiene solo testo dell&apos;Europa occidentale (tabella codici 1252).</translation>
    </message>
    <message>
        <source>Could not create %1: %2</source>
        <translation>Impossibile creare %1: %2</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>Impossibile leggere %1: %2</translation>
    </message>
    <message>
        <source>Could not write to %1: %2</source>
        <translation>Impossibile scrivere in %1: %2</translation>
    </message>
    <message>
        <source>Could not save the changes to %1: %2</source>
        <translation>Impossibile salvare le modifiche a %1: %2</translation>
    </message>
    <message>
        <source>Could not read the size of %1: %2</source>
        <translation>Impossibile leggere la dimensione di %1: %2</translation>
    </message>
    <message>
        <source>Could not resize %1: %2</source>
        <translation>Impossibile cambiare la dimensione di %1: %2</translation>
    </message>
    <message>
        <source>Could not read the status of %1: %2</source>
        <translation>Impossibile leggere lo stato di %1: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1: %2</source>
        <translation>Impossibile aggiornare l&apos;ora di %1: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1, which other programs need to see the change.</source>
        <translation>Impossibile aggiornare l&apos;ora di %1, che gli altri programmi usano per accorgersi della modifica.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>Impossibile bloccare %1: %2</translation>
    </message>
    <message>
        <source>Could not look for %1: %2</source>
        <translation>Impossibile cercare %1: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>Impossibile eliminare %1: %2</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2: %3</source>
        <translation>Impossibile rinominare %1 in %2: %3</translation>
    </message>
    <message>
        <source>Could not read the permissions of %1: %2</source>
        <translation>Impossibile leggere i permessi di %1: %2</translation>
    </message>
    <message>
        <source>Could not set the permissions of %1: %2</source>
        <translation>Impossibile impostare i permessi di %1: %2</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>Impossibile aprire la cartella %1: %2</translation>
    </message>
    <message>
        <source>Could not save the folder %1: %2</source>
        <translation>Impossibile salvare la cartella %1: %2</translation>
    </message>
    <message>
        <source>the disk is full. Free some space and try again.</source>
        <translation>il disco è pieno. Libera dello spazio e riprova.</translation>
    </message>
    <message>
        <source>the disk quota is used up. Free some space and try again.</source>
        <translation>la quota del disco è esaurita. Libera dello spazio e riprova.</translation>
    </message>
    <message>
        <source>the disk reported an input/output error; it may be failing.</source>
        <translation>il disco ha segnalato un errore di input/output; potrebbe essere guasto.</translation>
    </message>
    <message>
        <source>the disk is read-only.</source>
        <translation>il disco è in sola lettura.</translation>
    </message>
    <message>
        <source>permission denied.</source>
        <translation>permesso negato.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Non è stato importato nulla.</translation>
    </message>
</context>
<context>
    <name>savorin::focus</name>
    <message>
        <source>Choose the category to delete, then press Delete a Category.</source>
        <translation>Scegli la categoria da eliminare, poi premi Elimina categoria.</translation>
    </message>
    <message>
        <source>Choose the category of the new recipe.</source>
        <translation>Scegli la categoria della nuova ricetta.</translation>
    </message>
</context>
<context>
    <name>savorin::frmprint</name>
    <message>
        <source>The printer did not accept the recipe, so it was not printed.<byte value="xd"/>
Check the printer in the system settings, then press Print again.</source>
        <translation>La stampante non ha accettato la ricetta, quindi non è stata stampata.<byte value="xd"/>
Controlla la stampante nelle impostazioni di sistema, poi premi di nuovo Stampa.</translation>
    </message>
    <message>
        <source>Print Recipe</source>
        <translation>Stampa ricetta</translation>
    </message>
    <message>
        <source>Right Click On White Area in the View Box To Print.</source>
        <translation>Clic destro sull&apos;area bianca per stampare.</translation>
    </message>
    <message>
        <source>Recipe page</source>
        <translation>Pagina della ricetta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Close Preview</source>
        <translation>Chiudi l&apos;anteprima</translation>
    </message>
</context>
<context>
    <name>savorin::import_report</name>
    <message>
        <source>The import was cancelled; nothing was added to %1.</source>
        <translation>L&apos;importazione è stata annullata; non è stato aggiunto nulla a %1.</translation>
    </message>
    <message>
        <source>A trial run: nothing was stored.</source>
        <translation>Una prova: non è stato salvato nulla.</translation>
    </message>
    <message>
        <source>No recipe would be added to %1.</source>
        <translation>Nessuna ricetta verrebbe aggiunta a %1.</translation>
    </message>
    <message>
        <source>No recipe was added to %1.</source>
        <translation>Nessuna ricetta è stata aggiunta a %1.</translation>
    </message>
    <message>
        <source>1 recipe would be added to %2.</source>
        <translation>1 ricetta verrebbe aggiunta a %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added to %2.</source>
        <translation>%1 ricette verrebbero aggiunte a %2.</translation>
    </message>
    <message>
        <source>1 recipe added to %2.</source>
        <translation>1 ricetta aggiunta a %2.</translation>
    </message>
    <message>
        <source>%1 recipes added to %2.</source>
        <translation>%1 ricette aggiunte a %2.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>1 recipe would be added: %2.</source>
        <translation>1 ricetta verrebbe aggiunta: %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added: %2.</source>
        <translation>%1 ricette verrebbero aggiunte: %2.</translation>
    </message>
    <message>
        <source>1 recipe added: %2.</source>
        <translation>1 ricetta aggiunta: %2.</translation>
    </message>
    <message>
        <source>%1 recipes added: %2.</source>
        <translation>%1 ricette aggiunte: %2.</translation>
    </message>
    <message>
        <source>New categories it would make: %1.</source>
        <translation>Nuove categorie che verrebbero create: %1.</translation>
    </message>
    <message>
        <source>New categories: %1.</source>
        <translation>Nuove categorie: %1.</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>riga %1</translation>
    </message>
    <message>
        <source>line %1, &quot;%2&quot;</source>
        <translation>riga %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>recipe %1</source>
        <translation>ricetta %1</translation>
    </message>
    <message>
        <source>recipe %1, &quot;%2&quot;</source>
        <translation>ricetta %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>1 recipe skipped:</source>
        <translation>1 ricetta saltata:</translation>
    </message>
    <message>
        <source>%1 recipes skipped:</source>
        <translation>%1 ricette saltate:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 recipe already there, not added again:</source>
        <translation>1 ricetta già presente, non aggiunta di nuovo:</translation>
    </message>
    <message>
        <source>%1 recipes already there, not added again:</source>
        <translation>%1 ricette già presenti, non aggiunte di nuovo:</translation>
    </message>
    <message>
        <source>%1 is in %2.</source>
        <translation>%1: è già in %2.</translation>
    </message>
    <message>
        <source>1 recipe renamed, because the category holds the name already:</source>
        <translation>1 ricetta rinominata, perché la categoria ha già quel nome:</translation>
    </message>
    <message>
        <source>%1 recipes renamed, because the category holds the name already:</source>
        <translation>%1 ricette rinominate, perché la categoria ha già quei nomi:</translation>
    </message>
    <message>
        <source>%1 is now &quot;%2&quot;.</source>
        <translation>%1 ora si chiama &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>1 value cut to fit their fields:</source>
        <translation>1 valore accorciato per stare nel suo campo:</translation>
    </message>
    <message>
        <source>%1 values cut to fit their fields:</source>
        <translation>%1 valori accorciati per stare nei loro campi:</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: campo %2.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... e altri %1.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe would not be kept.</source>
        <translation>Non si conserverebbero %2 di 1 ricetta.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes would not be kept.</source>
        <translation>Non si conserverebbero %2 di %1 ricette.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe not kept.</source>
        <translation>Non si conservano %2 di 1 ricetta.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes not kept.</source>
        <translation>Non si conservano %2 di %1 ricette.</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>foto</translation>
    </message>
    <message>
        <source>ratings</source>
        <translation>valutazioni</translation>
    </message>
    <message>
        <source>nutrition facts</source>
        <translation>valori nutrizionali</translation>
    </message>
    <message>
        <source>times</source>
        <translation>tempi</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>tag</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>Non letti: %1.</translation>
    </message>
    <message>
        <source>1 photo file</source>
        <translation>1 file di foto</translation>
    </message>
    <message>
        <source>%1 photo files</source>
        <translation>%1 file di foto</translation>
    </message>
    <message>
        <source>1 file of other kinds</source>
        <translation>1 file di altro tipo</translation>
    </message>
    <message>
        <source>%1 files of other kinds</source>
        <translation>%1 file di altri tipi</translation>
    </message>
    <message>
        <source>1 file without recipes</source>
        <translation>1 file senza ricette</translation>
    </message>
    <message>
        <source>%1 files without recipes</source>
        <translation>%1 file senza ricette</translation>
    </message>
    <message>
        <source>1 entry named outside the archive, refused</source>
        <translation>1 voce con un nome fuori dall&apos;archivio, rifiutata</translation>
    </message>
    <message>
        <source>%1 entries named outside the archive, refused</source>
        <translation>%1 voci con nomi fuori dall&apos;archivio, rifiutate</translation>
    </message>
    <message>
        <source>it holds a NUL character (byte 0), which a value cannot hold.</source>
        <translation>contiene un carattere NUL (byte 0), che nessun valore può contenere.</translation>
    </message>
    <message>
        <source>the recipe is longer than 4 MB, far beyond any real recipe</source>
        <translation>la ricetta supera i 4 MB, molto oltre qualsiasi ricetta vera</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;MMMMM&quot; line</source>
        <translation>il file finisce prima della riga &quot;MMMMM&quot; che chiude la ricetta</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;-----&quot; line</source>
        <translation>il file finisce prima della riga &quot;-----&quot; che chiude la ricetta</translation>
    </message>
    <message>
        <source>the recipe holds binary data, not text</source>
        <translation>la ricetta contiene dati binari, non testo</translation>
    </message>
    <message>
        <source>From %1:</source>
        <translation>Da %1:</translation>
    </message>
    <message>
        <source>Import this recipe into %1 now?</source>
        <translation>Importare ora questa ricetta in %1?</translation>
    </message>
    <message>
        <source>Import these %1 recipes into %2 now?</source>
        <translation>Importare ora queste %1 ricette in %2?</translation>
    </message>
    <message>
        <source>The tree could not be read again: %1</source>
        <translation>Impossibile rileggere l&apos;albero: %1</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 è vuoto.</translation>
    </message>
    <message>
        <source>%1 is not a text file but binary data.</source>
        <translation>%1 non è un file di testo, ma dati binari.</translation>
    </message>
    <message>
        <source>%1 is UTF-16 text, which Savorin does not read; save it as UTF-8 and import it again.</source>
        <translation>%1 è testo UTF-16, che Savorin non legge; salvalo come UTF-8 e importalo di nuovo.</translation>
    </message>
    <message>
        <source>%1 holds no MealMaster recipe: no line starts with &quot;MMMMM-----&quot; or &quot;-----&quot; and names Meal-Master.</source>
        <translation>%1 non contiene ricette MealMaster: nessuna riga inizia con &quot;MMMMM-----&quot; o &quot;-----&quot; e nomina Meal-Master.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read, so there is nothing to import.</source>
        <translation>%1 non contiene ricette che Savorin sappia leggere, quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 holds recipe data that is not valid JSON (%2), so there is nothing to import.</source>
        <translation>%1 contiene dati di ricette che non sono JSON valido (%2), quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read (what it describes is something else), so there is nothing to import.</source>
        <translation>%1 non contiene ricette che Savorin sappia leggere (descrive altro), quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 cannot be read as recipes: %2. Nothing was imported.</source>
        <translation>%1 non può essere letto come ricette: %2. Non è stato importato nulla.</translation>
    </message>
    <message>
        <source>%1 is XML of a kind Savorin does not read (its root element is &lt;%2&gt;).</source>
        <translation>%1 è XML di un tipo che Savorin non legge (il suo elemento radice è &lt;%2&gt;).</translation>
    </message>
    <message>
        <source>%1 holds no recipe, so there is nothing to import.</source>
        <translation>%1 non contiene ricette, quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 holds no MasterCook recipe, so there is nothing to import.</source>
        <translation>%1 non contiene ricette MasterCook, quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 holds no RezKonv recipe, so there is nothing to import.</source>
        <translation>%1 non contiene ricette RezKonv, quindi non c&apos;è nulla da importare.</translation>
    </message>
    <message>
        <source>%1 holds no recipe files.</source>
        <translation>%1 non contiene file di ricette.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages (saved or by their address), JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML and RezKonv files, and folders and zip archives of them.</source>
        <translation>Savorin importa file MealMaster, pagine web di ricette (salvate o tramite il loro indirizzo), dati di ricette JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor), file Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML e RezKonv, e cartelle e archivi zip che li contengono.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages, JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook, Gourmet, RecipeML and RezKonv files.</source>
        <translation>Savorin importa file MealMaster, pagine web di ricette, dati di ricette JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor) e file Paprika, Cooklang, MasterCook, Gourmet, RecipeML e RezKonv.</translation>
    </message>
    <message>
        <source>The table %1 is not a recipe category: its first four fields are not text.</source>
        <translation>La tabella %1 non è una categoria di ricette: i suoi primi quattro campi non sono di testo.</translation>
    </message>
    <message>
        <source>%1 is a system table of the database, not a category.</source>
        <translation>%1 è una tabella di sistema del database, non una categoria.</translation>
    </message>
    <message>
        <source>%1 nests archives deeper than %2 levels.</source>
        <translation>%1 annida archivi per più di %2 livelli.</translation>
    </message>
    <message>
        <source>%1 nests compressed files deeper than %2 levels.</source>
        <translation>%1 annida file compressi per più di %2 livelli.</translation>
    </message>
    <message>
        <source>%1 holds more than %2 files.</source>
        <translation>%1 contiene più di %2 file.</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 MB in all, far beyond any collection of recipes.</source>
        <translation>%1 si decomprime in più di %2 MB in tutto, molto oltre qualsiasi raccolta di ricette.</translation>
    </message>
</context>
<context>
    <name>savorin::list_words</name>
    <message>
        <source>teaspoon</source>
        <translation>cucchiaino</translation>
    </message>
    <message>
        <source>teaspoons</source>
        <translation>cucchiaini</translation>
    </message>
    <message>
        <source>tablespoon</source>
        <translation>cucchiaio</translation>
    </message>
    <message>
        <source>tablespoons</source>
        <translation>cucchiai</translation>
    </message>
    <message>
        <source>fluid ounce</source>
        <translation>oncia liquida</translation>
    </message>
    <message>
        <source>fluid ounces</source>
        <translation>once liquide</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>tazza</translation>
    </message>
    <message>
        <source>cups</source>
        <translation>tazze</translation>
    </message>
    <message>
        <source>pint</source>
        <translation>pinta</translation>
    </message>
    <message>
        <source>pints</source>
        <translation>pinte</translation>
    </message>
    <message>
        <source>quart</source>
        <translation>quarto di gallone</translation>
    </message>
    <message>
        <source>quarts</source>
        <translation>quarti di gallone</translation>
    </message>
    <message>
        <source>gallon</source>
        <translation>gallone</translation>
    </message>
    <message>
        <source>gallons</source>
        <translation>galloni</translation>
    </message>
    <message>
        <source>ounce</source>
        <translation>oncia</translation>
    </message>
    <message>
        <source>ounces</source>
        <translation>once</translation>
    </message>
    <message>
        <source>pound</source>
        <translation>libbra</translation>
    </message>
    <message>
        <source>pounds</source>
        <translation>libbre</translation>
    </message>
    <message>
        <source>pinch</source>
        <translation>pizzico</translation>
    </message>
    <message>
        <source>pinches</source>
        <translation>pizzichi</translation>
    </message>
    <message>
        <source>dash</source>
        <translation>goccio</translation>
    </message>
    <message>
        <source>dashes</source>
        <translation>gocci</translation>
    </message>
    <message>
        <source>drop</source>
        <translation>goccia</translation>
    </message>
    <message>
        <source>drops</source>
        <translation>gocce</translation>
    </message>
    <message>
        <source>clove</source>
        <translation>spicchio</translation>
    </message>
    <message>
        <source>cloves</source>
        <translation>spicchi</translation>
    </message>
    <message>
        <source>can</source>
        <translation>barattolo</translation>
    </message>
    <message>
        <source>cans</source>
        <translation>barattoli</translation>
    </message>
    <message>
        <source>package</source>
        <translation>confezione</translation>
    </message>
    <message>
        <source>packages</source>
        <translation>confezioni</translation>
    </message>
    <message>
        <source>stick</source>
        <translation>stecca</translation>
    </message>
    <message>
        <source>sticks</source>
        <translation>stecche</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>fetta</translation>
    </message>
    <message>
        <source>slices</source>
        <translation>fette</translation>
    </message>
    <message>
        <source>bunch</source>
        <translation>mazzetto</translation>
    </message>
    <message>
        <source>bunches</source>
        <translation>mazzetti</translation>
    </message>
    <message>
        <source>sprig</source>
        <translation>rametto</translation>
    </message>
    <message>
        <source>sprigs</source>
        <translation>rametti</translation>
    </message>
    <message>
        <source>piece</source>
        <translation>pezzo</translation>
    </message>
    <message>
        <source>pieces</source>
        <translation>pezzi</translation>
    </message>
    <message>
        <source>each</source>
        <translation>pezzo</translation>
    </message>
    <message>
        <source>small</source>
        <translation>piccolo</translation>
    </message>
    <message>
        <source>smalls</source>
        <translation>piccoli</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>medio</translation>
    </message>
    <message>
        <source>mediums</source>
        <translation>medi</translation>
    </message>
    <message>
        <source>large</source>
        <translation>grande</translation>
    </message>
    <message>
        <source>larges</source>
        <translation>grandi</translation>
    </message>
    <message>
        <source>head</source>
        <translation>cespo</translation>
    </message>
    <message>
        <source>heads</source>
        <translation>cespi</translation>
    </message>
    <message>
        <source>jar</source>
        <translation>vasetto</translation>
    </message>
    <message>
        <source>jars</source>
        <translation>vasetti</translation>
    </message>
    <message>
        <source>bottle</source>
        <translation>bottiglia</translation>
    </message>
    <message>
        <source>bottles</source>
        <translation>bottiglie</translation>
    </message>
    <message>
        <source>box</source>
        <translation>scatola</translation>
    </message>
    <message>
        <source>boxes</source>
        <translation>scatole</translation>
    </message>
    <message>
        <source>bag</source>
        <translation>sacchetto</translation>
    </message>
    <message>
        <source>bags</source>
        <translation>sacchetti</translation>
    </message>
    <message>
        <source>container</source>
        <translation>contenitore</translation>
    </message>
    <message>
        <source>containers</source>
        <translation>contenitori</translation>
    </message>
    <message>
        <source>envelope</source>
        <translation>bustina</translation>
    </message>
    <message>
        <source>envelopes</source>
        <translation>bustine</translation>
    </message>
    <message>
        <source>leaf</source>
        <translation>foglia</translation>
    </message>
    <message>
        <source>leafs</source>
        <translation>foglie</translation>
    </message>
    <message>
        <source>handful</source>
        <translation>manciata</translation>
    </message>
    <message>
        <source>handfuls</source>
        <translation>manciate</translation>
    </message>
    <message>
        <source>stalk</source>
        <translation>gambo</translation>
    </message>
    <message>
        <source>stalks</source>
        <translation>gambi</translation>
    </message>
    <message>
        <source>cube</source>
        <translation>cubetto</translation>
    </message>
    <message>
        <source>cubes</source>
        <translation>cubetti</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>foglio</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>fogli</translation>
    </message>
    <message>
        <source>carton</source>
        <translation>cartone</translation>
    </message>
    <message>
        <source>cartons</source>
        <translation>cartoni</translation>
    </message>
    <message>
        <source>glass</source>
        <translation>bicchiere</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pollice</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pollici</translation>
    </message>
    <message>
        <source>Produce</source>
        <translation>Frutta e verdura</translation>
    </message>
    <message>
        <source>Dairy</source>
        <translation>Latticini</translation>
    </message>
    <message>
        <source>Meat and fish</source>
        <translation>Carne e pesce</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Panetteria</translation>
    </message>
    <message>
        <source>Pantry</source>
        <translation>Dispensa</translation>
    </message>
    <message>
        <source>Spices</source>
        <translation>Spezie</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>Surgelati</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>%1, to taste</source>
        <translation>%1 q.b.</translation>
    </message>
    <message>
        <source>%1 is no longer in %2</source>
        <translation>%1 non è più in %2</translation>
    </message>
</context>
<context>
    <name>savorin::main</name>
    <message>
        <source>Savorin - Recipe.mdb Is Damaged</source>
        <translation>Savorin - Recipe.mdb è danneggiato</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you want to enter the right password now?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Vuoi inserire ora la password giusta?</translation>
    </message>
    <message>
        <source>Savorin - Wrong Database Password</source>
        <translation>Savorin - Password del database errata</translation>
    </message>
    <message>
        <source>Enter the password of Recipe.mdb:</source>
        <translation>Inserisci la password di Recipe.mdb:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Password del database</translation>
    </message>
    <message>
        <source><byte value="xd"/>
So it cannot be the password of Recipe.mdb, and it was not kept. Please try the command again and enter the right one.</source>
        <translation><byte value="xd"/>
Quindi non può essere la password di Recipe.mdb e non è stata conservata. Riprova il comando e inserisci quella giusta.</translation>
    </message>
    <message>
        <source>The password is kept in your desktop keyring and used from now on.</source>
        <translation>La password è conservata nel portachiavi del desktop e verrà usata da ora in poi.</translation>
    </message>
    <message>
        <source>The password is kept in Savorin.ini, which only you can read, and used from now on.</source>
        <translation>La password è conservata in Savorin.ini, che solo tu puoi leggere, e verrà usata da ora in poi.</translation>
    </message>
    <message>
        <source>The password could not be kept (Savorin.ini in %1 cannot be written), so it is used only until Savorin closes.</source>
        <translation>Non è stato possibile conservare la password (Savorin.ini in %1 non è scrivibile), quindi verrà usata solo fino alla chiusura di Savorin.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please try the command again.</source>
        <translation><byte value="xd"/>
Riprova il comando.</translation>
    </message>
    <message>
        <source>Recipe Not Found</source>
        <translation>Ricetta non trovata</translation>
    </message>
    <message>
        <source>Please Choose a Category</source>
        <translation>Scegli una categoria</translation>
    </message>
    <message>
        <source>The Category is: %1<byte value="xd"/>
Is This Category Right ?<byte value="xd"/>
If Not Right Choose [ No ] and then choose the Right Category</source>
        <translation>La categoria è: %1<byte value="xd"/>
È la categoria giusta?<byte value="xd"/>
Se no, scegli [ No ] e poi la categoria giusta.</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Scegli la categoria</translation>
    </message>
    <message>
        <source>Recipe Added</source>
        <translation>Ricetta aggiunta</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Edit</source>
        <translation>Scegli una ricetta da modificare</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Delete</source>
        <translation>Scegli una ricetta da eliminare</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree, so nothing was deleted.<byte value="xd"/>
Click the recipe in the tree, then press Delete again.</source>
        <translation>Nell&apos;albero non è scelta nessuna ricetta, quindi non è stato eliminato nulla.<byte value="xd"/>
Fai clic sulla ricetta nell&apos;albero, poi premi di nuovo Elimina.</translation>
    </message>
    <message>
        <source>Record Deleted</source>
        <translation>Ricetta eliminata</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; was not found in the category &quot;%2&quot;, so nothing was deleted.<byte value="xd"/>
Another program may have deleted or renamed it; the tree now shows the recipes Recipe.mdb holds.</source>
        <translation>La ricetta «%1» non è stata trovata nella categoria «%2», quindi non è stato eliminato nulla.<byte value="xd"/>
Forse un altro programma l&apos;ha eliminata o rinominata; l&apos;albero ora mostra le ricette contenute in Recipe.mdb.</translation>
    </message>
    <message>
        <source>the help page</source>
        <translation>la pagina della guida</translation>
    </message>
    <message>
        <source>the web site %1</source>
        <translation>il sito web %1</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Nuova cat.</translation>
    </message>
    <message>
        <source>Del Category</source>
        <translation>Elimina cat.</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Cerca una ricetta</translation>
    </message>
    <message>
        <source>Categories and recipes</source>
        <translation>Categorie e ricette</translation>
    </message>
    <message>
        <source>Recipe commands</source>
        <translation>Comandi della ricetta</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>NUOVA</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Website ( More 29,000 recipes)</source>
        <translation>Sito web (oltre 29.000 ricette)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Recipe Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autore:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Ingredienti:</translation>
    </message>
    <message>
        <source>Preparation Instructions:</source>
        <translation>Preparazione:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save Edited</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Delete a Category</source>
        <translation>Elimina categoria</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>savorin::messages</name>
    <message>
        <source>What you typed is still in the fields.</source>
        <translation>Quello che hai scritto è ancora nei campi.</translation>
    </message>
    <message>
        <source>The recipe has no name, so it was not saved.<byte value="xd"/>
Type a name in Recipe Name:, then save again.</source>
        <translation>La ricetta non ha un nome, quindi non è stata salvata.<byte value="xd"/>
Scrivi un nome in Nome:, poi salva di nuovo.</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree to change, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
To change a stored recipe, click it in the tree, press Edit, change it and press Save Edited.</source>
        <translation>Nell&apos;albero non è scelta nessuna ricetta da modificare, quindi non è stato salvato nulla. Quello che hai scritto è ancora nei campi.<byte value="xd"/>
Per modificare una ricetta salvata, fai clic su di essa nell&apos;albero, premi Modifica, modificala e premi Aggiorna.</translation>
    </message>
    <message>
        <source>Savorin - Command Not Completed</source>
        <translation>Savorin - Comando non completato</translation>
    </message>
    <message>
        <source>Savorin - Unsaved Recipe</source>
        <translation>Savorin - Ricetta non salvata</translation>
    </message>
    <message>
        <source>Savorin - Nothing to Open It With</source>
        <translation>Savorin - Nessun programma per aprirlo</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved there.<byte value="xd"/>
What you typed is still in the fields. Choose another category, then save again.</source>
        <translation>La categoria %1 non è una tabella di ricette: ha meno dei quattro campi che servono a una ricetta (Name, Author, Ingredients, Instructions), quindi lì non è stato salvato nulla.<byte value="xd"/>
Quello che hai scritto è ancora nei campi. Scegli un&apos;altra categoria, poi salva di nuovo.</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be shown or changed here.<byte value="xd"/>
Choose a recipe of another category.</source>
        <translation>La categoria %1 non è una tabella di ricette: ha meno dei quattro campi che servono a una ricetta (Name, Author, Ingredients, Instructions), quindi le sue ricette non si possono mostrare né modificare qui.<byte value="xd"/>
Scegli una ricetta di un&apos;altra categoria.</translation>
    </message>
    <message>
        <source>The recipe was not printed: %1<byte value="xd"/>
Check that you may write to that folder and that the disk is not full, then press Print again.</source>
        <translation>La ricetta non è stata stampata: %1<byte value="xd"/>
Controlla di poter scrivere in quella cartella e che il disco non sia pieno, poi premi di nuovo Stampa.</translation>
    </message>
    <message>
        <source>The recipe database Recipe.mdb could not be found in %1.<byte value="xd"/>
Put your Recipe.mdb in that folder (a new installation brings a starter one), then try again.</source>
        <translation>Il database delle ricette Recipe.mdb non si trova in %1.<byte value="xd"/>
Metti il tuo Recipe.mdb in quella cartella (una nuova installazione ne porta uno per iniziare), poi riprova.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 could not be opened because the password is wrong.<byte value="xd"/>
Set the right one as dbPassword in Savorin.ini, then try again.</source>
        <translation>Non è stato possibile aprire Recipe.mdb in %1 perché la password è errata.<byte value="xd"/>
Imposta quella giusta come dbPassword in Savorin.ini, poi riprova.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 cannot be opened. %2</source>
        <translation>Recipe.mdb in %1 non si può aprire. %2</translation>
    </message>
    <message>
        <source>Put a recipe database made by Access 97 to 2003 or by Savorin in its place.</source>
        <translation>Metti al suo posto un database di ricette creato con Access da 97 a 2003 o con Savorin.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so the command was not completed.%2<byte value="xd"/>
Run &quot;savorin-db check&quot; on it to list what is damaged, and restore it from a backup copy if you have one.</source>
        <translation>Recipe.mdb in %1 è danneggiato, quindi il comando non è stato completato.%2<byte value="xd"/>
Esegui «savorin-db check» sul file per elencare i danni, e ripristinalo da una copia di backup se ne hai una.</translation>
    </message>
    <message>
        <source>Recipe.mdb is in use by another program, so the command was not completed.%1<byte value="xd"/>
Wait a moment, or close the other program, then try again.</source>
        <translation>Recipe.mdb è in uso da un altro programma, quindi il comando non è stato completato.%1<byte value="xd"/>
Attendi un momento o chiudi l&apos;altro programma, poi riprova.</translation>
    </message>
    <message>
        <source>The category %1 is not in Recipe.mdb: it may have been deleted already.%2<byte value="xd"/>
Choose a category the tree shows, then try again.</source>
        <translation>La categoria %1 non è in Recipe.mdb: forse è già stata eliminata.%2<byte value="xd"/>
Scegli una categoria mostrata nell&apos;albero, poi riprova.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>%1 The category may have been deleted.<byte value="xd"/>
Choose a category or a recipe in the tree, then try again.</source>
        <translation>%1 Forse la categoria è stata eliminata.<byte value="xd"/>
Scegli una categoria o una ricetta nell&apos;albero, poi riprova.</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.%2<byte value="xd"/>
Shorten the text, then save again.</source>
        <translation>%1 Non è stato salvato nulla.%2<byte value="xd"/>
Accorcia il testo, poi salva di nuovo.</translation>
    </message>
    <message>
        <source>%1 No category was created.<byte value="xd"/>
Press Add Category and enter another name.</source>
        <translation>%1 Non è stata creata nessuna categoria.<byte value="xd"/>
Premi Nuova cat. e inserisci un altro nome.</translation>
    </message>
    <message>
        <source>Savorin could not use Recipe.mdb in %1.%2 %3</source>
        <translation>Savorin non ha potuto usare Recipe.mdb in %1.%2 %3</translation>
    </message>
    <message>
        <source>Check that the disk is not full and still attached, then try again.</source>
        <translation>Controlla che il disco non sia pieno e sia ancora collegato, poi riprova.</translation>
    </message>
    <message>
        <source>Savorin cannot make this change to Recipe.mdb.%1 %2</source>
        <translation>Savorin non può fare questa modifica a Recipe.mdb.%1 %2</translation>
    </message>
    <message>
        <source>Make the change in Access, or choose another category.</source>
        <translation>Fai la modifica in Access, oppure scegli un&apos;altra categoria.</translation>
    </message>
    <message>
        <source>The command could not be completed.%1 %2</source>
        <translation>Non è stato possibile completare il comando.%1 %2</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Riprova.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 can only be read: you may not change the file or its folder, so nothing was changed.<byte value="xd"/>
To add, change or delete recipes, ask the owner of that folder for permission to write to it and to Recipe.mdb, then try again.</source>
        <translation>Recipe.mdb in %1 si può solo leggere: non puoi modificare il file né la sua cartella, quindi non è stato cambiato nulla.<byte value="xd"/>
Per aggiungere, modificare o eliminare ricette, chiedi al proprietario di quella cartella il permesso di scrivere nella cartella e in Recipe.mdb, poi riprova.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong.<byte value="xd"/>
The password is the dbPassword setting in Savorin.ini in %1.</source>
        <translation>Non è stato possibile aprire Recipe.mdb perché la password è errata.<byte value="xd"/>
La password è l&apos;impostazione dbPassword di Savorin.ini in %1.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 sets no dbPassword, so Savorin tried its default password.</source>
        <translation>Non è stato possibile aprire Recipe.mdb perché la password è errata: Savorin.ini in %1 non imposta dbPassword, quindi Savorin ha provato la sua password predefinita.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 e altre %2</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it.<byte value="xd"/>
The tree now shows the recipes Recipe.mdb holds; choose one of them.</source>
        <translation>La ricetta %1 non è più nella categoria %2: forse un altro programma l&apos;ha eliminata o rinominata.<byte value="xd"/>
L&apos;albero ora mostra le ricette contenute in Recipe.mdb; scegline una.</translation>
    </message>
    <message>
        <source>The category %1 is no longer in Recipe.mdb: another program may have deleted it.<byte value="xd"/>
The tree now shows the categories Recipe.mdb holds; choose one of them.</source>
        <translation>La categoria %1 non è più in Recipe.mdb: forse un altro programma l&apos;ha eliminata.<byte value="xd"/>
L&apos;albero ora mostra le categorie contenute in Recipe.mdb; scegline una.</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
Do you want to add it to %2 as a new recipe?</source>
        <translation>La ricetta %1 non è più nella categoria %2: forse un altro programma l&apos;ha eliminata o rinominata, quindi non è stato salvato nulla. Quello che hai scritto è ancora nei campi.<byte value="xd"/>
Vuoi aggiungerla a %2 come nuova ricetta?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing a recipe, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin è stato chiuso mentre scrivevi una ricetta, prima che fosse salvata.<byte value="xd"/>
Vuoi ripristinare la ricetta che stavi scrivendo?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing the recipe %1, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin è stato chiuso mentre scrivevi la ricetta %1, prima che fosse salvata.<byte value="xd"/>
Vuoi ripristinare la ricetta che stavi scrivendo?</translation>
    </message>
    <message>
        <source>Savorin found no program to open %1 with.<byte value="xd"/>
Install xdg-utils and a web browser (for example: sudo apt install xdg-utils firefox-esr), then try again.</source>
        <translation>Savorin non ha trovato nessun programma per aprire %1.<byte value="xd"/>
Installa xdg-utils e un browser web (per esempio: sudo apt install xdg-utils firefox-esr), poi riprova.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
To keep what can be read, close Savorin and save it into a new file with &quot;savorin-db recover Recipe.mdb Recovered.mdb&quot;, then put Recovered.mdb in the place of Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. &quot;savorin-db check&quot; lists every problem.</source>
        <translation><byte value="xd"/>
Per tenere ciò che si può leggere, chiudi Savorin e salvalo in un nuovo file con «savorin-db recover Recipe.mdb Recovered.mdb», poi metti Recovered.mdb al posto di Recipe.mdb; oppure ripristina Recipe.mdb da una copia di backup se ne hai una. «savorin-db check» elenca ogni problema.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged.</source>
        <translation>Savorin ha potuto leggere solo una parte di Recipe.mdb in %1: il file sembra danneggiato.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged. These categories are shown without some or all of their recipes: %2.</source>
        <translation>Savorin ha potuto leggere solo una parte di Recipe.mdb in %1: il file sembra danneggiato. Queste categorie sono mostrate senza alcune o tutte le loro ricette: %2.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Savorin leaves the file as it is and opens it for reading only, so that nothing is built on the damage.</source>
        <translation><byte value="xd"/>
Savorin lascia il file com&apos;è e lo apre in sola lettura, perché nulla si basi sul danno.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so Savorin opened it for reading only and nothing was changed.</source>
        <translation>Recipe.mdb in %1 è danneggiato, quindi Savorin lo ha aperto in sola lettura e non è stato cambiato nulla.</translation>
    </message>
</context>
<context>
    <name>savorin::plan</name>
    <message>
        <source>Breakfast</source>
        <translation>Colazione</translation>
    </message>
    <message>
        <source>Lunch</source>
        <translation>Pranzo</translation>
    </message>
    <message>
        <source>Dinner</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>&lt; Previous Week</source>
        <translation>&lt; Settimana prima</translation>
    </message>
    <message>
        <source>Next Week &gt;</source>
        <translation>Settimana dopo &gt;</translation>
    </message>
    <message>
        <source>Earlier Day</source>
        <translation>Un giorno prima</translation>
    </message>
    <message>
        <source>Later Day</source>
        <translation>Un giorno dopo</translation>
    </message>
    <message>
        <source>Servings...</source>
        <translation>Porzioni...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Togli</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Lista della spesa</translation>
    </message>
    <message>
        <source>List for Chosen</source>
        <translation>Lista scelti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menu settimanale</translation>
    </message>
    <message>
        <source>plan</source>
        <translation>il menu</translation>
    </message>
    <message>
        <source>Add Item...</source>
        <translation>Voce...</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Togli</translation>
    </message>
    <message>
        <source>Aisle...</source>
        <translation>Reparto...</translation>
    </message>
    <message>
        <source>At Home</source>
        <translation>In casa</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Salva...</translation>
    </message>
    <message>
        <source>shopping list</source>
        <translation>la lista della spesa</translation>
    </message>
    <message>
        <source>No printer is available, so the %1 was not printed.<byte value="xd"/>
Set up a default printer in the system settings, then press Print again.</source>
        <translation>Nessuna stampante disponibile: impossibile stampare %1.<byte value="xd"/>
Imposta una stampante predefinita nelle impostazioni di sistema, poi premi di nuovo Stampa.</translation>
    </message>
    <message>
        <source>, %1 serving</source>
        <translation>, %1 porzione</translation>
    </message>
    <message>
        <source>, %1 servings</source>
        <translation>, %1 porzioni</translation>
    </message>
</context>
<context>
    <name>savorin::print</name>
    <message>
        <source>Name: </source>
        <translation>Nome: </translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Autore: </translation>
    </message>
    <message>
        <source>Ingredints:</source>
        <translation>Ingredienti:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Preparazione:</translation>
    </message>
    <message>
        <source>This Recipe by Savorin</source>
        <translation>Questa ricetta da Savorin</translation>
    </message>
    <message>
        <source>Printed from This Recipe by %1</source>
        <translation>Stampato con %1</translation>
    </message>
    <message>
        <source>Print [ %1 ] Recipe</source>
        <translation>Stampa la ricetta [ %1 ]</translation>
    </message>
</context>
<context>
    <name>savorin::xp_canvas</name>
    <message>
        <source>Title bar</source>
        <translation>Barra del titolo</translation>
    </message>
</context>
<context>
    <name>savorin::xptopbuttons</name>
    <message>
        <source>Maximize</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
</TS>
