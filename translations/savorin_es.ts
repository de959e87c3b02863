<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>savorin::PlanUi</name>
    <message>
        <source>Add to &amp;plan...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan this recipe for a day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Meal plan...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shopping list...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::RecipeFilesUi</name>
    <message>
        <source>Recipe files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import recipes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the recipes of a file or web page to this category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export to MealMaster...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write this recipe as a MealMaster file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write every recipe as a MealMaster file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write this category&apos;s recipes as a MealMaster file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing recipes into %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to MealMaster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MealMaster file (*.mmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MealMaster file for DOS programs, code page 437 (*.mmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing MealMaster...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing recipes into %1 from %2...
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 recipe read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recipes read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing MealMaster...
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 recipe written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recipes written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::RecipeImportDialog</name>
    <message>
        <source>Import Recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the recipes of a MealMaster file, a saved recipe page, a JSON file or a web page to the category &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File or web address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File or web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for a recipe file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import the recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Recipe File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe files (*.mmf *.mm *.txt *.html *.htm *.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
