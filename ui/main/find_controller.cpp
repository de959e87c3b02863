#include "ui/main/find_controller.h"

#include <QEvent>
#include <QWidget>
#include <string_view>
#include <unordered_map>

#include "store/search/text_fold.h"
#include "ui/main/find_field.h"
#include "ui/main/find_highlight.h"
#include "ui/main/recipe_tree.h"

namespace savorin {

RecipeFinder::RecipeFinder(FindField* field, RecipeTree* tree, RecipeBas& store,
                           std::array<QWidget*, 4> recipe_fields,
                           std::function<search::IndexLoader::Source()> source, QObject* parent)
    : QObject(parent),
      field_(field),
      tree_(tree),
      store_(store),
      recipe_fields_(recipe_fields),
      source_(std::move(source)) {
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) { typed(text); });
  field_->installEventFilter(this);
}

bool RecipeFinder::eventFilter(QObject* watched, QEvent* event) {
  // Someone about to search: the reading gets a head start.
  if (watched == field_ && event->type() == QEvent::FocusIn) request();
  return false;
}

// The loader's thread ends before the rest goes.
RecipeFinder::~RecipeFinder() {
  loader_.reset();
}

void RecipeFinder::show(std::shared_ptr<const TreeContent> content) {
  full_ = std::move(content);
  if (!searching()) {
    tree_->tree_model()->set_content(full_);
    return;
  }
  // A fill follows a change, the program's or another's: the index may be old.
  request();
  apply();
}

void RecipeFinder::clear() {
  field_->clear();
}

std::unique_ptr<search::IndexLoader::Pause> RecipeFinder::pause() {
  if (!loader_) return nullptr;
  return std::make_unique<search::IndexLoader::Pause>(*loader_);
}

void RecipeFinder::typed(const QString& text) {
  // Taken before words_ is replaced, since searching() looks at words_. Only the step from no
  // words to some starts a reading here, and only the step back restores the tree.
  const bool was_searching = searching();
  words_ = search::query_words(text.toStdString());
  mark_fields();
  if (!searching()) {
    if (was_searching) restore();
    return;
  }
  // A new search asks whether the file changed since it was last read.
  if (!was_searching) request();
  apply();
}

void RecipeFinder::request() {
  if (!loader_) {
    loader_ = std::make_unique<search::IndexLoader>([this] {
      QMetaObject::invokeMethod(
          this, [this] { index_ready(); }, Qt::QueuedConnection);
    });
  }
  // The store's own changes spare the reading the categories they left alone.
  std::vector<search::OwnChange> own;
  for (const TreeChange& c : store_.take_own_changes())
    own.push_back({c.table, c.marks.before, c.marks.after});
  loader_->request(source_(), own);
}

void RecipeFinder::index_ready() {
  // A reading that ends after the field was emptied must leave the whole tree alone.
  if (searching()) apply();
}

void RecipeFinder::apply() {
  if (!full_) full_ = store_.tree();
  const auto index = loader_ ? loader_->index() : nullptr;
  applied_ = index;
  if (!index) {
    const std::string failure = loader_ ? loader_->failure() : std::string();
    if (failure.empty()) {
      field_->show_searching();
    } else {
      field_->show_problem(QString::fromStdString(failure));
    }
    return;
  }
  if (!full_ || !full_->has_root) {
    field_->set_count(0);
    return;
  }
  const std::shared_ptr<const TreeContent> found = narrow(*full_, *index);
  tree_->tree_model()->set_content(found);
  // The root and every category that holds a match open; recipes have nothing to open.
  const QModelIndex root = tree_->tree_model()->index_of({});
  tree_->expand(root);
  for (int c = 0; c < static_cast<int>(found->categories.size()); ++c)
    tree_->expand(tree_->tree_model()->index_of({c, -1}));
  if (!choose_shown(*found)) {
    tree_->scrollToTop();
    if (on_shown_hidden_) on_shown_hidden_();
  }
  std::size_t count = 0;
  for (const auto& category : found->categories) count += category->recipes.size();
  field_->set_count(count);
}

std::shared_ptr<TreeContent> RecipeFinder::narrow(const TreeContent& content,
                                                  const search::RecipeIndex& index) {
  const std::vector<std::uint32_t> hits = index.find(words_, &cache_);
  std::unordered_map<std::string_view, std::size_t> place;
  // The keys are views into the content's own category names, so the map must not outlive
  // `content`. Of two categories with the same name, the first is kept.
  for (std::size_t c = 0; c < content.categories.size(); ++c)
    place.emplace(content.categories[c]->name, c);

  // Each hit found again in the content by its category and bookmark, so a
  // recipe the content no longer holds is left out. Both list a category's
  // records in table order, bookmarks ascending: one walk through both.
  std::vector<std::vector<std::size_t>> kept(content.categories.size());
  std::size_t h = 0;
  for (std::size_t c = 0; c < index.category_count() && h < hits.size(); ++c) {
    // Hits are ascending record numbers, and `end` is one past the category's last. With ends 3
    // and 5 and hits 1 and 4, the first category takes 1 and stops at 4, which the second then
    // takes.
    const std::uint32_t end = index.category_end(c);
    const auto it = place.find(index.category_name(c));
    // The hits of a category the content lacks are stepped over, or the next category would take
    // them for its own.
    if (it == place.end()) {
      while (h < hits.size() && hits[h] < end) ++h;
      continue;
    }
    const RecipeList& list = content.categories[it->second]->recipes;
    std::vector<std::size_t>& out = kept[it->second];
    // `at` only moves forward within a category. With bookmarks 10, 20, 40 in the list and 20, 30
    // wanted, it stops at 20 and keeps it, then moves on to 40 and leaves 30 out.
    std::size_t at = 0;
    for (; h < hits.size() && hits[h] < end; ++h) {
      const jet::Bookmark wanted = index.bookmark(hits[h]);
      while (at < list.size() && list.bookmark(at) < wanted) ++at;
      if (at < list.size() && list.bookmark(at) == wanted) out.push_back(at);
    }
  }

  auto out = std::make_shared<TreeContent>();
  out->has_root = content.has_root;
  out->with_recipes = content.with_recipes;
  for (std::size_t c = 0; c < content.categories.size(); ++c) {
    // Categories without a match drop out; the rest keep the content's order.
    if (kept[c].empty()) continue;
    const TreeCategory& from = *content.categories[c];
    if (kept[c].size() == from.recipes.size()) {
      out->categories.push_back(content.categories[c]);  // all found: shared, not copied
      continue;
    }
    auto category = std::make_shared<TreeCategory>();
    category->name = from.name;
    for (std::size_t r : kept[c])
      category->recipes.push_back(from.recipes.name(r), from.recipes.bookmark(r));
    out->categories.push_back(std::move(category));
  }
  return out;
}

bool RecipeFinder::choose_shown(const TreeContent& content) {
  const RecipeState& st = store_.state();
  // Nothing can be chosen when no recipe is selected or the tree lists categories alone.
  if (st.selRecipeCategory.empty() || !content.with_recipes) return false;
  const int category = content.find_category(st.selRecipeCategory);
  if (category < 0) return false;
  const std::size_t recipe = content.categories[category]->recipes.find_name(st.selRecipe);
  if (recipe == RecipeList::npos) return false;
  tree_->choose(tree_->tree_model()->index_of({category, static_cast<int>(recipe)}));
  return true;
}

bool RecipeFinder::settled() const {
  if (!searching() || !loader_) return true;
  // Between the end of a reading and the queued index_ready() the loader is idle, but its index is
  // not yet the applied one; the comparison covers that gap.
  return !loader_->busy() && loader_->index() == applied_;
}

void RecipeFinder::restore() {
  // The cached results belong to the search that has just ended.
  cache_ = search::FindCache();
  field_->hide_count();
  if (!full_) full_ = store_.tree();
  tree_->tree_model()->set_content(full_);
  if (!full_ || !full_->has_root) return;
  if (!choose_shown(*full_)) {
    // As a fill leaves it: the way to the last node open.
    const QModelIndex last = tree_->tree_model()->index_of(last_node(*full_));
    for (QModelIndex p = last.parent(); p.isValid(); p = p.parent()) tree_->expand(p);
    tree_->scrollTo(last);
  }
}

void RecipeFinder::mark_fields() {
  // An empty word list takes the marks away, so this also runs when a search ends.
  for (QWidget* f : recipe_fields_) highlight_words(f, words_);
}

}  // namespace savorin
