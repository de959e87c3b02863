#pragma once

// The tree `Tv`'s model: the store's tree content shown as nodes, created only
// as the view asks for them, so that a collection of hundreds of thousands of
// recipes costs its names and little more.
//
// Three levels: the root (internal id 0), the categories (id 1, row = the
// category's position) and the recipes (id 2 + the category's position, row
// = the recipe's position). Every change of content is a model reset.

#include <QAbstractItemModel>
#include <QIcon>
#include <QPixmap>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "store/tree_content.h"

namespace savorin {

class RecipeTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The node's key, as the click rules read it ("AB", the category's name,
  // empty for a recipe).
  static constexpr int kKeyRole = Qt::UserRole;

  explicit RecipeTreeModel(QObject* parent = nullptr);

  // Shows `content` in place of everything shown before; nullptr empties.
  void set_content(std::shared_ptr<const TreeContent> content);
  const TreeContent* content() const { return content_.get(); }
  // The four tree pictures, by image number 1..4.
  void set_images(const std::array<QPixmap, 4>& images);

  QModelIndex index_of(TreeNode node) const;
  TreeNode node_of(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The one column's title: hidden on the screen, read by screen readers.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  static constexpr quintptr kRootId = 0;
  static constexpr quintptr kCategoryId = 1;
  static constexpr quintptr kRecipeIdBase = 2;

  const QIcon& icon(NodeImages images) const;

  std::shared_ptr<const TreeContent> content_;
  std::array<QPixmap, 4> images_;
  // One icon per (image, selected image) pair, shared by every node showing it.
  mutable std::map<std::pair<int, int>, QIcon> icons_;
};

}  // namespace savorin
