#include "ui/main/hidden_recipe.h"

#include "ui/main/main_window.h"

namespace savorin {

void forget_hidden_recipe(main& window) {
  RecipeState& st = window.store().state();
  // Only a shown recipe: what is being typed while adding or editing stays.
  if (st.selRecipeCategory.empty() || !window.control("Text1")->property("readOnly").toBool())
    return;
  for (int i = 0; i < 4; ++i) window.set_field_text(i, "");
  st.selRecipe.clear();
  st.selRecipeCategory.clear();
}

}  // namespace savorin
