/*
 * Shows a shared, read-only collection to Qt's views as a one-column tree, with no object per
 * node. An index's internal id tells its level and, for a recipe, its category, so moving up or
 * down and turning an index into a TreeNode take only arithmetic. rowCount decides which rows
 * exist and index relies on it; data passes the TreeNode to the store's node functions.
 */
#include "ui/main/recipe_tree_model.h"

#include <QCoreApplication>
#include <string_view>

namespace savorin {

namespace {

QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RecipeTreeModel::RecipeTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void RecipeTreeModel::set_content(std::shared_ptr<const TreeContent> content) {
  // Old indexes hold positions in the old categories, so the swap must sit between these two
  // calls, which make views drop them.
  beginResetModel();
  content_ = std::move(content);
  endResetModel();
}

void RecipeTreeModel::set_images(const std::array<QPixmap, 4>& images) {
  images_ = images;
  // Kept icons carry the earlier pictures; clearing makes icon() build them anew.
  icons_.clear();
}

// A negative category means the root, a negative recipe the category itself; positions are not
// checked against the content. {2, 5} becomes row 5 with id 2 + 2 = 4.
QModelIndex RecipeTreeModel::index_of(TreeNode node) const {
  if (!content_ || !content_->has_root) return {};
  if (node.category < 0) return createIndex(0, 0, kRootId);
  if (node.recipe < 0) return createIndex(node.category, 0, kCategoryId);
  return createIndex(node.recipe, 0, kRecipeIdBase + static_cast<quintptr>(node.category));
}

TreeNode RecipeTreeModel::node_of(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kRootId) return {};
  if (index.internalId() == kCategoryId) return {index.row(), -1};
  // Undoes index_of: row 5 with id 4 gives {2, 5}.
  return {static_cast<int>(index.internalId() - kRecipeIdBase), index.row()};
}

QModelIndex RecipeTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // rowCount is 0 for a recipe, so past this line a valid parent is the root or a category.
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, kRootId);
  if (parent.internalId() == kRootId) return createIndex(row, 0, kCategoryId);
  return createIndex(row, 0, kRecipeIdBase + static_cast<quintptr>(parent.row()));
}

QModelIndex RecipeTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kRootId) return {};
  if (child.internalId() == kCategoryId) return createIndex(0, 0, kRootId);
  return createIndex(static_cast<int>(child.internalId() - kRecipeIdBase), 0, kCategoryId);
}

int RecipeTreeModel::rowCount(const QModelIndex& parent) const {
  if (!content_ || !content_->has_root) return 0;
  if (!parent.isValid()) return 1;
  if (parent.column() != 0) return 0;
  if (parent.internalId() == kRootId) return static_cast<int>(content_->categories.size());
  if (parent.internalId() == kCategoryId && content_->with_recipes)
    return static_cast<int>(content_->categories[parent.row()]->recipes.size());
  return 0;
}

int RecipeTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant RecipeTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !content_) return {};
  const TreeNode node = node_of(index);
  switch (role) {
    case Qt::DisplayRole:
    // The tree is narrow: a long name is cut short there, so hovering shows it whole.
    case Qt::ToolTipRole:
      return to_qstring(node_text(*content_, node));
    case kKeyRole:
      return to_qstring(node_key(*content_, node));
    case Qt::DecorationRole:
      return icon(node_images(*content_, node));
    default:
      return {};
  }
}

Qt::ItemFlags RecipeTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

const QIcon& RecipeTreeModel::icon(NodeImages images) const {
  // An image number outside 1..4 leaves an empty icon in the map. Map entries stay put as others
  // are added, so the returned reference holds until set_images.
  auto [it, added] = icons_.try_emplace({images.image, images.selected_image});
  const auto picture = [&](int image) -> const QPixmap& { return images_[image - 1]; };
  if (added && images.image >= 1 && images.image <= 4) {
    it->second.addPixmap(picture(images.image), QIcon::Normal);
    // Without a usable selected picture the normal one serves twice: (2, 0) takes images_[1] for
    // both.
    const int selected = images.selected_image >= 1 && images.selected_image <= 4
                             ? images.selected_image
                             : images.image;
    it->second.addPixmap(picture(selected), QIcon::Selected);
  }
  return it->second;
}

QVariant RecipeTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return QCoreApplication::translate("savorin::main", "Categories and recipes");
  return QAbstractItemModel::headerData(section, orientation, role);
}

}  // namespace savorin
