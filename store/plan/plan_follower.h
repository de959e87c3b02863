#pragma once

// The plan following this program's changes to the book, and telling which
// planned recipes are no longer there after another program changed it.

#include <functional>
#include <memory>
#include <string>

#include "store/plan/plan_store.h"
#include "store/recipe_observer.h"
#include "store/tree_content.h"

namespace savorin::plan {

// Whether `content` shows a recipe `name` in `category`.
bool recipe_present(const TreeContent& content, const std::string& category,
                    const std::string& name);

// "Lentil Soup is no longer in Soups".
std::string missing_text(const PlanEntry& entry);

// Connected to the store as its observer. `tree` gives the tree as the
// store read it after the change: a recipe of the same name still there
// (a duplicate) keeps its entries. `plan` gives the plan file, or nullptr
// when there is none; `failed` hears a plan failure (the book's change is
// done either way).
class PlanFollower : public RecipeObserver {
 public:
  PlanFollower(std::function<PlanStore*()> plan,
               std::function<std::shared_ptr<const TreeContent>()> tree,
               std::function<void(const std::string&)> failed);

  void recipe_renamed(const std::string& category, const std::string& old_name,
                      const std::string& new_name) override;
  void recipe_deleted(const std::string& category, const std::string& name) override;
  void category_deleted(const std::string& category) override;

 private:
  bool still_there(const std::string& category, const std::string& name) const;
  template <typename Step>
  void run(Step&& step);

  std::function<PlanStore*()> plan_;
  std::function<std::shared_ptr<const TreeContent>()> tree_;
  std::function<void(const std::string&)> failed_;
};

}  // namespace savorin::plan
