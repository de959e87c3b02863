/*
 * Lays recipes out as HTML documents and paints them into a PDF in two walks over the same
 * recipes. The first walk only counts pages, so that the contents can be numbered; the second
 * draws. Both build their documents through Pages, and the numbers hold only if both walks give
 * the same recipes in the same order. The output grows in a side file that takes the final name at
 * the end.
 */
#include "tools/savorin-db/pdf/pdf_cookbook.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "store/jet/error.h"

namespace savorin_db {

namespace {

using savorin::recipe_io::Recipe;

// Escaped so that < or & in a recipe prints as typed and is not read as markup.
QString html(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

QString recipe_html(const Recipe& r) {
  QString out = "<h1>" + html(r.name) + "</h1>";
  if (!r.author.empty()) out += "<p><i>" + html(r.author) + "</i></p>";
  // pre-wrap keeps the line breaks and runs of spaces typed in a recipe, which HTML would
  // otherwise collapse.
  const auto block = [](const std::string& text) {
    return "<p style=\"white-space: pre-wrap\">" + html(text) + "</p>";
  };
  if (!r.ingredients.empty()) out += "<h3>Ingredients</h3>" + block(r.ingredients);
  if (!r.instructions.empty()) out += "<h3>Instructions</h3>" + block(r.instructions);
  return out;
}

struct Entry {
  std::string category;
  std::string name;
  // Holds the count of recipe pages before this one during the first walk, then the printed page
  // number.
  int first_page = 0;
};

class Pages {
 public:
  // Takes the printable area in pixels once, so resolution, page size and margins must be set on
  // the writer before this is built.
  explicit Pages(QPdfWriter& pdf)
      : pdf_(pdf), size_(pdf.pageLayout().paintRectPixels(pdf.resolution()).size()) {}

  std::unique_ptr<QTextDocument> document(const QString& body) {
    auto d = std::make_unique<QTextDocument>();
    // Text is measured at the PDF's resolution; at a screen's, the font would not match a page
    // size given in PDF pixels.
    d->documentLayout()->setPaintDevice(&pdf_);
    d->setDefaultFont(QFont("Liberation Serif", 11));
    d->setDocumentMargin(0);
    d->setPageSize(QSizeF(size_));
    d->setHtml(body);
    return d;
  }

  void draw(QPainter& p, QTextDocument& d) {
    const int pages = d.pageCount();
    for (int i = 0; i < pages; ++i) {
      // The painter begins on a page that already exists, so only later pages are asked for.
      // Counting across documents makes each document start on a new page.
      if (drawn_++ > 0) pdf_.newPage();
      p.save();
      // The document is one tall column: page i is shifted up to the origin and the clip hides its
      // neighbours. With a height of 3000, page 2 (the third) moves up by 6000.
      p.translate(0, -i * size_.height());
      QAbstractTextDocumentLayout::PaintContext ctx;
      ctx.clip = QRectF(0, i * size_.height(), size_.width(), size_.height());
      d.documentLayout()->draw(&p, ctx);
      p.restore();
    }
  }

 private:
  QPdfWriter& pdf_;
  QSize size_;
  int drawn_ = 0;
};

QString contents_html(const std::vector<Entry>& entries) {
  QString out = "<h1>Contents</h1><table width=\"100%\" cellpadding=\"2\">";
  std::string category;
  for (const Entry& e : entries) {
    // A heading is written whenever the category changes, so entries must come grouped or a
    // heading repeats.
    if (e.category != category) {
      category = e.category;
      out += "<tr><td colspan=\"2\"><b>" + html(category) + "</b></td></tr>";
    }
    out += "<tr><td>&nbsp;&nbsp;" + html(e.name) + "</td><td align=\"right\">" +
           QString::number(e.first_page) + "</td></tr>";
  }
  return out + "</table>";
}

}  // namespace

std::size_t write_pdf_cookbook(const CookbookWalk& walk, const std::string& path) {
  // A command-line tool never shows a window: Qt draws offscreen.
  std::unique_ptr<QGuiApplication> app;
  // Qt allows one application object per process, so an existing one is used as it is.
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char arg0[] = "savorin-db";
    static char* argv[] = {arg0, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  const QString file = QString::fromStdString(path);
  const QString part = file + ".part";
  std::vector<Entry> entries;
  {
    // Lives in this block so that the file is finished and closed before the rename.
    QPdfWriter pdf(part);
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle("Recipes");
    pdf.setCreator("Savorin");
    Pages pages(pdf);
    // First the page each recipe starts on, then the pages themselves: the
    // contents need the numbers before the recipes are drawn.
    int page_count = 0;
    walk([&](const Recipe& r, const std::string& c) {
      entries.push_back({c, r.name, page_count});
      page_count += pages.document(recipe_html(r))->pageCount();
      return true;
    });
    // Counted with provisional numbers in place, since the final ones depend on this count.
    const int contents_pages = pages.document(contents_html(entries))->pageCount();
    // With 2 contents pages, a recipe with 0 pages before it gets number 3, and one with 4 before
    // it gets 7.
    for (Entry& e : entries) e.first_page += contents_pages + 1;
    QPainter painter;
    if (!painter.begin(&pdf)) {
      throw jet::Error(jet::ErrorCode::kIoError, path + " could not be written.");
    }
    pages.draw(painter, *pages.document(contents_html(entries)));
    walk([&](const Recipe& r, const std::string&) {
      pages.draw(painter, *pages.document(recipe_html(r)));
      return true;
    });
    if (!painter.end()) throw jet::Error(jet::ErrorCode::kIoError, path + " could not be written.");
  }
  // QFile::rename does not replace an existing file, so the old one has to go first.
  QFile::remove(file);
  if (!QFile::rename(part, file)) {
    QFile::remove(part);
    throw jet::Error(jet::ErrorCode::kIoError, path + " could not be written.");
  }
  return entries.size();
}

}  // namespace savorin_db
