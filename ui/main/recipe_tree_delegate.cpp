#include "ui/main/recipe_tree_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace savorin {

namespace {

// More lines than a tree shows on any screen, a few times over.
constexpr qsizetype kMostLines = 2048;

}  // namespace

const QStaticText& RecipeTreeDelegate::line(const QString& text, const QFont& font, int width,
                                            Qt::TextElideMode elide) const {
  if (font != font_ || elide != elide_) {
    lines_.clear();
    font_ = font;
    elide_ = elide;
  }
  Key key{text, width};
  auto it = lines_.find(key);
  if (it != lines_.end()) return *it;
  if (lines_.size() >= kMostLines) lines_.clear();
  QStaticText laid_out(QFontMetrics(font).elidedText(text, elide, width));
  laid_out.setTextFormat(Qt::PlainText);
  laid_out.setPerformanceHint(QStaticText::AggressiveCaching);
  laid_out.prepare(QTransform(), font);
  return *lines_.insert(std::move(key), std::move(laid_out));
}

void RecipeTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The chosen node, the focused one and the one under the mouse (a few rows
  // at most) are drawn by the style whole: it marks them around their text.
  if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QString text = opt.text;
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The style draws the row without its text: in a view, where the text
  // goes does not depend on the text.
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  if (text.isEmpty()) return;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                         .adjusted(margin, 0, -margin, 0);
  const QStaticText& shown = line(text, opt.font, room.width(), opt.textElideMode);
  const QSize size(qCeil(shown.size().width()), QFontMetrics(opt.font).height());
  const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, size, room);

  QPalette::ColorGroup group =
      opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
  painter->save();
  painter->setClipRect(opt.rect);
  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(group, QPalette::Text));
  painter->drawStaticText(at.topLeft(), shown);
  painter->restore();
}

}  // namespace savorin
