<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>savorin::FindField</name>
    <message>
        <source>No recipes</source>
        <translation>Ninguna receta</translation>
    </message>
    <message>
        <source>1 recipe</source>
        <translation>1 receta</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 recetas</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
    </message>
    <message>
        <source>Cannot search</source>
        <translation>No se puede buscar</translation>
    </message>
    <message>
        <source>Cannot search: %1</source>
        <translation>No se puede buscar: %1</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Buscar una receta</translation>
    </message>
    <message>
        <source>Recipes found</source>
        <translation>Recetas encontradas</translation>
    </message>
</context>
<context>
    <name>savorin::PlanAddDialog</name>
    <message>
        <source>Add to Plan</source>
        <translation>Añadir al menú</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Día:</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Comida</translation>
    </message>
    <message>
        <source>&amp;Meal:</source>
        <translation>&amp;Comida:</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Raciones</translation>
    </message>
    <message>
        <source>As the recipe makes</source>
        <translation>Como la receta</translation>
    </message>
    <message>
        <source>&amp;Servings:</source>
        <translation>&amp;Raciones:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>savorin::PlanUi</name>
    <message>
        <source>Add to &amp;plan...</source>
        <translation>Añadir al &amp;menú...</translation>
    </message>
    <message>
        <source>Plan this recipe for a day</source>
        <translation>Planificar esta receta para un día</translation>
    </message>
    <message>
        <source>&amp;Meal plan...</source>
        <translation>Menú &amp;semanal...</translation>
    </message>
    <message>
        <source>&amp;Shopping list...</source>
        <translation>Lista de la &amp;compra...</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The recipe book itself was changed.</source>
        <translation><byte value="xd"/>
El recetario mismo sí se cambió.</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menú semanal</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The meal plan cannot be used now; the recipe book works as before.</source>
        <translation><byte value="xd"/>
El menú no se puede usar ahora; el recetario funciona como antes.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1 was not planned.</source>
        <translation><byte value="xd"/>
%1 no se añadió al menú.</translation>
    </message>
</context>
<context>
    <name>savorin::PlanWindow</name>
    <message>
        <source>Planned meals</source>
        <translation>Comidas previstas</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Semana del %1</translation>
    </message>
    <message>
        <source>Week of %1 to %2</source>
        <translation>Semana del %1 al %2</translation>
    </message>
    <message>
        <source>Nothing planned</source>
        <translation>Nada previsto</translation>
    </message>
    <message>
        <source>Servings of %1 (leave empty for as many as the recipe makes)</source>
        <translation>Raciones de %1 (déjelo vacío para las que da la receta)</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Raciones</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of servings, so %2 keeps its servings.</source>
        <translation>«%1» no es un número de raciones, así que %2 conserva sus raciones.</translation>
    </message>
    <message>
        <source>Meal plan: week of %1</source>
        <translation>Menú: semana del %1</translation>
    </message>
    <message>
        <source>Planned meal</source>
        <translation>Comida prevista</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeFilesUi</name>
    <message>
        <source>Recipe files</source>
        <translation>Archivos de recetas</translation>
    </message>
    <message>
        <source>&amp;Import recipes...</source>
        <translation>&amp;Importar recetas...</translation>
    </message>
    <message>
        <source>Add the recipes of a file or web page to this category</source>
        <translation>Añadir a esta categoría las recetas de un archivo o una página web</translation>
    </message>
    <message>
        <source>&amp;Export to MealMaster...</source>
        <translation>&amp;Exportar a MealMaster...</translation>
    </message>
    <message>
        <source>Write this recipe as a MealMaster file</source>
        <translation>Guardar esta receta como archivo MealMaster</translation>
    </message>
    <message>
        <source>Write every recipe as a MealMaster file</source>
        <translation>Guardar todas las recetas como archivo MealMaster</translation>
    </message>
    <message>
        <source>Write this category&apos;s recipes as a MealMaster file</source>
        <translation>Guardar las recetas de esta categoría como archivo MealMaster</translation>
    </message>
    <message>
        <source>Importing recipes into %1...</source>
        <translation>Importando recetas en %1...</translation>
    </message>
    <message>
        <source>Export to MealMaster</source>
        <translation>Exportar a MealMaster</translation>
    </message>
    <message>
        <source>MealMaster file (*.mmf)</source>
        <translation>Archivo MealMaster (*.mmf)</translation>
    </message>
    <message>
        <source>MealMaster file for DOS programs, code page 437 (*.mmf)</source>
        <translation>Archivo MealMaster para programas DOS, página de códigos 437 (*.mmf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Writing MealMaster...</source>
        <translation>Escribiendo MealMaster...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Cancelando...</translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation>Descargando %1...</translation>
    </message>
    <message>
        <source>Importing recipes into %1 from %2...
%3</source>
        <translation>Importando recetas de %2 en %1...
%3</translation>
    </message>
    <message>
        <source>1 recipe read</source>
        <translation>1 receta leída</translation>
    </message>
    <message>
        <source>%1 recipes read</source>
        <translation>%1 recetas leídas</translation>
    </message>
    <message>
        <source>Writing MealMaster...
%1</source>
        <translation>Escribiendo MealMaster...
%1</translation>
    </message>
    <message>
        <source>1 recipe written</source>
        <translation>1 receta escrita</translation>
    </message>
    <message>
        <source>%1 recipes written</source>
        <translation>%1 recetas escritas</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportar...</translation>
    </message>
    <message>
        <source>Write as JSON-LD, a Nextcloud Cookbook folder or a PDF cookbook</source>
        <translation>Guardar como JSON-LD, carpeta de Nextcloud Cookbook o recetario PDF</translation>
    </message>
    <message>
        <source>Reading recipes for %1...</source>
        <translation>Leyendo recetas para %1...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Recipes as schema.org JSON-LD (*.json)</source>
        <translation>Recetas en JSON-LD de schema.org (*.json)</translation>
    </message>
    <message>
        <source>Nextcloud Cookbook folder (a folder of recipe folders)</source>
        <translation>Carpeta de Nextcloud Cookbook (una carpeta de carpetas de recetas)</translation>
    </message>
    <message>
        <source>PDF cookbook (*.pdf)</source>
        <translation>Recetario PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Exporting recipes...</source>
        <translation>Exportando recetas...</translation>
    </message>
    <message>
        <source>Exporting recipes...
%1</source>
        <translation>Exportando recetas...
%1</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeImportDialog</name>
    <message>
        <source>Import Recipes</source>
        <translation>Importar recetas</translation>
    </message>
    <message>
        <source>&amp;File or web address:</source>
        <translation>&amp;Archivo o dirección web:</translation>
    </message>
    <message>
        <source>File or web address</source>
        <translation>Archivo o dirección web</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>Browse for a recipe file</source>
        <translation>Buscar un archivo de recetas</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Import the recipes</source>
        <translation>Importar las recetas</translation>
    </message>
    <message>
        <source>Choose a Recipe File</source>
        <translation>Elegir un archivo de recetas</translation>
    </message>
    <message>
        <source>Add the recipes of a MealMaster file, a saved recipe page, a JSON file, another recipe program&apos;s export (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), a folder or zip archive of them, or a web page to the category &quot;%1&quot;.</source>
        <translation>Añadir a la categoría «%1» las recetas de un archivo MealMaster, una página de receta guardada, un archivo JSON, la exportación de otro programa de recetas (Paprika, Mealie, Tandoor, Nextcloud Cookbook, Cooklang, MasterCook, Gourmet, RecipeML, RezKonv), una carpeta o archivo zip de ellos, o una página web.</translation>
    </message>
    <message>
        <source>F&amp;older...</source>
        <translation>Car&amp;peta...</translation>
    </message>
    <message>
        <source>Browse for a folder of recipe files</source>
        <translation>Buscar una carpeta de archivos de recetas</translation>
    </message>
    <message>
        <source>Choose a Folder of Recipe Files</source>
        <translation>Elegir una carpeta de archivos de recetas</translation>
    </message>
    <message>
        <source>Recipe files (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;All files (*)</source>
        <translation>Archivos de recetas (*.mmf *.mm *.txt *.html *.htm *.json *.zip *.paprikarecipes *.paprikarecipe *.cook *.mxp *.mx2 *.grmt *.xml *.rk);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>savorin::RecipeTreeAccessible</name>
    <message>
        <source>Show recipe</source>
        <translation>Mostrar receta</translation>
    </message>
    <message>
        <source>Shows the recipe in the fields</source>
        <translation>Muestra la receta en los campos</translation>
    </message>
    <message>
        <source>Choose category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Makes this the chosen category</source>
        <translation>Hace de esta la categoría elegida</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expandir</translation>
    </message>
    <message>
        <source>Shows what the node holds</source>
        <translation>Muestra lo que contiene el nodo</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Hides what the node holds</source>
        <translation>Oculta lo que contiene el nodo</translation>
    </message>
</context>
<context>
    <name>savorin::ServingsBar</name>
    <message>
        <source>Servings and units</source>
        <translation>Raciones y unidades</translation>
    </message>
    <message>
        <source>Units of the ingredients: as written, metric or US</source>
        <translation>Unidades de los ingredientes: tal como están, métricas o de EE. UU.</translation>
    </message>
    <message>
        <source>as written</source>
        <translation>tal cual</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>métrico</translation>
    </message>
    <message>
        <source>US</source>
        <translation>EE. UU.</translation>
    </message>
    <message>
        <source>Not scaled: this line could not be read</source>
        <translation>Sin convertir: no se pudo leer esta línea</translation>
    </message>
    <message>
        <source>scaled from %1</source>
        <translation>convertido de %1</translation>
    </message>
    <message>
        <source>US units</source>
        <translation>unidades de EE. UU.</translation>
    </message>
    <message>
        <source>Ingredients %1</source>
        <translation>Ingredientes %1</translation>
    </message>
    <message>
        <source>for %1 servings</source>
        <translation>para %1 raciones</translation>
    </message>
    <message>
        <source>in metric units</source>
        <translation>en unidades métricas</translation>
    </message>
    <message>
        <source>in US units</source>
        <translation>en unidades de EE. UU.</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Raciones</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>How many servings is this recipe written for?</source>
        <translation>¿Para cuántas raciones está escrita esta receta?</translation>
    </message>
</context>
<context>
    <name>savorin::ShoppingListWindow</name>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;De:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;A:</translation>
    </message>
    <message>
        <source>Show foods &amp;always at home</source>
        <translation>Mostrar lo que &amp;siempre hay en casa</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Lista de la compra</translation>
    </message>
    <message>
        <source>The recipes could not be read from the book, so the list is empty: %1</source>
        <translation>No se pudieron leer las recetas del recetario, así que la lista está vacía: %1</translation>
    </message>
    <message>
        <source> [at home]</source>
        <translation> [en casa]</translation>
    </message>
    <message>
        <source>Own items</source>
        <translation>Artículos propios</translation>
    </message>
    <message>
        <source>Lines not understood</source>
        <translation>Líneas no entendidas</translation>
    </message>
    <message>
        <source>Nothing planned for these days</source>
        <translation>No hay nada previsto para estos días</translation>
    </message>
    <message>
        <source>What else do you need?</source>
        <translation>¿Qué más necesita?</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Añadir artículo</translation>
    </message>
    <message>
        <source>Shopping list, %1 to %2</source>
        <translation>Lista de la compra, del %1 al %2</translation>
    </message>
    <message>
        <source>The shopping list could not be saved as %1: %2.</source>
        <translation>No se pudo guardar la lista de la compra como %1: %2.</translation>
    </message>
    <message>
        <source>Save Shopping List</source>
        <translation>Guardar lista de la compra</translation>
    </message>
    <message>
        <source>Shopping list.txt</source>
        <translation>Lista de la compra.txt</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Aisles</source>
        <translation>Pasillos</translation>
    </message>
    <message>
        <source>Shopping list, chosen recipes</source>
        <translation>Lista de la compra, recetas elegidas</translation>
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

Savorin, un recetario guardado en una base de datos de Microsoft Access,
Recipe.mdb. Abre una ventana; el recetario y su configuración (Savorin.ini)
están junto al programa cuando se puede escribir en su carpeta; si no, en
$XDG_DATA_HOME/savorin (~/.local/share/savorin), adonde se copia el recetario
inicial la primera vez que se abre.

  --help     mostrar esta ayuda y salir
  --version  mostrar la versión y salir

savorin-db maneja el recetario desde la línea de órdenes: savorin-db --help.
</translation>
    </message>
</context>
<context>
    <name>savorin::engine</name>
    <message>
        <source>A database password must be valid UTF-8 text.</source>
        <translation>Una contraseña de base de datos debe ser texto UTF-8 válido.</translation>
    </message>
    <message>
        <source>A database password cannot hold the character U+0000.</source>
        <translation>Una contraseña de base de datos no puede contener el carácter U+0000.</translation>
    </message>
    <message>
        <source>A database password is at most 20 characters long.</source>
        <translation>Una contraseña de base de datos tiene como máximo 20 caracteres.</translation>
    </message>
    <message>
        <source>A category name must be valid text.</source>
        <translation>Un nombre de categoría debe ser texto válido.</translation>
    </message>
    <message>
        <source>A category needs a name.</source>
        <translation>Una categoría necesita un nombre.</translation>
    </message>
    <message>
        <source>A category name can be at most 64 characters long.</source>
        <translation>Un nombre de categoría tiene como máximo 64 caracteres.</translation>
    </message>
    <message>
        <source>A category name cannot start with a space.</source>
        <translation>Un nombre de categoría no puede empezar con un espacio.</translation>
    </message>
    <message>
        <source>A category name cannot contain tabs, line breaks or other control characters.</source>
        <translation>Un nombre de categoría no puede contener tabuladores, saltos de línea ni otros caracteres de control.</translation>
    </message>
    <message>
        <source>A memo or OLE value is at most 1 GB long.</source>
        <translation>Un valor memo u OLE ocupa como máximo 1 GB.</translation>
    </message>
    <message>
        <source>The record is too large for one page.</source>
        <translation>El registro es demasiado grande para una página.</translation>
    </message>
    <message>
        <source>The database has reached the largest size Jet allows.</source>
        <translation>La base de datos ha llegado al mayor tamaño que permite Jet.</translation>
    </message>
    <message>
        <source>The database is open read-only; it cannot be changed.</source>
        <translation>La base de datos está abierta solo para lectura; no se puede cambiar.</translation>
    </message>
    <message>
        <source>The text is not valid UTF-8.</source>
        <translation>El texto no es UTF-8 válido.</translation>
    </message>
    <message>
        <source>This row&apos;s layout is too large for an Access 97 table.</source>
        <translation>La estructura de esta fila es demasiado grande para una tabla de Access 97.</translation>
    </message>
    <message>
        <source>The password for the database &quot;%1&quot; is wrong.</source>
        <translation>La contraseña de la base de datos &quot;%1&quot; no es correcta.</translation>
    </message>
    <message>
        <source>The database has no table named &quot;%1&quot;.</source>
        <translation>La base de datos no tiene ninguna tabla llamada &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A category named %1 already exists.</source>
        <translation>Ya existe una categoría llamada %1.</translation>
    </message>
    <message>
        <source>A category named %1 already exists; Access does not tell &quot;%2&quot; apart from it.</source>
        <translation>Ya existe una categoría llamada %1; Access no distingue &quot;%2&quot; de ella.</translation>
    </message>
    <message>
        <source>%1 is a system table and cannot be deleted.</source>
        <translation>%1 es una tabla del sistema y no se puede borrar.</translation>
    </message>
    <message>
        <source>The category %1 is in use; close it and try again.</source>
        <translation>La categoría %1 está en uso; ciérrela y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>El archivo de base de datos &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened. Try again.</source>
        <translation>%1 se sustituyó mientras se abría. Vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 is at most %2 characters long.</source>
        <translation>%1 admite como mucho %2 caracteres.</translation>
    </message>
    <message>
        <source>%1 is at most 1 GB long.</source>
        <translation>%1 admite como mucho 1 GB.</translation>
    </message>
    <message>
        <source>%1 is at most %2 bytes long.</source>
        <translation>%1 admite como mucho %2 bytes.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has indexes, which Savorin cannot keep up to date; change it in Access.</source>
        <translation>La tabla &quot;%1&quot; tiene índices que Savorin no puede mantener al día; cámbiela en Access.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1), so nothing was changed; what it holds can still be read. Save what can be read into a new file with &quot;savorin-db recover&quot;, or restore a backup.</source>
        <translation>El archivo de base de datos está dañado (%1), así que no se ha cambiado nada; lo que contiene aún se puede leer. Guarde lo que se pueda leer en un archivo nuevo con &quot;savorin-db recover&quot;, o restaure una copia de seguridad.</translation>
    </message>
    <message>
        <source>A file named %1 already exists.</source>
        <translation>Ya existe un archivo llamado %1.</translation>
    </message>
    <message>
        <source>Could not lock %1 for a change: it is open read-only.</source>
        <translation>No se ha podido bloquear %1 para un cambio: está abierto solo para lectura.</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>El archivo %1 no existe.</translation>
    </message>
    <message>
        <source>Could not create %1: its folder does not exist.</source>
        <translation>No se ha podido crear %1: su carpeta no existe.</translation>
    </message>
    <message>
        <source>Could not create %1: a symbolic link is in its place. Remove it and try again.</source>
        <translation>No se ha podido crear %1: en su lugar hay un enlace simbólico. Quítelo y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Could not open %1: you do not have permission to read it.</source>
        <translation>No se ha podido abrir %1: no tiene permiso para leerlo.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a folder.</source>
        <translation>No se ha podido abrir %1: es una carpeta.</translation>
    </message>
    <message>
        <source>Could not open %1: it is a symbolic link that leads round in a circle.</source>
        <translation>No se ha podido abrir %1: es un enlace simbólico que lleva en círculo.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be stored in an Access 97 database, which holds only Western European (code page 1252) text.</source>
        <translation>El carácter &quot;%1&quot; no se puede guardar en una base de datos de Access 97, que solo admite texto de Europa occidental (página de códigos 1252).</translation>
    </message>
    <message>
        <source>Could not create %1: %2</source>
        <translation>No se ha podido crear %1: %2</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>No se ha podido abrir %1: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>No se ha podido leer %1: %2</translation>
    </message>
    <message>
        <source>Could not write to %1: %2</source>
        <translation>No se ha podido escribir en %1: %2</translation>
    </message>
    <message>
        <source>Could not save the changes to %1: %2</source>
        <translation>No se han podido guardar los cambios en %1: %2</translation>
    </message>
    <message>
        <source>Could not read the size of %1: %2</source>
        <translation>No se ha podido leer el tamaño de %1: %2</translation>
    </message>
    <message>
        <source>Could not resize %1: %2</source>
        <translation>No se ha podido cambiar el tamaño de %1: %2</translation>
    </message>
    <message>
        <source>Could not read the status of %1: %2</source>
        <translation>No se ha podido leer el estado de %1: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1: %2</source>
        <translation>No se ha podido actualizar la hora de %1: %2</translation>
    </message>
    <message>
        <source>Could not update the time of %1, which other programs need to see the change.</source>
        <translation>No se ha podido actualizar la hora de %1, que los demás programas necesitan para ver el cambio.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>No se ha podido bloquear %1: %2</translation>
    </message>
    <message>
        <source>Could not look for %1: %2</source>
        <translation>No se ha podido buscar %1: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>No se ha podido eliminar %1: %2</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2: %3</source>
        <translation>No se ha podido cambiar el nombre de %1 a %2: %3</translation>
    </message>
    <message>
        <source>Could not read the permissions of %1: %2</source>
        <translation>No se han podido leer los permisos de %1: %2</translation>
    </message>
    <message>
        <source>Could not set the permissions of %1: %2</source>
        <translation>No se han podido establecer los permisos de %1: %2</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>No se ha podido abrir la carpeta %1: %2</translation>
    </message>
    <message>
        <source>Could not save the folder %1: %2</source>
        <translation>No se ha podido guardar la carpeta %1: %2</translation>
    </message>
    <message>
        <source>the disk is full. Free some space and try again.</source>
        <translation>el disco está lleno. Libere espacio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>the disk quota is used up. Free some space and try again.</source>
        <translation>la cuota de disco está agotada. Libere espacio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>the disk reported an input/output error; it may be failing.</source>
        <translation>el disco ha notificado un error de entrada/salida; puede que esté fallando.</translation>
    </message>
    <message>
        <source>the disk is read-only.</source>
        <translation>el disco es de solo lectura.</translation>
    </message>
    <message>
        <source>permission denied.</source>
        <translation>permiso denegado.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>No se ha importado nada.</translation>
    </message>
</context>
<context>
    <name>savorin::focus</name>
    <message>
        <source>Choose the category to delete, then press Delete a Category.</source>
        <translation>Elija la categoría que quiere borrar y pulse Borrar categoría.</translation>
    </message>
    <message>
        <source>Choose the category of the new recipe.</source>
        <translation>Elija la categoría de la receta nueva.</translation>
    </message>
</context>
<context>
    <name>savorin::frmprint</name>
    <message>
        <source>The printer did not accept the recipe, so it was not printed.<byte value="xd"/>
Check the printer in the system settings, then press Print again.</source>
        <translation>La impresora no aceptó la receta, así que no se imprimió.<byte value="xd"/>
Compruebe la impresora en la configuración del sistema y pulse Imprimir de nuevo.</translation>
    </message>
    <message>
        <source>Print Recipe</source>
        <translation>Imprimir receta</translation>
    </message>
    <message>
        <source>Right Click On White Area in the View Box To Print.</source>
        <translation>Clic derecho en la zona blanca para imprimir.</translation>
    </message>
    <message>
        <source>Recipe page</source>
        <translation>Página de la receta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Close Preview</source>
        <translation>Cerrar vista previa</translation>
    </message>
</context>
<context>
    <name>savorin::import_report</name>
    <message>
        <source>The import was cancelled; nothing was added to %1.</source>
        <translation>Se ha cancelado la importación; no se ha añadido nada a %1.</translation>
    </message>
    <message>
        <source>A trial run: nothing was stored.</source>
        <translation>Una prueba: no se ha guardado nada.</translation>
    </message>
    <message>
        <source>No recipe would be added to %1.</source>
        <translation>No se añadiría ninguna receta a %1.</translation>
    </message>
    <message>
        <source>No recipe was added to %1.</source>
        <translation>No se ha añadido ninguna receta a %1.</translation>
    </message>
    <message>
        <source>1 recipe would be added to %2.</source>
        <translation>Se añadiría 1 receta a %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added to %2.</source>
        <translation>Se añadirían %1 recetas a %2.</translation>
    </message>
    <message>
        <source>1 recipe added to %2.</source>
        <translation>1 receta añadida a %2.</translation>
    </message>
    <message>
        <source>%1 recipes added to %2.</source>
        <translation>%1 recetas añadidas a %2.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>1 recipe would be added: %2.</source>
        <translation>Se añadiría 1 receta: %2.</translation>
    </message>
    <message>
        <source>%1 recipes would be added: %2.</source>
        <translation>Se añadirían %1 recetas: %2.</translation>
    </message>
    <message>
        <source>1 recipe added: %2.</source>
        <translation>1 receta añadida: %2.</translation>
    </message>
    <message>
        <source>%1 recipes added: %2.</source>
        <translation>%1 recetas añadidas: %2.</translation>
    </message>
    <message>
        <source>New categories it would make: %1.</source>
        <translation>Categorías nuevas que se crearían: %1.</translation>
    </message>
    <message>
        <source>New categories: %1.</source>
        <translation>Categorías nuevas: %1.</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>línea %1</translation>
    </message>
    <message>
        <source>line %1, &quot;%2&quot;</source>
        <translation>línea %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>recipe %1</source>
        <translation>receta %1</translation>
    </message>
    <message>
        <source>recipe %1, &quot;%2&quot;</source>
        <translation>receta %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>1 recipe skipped:</source>
        <translation>1 receta omitida:</translation>
    </message>
    <message>
        <source>%1 recipes skipped:</source>
        <translation>%1 recetas omitidas:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 recipe already there, not added again:</source>
        <translation>1 receta ya estaba, no se ha vuelto a añadir:</translation>
    </message>
    <message>
        <source>%1 recipes already there, not added again:</source>
        <translation>%1 recetas ya estaban, no se han vuelto a añadir:</translation>
    </message>
    <message>
        <source>%1 is in %2.</source>
        <translation>%1: ya está en %2.</translation>
    </message>
    <message>
        <source>1 recipe renamed, because the category holds the name already:</source>
        <translation>1 receta renombrada, porque la categoría ya tiene ese nombre:</translation>
    </message>
    <message>
        <source>%1 recipes renamed, because the category holds the name already:</source>
        <translation>%1 recetas renombradas, porque la categoría ya tiene esos nombres:</translation>
    </message>
    <message>
        <source>%1 is now &quot;%2&quot;.</source>
        <translation>%1 ahora se llama &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>1 value cut to fit their fields:</source>
        <translation>1 valor recortado para que quepa en su campo:</translation>
    </message>
    <message>
        <source>%1 values cut to fit their fields:</source>
        <translation>%1 valores recortados para que quepan en sus campos:</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: campo %2.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... y %1 más.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe would not be kept.</source>
        <translation>No se conservarían %2 de 1 receta.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes would not be kept.</source>
        <translation>No se conservarían %2 de %1 recetas.</translation>
    </message>
    <message>
        <source>%2 of 1 recipe not kept.</source>
        <translation>No se conservan %2 de 1 receta.</translation>
    </message>
    <message>
        <source>%2 of %1 recipes not kept.</source>
        <translation>No se conservan %2 de %1 recetas.</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>fotos</translation>
    </message>
    <message>
        <source>ratings</source>
        <translation>valoraciones</translation>
    </message>
    <message>
        <source>nutrition facts</source>
        <translation>valores nutricionales</translation>
    </message>
    <message>
        <source>times</source>
        <translation>tiempos</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>etiquetas</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>Sin leer: %1.</translation>
    </message>
    <message>
        <source>1 photo file</source>
        <translation>1 archivo de foto</translation>
    </message>
    <message>
        <source>%1 photo files</source>
        <translation>%1 archivos de foto</translation>
    </message>
    <message>
        <source>1 file of other kinds</source>
        <translation>1 archivo de otro tipo</translation>
    </message>
    <message>
        <source>%1 files of other kinds</source>
        <translation>%1 archivos de otros tipos</translation>
    </message>
    <message>
        <source>1 file without recipes</source>
        <translation>1 archivo sin recetas</translation>
    </message>
    <message>
        <source>%1 files without recipes</source>
        <translation>%1 archivos sin recetas</translation>
    </message>
    <message>
        <source>1 entry named outside the archive, refused</source>
        <translation>1 entrada con un nombre fuera del archivo comprimido, rechazada</translation>
    </message>
    <message>
        <source>%1 entries named outside the archive, refused</source>
        <translation>%1 entradas con nombres fuera del archivo comprimido, rechazadas</translation>
    </message>
    <message>
        <source>it holds a NUL character (byte 0), which a value cannot hold.</source>
        <translation>contiene un carácter NUL (byte 0), que ningún valor puede contener.</translation>
    </message>
    <message>
        <source>the recipe is longer than 4 MB, far beyond any real recipe</source>
        <translation>la receta ocupa más de 4 MB, mucho más que cualquier receta real</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;MMMMM&quot; line</source>
        <translation>el archivo termina antes de la línea &quot;MMMMM&quot; que cierra la receta</translation>
    </message>
    <message>
        <source>the file ends before the recipe&apos;s closing &quot;-----&quot; line</source>
        <translation>el archivo termina antes de la línea &quot;-----&quot; que cierra la receta</translation>
    </message>
    <message>
        <source>the recipe holds binary data, not text</source>
        <translation>la receta contiene datos binarios, no texto</translation>
    </message>
    <message>
        <source>From %1:</source>
        <translation>De %1:</translation>
    </message>
    <message>
        <source>Import this recipe into %1 now?</source>
        <translation>¿Importar ahora esta receta en %1?</translation>
    </message>
    <message>
        <source>Import these %1 recipes into %2 now?</source>
        <translation>¿Importar ahora estas %1 recetas en %2?</translation>
    </message>
    <message>
        <source>The tree could not be read again: %1</source>
        <translation>No se ha podido volver a leer el árbol: %1</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 está vacío.</translation>
    </message>
    <message>
        <source>%1 is not a text file but binary data.</source>
        <translation>%1 no es un archivo de texto, sino datos binarios.</translation>
    </message>
    <message>
        <source>%1 is UTF-16 text, which Savorin does not read; save it as UTF-8 and import it again.</source>
        <translation>%1 es texto UTF-16, que Savorin no lee; guárdelo como UTF-8 e impórtelo de nuevo.</translation>
    </message>
    <message>
        <source>%1 holds no MealMaster recipe: no line starts with &quot;MMMMM-----&quot; or &quot;-----&quot; and names Meal-Master.</source>
        <translation>%1 no contiene ninguna receta de MealMaster: ninguna línea empieza por &quot;MMMMM-----&quot; o &quot;-----&quot; y nombra Meal-Master.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read, so there is nothing to import.</source>
        <translation>%1 no contiene ninguna receta que Savorin pueda leer, así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 holds recipe data that is not valid JSON (%2), so there is nothing to import.</source>
        <translation>%1 contiene datos de recetas que no son JSON válido (%2), así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 holds no recipe that Savorin can read (what it describes is something else), so there is nothing to import.</source>
        <translation>%1 no contiene ninguna receta que Savorin pueda leer (describe otra cosa), así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 cannot be read as recipes: %2. Nothing was imported.</source>
        <translation>%1 no se puede leer como recetas: %2. No se ha importado nada.</translation>
    </message>
    <message>
        <source>%1 is XML of a kind Savorin does not read (its root element is &lt;%2&gt;).</source>
        <translation>%1 es XML de un tipo que Savorin no lee (su elemento raíz es &lt;%2&gt;).</translation>
    </message>
    <message>
        <source>%1 holds no recipe, so there is nothing to import.</source>
        <translation>%1 no contiene ninguna receta, así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 holds no MasterCook recipe, so there is nothing to import.</source>
        <translation>%1 no contiene ninguna receta de MasterCook, así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 holds no RezKonv recipe, so there is nothing to import.</source>
        <translation>%1 no contiene ninguna receta de RezKonv, así que no hay nada que importar.</translation>
    </message>
    <message>
        <source>%1 holds no recipe files.</source>
        <translation>%1 no contiene ningún archivo de recetas.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages (saved or by their address), JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML and RezKonv files, and folders and zip archives of them.</source>
        <translation>Savorin importa archivos de MealMaster, páginas web de recetas (guardadas o por su dirección), datos de recetas en JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor), archivos de Paprika, Cooklang, MasterCook (.mxp, .mx2), Gourmet, RecipeML y RezKonv, y carpetas y archivos zip que los contengan.</translation>
    </message>
    <message>
        <source>Savorin imports MealMaster files, recipe web pages, JSON recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook, Gourmet, RecipeML and RezKonv files.</source>
        <translation>Savorin importa archivos de MealMaster, páginas web de recetas, datos de recetas en JSON (schema.org, Nextcloud Cookbook, Mealie, Tandoor) y archivos de Paprika, Cooklang, MasterCook, Gourmet, RecipeML y RezKonv.</translation>
    </message>
    <message>
        <source>The table %1 is not a recipe category: its first four fields are not text.</source>
        <translation>La tabla %1 no es una categoría de recetas: sus cuatro primeros campos no son de texto.</translation>
    </message>
    <message>
        <source>%1 is a system table of the database, not a category.</source>
        <translation>%1 es una tabla del sistema de la base de datos, no una categoría.</translation>
    </message>
    <message>
        <source>%1 nests archives deeper than %2 levels.</source>
        <translation>%1 anida archivos zip a más de %2 niveles de profundidad.</translation>
    </message>
    <message>
        <source>%1 nests compressed files deeper than %2 levels.</source>
        <translation>%1 anida archivos comprimidos a más de %2 niveles de profundidad.</translation>
    </message>
    <message>
        <source>%1 holds more than %2 files.</source>
        <translation>%1 contiene más de %2 archivos.</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 MB in all, far beyond any collection of recipes.</source>
        <translation>%1 se descomprime en más de %2 MB en total, mucho más que cualquier colección de recetas.</translation>
    </message>
</context>
<context>
    <name>savorin::list_words</name>
    <message>
        <source>teaspoon</source>
        <translation>cucharadita</translation>
    </message>
    <message>
        <source>teaspoons</source>
        <translation>cucharaditas</translation>
    </message>
    <message>
        <source>tablespoon</source>
        <translation>cucharada</translation>
    </message>
    <message>
        <source>tablespoons</source>
        <translation>cucharadas</translation>
    </message>
    <message>
        <source>fluid ounce</source>
        <translation>onza líquida</translation>
    </message>
    <message>
        <source>fluid ounces</source>
        <translation>onzas líquidas</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>taza</translation>
    </message>
    <message>
        <source>cups</source>
        <translation>tazas</translation>
    </message>
    <message>
        <source>pint</source>
        <translation>pinta</translation>
    </message>
    <message>
        <source>pints</source>
        <translation>pintas</translation>
    </message>
    <message>
        <source>quart</source>
        <translation>cuarto de galón</translation>
    </message>
    <message>
        <source>quarts</source>
        <translation>cuartos de galón</translation>
    </message>
    <message>
        <source>gallon</source>
        <translation>galón</translation>
    </message>
    <message>
        <source>gallons</source>
        <translation>galones</translation>
    </message>
    <message>
        <source>ounce</source>
        <translation>onza</translation>
    </message>
    <message>
        <source>ounces</source>
        <translation>onzas</translation>
    </message>
    <message>
        <source>pound</source>
        <translation>libra</translation>
    </message>
    <message>
        <source>pounds</source>
        <translation>libras</translation>
    </message>
    <message>
        <source>pinch</source>
        <translation>pizca</translation>
    </message>
    <message>
        <source>pinches</source>
        <translation>pizcas</translation>
    </message>
    <message>
        <source>dash</source>
        <translation>chorrito</translation>
    </message>
    <message>
        <source>dashes</source>
        <translation>chorritos</translation>
    </message>
    <message>
        <source>drop</source>
        <translation>gota</translation>
    </message>
    <message>
        <source>drops</source>
        <translation>gotas</translation>
    </message>
    <message>
        <source>clove</source>
        <translation>diente</translation>
    </message>
    <message>
        <source>cloves</source>
        <translation>dientes</translation>
    </message>
    <message>
        <source>can</source>
        <translation>lata</translation>
    </message>
    <message>
        <source>cans</source>
        <translation>latas</translation>
    </message>
    <message>
        <source>package</source>
        <translation>paquete</translation>
    </message>
    <message>
        <source>packages</source>
        <translation>paquetes</translation>
    </message>
    <message>
        <source>stick</source>
        <translation>barra</translation>
    </message>
    <message>
        <source>sticks</source>
        <translation>barras</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>rebanada</translation>
    </message>
    <message>
        <source>slices</source>
        <translation>rebanadas</translation>
    </message>
    <message>
        <source>bunch</source>
        <translation>manojo</translation>
    </message>
    <message>
        <source>bunches</source>
        <translation>manojos</translation>
    </message>
    <message>
        <source>sprig</source>
        <translation>ramita</translation>
    </message>
    <message>
        <source>sprigs</source>
        <translation>ramitas</translation>
    </message>
    <message>
        <source>piece</source>
        <translation>trozo</translation>
    </message>
    <message>
        <source>pieces</source>
        <translation>trozos</translation>
    </message>
    <message>
        <source>each</source>
        <translation>unidad</translation>
    </message>
    <message>
        <source>small</source>
        <translation>pequeño</translation>
    </message>
    <message>
        <source>smalls</source>
        <translation>pequeños</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>mediano</translation>
    </message>
    <message>
        <source>mediums</source>
        <translation>medianos</translation>
    </message>
    <message>
        <source>large</source>
        <translation>grande</translation>
    </message>
    <message>
        <source>larges</source>
        <translation>grandes</translation>
    </message>
    <message>
        <source>head</source>
        <translation>cabeza</translation>
    </message>
    <message>
        <source>heads</source>
        <translation>cabezas</translation>
    </message>
    <message>
        <source>jar</source>
        <translation>tarro</translation>
    </message>
    <message>
        <source>jars</source>
        <translation>tarros</translation>
    </message>
    <message>
        <source>bottle</source>
        <translation>botella</translation>
    </message>
    <message>
        <source>bottles</source>
        <translation>botellas</translation>
    </message>
    <message>
        <source>box</source>
        <translation>caja</translation>
    </message>
    <message>
        <source>boxes</source>
        <translation>cajas</translation>
    </message>
    <message>
        <source>bag</source>
        <translation>bolsa</translation>
    </message>
    <message>
        <source>bags</source>
        <translation>bolsas</translation>
    </message>
    <message>
        <source>container</source>
        <translation>envase</translation>
    </message>
    <message>
        <source>containers</source>
        <translation>envases</translation>
    </message>
    <message>
        <source>envelope</source>
        <translation>sobre</translation>
    </message>
    <message>
        <source>envelopes</source>
        <translation>sobres</translation>
    </message>
    <message>
        <source>leaf</source>
        <translation>hoja</translation>
    </message>
    <message>
        <source>leafs</source>
        <translation>hojas</translation>
    </message>
    <message>
        <source>handful</source>
        <translation>puñado</translation>
    </message>
    <message>
        <source>handfuls</source>
        <translation>puñados</translation>
    </message>
    <message>
        <source>stalk</source>
        <translation>tallo</translation>
    </message>
    <message>
        <source>stalks</source>
        <translation>tallos</translation>
    </message>
    <message>
        <source>cube</source>
        <translation>cubo</translation>
    </message>
    <message>
        <source>cubes</source>
        <translation>cubos</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>lámina</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>láminas</translation>
    </message>
    <message>
        <source>carton</source>
        <translation>brik</translation>
    </message>
    <message>
        <source>cartons</source>
        <translation>briks</translation>
    </message>
    <message>
        <source>glass</source>
        <translation>vaso</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pulgada</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pulgadas</translation>
    </message>
    <message>
        <source>Produce</source>
        <translation>Frutas y verduras</translation>
    </message>
    <message>
        <source>Dairy</source>
        <translation>Lácteos</translation>
    </message>
    <message>
        <source>Meat and fish</source>
        <translation>Carne y pescado</translation>
    </message>
    <message>
        <source>Bakery</source>
        <translation>Panadería</translation>
    </message>
    <message>
        <source>Pantry</source>
        <translation>Despensa</translation>
    </message>
    <message>
        <source>Spices</source>
        <translation>Especias</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>Congelados</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>%1, to taste</source>
        <translation>%1, al gusto</translation>
    </message>
    <message>
        <source>%1 is no longer in %2</source>
        <translation>%1 ya no está en %2</translation>
    </message>
</context>
<context>
    <name>savorin::main</name>
    <message>
        <source>Savorin - Recipe.mdb Is Damaged</source>
        <translation>Savorin - Recipe.mdb está dañado</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you want to enter the right password now?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
¿Quiere escribir ahora la contraseña correcta?</translation>
    </message>
    <message>
        <source>Savorin - Wrong Database Password</source>
        <translation>Savorin - Contraseña de la base de datos incorrecta</translation>
    </message>
    <message>
        <source>Enter the password of Recipe.mdb:</source>
        <translation>Escriba la contraseña de Recipe.mdb:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Contraseña de la base de datos</translation>
    </message>
    <message>
        <source><byte value="xd"/>
So it cannot be the password of Recipe.mdb, and it was not kept. Please try the command again and enter the right one.</source>
        <translation><byte value="xd"/>
Así que no puede ser la contraseña de Recipe.mdb y no se ha guardado. Repita la orden y escriba la correcta.</translation>
    </message>
    <message>
        <source>The password is kept in your desktop keyring and used from now on.</source>
        <translation>La contraseña se guarda en el llavero de su escritorio y se usará a partir de ahora.</translation>
    </message>
    <message>
        <source>The password is kept in Savorin.ini, which only you can read, and used from now on.</source>
        <translation>La contraseña se guarda en Savorin.ini, que solo usted puede leer, y se usará a partir de ahora.</translation>
    </message>
    <message>
        <source>The password could not be kept (Savorin.ini in %1 cannot be written), so it is used only until Savorin closes.</source>
        <translation>No se pudo guardar la contraseña (no se puede escribir en Savorin.ini en %1), así que solo se usará hasta que se cierre Savorin.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please try the command again.</source>
        <translation><byte value="xd"/>
Repita la orden, por favor.</translation>
    </message>
    <message>
        <source>Recipe Not Found</source>
        <translation>Receta no encontrada</translation>
    </message>
    <message>
        <source>Please Choose a Category</source>
        <translation>Elija una categoría</translation>
    </message>
    <message>
        <source>The Category is: %1<byte value="xd"/>
Is This Category Right ?<byte value="xd"/>
If Not Right Choose [ No ] and then choose the Right Category</source>
        <translation>La categoría es: %1<byte value="xd"/>
¿Es la categoría correcta?<byte value="xd"/>
Si no lo es, elija [ No ] y después la categoría correcta.</translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Recipe Added</source>
        <translation>Receta añadida</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Edit</source>
        <translation>Elija una receta para editar</translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Delete</source>
        <translation>Elija una receta para borrar</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree, so nothing was deleted.<byte value="xd"/>
Click the recipe in the tree, then press Delete again.</source>
        <translation>No hay ninguna receta elegida en el árbol, así que no se borró nada.<byte value="xd"/>
Haga clic en la receta en el árbol y pulse Borrar de nuevo.</translation>
    </message>
    <message>
        <source>Record Deleted</source>
        <translation>Receta borrada</translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; was not found in the category &quot;%2&quot;, so nothing was deleted.<byte value="xd"/>
Another program may have deleted or renamed it; the tree now shows the recipes Recipe.mdb holds.</source>
        <translation>La receta «%1» no está en la categoría «%2», así que no se borró nada.<byte value="xd"/>
Puede que otro programa la haya borrado o renombrado; el árbol muestra ahora las recetas que contiene Recipe.mdb.</translation>
    </message>
    <message>
        <source>the help page</source>
        <translation>la página de ayuda</translation>
    </message>
    <message>
        <source>the web site %1</source>
        <translation>el sitio web %1</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Nueva cat.</translation>
    </message>
    <message>
        <source>Del Category</source>
        <translation>Borrar cat.</translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation>Buscar una receta</translation>
    </message>
    <message>
        <source>Categories and recipes</source>
        <translation>Categorías y recetas</translation>
    </message>
    <message>
        <source>Recipe commands</source>
        <translation>Órdenes de receta</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>AÑADIR</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Website ( More 29,000 recipes)</source>
        <translation>Web (más de 29.000 recetas)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Recipe Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Ingredientes:</translation>
    </message>
    <message>
        <source>Preparation Instructions:</source>
        <translation>Preparación:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Edited</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Delete a Category</source>
        <translation>Borrar categoría</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>savorin::messages</name>
    <message>
        <source>What you typed is still in the fields.</source>
        <translation>Lo que escribió sigue en los campos.</translation>
    </message>
    <message>
        <source>The recipe has no name, so it was not saved.<byte value="xd"/>
Type a name in Recipe Name:, then save again.</source>
        <translation>La receta no tiene nombre, así que no se guardó.<byte value="xd"/>
Escriba un nombre en Nombre: y guarde de nuevo.</translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree to change, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
To change a stored recipe, click it in the tree, press Edit, change it and press Save Edited.</source>
        <translation>No hay ninguna receta elegida en el árbol para cambiar, así que no se guardó nada. Lo que escribió sigue en los campos.<byte value="xd"/>
Para cambiar una receta guardada, haga clic en ella en el árbol, pulse Editar, cámbiela y pulse Guardar.</translation>
    </message>
    <message>
        <source>Savorin - Command Not Completed</source>
        <translation>Savorin - Orden no completada</translation>
    </message>
    <message>
        <source>Savorin - Unsaved Recipe</source>
        <translation>Savorin - Receta sin guardar</translation>
    </message>
    <message>
        <source>Savorin - Nothing to Open It With</source>
        <translation>Savorin - Ningún programa para abrirlo</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved there.<byte value="xd"/>
What you typed is still in the fields. Choose another category, then save again.</source>
        <translation>La categoría %1 no es una tabla de recetas: tiene menos de los cuatro campos que necesita una receta (Name, Author, Ingredients, Instructions), así que no se guardó nada en ella.<byte value="xd"/>
Lo que escribió sigue en los campos. Elija otra categoría y guarde de nuevo.</translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be shown or changed here.<byte value="xd"/>
Choose a recipe of another category.</source>
        <translation>La categoría %1 no es una tabla de recetas: tiene menos de los cuatro campos que necesita una receta (Name, Author, Ingredients, Instructions), así que sus recetas no se pueden mostrar ni cambiar aquí.<byte value="xd"/>
Elija una receta de otra categoría.</translation>
    </message>
    <message>
        <source>The recipe was not printed: %1<byte value="xd"/>
Check that you may write to that folder and that the disk is not full, then press Print again.</source>
        <translation>La receta no se imprimió: %1<byte value="xd"/>
Compruebe que puede escribir en esa carpeta y que el disco no está lleno, y pulse Imprimir de nuevo.</translation>
    </message>
    <message>
        <source>The recipe database Recipe.mdb could not be found in %1.<byte value="xd"/>
Put your Recipe.mdb in that folder (a new installation brings a starter one), then try again.</source>
        <translation>No se encontró la base de datos de recetas Recipe.mdb en %1.<byte value="xd"/>
Ponga su Recipe.mdb en esa carpeta (una instalación nueva trae una para empezar) e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 could not be opened because the password is wrong.<byte value="xd"/>
Set the right one as dbPassword in Savorin.ini, then try again.</source>
        <translation>No se pudo abrir Recipe.mdb en %1 porque la contraseña es incorrecta.<byte value="xd"/>
Ponga la correcta como dbPassword en Savorin.ini e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 cannot be opened. %2</source>
        <translation>No se puede abrir Recipe.mdb en %1. %2</translation>
    </message>
    <message>
        <source>Put a recipe database made by Access 97 to 2003 or by Savorin in its place.</source>
        <translation>Ponga en su lugar una base de datos de recetas hecha con Access 97 a 2003 o con Savorin.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so the command was not completed.%2<byte value="xd"/>
Run &quot;savorin-db check&quot; on it to list what is damaged, and restore it from a backup copy if you have one.</source>
        <translation>Recipe.mdb en %1 está dañado, así que la orden no se completó.%2<byte value="xd"/>
Ejecute «savorin-db check» sobre él para ver qué está dañado, y restáurelo desde una copia de seguridad si la tiene.</translation>
    </message>
    <message>
        <source>Recipe.mdb is in use by another program, so the command was not completed.%1<byte value="xd"/>
Wait a moment, or close the other program, then try again.</source>
        <translation>Otro programa está usando Recipe.mdb, así que la orden no se completó.%1<byte value="xd"/>
Espere un momento o cierre el otro programa, e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The category %1 is not in Recipe.mdb: it may have been deleted already.%2<byte value="xd"/>
Choose a category the tree shows, then try again.</source>
        <translation>La categoría %1 no está en Recipe.mdb: puede que ya se haya borrado.%2<byte value="xd"/>
Elija una categoría que muestre el árbol e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>No se cambió nada.</translation>
    </message>
    <message>
        <source>%1 The category may have been deleted.<byte value="xd"/>
Choose a category or a recipe in the tree, then try again.</source>
        <translation>%1 Puede que la categoría se haya borrado.<byte value="xd"/>
Elija una categoría o una receta en el árbol e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.%2<byte value="xd"/>
Shorten the text, then save again.</source>
        <translation>%1 No se guardó nada.%2<byte value="xd"/>
Acorte el texto y guarde de nuevo.</translation>
    </message>
    <message>
        <source>%1 No category was created.<byte value="xd"/>
Press Add Category and enter another name.</source>
        <translation>%1 No se creó ninguna categoría.<byte value="xd"/>
Pulse Nueva cat. y escriba otro nombre.</translation>
    </message>
    <message>
        <source>Savorin could not use Recipe.mdb in %1.%2 %3</source>
        <translation>Savorin no pudo usar Recipe.mdb en %1.%2 %3</translation>
    </message>
    <message>
        <source>Check that the disk is not full and still attached, then try again.</source>
        <translation>Compruebe que el disco no está lleno y sigue conectado, e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Savorin cannot make this change to Recipe.mdb.%1 %2</source>
        <translation>Savorin no puede hacer este cambio en Recipe.mdb.%1 %2</translation>
    </message>
    <message>
        <source>Make the change in Access, or choose another category.</source>
        <translation>Haga el cambio en Access o elija otra categoría.</translation>
    </message>
    <message>
        <source>The command could not be completed.%1 %2</source>
        <translation>No se pudo completar la orden.%1 %2</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 can only be read: you may not change the file or its folder, so nothing was changed.<byte value="xd"/>
To add, change or delete recipes, ask the owner of that folder for permission to write to it and to Recipe.mdb, then try again.</source>
        <translation>Recipe.mdb en %1 solo se puede leer: no puede cambiar el archivo ni su carpeta, así que no se cambió nada.<byte value="xd"/>
Para añadir, cambiar o borrar recetas, pida al propietario de esa carpeta permiso para escribir en ella y en Recipe.mdb, e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong.<byte value="xd"/>
The password is the dbPassword setting in Savorin.ini in %1.</source>
        <translation>No se pudo abrir Recipe.mdb porque la contraseña es incorrecta.<byte value="xd"/>
La contraseña es el ajuste dbPassword de Savorin.ini en %1.</translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 sets no dbPassword, so Savorin tried its default password.</source>
        <translation>No se pudo abrir Recipe.mdb porque la contraseña es incorrecta: Savorin.ini en %1 no define dbPassword, así que Savorin probó su contraseña predeterminada.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 y %2 más</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it.<byte value="xd"/>
The tree now shows the recipes Recipe.mdb holds; choose one of them.</source>
        <translation>La receta %1 ya no está en la categoría %2: puede que otro programa la haya borrado o renombrado.<byte value="xd"/>
El árbol muestra ahora las recetas que contiene Recipe.mdb; elija una de ellas.</translation>
    </message>
    <message>
        <source>The category %1 is no longer in Recipe.mdb: another program may have deleted it.<byte value="xd"/>
The tree now shows the categories Recipe.mdb holds; choose one of them.</source>
        <translation>La categoría %1 ya no está en Recipe.mdb: puede que otro programa la haya borrado.<byte value="xd"/>
El árbol muestra ahora las categorías que contiene Recipe.mdb; elija una de ellas.</translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
Do you want to add it to %2 as a new recipe?</source>
        <translation>La receta %1 ya no está en la categoría %2: puede que otro programa la haya borrado o renombrado, así que no se guardó nada. Lo que escribió sigue en los campos.<byte value="xd"/>
¿Quiere añadirla a %2 como receta nueva?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing a recipe, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin se cerró mientras escribía una receta, antes de guardarla.<byte value="xd"/>
¿Quiere recuperar la receta que estaba escribiendo?</translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing the recipe %1, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation>Savorin se cerró mientras escribía la receta %1, antes de guardarla.<byte value="xd"/>
¿Quiere recuperar la receta que estaba escribiendo?</translation>
    </message>
    <message>
        <source>Savorin found no program to open %1 with.<byte value="xd"/>
Install xdg-utils and a web browser (for example: sudo apt install xdg-utils firefox-esr), then try again.</source>
        <translation>Savorin no encontró ningún programa para abrir %1.<byte value="xd"/>
Instale xdg-utils y un navegador web (por ejemplo: sudo apt install xdg-utils firefox-esr) e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
To keep what can be read, close Savorin and save it into a new file with &quot;savorin-db recover Recipe.mdb Recovered.mdb&quot;, then put Recovered.mdb in the place of Recipe.mdb; or restore Recipe.mdb from a backup copy if you have one. &quot;savorin-db check&quot; lists every problem.</source>
        <translation><byte value="xd"/>
Para conservar lo que se puede leer, cierre Savorin y guárdelo en un archivo nuevo con «savorin-db recover Recipe.mdb Recovered.mdb», y ponga Recovered.mdb en el lugar de Recipe.mdb; o restaure Recipe.mdb desde una copia de seguridad si la tiene. «savorin-db check» muestra todos los problemas.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged.</source>
        <translation>Savorin solo pudo leer una parte de Recipe.mdb en %1: el archivo parece dañado.</translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged. These categories are shown without some or all of their recipes: %2.</source>
        <translation>Savorin solo pudo leer una parte de Recipe.mdb en %1: el archivo parece dañado. Estas categorías se muestran sin algunas o todas sus recetas: %2.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Savorin leaves the file as it is and opens it for reading only, so that nothing is built on the damage.</source>
        <translation><byte value="xd"/>
Savorin deja el archivo como está y lo abre solo para lectura, para que no se construya nada sobre el daño.</translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so Savorin opened it for reading only and nothing was changed.</source>
        <translation>Recipe.mdb en %1 está dañado, así que Savorin lo abrió solo para lectura y no se cambió nada.</translation>
    </message>
</context>
<context>
    <name>savorin::plan</name>
    <message>
        <source>Breakfast</source>
        <translation>Desayuno</translation>
    </message>
    <message>
        <source>Lunch</source>
        <translation>Almuerzo</translation>
    </message>
    <message>
        <source>Dinner</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>&lt; Previous Week</source>
        <translation>&lt; Semana anterior</translation>
    </message>
    <message>
        <source>Next Week &gt;</source>
        <translation>Semana siguiente &gt;</translation>
    </message>
    <message>
        <source>Earlier Day</source>
        <translation>Un día antes</translation>
    </message>
    <message>
        <source>Later Day</source>
        <translation>Un día después</translation>
    </message>
    <message>
        <source>Servings...</source>
        <translation>Raciones...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Lista de la compra</translation>
    </message>
    <message>
        <source>List for Chosen</source>
        <translation>Lista de lo elegido</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Meal Plan</source>
        <translation>Menú semanal</translation>
    </message>
    <message>
        <source>plan</source>
        <translation>el menú</translation>
    </message>
    <message>
        <source>Add Item...</source>
        <translation>Artículo...</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Aisle...</source>
        <translation>Pasillo...</translation>
    </message>
    <message>
        <source>At Home</source>
        <translation>En casa</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>shopping list</source>
        <translation>la lista de la compra</translation>
    </message>
    <message>
        <source>No printer is available, so the %1 was not printed.<byte value="xd"/>
Set up a default printer in the system settings, then press Print again.</source>
        <translation>No hay ninguna impresora disponible: no se pudo imprimir %1.<byte value="xd"/>
Configure una impresora predeterminada en la configuración del sistema y pulse Imprimir de nuevo.</translation>
    </message>
    <message>
        <source>, %1 serving</source>
        <translation>, %1 ración</translation>
    </message>
    <message>
        <source>, %1 servings</source>
        <translation>, %1 raciones</translation>
    </message>
</context>
<context>
    <name>savorin::print</name>
    <message>
        <source>Name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Autor: </translation>
    </message>
    <message>
        <source>Ingredints:</source>
        <translation>Ingredientes:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Preparación:</translation>
    </message>
    <message>
        <source>This Recipe by Savorin</source>
        <translation>Esta receta por Savorin</translation>
    </message>
    <message>
        <source>Printed from This Recipe by %1</source>
        <translation>Impreso con %1</translation>
    </message>
    <message>
        <source>Print [ %1 ] Recipe</source>
        <translation>Imprimir la receta [ %1 ]</translation>
    </message>
</context>
<context>
    <name>savorin::xp_canvas</name>
    <message>
        <source>Title bar</source>
        <translation>Barra de título</translation>
    </message>
</context>
<context>
    <name>savorin::xptopbuttons</name>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
</TS>
