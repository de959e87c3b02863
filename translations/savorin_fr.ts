<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>savorin::FindField</name>
    <message>
        <source>No recipes</source>
        <translation>Aucune recette</translation>
    </message>
    <message>
        <source>1 recipe</source>
        <translation>1 recette</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 recettes</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>Cannot search</source>
        <translation>Recherche impossible</translation>
    </message>
    <message>
        <source>Cannot search: %1</source>
        <translation>Recherche impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Chercher une recette</translation>
    </message>
    <message>
        <source>Recipes found</source>
        <translation>Recettes trouvées</translation>
    </message>
</context>
<context>
    <name>savorin::PlanAddDialog</name>
    <message>
        <source>Add to Plan</source>
        <translation>Ajouter au planning</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Jour&#xa0;:</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Repas</translation>
    </message>
    <message>
        <source>&amp;Meal:</source>
        <translation>&amp;Repas&#xa0;:</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portions</translation>
    </message>
    <message>
        <source>As the recipe makes</source>
        <translation>Comme la recette</translation>
    </message>
    <message>
        <source>&amp;Servings:</source>
        <translation>&amp;Portions&#xa0;:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>savorin::PlanUi</name>
    <message>
        <source>Add to &amp;plan...</source>
        <translation>Ajouter au &amp;planning...</translation>
    </message>
    <message>
        <source>Plan this recipe for a day</source>
        <translation>Prévoir cette recette pour un jour</translation>
    </message>
    <message>
        <source>&amp;Meal plan...</source>
        <translation>&amp;Menus de la semaine...</translation>
    </message>
    <message>
        <source>&amp;Shopping list...</source>
        <translation>Liste de &amp;courses...</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The recipe book itself was changed.</source>
        <translation><byte value="xd"/>
Le livre de recettes lui-même a été modifié.</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menus de la semaine</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The meal plan cannot be used now; the recipe book works as before.</source>
        <translation><byte value="xd"/>
Les menus ne peuvent pas être utilisés pour le moment&#xa0;; le livre de recettes fonctionne comme avant.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1 was not planned.</source>
        <translation><byte value="xd"/>
%1 n&apos;a pas été planifié.</translation>
    </message>
</context>
<context>
    <name>savorin::PlanWindow</name>
    <message>
        <source>Planned meals</source>
        <translation>Repas prévus</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Semaine du %1</translation>
    </message>
    <message>
        <source>Week of %1 to %2</source>
        <translation>Semaine du %1 au %2</translation>
    </message>
    <message>
        <source>Nothing planned</source>
        <translation>Rien de prévu</translation>
    </message>
    <message>
        <source>Servings of %1 (leave empty for as many as the recipe makes)</source>
        <translation>Portions de %1 (laisser vide pour autant que la recette en donne)</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portions</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of servings, so %2 keeps its servings.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre de portions, %2 garde donc ses portions.</translation>
    </message>
    <message>
        <source>Meal plan: week of %1</source>
        <translation>Menus&#xa0;: semaine du %1</translation>
    </message>
    <message>
        <source>Planned meal</source>
        <translation>Repas prévu</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeFilesUi</name>
    <message>
        <source>Recipe files</source>
        <translation>Fichiers de recettes</translation>
    </message>
    <message>
        <source>&amp;Import recipes...</source>
        <translation>&amp;Importer des recettes...</translation>
    </message>
    <message>
        <source>Add the recipes of a file or web page to this category</source>
        <translation>Ajouter à cette catégorie les recettes d&apos;un fichier ou d&apos;une page web</translation>
    </message>
    <message>
        <source>&amp;Export to MealMaster...</source>
        <translation>E&amp;xporter en MealMaster...</translation>
    </message>
    <message>
        <source>Write this recipe as a MealMaster file</source>
        <translation>Enregistrer cette recette en fichier MealMaster</translation>
    </message>
    <message>
        <source>Write every recipe as a MealMaster file</source>
        <translation>Enregistrer toutes les recettes en fichier MealMaster</translation>
    </message>
    <message>
        <source>Write this category&apos;s recipes as a MealMaster file</source>
        <translation>Enregistrer les recettes de cette catégorie en fichier MealMaster</translation>
    </message>
    <message>
        <source>Importing recipes into %1...</source>
        <translation>Importation des recettes dans %1...</translation>
    </message>
    <message>
        <source>Export to MealMaster</source>
        <translation>Exporter en MealMaster</translation>
    </message>
    <message>
        <source>MealMaster file (*.mmf)</source>
        <translation>Fichier MealMaster (*.mmf)</translation>
    </message>
    <message>
        <source>MealMaster file for DOS programs, code page 437 (*.mmf)</source>
        <translation>Fichier MealMaster pour programmes DOS, page de codes 437 (*.mmf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Writing MealMaster...</source>
        <translation>Écriture du fichier MealMaster...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annulation...</translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation>Téléchargement de %1...</translation>
    </message>
    <message>
        <source>Importing recipes into %1 from %2...
%3</source>
        <translation>Importation des recettes de %2 dans %1...
%3</translation>
    </message>
    <message>
        <source>1 recipe read</source>
        <translation>1 recette lue</translation>
    </message>
    <message>
        <source>%1 recipes read</source>
        <translation>%1 recettes lues</translation>
    </message>
    <message>
        <source>Writing MealMaster...
%1</source>
        <translation>Écriture du fichier MealMaster...
%1</translation>
    </message>
    <message>
        <source>1 recipe written</source>
        <translation>1 recette écrite</translation>
    </message>
    <message>
        <source>%1 recipes written</source>
        <translation>%1 recettes écrites</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>Write as JSON-LD, a Nextcloud Cookbook folder or a PDF cookbook</source>
        <translation>Enregistrer en JSON-LD, en dossier Nextcloud Cookbook ou en livre de cuisine PDF</translation>
    </message>
    <message>
        <source>Reading recipes for %1...</source>
        <translation>Lecture des recettes pour %1...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Recipes as schema.org JSON-LD (*.json)</source>
        <translation>Recettes en JSON-LD schema.org (*.json)</translation>
    </message>
    <message>
        <source>Nextcloud Cookbook folder (a folder of recipe folders)</source>
        <translation>Dossier Nextcloud Cookbook (un dossier de dossiers de recettes)</translation>
    </message>
    <message>
        <source>PDF cookbook (*.pdf)</source>
        <translation>Livre de cuisine PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Exporting recipes...</source>
        <translation>Exportation des recettes...</translation>
    </message>
    <message>
        <source>Exporting recipes...
%1</source>
        <translation>Exportation des recettes...
%1</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeImportDialog</name>
    <message>
        <source>Import Recipes</source>
        <translation>Importer des recettes</translation>
    </message>
    <message>
        <source>&amp;File or web address:</source>
        <translation>&amp;Fichier ou adresse web&#xa0;:</translation>
    </message>
    <message>
        <source>File or web address</source>
        <translation>Fichier ou adresse web</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Browse for a recipe file</source>
        <translation>Choisir un fichier de recettes</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>Import the recipes</source>
        <translation>Importer les recettes</translation>
    </message>
    <message>
        <source>Choose a Recipe File</source>
        <translation>Choisir un fichier de recettes</translation>
    </message>
    <message>
        <source>Add the recipes of a MealMaster file, a saved recipe page, a JSON file, another recipe program&apos;s export (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), a folder or zip archive of them, or a web page to the category &quot;%1&quot;.</source>
        <translation>Ajouter à la catégorie «&#xa0;%1&#xa0;» les recettes d&apos;un fichier MealMaster, d&apos;une page de recette enregistrée, d&apos;un fichier JSON, de l&apos;export d&apos;un autre programme de recettes (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), d&apos;un dossier ou d&apos;une archive zip de ceux-ci, ou d&apos;une page web.</translation>
    </message>
    <message>
        <source>F&amp;older...</source>
        <translation>&amp;Dossier...</translation>
    </message>
    <message>
        <source>Browse for a folder of recipe files</source>
        <translation>Choisir un dossier de fichiers de recettes</translation>
    </message>
    <message>
        <source>Choose a Folder of Recipe Files</source>
        <translation>Choisir un dossier de fichiers de recettes</translation>
    </message>
    <message>
        <source>Recipe files (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;All files (*)</source>
        <translation>Fichiers de recettes (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeTreeAccessible</name>
    <message>
        <source>Show recipe</source>
        <translation>Afficher la recette</translation>
    </message>
    <message>
        <source>Shows the recipe in the fields</source>
        <translation>Affiche la recette dans les champs</translation>
    </message>
    <message>
        <source>Choose category</source>
        <translation>Choisir la catégorie</translation>
    </message>
    <message>
        <source>Makes this the chosen category</source>
        <translation>Fait de cette catégorie la catégorie choisie</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>Shows what the node holds</source>
        <translation>Montre ce que contient le nœud</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Hides what the node holds</source>
        <translation>Masque ce que contient le nœud</translation>
    </message>
</context>
<context>
    <name>savorin::ServingsBar</name>
    <message>
        <source>Servings and units</source>
        <translation>Portions et unités</translation>
    </message>
    <message>
        <source>Units of the ingredients: as written, metric or US</source>
        <translation>Unités des ingrédients&#xa0;: telles quelles, métriques ou US</translation>
    </message>
    <message>
        <source>as written</source>
        <translation>tel quel</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>métrique</translation>
    </message>
    <message>
        <source>US</source>
        <translation>US</translation>
    </message>
    <message>
        <source>Not scaled: this line could not be read</source>
        <translation>Non converti&#xa0;: cette ligne est illisible</translation>
    </message>
    <message>
        <source>scaled from %1</source>
        <translation>converti depuis %1</translation>
    </message>
    <message>
        <source>US units</source>
        <translation>unités US</translation>
    </message>
    <message>
        <source>Ingredients %1</source>
        <translation>Ingrédients %1</translation>
    </message>
    <message>
        <source>for %1 servings</source>
        <translation>pour %1 portions</translation>
    </message>
    <message>
        <source>in metric units</source>
        <translation>en unités métriques</translation>
    </message>
    <message>
        <source>in US units</source>
        <translation>en unités US</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portions</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>How many servings is this recipe written for?</source>
        <translation>Pour combien de portions cette recette est-elle prévue&#xa0;?</translation>
    </message>
</context>
<context>
    <name>savorin::ShoppingListWindow</name>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Du&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>Show foods &amp;always at home</source>
        <translation>Afficher les produits &amp;toujours en stock</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Liste de courses</translation>
    </message>
    <message>
        <source>The recipes could not be read from the book, so the list is empty: %1</source>
        <translation>Les recettes n&apos;ont pas pu être lues dans le livre, la liste est donc vide&#xa0;: %1</translation>
    </message>
    <message>
        <source> [at home]</source>
        <translation> [en stock]</translation>
    </message>
    <message>
        <source>Own items</source>
        <translation>Articles personnels</translation>
    </message>
    <message>
        <source>Lines not understood</source>
        <translation>Lignes non comprises</translation>
    </message>
    <message>
        <source>Nothing planned for these days</source>
        <translation>Rien de prévu pour ces jours</translation>
    </message>
    <message>
        <source>What else do you need?</source>
        <translation>De quoi avez-vous encore besoin&#xa0;?</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Ajouter un article</translation>
    </message>
    <message>
        <source>Shopping list, %1 to %2</source>
        <translation>Liste de courses, du %1 au %2</translation>
    </message>
    <message>
        <source>The shopping list could not be saved as %1: %2.</source>
        <translation>La liste de courses n&apos;a pas pu être enregistrée sous %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Save Shopping List</source>
        <translation>Enregistrer la liste de courses</translation>
    </message>
    <message>
        <source>Shopping list.txt</source>
        <translation>Liste de courses.txt</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Aisles</source>
        <translation>Rayons</translation>
    </message>
    <message>
        <source>Shopping list, chosen recipes</source>
        <translation>Liste de courses, recettes choisies</translation>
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
        <translation>usage&#xa0;: savorin [--help | --version]

Savorin, un livre de recettes tenu dans une base Microsoft Access, Recipe.mdb.
Il ouvre une fenêtre&#xa0;; le livre et ses réglages (Savorin.ini) sont à côté du
programme quand son dossier est accessible en écriture, sinon dans
$XDG_DATA_HOME/savorin (~/.local/share/savorin), où le livre de départ est
copié au premier lancement.

  --help     afficher cette aide et quitter
  --version  afficher la version et quitter

savorin-db travaille sur le livre en ligne de commande&#xa0;: savorin-db --help.
</translation>
    </message>
</context>
<context>
    <name>savorin::engine</name>
    <message>
        <source>A database password must be valid UTF-8 text.</source>
        <translation>Un mot de passe de base doit être un texte UTF-8 valide.</translation>
    </message>
    <message>
        <source>A database password cannot hold the character U+0000.</source>
        <translation>Un mot de passe de base ne peut pas contenir le caractère U+0000.</translation>
    </message>
    <message>
        <source>A database password is at most 20 characters long.</source>
        <translation>Un mot de passe de base compte au plus 20 caractères.</translation>
    </message>
    <message>
        <source>A category name must be valid text.</source>
        <translation>Un nom de catégorie doit être un texte valide.</translation>
    </message>
    <message>
        <source>A category needs a name.</source>
        <translation>Une catégorie a besoin d&apos;un nom.</translation>
    </message>
    <message>
        <source>A category name can be at most 64 characters long.</source>
        <translation>Un nom de catégorie compte au plus 64 caractères.</translation>
    </message>
    <message>
        <source>A category name cannot start with a space.</source>
        <translation>Un nom de catégorie ne peut pas commencer par une espace.</translation>
    </message>
    <message>
        <source>A category name cannot contain tabs, line breaks or other control characters.</source>
        <translation>Un nom de catégorie ne peut contenir ni tabulations, ni sauts de ligne, ni autres caractères de contrôle.</translation>
    </message>
    <message>
        <source>A memo or OLE value is at most 1 GB long.</source>
        <translation>Une valeur mémo ou OLE fait au plus 1 Go.</translation>
    </message>
    <message>
        <source>The record is too large for one page.</source>
        <translation>L&apos;enregistrement est trop grand pour une page.</translation>
    </message>
    <message>
        <source>The database has reached the largest size Jet allows.</source>
        <translation>La base a atteint la plus grande taille que Jet permet.</translation>
    </message>
    <message>
        <source>The database is open read-only; it cannot be changed.</source>
        <translation>La base est ouverte en lecture seule&#xa0;; elle ne peut pas être modifiée.</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8.</source>
        <translation>Le texte n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
    <message>
        <source>This row&apos;s layout is too large for an Access 97 table.</source>
        <translation>La structure de cette ligne est trop grande pour une table Access 97.</translation>
    </message>
    <message>
        <source>The password for the database &quot;%1&quot; is wrong.</source>
        <translation>Le mot de passe de la base «&#xa0;%1&#xa0;» est faux.</translation>
    </message>
    <message>
        <source>The database has no table named &quot;%1&quot;.</source>
        <translation>La base n&apos;a pas de table nommée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>A category named %1 already exists.</source>
        <translation>Une catégorie nommée %1 existe déjà.</translation>
    </message>
    <message>
        <source>A category named %1 already exists; Access does not tell &quot;%2&quot; apart from it.</source>
        <translation>Une catégorie nommée %1 existe déjà&#xa0;; Access ne distingue pas «&#xa0;%2&#xa0;» de celle-ci.</translation>
    </message>
    <message>
        <source>%1 is a system table and cannot be deleted.</source>
        <translation>%1 est une table système et ne peut pas être supprimée.</translation>
    </message>
    <message>
        <source>The category %1 is in use; close it and try again.</source>
        <translation>La catégorie %1 est utilisée&#xa0;; fermez-la et réessayez.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier de base «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened. Try again.</source>
        <translation>%1 a été remplacé pendant son ouverture. Réessayez.</translation>
    </message>
    <message>
        <source>%1 is at most %2 characters long.</source>
        <translation>%1 fait au plus %2 caractères.</translation>
    </message>
    <message>
        <source>%1 is at most 1 GB long.</source>
        <translation>%1 fait au plus 1 Go.</translation>
    </message>
    <message>
        <source>%1 is at most %2 bytes long.</source>
        <translation>%1 fait au plus %2 octets.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has indexes, which Savorin cannot keep up to date; change it in Access.</source>
        <translation>La table «&#xa0;%1&#xa0;» a des index que Savorin ne sait pas tenir à jour&#xa0;; modifiez-la dans Access.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1), so nothing was changed; what it holds can still be read. Save what can be read into a new file with &quot;savorin-db recover&quot;, or restore a backup.</source>
        <translation>Le fichier de base est abîmé (%1), donc rien n&apos;a été modifié&#xa0;; son contenu peut encore être lu. Sauvez ce qui est lisible dans un nouveau fichier avec «&#xa0;savorin-db recover&#xa0;», ou restaurez une sauvegarde.</translation>
    </message>
    <message>
        <source>A file named %1 already exists.</source>
        <translation>Un fichier nommé %1 existe déjà.</translation>
    </message>
    <message>
        <source>Could not lock %1 for a change: it is open read-only.</source>
        <translation>Impossible de verrouiller %1 pour une modification&#xa0;: il est ouvert en lecture seule.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Le fichier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Could not create %1: its folder does not exist.</source>
        <translation>Impossible de créer %1&#xa0;: son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Could not create %1: a symbolic link is in its place. Remove it and try again.</source>
        <translation>Impossible de créer %1&#xa0;: un lien symbolique est à sa place. Supprimez-le et réessayez.</translation>
    </message>
    <message>
        <source>Could not open %1: you do not have permission to read it.</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: vous n&apos;avez pas le droit de le lire.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a folder.</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: c&apos;est un dossier.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a symbolic link that leads round in a circle.</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: c&apos;est un lien symbolique qui tourne en rond.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be stored in an Access 97 database, which holds only Western European (code page 1252) text.</source>
        <translation>Le caractère «&#xa0;%1&#xa0;» ne peut pas être enregistré dans une base Access 97, qui ne contient que du texte d&apos;Europe occidentale (page de code 1252).</translation>
    </message>
    <message>
        <source>Could not create %1: %2</source>
        <translation>Impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not write to %1: %2</source>
        <translation>Impossible d&apos;écrire dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not save the changes to %1: %2</source>
        <translation>Impossible d&apos;enregistrer les modifications de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not read the size of %1: %2</source>
        <translation>Impossible de lire la taille de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not resize %1: %2</source>
        <translation>Impossible de changer la taille de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not read the status of %1: %2</source>
        <translation>Impossible de lire l&apos;état de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1: %2</source>
        <translation>Impossible de mettre à jour la date de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1, which other programs need to see the change.</source>
        <translation>Impossible de mettre à jour la date de %1, dont les autres programmes ont besoin pour voir la modification.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>Impossible de verrouiller %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not look for %1: %2</source>
        <translation>Impossible de chercher %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>Impossible de supprimer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2: %3</source>
        <translation>Impossible de renommer %1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Could not read the permissions of %1: %2</source>
        <translation>Impossible de lire les droits de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not set the permissions of %1: %2</source>
        <translation>Impossible de définir les droits de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>Impossible d&apos;ouvrir le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not save the folder %1: %2</source>
        <translation>Impossible d&apos;enregistrer le dossier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the disk is full. Free some space and try again.</source>
        <translation>le disque est plein. Libérez de la place et réessayez.</translation>
    </message>
    <message>
        <source>the disk quota is used up. Free some space and try again.</source>
        <translation>le quota disque est épuisé. Libérez de la place et réessayez.</translation>
    </message>
    <message>
        <source>the disk reported an input/output error; it may be failing.</source>
        <translation>le disque a signalé une erreur d&apos;entrée/sortie&#xa0;; il est peut-être en train de lâcher.</translation>
    </message>
    <message>
        <source>the disk is read-only.</source>
        <translation>le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>permission denied.</source>
        <translation>accès refusé.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Rien n&apos;a été importé.</translation>
    </message>
</context>
<context>
    <name>savorin::focus</name>
    <message>
        <source>Choose the category to delete, then press Delete a Category.</source>
        <translation>Choisissez la catégorie à supprimer, puis appuyez sur Suppr. catégorie.</translation>
    </message>
    <message>
        <source>Choose the category of the new recipe.</source>
        <translation>Choisissez la catégorie de la nouvelle recette.</translation>
    </message>
</context>
<context>
    <name>savorin::frmprint</name>
    <message>
        <source>The printer did not accept the recipe, so it was not printed.<byte value="xd"/>
Check the printer in the system settings, then press Print again.</source>
        <translation>L&apos;imprimante n&apos;a pas accepté la recette, elle n&apos;a donc pas été imprimée.<byte value="xd"/>
Vérifiez l&apos;imprimante dans les paramètres du système, puis appuyez de nouveau sur Imprimer.</translation>
    </message>
    <message>
        <source>Print Recipe</source>
        <translation>Imprimer la recette</translation>
    </message>
    <message>
        <source>Right Click On White Area in the View Box To Print.</source>
        <translation>Clic droit sur la zone blanche pour imprimer.</translation>
    </message>
    <message>
        <source>Recipe page</source>
        <translation>Page de la recette</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Close Preview</source>
        <translation>Fermer l&apos;aperçu</translation>
    </message>
</context>
<context>
    <name>savorin::import_report</name>
    <message>
        <source>The import was cancelled; nothing was added to %1.</source>
        <translation>L&apos;import a été annulé&#xa0;; rien n&apos;a été ajouté à %1.</translation>
    </message>
    <message>
        <source>A trial run: nothing was stored.</source>
        <translation>Un essai à blanc&#xa0;: rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>No recipe would be added to %1.</source>
        <translation>Aucune recette ne serait ajoutée à %1.</translation>
    </message>
    <message>
        <source>No recipe was added to %1.</source>
        <translation>Aucune recette n&apos;a été ajoutée à %1.</translation>
    </message>
    <message>
        <source>1 recipe would be added to %2.</source>
        <translation>1 recette serait ajoutée à %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added to %2.</source>
        <translation>%1 recettes seraient ajoutées à %2.</translation>
    </message>
    <message>
        <source>1 recipe added to %2.</source>
        <translation>1 recette ajoutée à %2.</translation>
    </message>
    <message>
        <source>%1 recipes added to %2.</source>
        <translation>%1 recettes ajoutées à %2.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>1 recipe would be added: %2.</source>
        <translation>1 recette serait ajoutée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added: %2.</source>
        <translation>%1 recettes seraient ajoutées&#xa0;: %2.</translation>
    </message>
    <message>
        <source>1 recipe added: %2.</source>
        <translation>1 recette ajoutée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 recipes added: %2.</source>
        <translation>%1 recettes ajoutées&#xa0;: %2.</translation>
    </message>
    <message>
        <source>New categories it would make: %1.</source>
        <translation>Nouvelles catégories qui seraient créées&#xa0;: %1.</translation>
    </message>
    <message>
        <source>New categories: %1.</source>
        <translation>Nouvelles catégories&#xa0;: %1.</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>line %1, &quot;%2&quot;</source>
        <translation>ligne %1, «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>recipe %1</source>
        <translation>recette %1</translation>
    </message>
    <message>
        <source>recipe %1, &quot;%2&quot;</source>
        <translation>recette %1, «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>1 recipe skipped:</source>
        <translation>1 recette ignorée&#xa0;:</translation>
    </message>
    <message>
        <source>%1 recipes skipped:</source>
        <translation>%1 recettes ignorées&#xa0;:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>1 recipe already there, not added again:</source>
        <translation>1 recette déjà présente, pas ajoutée une seconde fois&#xa0;:</translation>
    </message>
    <message>
        <source>%1 recipes already there, not added again:</source>
        <translation>%1 recettes déjà présentes, pas ajoutées une seconde fois&#xa0;:</translation>
    </message>
    <message>
        <source>%1 is in %2.</source>
        <translation>%1&#xa0;: déjà dans %2.</translation>
    </message>
    <message>
        <source>1 recipe renamed, because the category holds the name already:</source>
        <translation>1 recette renommée, car la catégorie contient déjà ce nom&#xa0;:</translation>
    </message>
    <message>
        <source>%1 recipes renamed, because the category holds the name already:</source>
        <translation>%1 recettes renommées, car la catégorie contient déjà ces noms&#xa0;:</translation>
    </message>
    <message>
        <source>%1 is now &quot;%2&quot;.</source>
        <translation>%1 s&apos;appelle maintenant «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>1 value cut to fit their fields:</source>
        <translation>1 valeur raccourcie pour tenir dans son champ&#xa0;:</translation>
    </message>
    <message>
        <source>%1 values cut to fit their fields:</source>
        <translation>%1 valeurs raccourcies pour tenir dans leurs champs&#xa0;:</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1&#xa0;: champ %2.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... et %1 de plus.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe would not be kept.</source>
        <translation>%2 de 1 recette ne seraient pas conservées.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes would not be kept.</source>
        <translation>%2 de %1 recettes ne seraient pas conservées.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe not kept.</source>
        <translation>%2 de 1 recette non conservées.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes not kept.</source>
        <translation>%2 de %1 recettes non conservées.</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>ratings</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>nutrition facts</source>
        <translation>Valeurs nutritives</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Durées</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>Non lu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>1 photo file</source>
        <translation>1 fichier photo</translation>
    </message>
    <message>
        <source>%1 photo files</source>
        <translation>%1 fichiers photo</translation>
    </message>
    <message>
        <source>1 file of other kinds</source>
        <translation>1 fichier d&apos;un autre type</translation>
    </message>
    <message>
        <source>%1 files of other kinds</source>
        <translation>%1 fichiers d&apos;autres types</translation>
    </message>
    <message>
        <source>1 file without recipes</source>
        <translation>1 fichier sans recette</translation>
    </message>
    <message>
        <source>%1 files without recipes</source>
        <translation>%1 fichiers sans recette</translation>
    </message>
    <message>
        <source>1 entry named outside the archive, refused</source>
        <translation>1 entrée nommée hors de l&apos;archive, refusée</translation>
    </message>
    <message>
        <source>%1 entries named outside the archive, refused</source>
        <translation>%1 entrées nommées hors de l&apos;archive, refusées</translation>
    </message>
    <message>
        <source>it holds a NUL character (byte 0), which a value cannot hold.</source>
        <translation>elle contient un caractère NUL (octet 0), qu&apos;aucune valeur ne peut contenir.</translation>
    </message>
    <message>
        <source>the recipe is longer than 4 MB, far beyond any real recipe</source>
        <translation>la recette dépasse 4 Mo, bien au-delà de toute vraie recette</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;MMMMM&quot; line</source>
        <translation>le fichier se termine avant la ligne «&#xa0;MMMMM&#xa0;» qui clôt la recette</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;-----&quot; line</source>
        <translation>le fichier se termine avant la ligne «&#xa0;-----&#xa0;» qui clôt la recette</translation>
    </message>
    <message>
        <source>the recipe holds binary data, not text</source>
        <translation>la recette contient des données binaires, pas du texte</translation>
    </message>
    <message>
        <source>From %1:</source>
        <translation>Depuis %1&#xa0;:</translation>
    </message>
    <message>
        <source>Import this recipe into %1 now?</source>
        <translation>Importer cette recette dans %1 maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Import these %1 recipes into %2 now?</source>
        <translation>Importer ces %1 recettes dans %2 maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>The tree could not be read again: %1</source>
        <translation>Impossible de relire l&apos;arbre&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 est vide.</translation>
    </message>
    <message>
        <source>%1 is not a text file but binary data.</source>
        <translation>%1 n&apos;est pas un fichier texte mais des données binaires.</translation>
    </message>
    <message>
        <source>%1 is UTF-16 text, which Savorin does not read; save it as UTF-8 and import it again.</source>
        <translation>%1 est du texte UTF-16, que Savorin ne lit pas&#xa0;; enregistrez-le en UTF-8 et importez-le à nouveau.</translation>
    </message>
    <message>
        <source>%1 holds no MealMaster recipe: no line starts with &quot;MMMMM-----&quot; or &quot;-----&quot; and names Meal-Master.</source>
        <translation>%1 ne contient aucune recette MealMaster&#xa0;: aucune ligne ne commence par «&#xa0;MMMMM-----&#xa0;» ou «&#xa0;-----&#xa0;» en nommant Meal-Master.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read, so there is nothing to import.</source>
        <translation>%1 ne contient aucune recette que Savorin sache lire&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 holds recipe data that is not valid JSON (%2), so there is nothing to import.</source>
        <translation>%1 contient des données de recette qui ne sont pas du JSON valide (%2)&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read (what it describes is something else), so there is nothing to import.</source>
        <translation>%1 ne contient aucune recette que Savorin sache lire (il décrit autre chose)&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 cannot be read as recipes: %2. Nothing was imported.</source>
        <translation>%1 ne peut pas être lu comme des recettes&#xa0;: %2. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1 is XML of a kind Savorin does not read (its root element is &lt;%2&gt;).</source>
        <translation>%1 est du XML d&apos;un type que Savorin ne lit pas (son élément racine est &lt;%2&gt;).</translation>
    </message>
    <message>
        <source>%1 holds no recipe, so there is nothing to import.</source>
        <translation>%1 ne contient aucune recette&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 holds no MasterCook recipe, so there is nothing to import.</source>
        <translation>%1 ne contient aucune recette MasterCook&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 holds no RezKonv recipe, so there is nothing to import.</source>
        <translation>%1 ne contient aucune recette RezKonv&#xa0;; il n&apos;y a donc rien à importer.</translation>
    </message>
    <message>
        <source>%1 holds no recipe files.</source>
        <translation>%1 ne contient aucun fichier de recettes.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages (saved or by their address), JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML and RezKonv files, and folders and zip archives of them.</source>
        <translation>Savorin importe les fichiers MealMaster, les pages web de recettes (enregistrées ou par leur adresse), les données de recettes JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor), les fichiers Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML et RezKonv, ainsi que les dossiers et archives zip qui en contiennent.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages, JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook, Gourmet, RecipeML and RezKonv files.</source>
        <translation>Savorin importe les fichiers MealMaster, les pages web de recettes, les données de recettes JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor) et les fichiers Paprika, Cooklang, MasterCook, Gourmet, RecipeML et RezKonv.</translation>
    </message>
    <message>
        <source>The table %1 is not a recipe category: its first four fields are not text.</source>
        <translation>La table %1 n&apos;est pas une catégorie de recettes&#xa0;: ses quatre premiers champs ne sont pas du texte.</translation>
    </message>
    <message>
        <source>%1 is a system table of the database, not a category.</source>
        <translation>%1 est une table système de la base, pas une catégorie.</translation>
    </message>
    <message>
        <source>%1 nests archives deeper than %2 levels.</source>
        <translation>%1 imbrique des archives sur plus de %2 niveaux.</translation>
    </message>
    <message>
        <source>%1 nests compressed files deeper than %2 levels.</source>
        <translation>%1 imbrique des fichiers compressés sur plus de %2 niveaux.</translation>
    </message>
    <message>
        <source>%1 holds more than %2 files.</source>
        <translation>%1 contient plus de %2 fichiers.</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 MB in all, far beyond any collection of recipes.</source>
        <translation>%1 se décompresse en plus de %2 Mo au total, bien au-delà de toute collection de recettes.</translation>
    </message>
</context>
<context>
    <name>savorin::list_words</name>
    <message>
        <source>teaspoon</source>
        <translation>c. à café</translation>
    </message>
    <message>
        <source>teaspoons</source>
        <translation>c. à café</translation>
    </message>
    <message>
        <source>tablespoon</source>
        <translation>c. à soupe</translation>
    </message>
    <message>
        <source>tablespoons</source>
        <translation>c. à soupe</translation>
    </message>
    <message>
        <source>fluid ounce</source>
        <translation>once liquide</translation>
    </message>
    <message>
        <source>fluid ounces</source>
        <translation>onces liquides</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>tasse</translation>
    </message>
    <message>
        <source>cups</source>
        <translation>tasses</translation>
    </message>
    <message>
        <source>pint</source>
        <translation>pinte</translation>
    </message>
    <message>
        <source>pints</source>
        <translation>pintes</translation>
    </message>
    <message>
        <source>quart</source>
        <translation>quart</translation>
    </message>
    <message>
        <source>quarts</source>
        <translation>quarts</translation>
    </message>
    <message>
        <source>gallon</source>
        <translation>gallon</translation>
    </message>
    <message>
        <source>gallons</source>
        <translation>gallons</translation>
    </message>
    <message>
        <source>ounce</source>
        <translation>once</translation>
    </message>
    <message>
        <source>ounces</source>
        <translation>onces</translation>
    </message>
    <message>
        <source>pound</source>
        <translation>livre</translation>
    </message>
    <message>
        <source>pounds</source>
        <translation>livres</translation>
    </message>
    <message>
        <source>pinch</source>
        <translation>pincée</translation>
    </message>
    <message>
        <source>pinches</source>
        <translation>pincées</translation>
    </message>
    <message>
        <source>dash</source>
        <translation>trait</translation>
    </message>
    <message>
        <source>dashes</source>
        <translation>traits</translation>
    </message>
    <message>
        <source>drop</source>
        <translation>goutte</translation>
    </message>
    <message>
        <source>drops</source>
        <translation>gouttes</translation>
    </message>
    <message>
        <source>clove</source>
        <translation>gousse</translation>
    </message>
    <message>
        <source>cloves</source>
        <translation>gousses</translation>
    </message>
    <message>
        <source>can</source>
        <translation>boîte</translation>
    </message>
    <message>
        <source>cans</source>
        <translation>boîtes</translation>
    </message>
    <message>
        <source>package</source>
        <translation>paquet</translation>
    </message>
    <message>
        <source>packages</source>
        <translation>paquets</translation>
    </message>
    <message>
        <source>stick</source>
        <translation>bâton</translation>
    </message>
    <message>
        <source>sticks</source>
        <translation>bâtons</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>tranche</translation>
    </message>
    <message>
        <source>slices</source>
        <translation>tranches</translation>
    </message>
    <message>
        <source>bunch</source>
        <translation>botte</translation>
    </message>
    <message>
        <source>bunches</source>
        <translation>bottes</translation>
    </message>
    <message>
        <source>sprig</source>
        <translation>brin</translation>
    </message>
    <message>
        <source>sprigs</source>
        <translation>brins</translation>
    </message>
    <message>
        <source>piece</source>
        <translation>morceau</translation>
    </message>
    <message>
        <source>pieces</source>
        <translation>morceaux</translation>
    </message>
    <message>
        <source>each</source>
        <translation>pièce</translation>
    </message>
    <message>
        <source>small</source>
        <translation>petit</translation>
    </message>
    <message>
        <source>smalls</source>
        <translation>petits</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>moyen</translation>
    </message>
    <message>
        <source>mediums</source>
        <translation>moyens</translation>
    </message>
    <message>
        <source>large</source>
        <translation>gros</translation>
    </message>
    <message>
        <source>larges</source>
        <translation>gros</translation>
    </message>
    <message>
        <source>head</source>
        <translation>tête</translation>
    </message>
    <message>
        <source>heads</source>
        <translation>têtes</translation>
    </message>
    <message>
        <source>jar</source>
        <translation>bocal</translation>
    </message>
    <message>
        <source>jars</source>
        <translation>bocaux</translation>
    </message>
    <message>
        <source>bottle</source>
        <translation>bouteille</translation>
    </message>
    <message>
        <source>bottles</source>
        <translation>bouteilles</translation>
    </message>
    <message>
        <source>box</source>
        <translation>boîte</translation>
    </message>
    <message>
        <source>boxes</source>
        <translation>boîtes</translation>
    </message>
    <message>
        <source>bag</source>
        <translation>sachet</translation>
    </message>
    <message>
        <source>bags</source>
        <translation>sachets</translation>
    </message>
    <message>
        <source>container</source>
        <translation>pot</translation>
    </message>
    <message>
        <source>containers</source>
        <translation>pots</translation>
    </message>
    <message>
        <source>envelope</source>
        <translation>enveloppe</translation>
    </message>
    <message>
        <source>envelopes</source>
        <translation>enveloppes</translation>
    </message>
    <message>
        <source>leaf</source>
        <translation>feuille</translation>
    </message>
    <message>
        <source>leafs</source>
        <translation>feuilles</translation>
    </message>
    <message>
        <source>handful</source>
        <translation>poignée</translation>
    </message>
    <message>
        <source>handfuls</source>
        <translation>poignées</translation>
    </message>
    <message>
        <source>stalk</source>
        <translation>branche</translation>
    </message>
    <message>
        <source>stalks</source>
        <translation>branches</translation>
    </message>
    <message>
        <source>cube</source>
        <translation>cube</translation>
    </message>
    <message>
        <source>cubes</source>
        <translation>cubes</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>feuille</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>feuilles</translation>
    </message>
    <message>
        <source>carton</source>
        <translation>brique</translation>
    </message>
    <message>
        <source>cartons</source>
        <translation>briques</translation>
    </message>
    <message>
        <source>glass</source>
        <translation>verre</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pouce</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pouces</translation>
    </message>
    <message>
        <source>Produce</source>
        <translation>Fruits et légumes</translation>
    </message>
    <message>
        <source>Dairy</source>
        <translation>Crèmerie</translation>
    </message>
    <message>
        <source>Meat and fish</source>
        <translation>Boucherie et poissonnerie</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Boulangerie</translation>
    </message>
    <message>
        <source>Pantry</source>
        <translation>Épicerie</translation>
    </message>
    <message>
        <source>Spices</source>
        <translation>Épices</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>Surgelés</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>%1, to taste</source>
        <translation>%1, selon le goût</translation>
    </message>
    <message>
        <source>%1 is no longer in %2</source>
        <translation>%1 n&apos;est plus dans %2</translation>
    </message>
</context>
<context>
    <name>savorin::main</name>
    <message>
        <source>Savorin - Recipe.mdb Is Damaged</source>
        <translation>Savorin - Recipe.mdb est endommagé</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you want to enter the right password now?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Voulez-vous saisir le bon mot de passe maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Savorin - Wrong Database Password</source>
        <translation>Savorin - Mot de passe de la base incorrect</translation>
    </message>
    <message>
        <source>Enter the password of Recipe.mdb:</source>
        <translation>Saisissez le mot de passe de Recipe.mdb&#xa0;:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Mot de passe de la base</translation>
    </message>
    <message>
        <source><byte value="xd"/>
So it cannot be the password of Recipe.mdb, and it was not kept. Please try the command again and enter the right one.</source>
        <translation><byte value="xd"/>
Ce ne peut donc pas être le mot de passe de Recipe.mdb, et il n&apos;a pas été conservé. Relancez la commande et saisissez le bon.</translation>
    </message>
    <message>
        <source>The password is kept in your desktop keyring and used from now on.</source>
        <translation>Le mot de passe est conservé dans le trousseau de votre bureau et sera utilisé désormais.</translation>
    </message>
    <message>
        <source>The password is kept in Savorin.ini, which only you can read, and used from now on.</source>
        <translation>Le mot de passe est conservé dans Savorin.ini, que vous seul pouvez lire, et sera utilisé désormais.</translation>
    </message>
    <message>
        <source>The password could not be kept (Savorin.ini in %1 cannot be written), so it is used only until Savorin closes.</source>
        <translation>Le mot de passe n&apos;a pas pu être conservé (Savorin.ini dans %1 n&apos;est pas modifiable)&#xa0;; il ne servira donc que jusqu&apos;à la fermeture de Savorin.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please try the command again.</source>
        <translation><byte value="xd"/>
Veuillez relancer la commande.</translation>
    </message>
    <message>
        <source>Recipe Not Found</source>
        <translation>Recette introuvable</translation>
    </message>
    <message>
        <source>Please Choose a Category</source>
        <translation>Veuillez choisir une catégorie</translation>
    </message>
    <message>
        <source>The Category is: %1<byte value="xd"/>
Is This Category Right ?<byte value="xd"/>
If Not Right Choose [ No ] and then choose the Right Category</source>
        <translation>La catégorie est&#xa0;: %1<byte value="xd"/>
Est-ce la bonne catégorie&#xa0;?<byte value="xd"/>
Sinon, choisissez [ Non ] puis la bonne catégorie.</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Choisir la catégorie</translation>
    </message>
    <message>
        <source>Recipe Added</source>
        <translation>Recette ajoutée</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Edit</source>
        <translation>Veuillez choisir une recette à modifier</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Delete</source>
        <translation>Veuillez choisir une recette à supprimer</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree, so nothing was deleted.<byte value="xd"/>
Click the recipe in the tree, then press Delete again.</source>
        <translation>Aucune recette n&apos;est choisie dans l&apos;arbre, rien n&apos;a donc été supprimé.<byte value="xd"/>
Cliquez sur la recette dans l&apos;arbre, puis appuyez de nouveau sur Effacer.</translation>
    </message>
    <message>
        <source>Record Deleted</source>
        <translation>Recette supprimée</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; was not found in the category &quot;%2&quot;, so nothing was deleted.<byte value="xd"/>
Another program may have deleted or renamed it; the tree now shows the recipes Recipe.mdb holds.</source>
        <translation>La recette «&#xa0;%1&#xa0;» est introuvable dans la catégorie «&#xa0;%2&#xa0;», rien n&apos;a donc été supprimé.<byte value="xd"/>
Un autre programme l&apos;a peut-être supprimée ou renommée&#xa0;; l&apos;arbre montre maintenant les recettes que contient Recipe.mdb.</translation>
    </message>
    <message>
        <source>the help page</source>
        <translation>la page d&apos;aide</translation>
    </message>
    <message>
        <source>the web site %1</source>
        <translation>le site web %1</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Ajouter cat.</translation>
    </message>
    <message>
        <source>Del Category</source>
        <translation>Suppr. cat.</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Chercher une recette</translation>
    </message>
    <message>
        <source>Categories and recipes</source>
        <translation>Catégories et recettes</translation>
    </message>
    <message>
        <source>Recipe commands</source>
        <translation>Commandes de recette</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>CRÉER</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Website ( More 29,000 recipes)</source>
        <translation>Site web (+ de 29&#xa0;000 recettes)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Recipe Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Auteur&#xa0;:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Ingrédients&#xa0;:</translation>
    </message>
    <message>
        <source>Preparation Instructions:</source>
        <translation>Préparation&#xa0;:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save Edited</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Delete a Category</source>
        <translation>Suppr. catégorie</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>savorin::messages</name>
    <message>
        <source>What you typed is still in the fields.</source>
        <translation>Ce que vous avez saisi est toujours dans les champs.</translation>
    </message>
    <message>
        <source>The recipe has no name, so it was not saved.<byte value="xd"/>
Type a name in Recipe Name:, then save again.</source>
        <translation>La recette n&apos;a pas de nom, elle n&apos;a donc pas été enregistrée.<byte value="xd"/>
Saisissez un nom dans Nom&#xa0;:, puis validez de nouveau.</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree to change, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
To change a stored recipe, click it in the tree, press Edit, change it and press Save Edited.</source>
        <translation>Aucune recette à modifier n&apos;est choisie dans l&apos;arbre, rien n&apos;a donc été enregistré. Ce que vous avez saisi est toujours dans les champs.<byte value="xd"/>
Pour modifier une recette enregistrée, cliquez dessus dans l&apos;arbre, appuyez sur Modifier, modifiez-la puis appuyez sur Enregistrer.</translation>
    </message>
    <message>
        <source>Savorin - Command Not Completed</source>
        <translation>Savorin - Commande non exécutée</translation>
    </message>
    <message>
        <source>Savorin - Unsaved Recipe</source>
        <translation>Savorin - Recette non enregistrée</translation>
    </message>
    <message>
        <source>Savorin - Nothing to Open It With</source>
        <translation>Savorin - Aucun programme pour l&apos;ouvrir</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved there.<byte value="xd"/>
What you typed is still in the fields. Choose another category, then save again.</source>
        <translation>La catégorie %1 n&apos;est pas une table de recettes&#xa0;: elle a moins que les quatre champs dont une recette a besoin (Name, Author, Ingredients, Instructions), rien n&apos;y a donc été enregistré.<byte value="xd"/>
Ce que vous avez saisi est toujours dans les champs. Choisissez une autre catégorie, puis enregistrez de nouveau.</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be shown or changed here.<byte value="xd"/>
Choose a recipe of another category.</source>
        <translation>La catégorie %1 n&apos;est pas une table de recettes&#xa0;: elle a moins que les quatre champs dont une recette a besoin (Name, Author, Ingredients, Instructions), ses recettes ne peuvent donc être ni affichées ni modifiées ici.<byte value="xd"/>
Choisissez une recette d&apos;une autre catégorie.</translation>
    </message>
    <message>
        <source>The recipe was not printed: %1<byte value="xd"/>
Check that you may write to that folder and that the disk is not full, then press Print again.</source>
        <translation>La recette n&apos;a pas été imprimée&#xa0;: %1<byte value="xd"/>
Vérifiez que vous pouvez écrire dans ce dossier et que le disque n&apos;est pas plein, puis appuyez de nouveau sur Imprimer.</translation>
    </message>
    <message>
        <source>The recipe database Recipe.mdb could not be found in %1.<byte value="xd"/>
Put your Recipe.mdb in that folder (a new installation brings a starter one), then try again.</source>
        <translation>La base de recettes Recipe.mdb est introuvable dans %1.<byte value="xd"/>
Placez votre Recipe.mdb dans ce dossier (une nouvelle installation en fournit une pour commencer), puis réessayez.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 could not be opened because the password is wrong.<byte value="xd"/>
Set the right one as dbPassword in Savorin.ini, then try again.</source>
        <translation>Recipe.mdb dans %1 n&apos;a pas pu être ouvert, car le mot de passe est incorrect.<byte value="xd"/>
Indiquez le bon comme dbPassword dans Savorin.ini, puis réessayez.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 cannot be opened. %2</source>
        <translation>Recipe.mdb dans %1 ne peut pas être ouvert. %2</translation>
    </message>
    <message>
        <source>Put a recipe database made by Access 97 to 2003 or by Savorin in its place.</source>
        <translation>Mettez à sa place une base de recettes créée par Access 97 à 2003 ou par Savorin.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so the command was not completed.%2<byte value="xd"/>
Run &quot;savorin-db check&quot; on it to list what is damaged, and restore it from a backup copy if you have one.</source>
        <translation>Recipe.mdb dans %1 est endommagé, la commande n&apos;a donc pas été exécutée.%2<byte value="xd"/>
Lancez «&#xa0;savorin-db check&#xa0;» dessus pour lister les dommages, et restaurez-le depuis une copie de sauvegarde si vous en avez une.</translation>
    </message>
    <message>
        <source>Recipe.mdb is in use by another program, so the command was not completed.%1<byte value="xd"/>
Wait a moment, or close the other program, then try again.</source>
        <translation>Recipe.mdb est utilisé par un autre programme, la commande n&apos;a donc pas été exécutée.%1<byte value="xd"/>
Patientez un instant ou fermez l&apos;autre programme, puis réessayez.</translation>
    </message>
    <message>
        <source>The category %1 is not in Recipe.mdb: it may have been deleted already.%2<byte value="xd"/>
Choose a category the tree shows, then try again.</source>
        <translation>La catégorie %1 n&apos;est pas dans Recipe.mdb&#xa0;: elle a peut-être déjà été supprimée.%2<byte value="xd"/>
Choisissez une catégorie affichée dans l&apos;arbre, puis réessayez.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>%1 The category may have been deleted.<byte value="xd"/>
Choose a category or a recipe in the tree, then try again.</source>
        <translation>%1 La catégorie a peut-être été supprimée.<byte value="xd"/>
Choisissez une catégorie ou une recette dans l&apos;arbre, puis réessayez.</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.%2<byte value="xd"/>
Shorten the text, then save again.</source>
        <translation>%1 Rien n&apos;a été enregistré.%2<byte value="xd"/>
Raccourcissez le texte, puis enregistrez de nouveau.</translation>
    </message>
    <message>
        <source>%1 No category was created.<byte value="xd"/>
Press Add Category and enter another name.</source>
        <translation>%1 Aucune catégorie n&apos;a été créée.<byte value="xd"/>
Appuyez sur Ajouter cat. et saisissez un autre nom.</translation>
    </message>
    <message>
        <source>Savorin could not use Recipe.mdb in %1.%2 %3</source>
        <translation>Savorin n&apos;a pas pu utiliser Recipe.mdb dans %1.%2 %3</translation>
    </message>
    <message>
        <source>Check that the disk is not full and still attached, then try again.</source>
        <translation>Vérifiez que le disque n&apos;est pas plein et qu&apos;il est toujours branché, puis réessayez.</translation>
    </message>
    <message>
        <source>Savorin cannot make this change to Recipe.mdb.%1 %2</source>
        <translation>Savorin ne peut pas faire cette modification dans Recipe.mdb.%1 %2</translation>
    </message>
    <message>
        <source>Make the change in Access, or choose another category.</source>
        <translation>Faites la modification dans Access, ou choisissez une autre catégorie.</translation>
    </message>
    <message>
        <source>The command could not be completed.%1 %2</source>
        <translation>La commande n&apos;a pas pu être exécutée.%1 %2</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 can only be read: you may not change the file or its folder, so nothing was changed.<byte value="xd"/>
To add, change or delete recipes, ask the owner of that folder for permission to write to it and to Recipe.mdb, then try again.</source>
        <translation>Recipe.mdb dans %1 est en lecture seule&#xa0;: vous ne pouvez modifier ni le fichier ni son dossier, rien n&apos;a donc été modifié.<byte value="xd"/>
Pour ajouter, modifier ou supprimer des recettes, demandez au propriétaire de ce dossier le droit d&apos;écrire dans ce dossier et dans Recipe.mdb, puis réessayez.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong.<byte value="xd"/>
The password is the dbPassword setting in Savorin.ini in %1.</source>
        <translation>Recipe.mdb n&apos;a pas pu être ouvert, car le mot de passe est incorrect.<byte value="xd"/>
Le mot de passe est le réglage dbPassword de Savorin.ini dans %1.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 sets no dbPassword, so Savorin tried its default password.</source>
        <translation>Recipe.mdb n&apos;a pas pu être ouvert, car le mot de passe est incorrect&#xa0;: Savorin.ini dans %1 ne définit pas de dbPassword, Savorin a donc essayé son mot de passe par défaut.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it.<byte value="xd"/>
The tree now shows the recipes Recipe.mdb holds; choose one of them.</source>
        <translation>La recette %1 n&apos;est plus dans la catégorie %2&#xa0;: un autre programme l&apos;a peut-être supprimée ou renommée.<byte value="xd"/>
L&apos;arbre montre maintenant les recettes que contient Recipe.mdb&#xa0;; choisissez-en une.</translation>
    </message>
    <message>
        <source>The category %1 is no longer in Recipe.mdb: another program may have deleted it.<byte value="xd"/>
The tree now shows the categories Recipe.mdb holds; choose one of them.</source>
        <translation>La catégorie %1 n&apos;est plus dans Recipe.mdb&#xa0;: un autre programme l&apos;a peut-être supprimée.<byte value="xd"/>
L&apos;arbre montre maintenant les catégories que contient Recipe.mdb&#xa0;; choisissez-en une.</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
Do you want to add it to %2 as a new recipe?</source>
        <translation>La recette %1 n&apos;est plus dans la catégorie %2&#xa0;: un autre programme l&apos;a peut-être supprimée ou renommée, rien n&apos;a donc été enregistré. Ce que vous avez saisi est toujours dans les champs.<byte value="xd"/>
Voulez-vous l&apos;ajouter à %2 comme nouvelle recette&#xa0;?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing a recipe, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin a été fermé pendant que vous écriviez une recette, avant qu&apos;elle soit enregistrée.<byte value="xd"/>
Voulez-vous récupérer la recette que vous écriviez&#xa0;?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing the recipe %1, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin a été fermé pendant que vous écriviez la recette %1, avant qu&apos;elle soit enregistrée.<byte value="xd"/>
Voulez-vous récupérer la recette que vous écriviez&#xa0;?</translation>
    </message>
    <message>
        <source>Savorin found no program to open %1 with.<byte value="xd"/>
Install xdg-utils and a web browser (for example: sudo apt install xdg-utils firefox-esr), then try again.</source>
        <translation>Savorin n&apos;a trouvé aucun programme pour ouvrir %1.<byte value="xd"/>
Installez xdg-utils et un navigateur web (par exemple&#xa0;: sudo apt install xdg-utils firefox-esr), puis réessayez.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
To keep what can be read, close Savorin and save it into a new file with &quot;savorin-db recover Recipe.mdb Recovered.mdb&quot;, then put Recovered.mdb in the place of Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. &quot;savorin-db check&quot; lists every problem.</source>
        <translation><byte value="xd"/>
Pour garder ce qui peut être lu, fermez Savorin et enregistrez-le dans un nouveau fichier avec «&#xa0;savorin-db recover Recipe.mdb Recovered.mdb&#xa0;», puis mettez Recovered.mdb à la place de Recipe.mdb&#xa0;; ou restaurez Recipe.mdb depuis une copie de sauvegarde si vous en avez une. «&#xa0;savorin-db check&#xa0;» liste chaque problème.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged.</source>
        <translation>Savorin n&apos;a pu lire qu&apos;une partie de Recipe.mdb dans %1&#xa0;: le fichier semble endommagé.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged. These categories are shown without some or all of their recipes: %2.</source>
        <translation>Savorin n&apos;a pu lire qu&apos;une partie de Recipe.mdb dans %1&#xa0;: le fichier semble endommagé. Ces catégories sont affichées sans une partie ou la totalité de leurs recettes&#xa0;: %2.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Savorin leaves the file as it is and opens it for reading only, so that nothing is built on the damage.</source>
        <translation><byte value="xd"/>
Savorin laisse le fichier tel quel et l&apos;ouvre en lecture seule, pour que rien ne soit bâti sur le dommage.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so Savorin opened it for reading only and nothing was changed.</source>
        <translation>Recipe.mdb dans %1 est endommagé, Savorin l&apos;a donc ouvert en lecture seule et rien n&apos;a été modifié.</translation>
    </message>
</context>
<context>
    <name>savorin::plan</name>
    <message>
        <source>Breakfast</source>
        <translation>Petit-déjeuner</translation>
    </message>
    <message>
        <source>Lunch</source>
        <translation>Déjeuner</translation>
    </message>
    <message>
        <source>Dinner</source>
        <translation>Dîner</translation>
    </message>
    <message>
        <source>&lt; Previous Week</source>
        <translation>&lt; Sem. précédente</translation>
    </message>
    <message>
        <source>Next Week &gt;</source>
        <translation>Sem. suivante &gt;</translation>
    </message>
    <message>
        <source>Earlier Day</source>
        <translation>Un jour plus tôt</translation>
    </message>
    <message>
        <source>Later Day</source>
        <translation>Un jour plus tard</translation>
    </message>
    <message>
        <source>Servings...</source>
        <translation>Portions...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Liste de courses</translation>
    </message>
    <message>
        <source>List for Chosen</source>
        <translation>Liste du choix</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menus de la semaine</translation>
    </message>
    <message>
        <source>plan</source>
        <translation>le planning</translation>
    </message>
    <message>
        <source>Add Item...</source>
        <translation>Article...</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Aisle...</source>
        <translation>Rayon...</translation>
    </message>
    <message>
        <source>At Home</source>
        <translation>En stock</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>shopping list</source>
        <translation>la liste de courses</translation>
    </message>
    <message>
        <source>No printer is available, so the %1 was not printed.<byte value="xd"/>
Set up a default printer in the system settings, then press Print again.</source>
        <translation>Aucune imprimante n&apos;est disponible&#xa0;: impossible d&apos;imprimer %1.<byte value="xd"/>
Configurez une imprimante par défaut dans les paramètres du système, puis appuyez de nouveau sur Imprimer.</translation>
    </message>
    <message>
        <source>, %1 serving</source>
        <translation>, %1 portion</translation>
    </message>
    <message>
        <source>, %1 servings</source>
        <translation>, %1 portions</translation>
    </message>
</context>
<context>
    <name>savorin::print</name>
    <message>
        <source>Name: </source>
        <translation>Nom&#xa0;: </translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Auteur&#xa0;: </translation>
    </message>
    <message>
        <source>Ingredints:</source>
        <translation>Ingrédients&#xa0;:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Préparation&#xa0;:</translation>
    </message>
    <message>
        <source>This Recipe by Savorin</source>
        <translation>Cette recette par Savorin</translation>
    </message>
    <message>
        <source>Printed from This Recipe by %1</source>
        <translation>Imprimé avec %1</translation>
    </message>
    <message>
        <source>Print [ %1 ] Recipe</source>
        <translation>Imprimer la recette [ %1 ]</translation>
    </message>
</context>
<context>
    <name>savorin::xp_canvas</name>
    <message>
        <source>Title bar</source>
        <translation>Barre de titre</translation>
    </message>
</context>
<context>
    <name>savorin::xptopbuttons</name>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
