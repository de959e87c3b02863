/*
 * Carries renames and deletions in the book over to the plan's entries. A rename or deletion of a
 * recipe first looks in the current tree for another recipe of that name, and only then changes
 * the plan. Plan and tree are asked for through callbacks at each event, so neither is held
 * between events.
 */
#include "store/plan/plan_follower.h"

#include <exception>
#include <utility>

#include "store/language_choice.h"
#include "store/plan/shopping_list.h"

namespace savorin::plan {

bool recipe_present(const TreeContent& content, const std::string& category,
                    const std::string& name) {
  const int c = content.find_category(category);
  if (c < 0) return false;
  return content.categories[static_cast<std::size_t>(c)]->recipes.find_name(name) !=
         RecipeList::npos;
}

// The order of the values matters: %1 is the recipe's name, %2 its category.
std::string missing_text(const PlanEntry& entry) {
  return language::fill(ListWords{}.missing, {entry.name, entry.category});
}

PlanFollower::PlanFollower(std::function<PlanStore*()> plan,
                           std::function<std::shared_ptr<const TreeContent>()> tree,
                           std::function<void(const std::string&)> failed)
    : plan_(std::move(plan)), tree_(std::move(tree)), failed_(std::move(failed)) {}

// False also when there is no tree or it was read without recipes; the plan change then goes
// ahead.
bool PlanFollower::still_there(const std::string& category, const std::string& name) const {
  const auto content = tree_ ? tree_() : nullptr;
  return content && content->with_recipes && recipe_present(*content, category, name);
}

// Exceptions from the step end here and go to `failed_` as text, so they do not reach the store
// that sent the event.
template <typename Step>
void PlanFollower::run(Step&& step) {
  PlanStore* plan = plan_ ? plan_() : nullptr;
  if (!plan) return;
  try {
    step(*plan);
  } catch (const std::exception& e) {
    if (failed_) failed_(e.what());
  }
}

// With two recipes "Lentil Soup" in Soups and one renamed, the old name is still in the tree, so
// the entries keep pointing at the other one.
void PlanFollower::recipe_renamed(const std::string& category, const std::string& old_name,
                                  const std::string& new_name) {
  if (old_name == new_name || still_there(category, old_name)) return;
  run([&](PlanStore& plan) { plan.recipe_renamed(category, old_name, new_name); });
}

void PlanFollower::recipe_deleted(const std::string& category, const std::string& name) {
  if (still_there(category, name)) return;
  run([&](PlanStore& plan) { plan.recipe_deleted(category, name); });
}

// Has no check of the tree: every entry of the category goes.
void PlanFollower::category_deleted(const std::string& category) {
  run([&](PlanStore& plan) { plan.category_deleted(category); });
}

}  // namespace savorin::plan
