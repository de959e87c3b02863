#pragma once

// How the tree draws a node: as the style draws any item view's item, but
// with its text laid out once and kept. Shaping a name costs more than all
// else in painting its row, and every refill, scroll and click paints the
// same names again.

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace savorin {

class RecipeTreeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // `text` cut short to `width` pixels as the style cuts it, laid out.
  const QStaticText& line(const QString& text, const QFont& font, int width,
                          Qt::TextElideMode elide) const;

  struct Key {
    QString text;
    int width;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.text, k.width); }

  // Lines for one font; bounded, so that memory stays small whatever the
  // collection holds.
  mutable QHash<Key, QStaticText> lines_;
  mutable QFont font_;
  mutable Qt::TextElideMode elide_ = Qt::ElideNone;
};

}  // namespace savorin
