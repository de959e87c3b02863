#pragma once

// When the find field's filter hides the recipe the fields show, the fields
// are emptied as when another program deleted it, so that Delete or Edit can
// never act on a recipe the tree no longer shows.

namespace savorin {

class main;

// Empties the shown (locked) recipe's fields and forgets its selection.
void forget_hidden_recipe(main& window);

}  // namespace savorin
