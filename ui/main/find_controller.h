#pragma once

// Finding recipes from the find field: as the user types, the tree shows the
// root, the categories that hold a match (opened) and under them only the
// matching recipes, in the tree's order, and the typed words are marked in
// the recipe fields. Emptying the field (or Escape) brings the whole tree
// back with the shown recipe chosen and in view.
//
// The index of the recipes' words is read in the background when the field
// first gets the focus (or the user types), and again whenever a fill or a
// new search shows that the file may have
// changed (the loader compares the file's commit mark), so typing never
// waits for it. Until a newer index is there, the tree's recipes are matched
// against the one there was, by their records' bookmarks.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/recipe_bas.h"
#include "store/search/index_loader.h"
#include "store/tree_content.h"

class QWidget;

namespace savorin {

class FindField;
class RecipeTree;

class RecipeFinder : public QObject {
  Q_OBJECT

 public:
  // `source` names the recipe file to read and how to open it.
  RecipeFinder(FindField* field, RecipeTree* tree, RecipeBas& store,
               std::array<QWidget*, 4> recipe_fields,
               std::function<search::IndexLoader::Source()> source, QObject* parent = nullptr);
  ~RecipeFinder() override;

  // Whether typed words filter the tree.
  bool searching() const { return !words_.empty(); }
  // A fill's content, shown whole or, while searching, filtered.
  void show(std::shared_ptr<const TreeContent> content);
  // Empties the field: the whole tree comes back.
  void clear();
  // While it lives, the background reading waits between records, so that
  // a change the program makes never waits for it. nullptr when nothing is
  // being read.
  std::unique_ptr<search::IndexLoader::Pause> pause();

  // Called when the typed words hide the recipe the fields show.
  void set_on_shown_hidden(std::function<void()> hook) { on_shown_hidden_ = std::move(hook); }

  // Whether what the tree shows comes from the latest index there is, with
  // no reading under way (tests wait for it).
  bool settled() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void typed(const QString& text);
  // Shows the matches of the typed words in the latest fill's content.
  void apply();
  void restore();
  void index_ready();
  void request();
  // `content` narrowed to the recipes `index` finds for the typed words.
  std::shared_ptr<TreeContent> narrow(const TreeContent& content, const search::RecipeIndex& index);
  // Chooses the recipe the fields show, when the tree holds it, and scrolls
  // it into view; false when it does not.
  bool choose_shown(const TreeContent& content);
  void mark_fields();

  FindField* field_;
  RecipeTree* tree_;
  RecipeBas& store_;
  std::array<QWidget*, 4> recipe_fields_;
  std::function<search::IndexLoader::Source()> source_;
  std::unique_ptr<search::IndexLoader> loader_;
  search::FindCache cache_;
  std::vector<std::string> words_;
  std::shared_ptr<const TreeContent> full_;
  // The index the tree's found recipes came from.
  std::shared_ptr<const search::RecipeIndex> applied_;
  std::function<void()> on_shown_hidden_;
};

}  // namespace savorin
