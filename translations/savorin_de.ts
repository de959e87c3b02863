<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>savorin::FindField</name>
    <message>
        <source>No recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot search: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
<context>
    <name>savorin::frmprint</name>
    <message>
        <source>The printer did not accept the recipe, so it was not printed.<byte value="xd"/>
Check the printer in the system settings, then press Print again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Click On White Area in the View Box To Print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::main</name>
    <message>
        <source>Savorin - Recipe.mdb Is Damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you want to enter the right password now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin - Wrong Database Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the password of Recipe.mdb:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
So it cannot be the password of Recipe.mdb, and it was not kept. Please try the command again and enter the right one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is kept in your desktop keyring and used from now on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is kept in Savorin.ini, which only you can read, and used from now on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be kept (Savorin.ini in %1 cannot be written), so it is used only until Savorin closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please try the command again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Choose a Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Category is: %1<byte value="xd"/>
Is This Category Right ?<byte value="xd"/>
If Not Right Choose [ No ] and then choose the Right Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Choose a Recipe To Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree, so nothing was deleted.<byte value="xd"/>
Click the recipe in the tree, then press Delete again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe &quot;%1&quot; was not found in the category &quot;%2&quot;, so nothing was deleted.<byte value="xd"/>
Another program may have deleted or renamed it; the tree now shows the recipes Recipe.mdb holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the help page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the web site %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories and recipes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website ( More 29,000 recipes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparation Instructions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete a Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::messages</name>
    <message>
        <source>What you typed is still in the fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe has no name, so it was not saved.<byte value="xd"/>
Type a name in Recipe Name:, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipe is chosen in the tree to change, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
To change a stored recipe, click it in the tree, press Edit, change it and press Save Edited.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin - Command Not Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin - Unsaved Recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin - Nothing to Open It With</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::print</name>
    <message>
        <source>Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredints:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Recipe by Savorin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed from This Recipe by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print [ %1 ] Recipe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>savorin::xptopbuttons</name>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
