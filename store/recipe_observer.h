#pragma once

// What the store tells whoever keeps its own list of recipes (the meal plan)
// after a change of this program's has been committed and the tree read
// again. Called on the store's thread; a failure in an observer never fails
// the change, which is already done.

#include <string>

namespace savorin {

class RecipeObserver {
 public:
  virtual ~RecipeObserver() = default;
  // Names are trimmed, as the tree shows them.
  virtual void recipe_renamed(const std::string& category, const std::string& old_name,
                              const std::string& new_name) = 0;
  virtual void recipe_deleted(const std::string& category, const std::string& name) = 0;
  virtual void category_deleted(const std::string& category) = 0;
};

}  // namespace savorin
