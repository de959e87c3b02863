// The tree draws its nodes as the style draws any item view's items: the
// text it keeps laid out looks exactly like the text the style lays out
// each time, whether a name fits or is cut short, beside a chosen node.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <array>
#include <memory>
#include <string>

#include "store/tree_content.h"
#include "tests/ui/qt_test_env.h"
#include "ui/main/recipe_tree.h"

namespace savorin {
namespace {

std::shared_ptr<const TreeContent> content() {
  auto c = std::make_shared<TreeContent>();
  c->has_root = true;
  for (const char* name : {"Soups", "Crêpes", "Gâteaux"}) {
    auto cat = std::make_shared<TreeCategory>();
    cat->name = name;
    jet::Bookmark mark = 1;
    for (const std::string recipe :
         {"Stew", "Crème Brûlée à l'Orange",
          "Jalapeño Cornbread with Roasted Garlic and Honey Glaze",
          "Smörgåsbord of Smoked Salmon, Pickled Herring, Rye Bread and Dill Potatoes", "A"})
      cat->recipes.push_back(recipe, mark++);
    c->categories.push_back(cat);
  }
  return c;
}

QImage shot(RecipeTree& tree) {
  return tree.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(RecipeTreeTest, NodesLookAsTheStyleDrawsThem) {
  // Narrow enough to cut names short, and wide; locked (greyed) too.
  struct Case {
    int width;
    bool enabled;
  };
  for (const Case c : {Case{120, true}, Case{200, true}, Case{420, true}, Case{200, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << (c.enabled ? "" : ", locked"));
    RecipeTree tree(nullptr);
    tree.setEnabled(c.enabled);
    std::array<QPixmap, 4> images;
    for (int i = 0; i < 4; ++i) {
      images[i] = QPixmap(16, 16);
      images[i].fill(QColor::fromHsv(60 * i, 200, 200));
    }
    tree.tree_model()->set_images(images);
    tree.tree_model()->set_content(content());
    tree.resize(c.width, 260);
    tree.expandAll();
    tree.show();
    // A chosen node, which the style draws in the selection's colours.
    tree.choose(tree.tree_model()->index_of(TreeNode{1, 2}));
    QApplication::processEvents();
    const QImage ours = shot(tree);

    auto* plain = new QStyledItemDelegate(&tree);
    tree.setItemDelegate(plain);
    QApplication::processEvents();
    const QImage style = shot(tree);
    ASSERT_EQ(ours.size(), style.size());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != style.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace savorin
