<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
    <name>savorin::ServingsBar</name>
    <message>
        <source>Servings and units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units of the ingredients: as written, metric or US</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>US</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not scaled: this line could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scaled from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>US units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingredients %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for %1 servings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in metric units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in US units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many servings is this recipe written for?</source>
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
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so nothing was saved there.<byte value="xd"/>
What you typed is still in the fields. Choose another category, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category %1 is not a table of recipes: it has fewer than the four fields a recipe needs (Name, Author, Ingredients, Instructions), so its recipes cannot be shown or changed here.<byte value="xd"/>
Choose a recipe of another category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe was not printed: %1<byte value="xd"/>
Check that you may write to that folder and that the disk is not full, then press Print again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe database Recipe.mdb could not be found in %1.<byte value="xd"/>
Put your Recipe.mdb in that folder (a new installation brings a starter one), then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 could not be opened because the password is wrong.<byte value="xd"/>
Set the right one as dbPassword in Savorin.ini, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 cannot be opened. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put a recipe database made by Access 97 to 2003 or by Savorin in its place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 is damaged, so the command was not completed.%2<byte value="xd"/>
Run &quot;savorin-db check&quot; on it to list what is damaged, and restore it from a backup copy if you have one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb is in use by another program, so the command was not completed.%1<byte value="xd"/>
Wait a moment, or close the other program, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category %1 is not in Recipe.mdb: it may have been deleted already.%2<byte value="xd"/>
Choose a category the tree shows, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 The category may have been deleted.<byte value="xd"/>
Choose a category or a recipe in the tree, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Nothing was saved.%2<byte value="xd"/>
Shorten the text, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 No category was created.<byte value="xd"/>
Press Add Category and enter another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin could not use Recipe.mdb in %1.%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the disk is not full and still attached, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin cannot make this change to Recipe.mdb.%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the change in Access, or choose another category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command could not be completed.%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb in %1 can only be read: you may not change the file or its folder, so nothing was changed.<byte value="xd"/>
To add, change or delete recipes, ask the owner of that folder for permission to write to it and to Recipe.mdb, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong.<byte value="xd"/>
The password is the dbPassword setting in Savorin.ini in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe.mdb could not be opened because the password is wrong: Savorin.ini in %1 sets no dbPassword, so Savorin tried its default password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin could read only part of Recipe.mdb in %1: the file seems to be damaged. These categories are shown without some or all of their recipes: %2.<byte value="xd"/>
Savorin leaves the file as it is. Run &quot;savorin-db check&quot; on Recipe.mdb to list every problem, and restore it from a backup copy if you have one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it.<byte value="xd"/>
The tree now shows the recipes Recipe.mdb holds; choose one of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category %1 is no longer in Recipe.mdb: another program may have deleted it.<byte value="xd"/>
The tree now shows the categories Recipe.mdb holds; choose one of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recipe %1 is no longer in the category %2: another program may have deleted or renamed it, so nothing was saved. What you typed is still in the fields.<byte value="xd"/>
Do you want to add it to %2 as a new recipe?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing a recipe, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin was closed while you were writing the recipe %1, before it was saved.<byte value="xd"/>
Do you want to restore the recipe you were writing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savorin found no program to open %1 with.<byte value="xd"/>
Install xdg-utils and a web browser (for example: sudo apt install xdg-utils firefox-esr), then try again.</source>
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
