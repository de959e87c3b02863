/*
 * Builds the main window from a table of controls and turns clicks on its buttons and tree into
 * steps on the recipe store. Commands on the database go through run_command(), which holds back
 * the search's reading and turns an exception into a message. The store's state keeps the chosen
 * category and recipe, while the lock on the fields and the visible buttons tell whether a recipe
 * is being shown, added or edited. At startup a thread reads the tree, and after_start() waits for
 * it before it reports trouble or offers a draft.
 */
#include "ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "store/failure_mode.h"
#include "store/jet/database.h"
#include "store/jet/error.h"
#include "ui/controls/skin_accessible.h"
#include "ui/frame/skin_art.h"
#include "ui/frame/skin_palette.h"
#include "ui/main/control_factory.h"
#include "ui/main/find_controller.h"
#include "ui/main/find_field.h"
#include "ui/main/focus_after.h"
#include "ui/main/frmprint.h"
#include "ui/main/hidden_recipe.h"
#include "ui/main/memo_text.h"
#include "ui/main/plan_ui.h"
#include "ui/main/print_files.h"
#include "ui/main/read_only_look.h"
#include "ui/main/recipe_files_ui.h"
#include "ui/main/runtime.h"
#include "ui/main/runtime_folders.h"
#include "ui/main/servings_bar.h"
#include "ui/main/settings.h"
#include "ui/main/shell_open.h"
#include "ui/main/shortcuts.h"

namespace savorin {

namespace {

using K = main::Kind;

// The window's controls, as designed: name, kind, container, caption, left,
// top, width, height (twips, relative to the container), visible, enabled,
// tab position, caption-button value.
constexpr main::Control kControls[] = {
    {"xp_canvas1", K::kFrame, "", main::kCaption, 0, 0, 9735, 6495, true, true, 0, 0},
    {"xpcmdbutton2", K::kCommandButton, "xp_canvas1", "Add Category", 120, 480, 1245, 300, true,
     true, 21, 0},
    {"xpcmdbutton1", K::kCommandButton, "xp_canvas1", "Del Category", 1410, 480, 1260, 300, true,
     true, 20, 0},
    // The find field takes the top of the tree's place, the tree the rest but
    // a 60-twip gap; in the tab order the field comes right before the tree.
    {"Find", K::kFindField, "xp_canvas1", FindField::kHint, 120, 840, 2535, FindField::kHeightTwips,
     true, true, 1, 0},
    {"Tv", K::kTree, "xp_canvas1", "Categories and recipes", 120,
     840 + FindField::kHeightTwips + 60, 2535, 5535 - FindField::kHeightTwips - 60, true, true, 1,
     0},
    {"Line1", K::kLine, "xp_canvas1", "", 2800, 360, 0, 6140, true, true, 0, 0},
    {"Picture1", K::kToolStrip, "xp_canvas1", "Recipe commands", 2800, 436, 6858, 510, true, true,
     11, 0},
    {"add", K::kCommandButton, "Picture1", "ADD", 0, 60, 855, 375, true, true, 16, 0},
    {"delete", K::kCommandButton, "Picture1", "Delete", 840, 60, 855, 375, true, true, 15, 0},
    {"Edit", K::kCommandButton, "Picture1", "Edit", 1680, 60, 855, 375, true, true, 17, 0},
    {"print", K::kCommandButton, "Picture1", "Print", 2520, 60, 855, 375, true, true, 14, 0},
    {"Website", K::kCommandButton, "Picture1", "Website ( More 29,000 recipes)", 3360, 60, 2775,
     375, true, true, 13, 0},
    {"help", K::kCommandButton, "Picture1", "Help", 6120, 60, 615, 375, true, true, 12, 0},
    {"Label1", K::kLabel, "xp_canvas1", "Recipe Name:", 3000, 1250, 1080, 180, true, true, 6, 0},
    {"Text1", K::kLineEdit, "xp_canvas1", "Recipe Name:", 4200, 1200, 3495, 285, true, true, 2, 0},
    {"Label2", K::kLabel, "xp_canvas1", "Author:", 3000, 1750, 630, 180, true, true, 7, 0},
    {"Text2", K::kLineEdit, "xp_canvas1", "Author:", 4200, 1680, 3495, 285, true, true, 3, 0},
    {"Label3", K::kLabel, "xp_canvas1", "Ingredients:", 3000, 2040, 1080, 180, true, true, 8, 0},
    {"Text3", K::kMemo, "xp_canvas1", "Ingredients:", 3000, 2280, 6495, 1455, true, true, 4, 0},
    {"Label4", K::kLabel, "xp_canvas1", "Preparation Instructions:", 3000, 3840, 2250, 180, true,
     true, 9, 0},
    {"Text4", K::kMemo, "xp_canvas1", "Preparation Instructions:", 3000, 4080, 6495, 2295, true,
     true, 5, 0},
    {"Save", K::kCommandButton, "xp_canvas1", "Save", 8160, 1220, 855, 255, false, true, 18, 0},
    {"Cancel", K::kCommandButton, "xp_canvas1", "Cancel", 8160, 1700, 855, 255, false, true, 19, 0},
    {"saveedited", K::kCommandButton, "xp_canvas1", "Save Edited", 7920, 1220, 1215, 255, false,
     true, 24, 0},
    {"canceledit", K::kCommandButton, "xp_canvas1", "Cancel", 7920, 1695, 855, 255, false, true, 25,
     0},
    {"delcatagroy", K::kCommandButton, "xp_canvas1", "Delete a Category", 7920, 1220, 1575, 255,
     false, true, 22, 0},
    {"cancelcata", K::kCommandButton, "xp_canvas1", "Cancel", 7920, 1695, 855, 255, false, true, 23,
     0},
    {"xptopbuttons3", K::kCaptionButton, "xp_canvas1", "Minimise", 8670, 90, 315, 315, true, true,
     0, 2},
    {"xptopbuttons2", K::kCaptionButton, "xp_canvas1", "Maximise", 9010, 90, 315, 315, true, false,
     0, 1},
    {"xptopbuttons1", K::kCaptionButton, "xp_canvas1", "Close", 9360, 90, 315, 315, true, true, 0,
     0},
    // A scratch list with no role for the user: kept out of sight and out of
    // the tab order so that screen readers do not announce it.
    {"List1", K::kList, "xp_canvas1", "", 9240, 1680, 150, 240, false, true, 0, 0},
};

// This order gives the fields their index throughout the window: 0 name, 1 author, 2 ingredients,
// 3 instructions. Drafts, printing and the servings bar rely on it, so a new order here would send
// texts to the wrong place.
constexpr const char* kFieldNames[] = {"Text1", "Text2", "Text3", "Text4"};

QFont button_font() {
  return runtime::designed_font("Tahoma", 9, false);
}
QFont tree_font() {
  return runtime::designed_font("MS Sans Serif", 8.25, true);
}
QFont label_font() {
  return runtime::designed_font("MS Sans Serif", 8.25, false);
}

// The tree images until the artwork is in: 1 a green leaf, 2 a closed book,
// 3 an open book, 4 a page of text.
QPixmap placeholder_image(int image) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Image numbers start at 1. A number without a case of its own gets the page of text.
  switch (image) {
    case kImageRoot:
      p.setBrush(QColor(0x3c, 0xa0, 0x3c));
      p.setPen(QColor(0x1e, 0x64, 0x1e));
      p.drawEllipse(QRectF(2, 3, 12, 10));
      p.drawLine(QPointF(3, 14), QPointF(12, 5));
      break;
    case kImageClosedBook:
      p.setBrush(QColor(0x2a, 0x55, 0xa5));
      p.setPen(QColor(0x10, 0x25, 0x60));
      p.drawRect(QRectF(3, 2, 10, 12));
      p.setPen(Qt::white);
      p.drawLine(QPointF(5, 4), QPointF(5, 12));
      break;
    case kImageOpenBook:
      p.setBrush(Qt::white);
      p.setPen(QColor(0x2a, 0x55, 0xa5));
      p.drawRect(QRectF(1, 3, 7, 10));
      p.drawRect(QRectF(8, 3, 7, 10));
      break;
    default:
      p.setBrush(Qt::white);
      p.setPen(Qt::darkGray);
      p.drawRect(QRectF(3, 1, 10, 14));
      for (int y = 4; y <= 12; y += 2) p.drawLine(QPointF(5, y), QPointF(11, y));
      break;
  }
  return pixmap;
}

// The skin's tree pictures, with their mask colour made transparent; drawn
// ones only if the artwork is missing.
QPixmap tree_image(int image) {
  QPixmap pixmap = skin::tree_image(image);
  return pixmap.isNull() ? placeholder_image(image) : pixmap;
}

QIcon program_icon() {
  QIcon icon = skin::program_icon();
  return icon.availableSizes().isEmpty() ? QIcon(placeholder_image(kImageRoot)) : icon;
}

// Goes through QString because the text is UTF-8: "crème" becomes "CRÈME", while changing case
// byte by byte would miss the accented letter.
std::string upper(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

// The stored text uses the Windows line break; the edit boxes use LF.
QString to_display(const std::string& text) {
  QString s = QString::fromStdString(text);
  // The pair has to go first. Were a lone CR replaced before it, "a\r\nb" would become "a\n\nb"
  // and gain an empty line.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::string from_display(const QString& text) {
  QString s = text;
  // Expects text whose breaks are plain LF, as toPlainText() gives it: "a\nb" is stored as
  // "a\r\nb". A CR already in the text would be doubled.
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s.toStdString();
}

using messages::Doing;
using messages::kFailureTitle;
using messages::kNoOpenerTitle;
using messages::kWarning;

}  // namespace

std::span<const main::Control> main::control_table() {
  return kControls;
}

main::main(Settings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), store_(*this, runtime::dialogs()) {
  skin::install_accessibility();  // before anything makes this window's interface
  setObjectName(QStringLiteral("main"));
  // Set before Form_Load() below starts the reading of the database, which needs it.
  store_.set_password(settings_.dbPassword());
  build_controls();
  wire_handlers();
  install_shortcuts(*this);
  // Comes after build_controls(), which fills fields_. Both callbacks look at the window and the
  // store when they are called, so the keeper gets the mode and the database path of that moment
  // and not those of the constructor.
  draft_ = new DraftKeeper(
      this, fields_, [this] { return current_draft(); }, [this] { return store_.state().dbPath; });
  new RecipeFilesUi(*this, settings_);
  new PlanUi(*this, settings_);
  Form_Load();
  // Fires once the event loop runs, so that no dialog opens from inside the constructor.
  QTimer::singleShot(0, this, &main::after_start);
}

// The thread's closure uses this window to post its result, so the thread has to end before the
// members go. Cancelling first keeps the join from waiting for the whole file to be read. A result
// already posted is dropped by Qt together with its receiver.
main::~main() {
  if (fill_thread_.joinable()) {
    fill_.cancel();
    fill_thread_.join();
  }
}

// Makes the widgets in one pass over the table, so a container must stand before the controls
// inside it, or controls_.at() throws. What follows depends on that pass and on its own order: the
// fields are collected and locked, the tab order is chained, and then the servings bar and the
// finder are built on the fields and the tree.
void main::build_controls() {
  skin::use_skin_colours(this);
  setWindowTitle(QString::fromLatin1(kCaption));
  setFixedSize(runtime::twips_to_pixels(kClientWidth), runtime::twips_to_pixels(kClientHeight));
  setWindowIcon(program_icon());

  for (const Control& c : kControls) {
    QWidget* container = *c.container ? controls_.at(c.container) : this;
    const QString caption = QCoreApplication::translate("savorin::main", c.caption);
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::kFrame:
        w = controls::window_frame(this, caption, true);
        break;
      case Kind::kCommandButton:
        w = controls::command_button(container, caption, button_font());
        break;
      case Kind::kCaptionButton:
        w = controls::caption_button(container, c.value);
        break;
      case Kind::kTree: {
        Tv_ = new RecipeTree(container);
        Tv_->setFont(tree_font());
        w = Tv_;
        break;
      }
      case Kind::kLine: {
        auto* line = new QFrame(container);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        skin::hide_from_screen_readers(line);
        w = line;
        break;
      }
      case Kind::kToolStrip:
        w = new QWidget(container);
        // A plain child widget does not paint its own background, so filling is switched on and
        // the colour used for it is set to the palette's Base.
        w->setAutoFillBackground(true);
        {
          QPalette pal = w->palette();
          pal.setColor(QPalette::Window, pal.color(QPalette::Base));
          w->setPalette(pal);
        }
        break;
      case Kind::kLabel:
        w = new QLabel(caption, container);
        w->setFont(label_font());
        break;
      case Kind::kLineEdit: {
        auto* edit = new QLineEdit(container);
        QPalette pal = edit->palette();
        // Ground and text are set as a pair: with the white ground alone, a dark theme's light
        // text would be hard to read.
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        edit->setPalette(pal);
        skin::expose_as_field(edit);
        w = edit;
        break;
      }
      case Kind::kMemo: {
        auto* memo = new QPlainTextEdit(container);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as it does from a single-line field. Otherwise the box
        // would take it as typed text and keyboard users would be stuck in it.
        memo->setTabChangesFocus(true);
        QPalette pal = memo->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        memo->setPalette(pal);
        keep_shaped_text(memo);
        w = memo;
        break;
      }
      case Kind::kList:
        w = new QListWidget(container);
        w->setFocusPolicy(Qt::NoFocus);
        skin::hide_from_screen_readers(w);
        break;
      case Kind::kFindField:
        w = new FindField(container);
        break;
    }
    w->setObjectName(QString::fromLatin1(c.name));
    if (!caption.isEmpty()) w->setAccessibleName(caption);
    if (c.kind == Kind::kLine) {
      // A line from (left, top) down by `height`, three pixels wide.
      w->setGeometry(runtime::twips_to_pixels(c.left) - 1, runtime::twips_to_pixels(c.top), 3,
                     runtime::twips_to_pixels(c.height));
      // Under the frame's bars, which hide the ends that reach into them.
      w->lower();
    } else {
      w->setGeometry(runtime::twips_rect(c.left, c.top, c.width, c.height));
    }
    // Replaces the width and height from the table, since a translated caption can need more room
    // than the designed one.
    if (c.kind == Kind::kLabel) w->resize(w->sizeHint());  // labels size themselves to their text
    w->setEnabled(c.enabled);
    // The explicit false matters as well: a child that was not hidden itself appears with its
    // parent, and Save, Cancel and the other mode buttons would show at startup.
    w->setVisible(c.visible);
    controls_[c.name] = w;
  }

  for (int i = 0; i < 4; ++i) {
    fields_[i] = controls_.at(kFieldNames[i]);
    // The label's number is one above the index: index 2 joins Label3 to Text3.
    if (auto* label = qobject_cast<QLabel*>(controls_.at("Label" + std::to_string(i + 1))))
      label->setBuddy(fields_[i]);
  }
  // Locked from the start, because current_draft() takes an unlocked name field for a recipe being
  // typed. The servings bar does not exist yet, which is why set_fields_locked() tests the
  // pointer.
  set_fields_locked(true);

  std::vector<const Control*> order;
  for (const Control& c : kControls) {
    QWidget* w = controls_.at(c.name);
    // Position 0 leaves a control out of the chain. So does a focus policy of none: the labels
    // carry positions 6 to 9 but take no focus.
    if (c.tab > 0 && w->focusPolicy() != Qt::NoFocus) order.push_back(&c);
  }
  // Stable: of two controls with one tab position, the table's first comes first.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab < b->tab; });
  // Qt links two widgets at a time, so the chain is made of neighbouring pairs. Find and Tv share
  // position 1 and Text1 has 2, which gives Find to Tv, then Tv to Text1.
  for (size_t i = 1; i < order.size(); ++i)
    setTabOrder(controls_.at(order[i - 1]->name), controls_.at(order[i]->name));
  Tv_->setFocus();

  // The servings control on the Ingredients label's row, right of it; last in
  // the tab order, so that the window's own controls keep their order.
  servings_ = new ServingsBar(static_cast<QPlainTextEdit*>(fields_[2]), controls_.at("xp_canvas1"));
  // Fits between the label and the Ingredients box: it starts at 4200, ends at 4200 + 5295 = 9495
  // like the box (3000 + 6495), and its lower edge at 2265 stays above the box's top at 2280.
  servings_->setGeometry(runtime::twips_rect(4200, 1995, 5295, 270));
  servings_->place_in_tab_order(controls_.at(order.back()->name),
                                controls_.at(order.front()->name));

  auto* find = static_cast<FindField*>(controls_.at("Find"));
  find->focus_on_find_key(this);
  // The finder takes the tree and the fields, so both must exist by now. The last argument is
  // evaluated when the finder asks for its source: the database path is not known yet here, since
  // Form_Load() runs later.
  finder_ = std::make_unique<RecipeFinder>(find, Tv_, store_, fields_, [this] {
    return search::IndexLoader::Source{store_.state().dbPath, ";Pwd=" + settings_.dbPassword()};
  });
  finder_->set_on_shown_hidden([this] { forget_hidden_recipe(*this); });
}

// Binds buttons to methods by their table names; a name that is not in the table makes
// controls_.at() throw while the window is being built. xptopbuttons2 has no entry, and the table
// disables it.
void main::wire_handlers() {
  const std::pair<const char*, void (main::*)()> bindings[] = {
      {"add", &main::add_Click},
      {"Save", &main::Save_Click},
      {"Cancel", &main::Cancel_Click},
      {"Edit", &main::Edit_Click},
      {"saveedited", &main::saveedited_Click},
      {"canceledit", &main::canceledit_Click},
      {"delete", &main::delete_Click},
      {"xpcmdbutton2", &main::xpcmdbutton2_Click},
      {"xpcmdbutton1", &main::xpcmdbutton1_Click},
      {"delcatagroy", &main::delcatagroy_Click},
      {"cancelcata", &main::cancelcata_Click},
      {"help", &main::help_Click},
      {"Website", &main::Website_Click},
      {"print", &main::print_Click},
      {"xptopbuttons1", &main::xptopbuttons1_Click},
      {"xptopbuttons3", &main::xptopbuttons3_Click},
  };
  for (const auto& binding : bindings) {
    // A copy, not the structured binding: clang 14 cannot capture one.
    const auto handler = binding.second;
    controls::on_click(controls_.at(binding.first), [this, handler] { (this->*handler)(); });
  }
  connect(Tv_, &RecipeTree::node_clicked, this,
          [this](const QModelIndex& node) { Tv_NodeClick(node); });
}

// Returns nullptr for an unknown name, whereas set_shown() throws for one.
QWidget* main::control(const char* name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void main::set_shown(const char* name, bool shown) {
  controls_.at(name)->setVisible(shown);
}

// ---- Startup and shutdown ----

void main::Form_Load() {
  // The job is prepared on the window's thread and run on another, so the window can be drawn
  // while the file is read. The thread works on its own copy; fill_ stays behind for the
  // destructor to cancel.
  fill_ = store_.Form_Load_background(runtime::data_path().toStdString());
  fill_thread_ = std::thread([this, fill = fill_] {
    BackgroundFill::Result result = fill.run();
    // Queued to this object, so finish_fill() runs on the window's thread, the one allowed to
    // touch widgets. The result is moved along and not copied, and the inner closure has to be
    // mutable to move it on once more.
    QMetaObject::invokeMethod(
        this, [this, result = std::move(result)]() mutable { finish_fill(std::move(result)); },
        Qt::QueuedConnection);
  });
}

void main::finish_fill(BackgroundFill::Result result) {
  // Posting the result was the thread's last step, so this wait is short. Afterwards the thread is
  // no longer joinable, and the destructor has nothing left to cancel.
  if (fill_thread_.joinable()) fill_thread_.join();
  store_.finish_background_fill(std::move(result));
}

void main::Form_QueryUnload() {
  // A further close event finds the flag set, so the draft is not written and the store not
  // unloaded a second time.
  if (unloaded_) return;
  unloaded_ = true;
  // The close is never cancelled, and what was typed is not lost either.
  draft_->write_now();
  store_.Form_QueryUnload();
  hide();
  runtime::end_program();
}

void main::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

// ---- Tree ----

void main::Tv_NodeClick(const QModelIndex& node) {
  if (!node.isValid()) return;
  // An invalid index gives an empty text, which is what the parent of a top-level node yields.
  const auto text_of = [](const QModelIndex& index) {
    return index.isValid() ? index.data(Qt::DisplayRole).toString().toStdString() : std::string();
  };
  const std::string text = text_of(node);
  const std::string key = node.data(RecipeTreeModel::kKeyRole).toString().toStdString();
  const std::string parent_text = text_of(node.parent());
  node_clicked(text, key, parent_text);
}

void main::tree_bind_images() {
  if (images_bound_) return;
  std::array<QPixmap, 4> images;
  // Image numbers start at 1 and the array at 0, so images[0] holds image 1, the root's leaf.
  for (int i = 0; i < 4; ++i) images[i] = tree_image(i + 1);
  Tv_->tree_model()->set_images(images);
  images_bound_ = true;
}

void main::tree_show(std::shared_ptr<const TreeContent> tree) {
  show_read_only(*this);
  // A tree that lists recipes ends the choosing of a category, so the request that adding or
  // deleting put up is replaced by an empty one.
  if (tree && tree->with_recipes) ask_for_category(Tv_, "", false);
  // Passed to the finder and not straight to the view, because a text in the find field decides
  // which recipes are shown.
  finder_->show(std::move(tree));
}

void main::tree_ensure_visible(TreeNode node) {
  if (finder_->searching()) return;  // the found recipes are shown their own way
  const QModelIndex index = Tv_->tree_model()->index_of(node);
  if (!index.isValid()) return;
  for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) Tv_->expand(p);
  Tv_->scrollTo(index);
}

// ---- Fields ----

std::string main::field_text(int index) const {
  // The fields are either line edits or memos, so when the first cast fails the static_cast below
  // holds. An index outside 0 to 3 makes at() throw.
  QWidget* w = fields_.at(index);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  return from_display(static_cast<QPlainTextEdit*>(w)->toPlainText());
}

void main::set_field_text(int index, const std::string& text) {
  QWidget* w = fields_.at(index);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(QString::fromStdString(text));
    // setText() leaves the cursor at the end, and a text longer than the field would then show its
    // tail. Position 0 brings its beginning into view.
    edit->setCursorPosition(0);
  } else {
    show_memo_text(static_cast<QPlainTextEdit*>(w), to_display(text));
  }
  // The bar gets the ingredients as stored, with CR LF breaks, after the box has been filled. It
  // is told about an emptied field too.
  if (index == 2 && servings_) servings_->recipe_shown(text);
}

// The read-only property set here is also the window's record of its mode. current_draft(),
// restore_draft() and forget_hidden_recipe() read it back to tell a shown recipe from one being
// typed, so the fields must be locked and unlocked together.
void main::set_fields_locked(bool locked) {
  for (QWidget* w : fields_) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setReadOnly(locked);
    } else {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      // Has to come before the flags below, because setReadOnly() sets interaction flags of its
      // own. On unlocking it brings the editing flags back, so that case needs no further step.
      memo->setReadOnly(locked);
      // A locked box keeps a cursor for the keys, which shows it has the focus.
      if (locked)
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
  }
  if (servings_) servings_->set_editing(!locked);
}

// ---- Failures ----

std::string main::db_folder() const {
  const std::string& path = store_.state().dbPath;
  // Until the store knows its file, the data folder stands in, so a failure message can still name
  // a place. After that "/data/Recipe.mdb" gives "/data".
  if (path.empty()) return runtime::data_path().toStdString();
  return std::filesystem::path(path).parent_path().string();
}

// An exception ends the steps at the failing call and becomes a message here, so it does not
// travel into Qt's event loop. What was done before it is not undone, so the order inside `steps`
// matters: Save_Click() stores the recipe before it empties the fields, and a failed save leaves
// the typed text where it was.
void main::run_command(const std::function<void()>& steps, Doing doing,
                       const std::string& category) {
  // The search's reading of the file waits while a command works on it.
  const auto pause = finder_->pause();
  try {
    steps();
  } catch (const std::exception& failure) {
    report_failure(failure, doing, category);
  }
  // Reached after a failure as well, since the steps may have met the damage on their way to it.
  tell_damage_once();
}

void main::report_failure(const std::exception& failure, Doing doing, const std::string& category) {
  const auto* error = dynamic_cast<const jet::Error*>(&failure);
  // A wrong password is something the user can put right at once, so it leads to a question
  // instead of the general message. Failures that are not jet errors leave `error` null and take
  // the general way.
  if (error && error->code() == jet::ErrorCode::kWrongPassword) {
    offer_password();
    return;
  }
  runtime::dialogs().msg_box(messages::failure(failure, {doing, db_folder(), category}),
                             kOkOnly | kWarning, messages::text(kFailureTitle));
}

// True means the command has to stop and the user has been told why. Callers ask before they
// change fields or buttons, so a refused command leaves the window as it was.
bool main::refuse_if_read_only() {
  if (!store_.read_only()) return false;
  runtime::dialogs().msg_box(store_.damaged() ? messages::damaged_read_only(db_folder())
                                              : messages::read_only(db_folder()),
                             kOkOnly | kWarning, messages::text(kFailureTitle));
  return true;
}

void main::tell_damage_once() {
  const auto& tree = store_.tree();
  // The message reports what the tree could not read, so without a tree the telling waits for a
  // later call.
  if (damage_told_ || !tree || !store_.damaged()) return;
  // Set before the box opens, so that a call arriving while it is on the screen does not open a
  // second one.
  damage_told_ = true;
  runtime::dialogs().msg_box(messages::damaged(db_folder(), tree->unreadable), kOkOnly | kWarning,
                             tr("Savorin - Recipe.mdb Is Damaged").toStdString());
}

// Nothing changes until a usable password has been entered: declining, an empty entry or one that
// password_problem() objects to leaves the old one in force. The command that failed is not
// repeated from here, so the closing message asks the user to do it.
void main::offer_password() {
  const std::string folder =
      std::filesystem::path(settings_.path().toStdString()).parent_path().string();
  const std::string prompt =
      messages::wrong_password(folder, settings_.password_is_set()) +
      tr("\r\n\r\nDo you want to enter the right password now?").toStdString();
  if (runtime::dialogs().msg_box(prompt, kYesNo | kWarning,
                                 tr("Savorin - Wrong Database Password").toStdString()) != kYes)
    return;
  const std::string password = runtime::dialogs().password_box(
      tr("Enter the password of Recipe.mdb:").toStdString(), tr("Database Password").toStdString());
  if (password.empty()) return;
  if (const std::string why = jet::password_problem(password); !why.empty()) {
    runtime::dialogs().msg_box(
        messages::engine(why) + tr("\r\nSo it cannot be the password of Recipe.mdb, and it was not "
                                   "kept. Please try the command again and enter the right one.")
                                    .toStdString(),
        kOkOnly | kWarning, tr("Database Password").toStdString());
    return;
  }
  const Settings::Stored where = settings_.store_password(password);
  // Done whatever the result of storing was: if the password could not be kept, it still serves
  // until the program closes.
  store_.set_password(password);
  std::string done;
  switch (where) {
    case Settings::Stored::kKeyring:
      done = tr("The password is kept in your desktop keyring and used from now on.").toStdString();
      break;
    case Settings::Stored::kSettingsFile:
      done =
          tr("The password is kept in Savorin.ini, which only you can read, and used from now on.")
              .toStdString();
      break;
    case Settings::Stored::kNotStored:
      done = tr("The password could not be kept (Savorin.ini in %1"
                " cannot be written), so it is used only until Savorin closes.")
                 .arg(QString::fromStdString(folder))
                 .toStdString();
      break;
  }
  // The tree stayed empty when startup met the wrong password.
  if (Tv_->model()->rowCount() == 0) tolerant([this] { store_.fill_tree(); });
  runtime::dialogs().msg_box(done + tr("\r\nPlease try the command again.").toStdString(), kOkOnly,
                             tr("Database Password").toStdString());
}

// ---- Startup: what the last run left ----

void main::after_start() {
  // Only once the tree is read (on a thread of its own) and the window is on
  // the screen: the layout pass runs pending events, so this can come up
  // while the window is still being shown.
  QWindow* handle = windowHandle();
  if (tree_loading() || !isVisible() || !handle || !handle->isExposed()) {
    // Looks again after 20 ms instead of waiting in place, because the events that show the window
    // and deliver the tree have to be handled in between.
    QTimer::singleShot(20, this, &main::after_start);
    return;
  }
  // What happened to the database is told before a draft is offered, since a read-only database
  // can refuse the draft.
  if (!store_.journal_set_aside().empty()) {
    runtime::dialogs().msg_box(store_.journal_set_aside(), kOkOnly | kWarning,
                               "Savorin - Recipe.mdb-journal Set Aside");
  }
  tell_damage_once();
  offer_draft();
}

void main::offer_draft() {
  // Every draft no running window keeps, in turn, until one is restored;
  // the rest wait for the next start.
  for (const QString& path : left_drafts(store_.state().dbPath)) {
    const std::optional<Draft> d = read_draft(path);
    // A draft that cannot be read is passed over but stays on the disk.
    if (!d) continue;
    if (runtime::dialogs().msg_box(messages::restore_draft(trim_spaces(d->fields[0])),
                                   kYesNo | messages::kQuestion,
                                   messages::text(messages::kRestoreDraftTitle)) != kYes) {
      remove_draft(path);
      continue;
    }
    restore_draft(*d);
    // Kept on as this window's own draft, or left for the next start.
    if (draft_->keeping()) {
      draft_->write_now();
      // The old file goes once this window's own copy is known to exist, so a failed write does
      // not lose the text. When both paths are the same, write_now() has just renewed that file,
      // and removing it would delete the only copy.
      if (path != draft_->path() && QFile::exists(draft_->path())) remove_draft(path);
    }
    return;
  }
}

// Puts the window into the mode the draft was typed in and then fills the fields. An early return
// leaves the keeper not started, and offer_draft() then keeps the draft's file.
void main::restore_draft(const Draft& d) {
  RecipeState& st = store_.state();
  if (d.kind == Draft::Kind::kAdd) {
    add_Click();
    // Adding could not begin (the database is missing or read-only): the
    // draft stays for the next start.
    if (fields_[0]->property("readOnly").toBool()) return;
    if (!d.category.empty()) {
      // add_Click() does not choose a category, so the draft's own is set and marked in the tree.
      // Save can then go on without another click.
      st.selCategory = d.category;
      Tv_->choose(node_in_tree(Tv_, d.category, ""));
    }
  } else {
    if (refuse_if_read_only()) return;
    for (const char* name : {"delcatagroy", "cancelcata", "Save", "Cancel"}) set_shown(name, false);
    // The names come from the draft and not from the tree. Edit_Click() is of no use here, as it
    // needs a recipe in the fields already.
    st.selRecipe = d.recipe;
    st.selRecipeCategory = d.category;
    set_fields_locked(false);
    set_shown("saveedited", true);
    set_shown("canceledit", true);
  }
  // Has to follow the change of mode, because add_Click() empties the fields.
  for (int i = 0; i < 4; ++i) set_field_text(i, d.fields[i]);
  fields_[0]->setFocus();
  draft_->begin_restored();
}

// Derives the mode from the controls: a locked name field means nothing is being typed, a shown
// Save Edited button means an edit, and otherwise a recipe is being added. An edit keeps the name
// the recipe was opened under, even when fields[0] already holds a new one; an add may still have
// no category.
std::optional<Draft> main::current_draft() const {
  if (fields_[0]->property("readOnly").toBool()) return std::nullopt;
  const RecipeState& st = store_.state();
  Draft d;
  // isVisibleTo() asks whether the button would show with the window. isVisible() is false while
  // the window itself is hidden, and an edit would then be recorded as an add.
  if (controls_.at("saveedited")->isVisibleTo(this)) {
    d.kind = Draft::Kind::kEdit;
    d.category = st.selRecipeCategory;
    d.recipe = st.selRecipe;
  } else {
    d.kind = Draft::Kind::kAdd;
    d.category = st.selCategory;
  }
  for (int i = 0; i < 4; ++i) d.fields[i] = field_text(i);
  return d;
}

// ---- Tree clicks ----

void main::node_clicked(const std::string& text, const std::string& key,
                        const std::string& parent_text) {
  // A category's key equals its text and the root is known by its text, so what remains is a
  // recipe.
  const bool recipe = text != kRootText && key != text;
  run_command(
      [&] {
        try {
          store_.Tv_NodeClick(text, key, parent_text);
        } catch (const jet::Error& e) {
          if (!recipe) throw;
          // The category lost all its records, or the category itself.
          if (e.code() == jet::ErrorCode::kNoCurrentRecord)
            return forget_vanished(messages::recipe_vanished(parent_text, trim_spaces(text)));
          if (e.code() == jet::ErrorCode::kNoSuchTable)
            return forget_vanished(messages::category_vanished(parent_text));
          throw;
        }
        // The third way for a recipe to be gone: the category could be read, but the record was
        // not in it, which the store reports without an exception.
        if (recipe && !store_.last_show_found())
          forget_vanished(messages::recipe_vanished(parent_text, trim_spaces(text)));
      },
      Doing::kShowing, parent_text);
}

// The fields and the selection are cleared before the message appears, so Edit and Delete have
// nothing stale to act on. Reading the tree again comes last and may throw; node_clicked() calls
// this inside run_command(), which catches it.
void main::forget_vanished(const std::string& message) {
  RecipeState& st = store_.state();
  for (int i = 0; i < 4; ++i) set_field_text(i, "");
  set_fields_locked(true);
  st.selRecipe.clear();
  st.selRecipeCategory.clear();
  runtime::dialogs().msg_box(message, kOkOnly | kWarning, tr("Recipe Not Found").toStdString());
  store_.fill_tree();
}

// ---- Cancel and caption commands ----

void main::Cancel_Click() {
  // Stands outside run_command() and before the tree is read, so a failing database cannot keep a
  // cancelled draft alive.
  draft_->discard();
  finder_->clear();
  run_command([this] {
    set_shown("Save", false);
    set_shown("Cancel", false);
    store_.state().selCategory.clear();
    for (int i = 0; i < 4; ++i) set_field_text(i, "");
    set_fields_locked(true);
    store_.fill_tree();
  });
  Tv_->setFocus(Qt::OtherFocusReason);
}

void main::canceledit_Click() {
  finder_->clear();
  draft_->discard();
  RecipeState& st = store_.state();
  set_fields_locked(true);
  // Remembers the recipe because the category is cleared next. The empty category keeps Delete
  // from acting on it, while Edit_Click() takes it back from here if the same recipe is edited
  // again.
  cancelled_edit_ = CancelledEdit{st.selRecipeCategory, st.selRecipe};
  st.selRecipeCategory.clear();
  set_shown("saveedited", false);
  set_shown("canceledit", false);
}

void main::cancelcata_Click() {
  finder_->clear();
  run_command([this] {
    set_shown("cancelcata", false);
    set_shown("delcatagroy", false);
    store_.fill_tree();
  });
}

void main::xptopbuttons1_Click() {
  // Leads to closeEvent(), so this button and the system's own way of closing both end in
  // Form_QueryUnload().
  close();
}

void main::xptopbuttons3_Click() {
  showMinimized();
}

// ---- Recipe commands ----

void main::add_Click() {
  if (refuse_if_read_only()) return;
  finder_->clear();
  run_command([this] {
    for (const char* name : {"delcatagroy", "cancelcata", "saveedited", "canceledit"})
      set_shown(name, false);
    for (int i = 0; i < 4; ++i) set_field_text(i, "");
    // Read while the fields are still locked. If the database fails here, the unlocking below is
    // not reached, and restore_draft() takes the locked name field as the sign that adding did not
    // begin.
    store_.fill_category_tree();
    ask_for_category(Tv_, kChooseCategoryToAdd, false);
    set_fields_locked(false);
    fields_[0]->setFocus();
    set_shown("Save", true);
    set_shown("Cancel", true);
    // Comes last: with the fields unlocked and Save Edited hidden, current_draft() reports an add.
    draft_->begin();
  });
}

void main::Save_Click() {
  RecipeState& st = store_.state();
  if (refuse_if_read_only()) return;
  run_command(
      [&] {
        if (st.selCategory.empty()) {
          runtime::dialogs().msg_box(tr("Please Choose a Category").toStdString());
          return;
        }
        // A nameless recipe would become a tree node that can never be shown.
        if (trim_spaces(field_text(0)).empty()) {
          runtime::dialogs().msg_box(messages::text(messages::kEmptyName), kOkOnly | kWarning);
          return;
        }
        const std::string prompt =
            tr("The Category is: %1"
               "\r\nIs This Category Right ?\r\n"
               "If Not Right Choose [ No ] and then choose the Right Category")
                .arg(QString::fromStdString(upper(st.selCategory)))
                .toStdString();
        // No is the default button, so a hasty Enter does not save. After No the typed text and
        // the mode stay, and another category can be clicked.
        if (runtime::dialogs().msg_box(prompt, kYesNo | messages::kQuestion | kDefaultButton2,
                                       tr("Choose Category").toStdString()) != kYes)
          return;
        // Copies of the category and the name, because both are cleared below before
        // focus_in_tree() needs them to find the new node.
        const std::string category = st.selCategory;
        const std::string added = field_text(0);
        store_.add_recipe(st.selCategory);
        // Discarded only after the store has taken the recipe: if add_recipe() throws, the draft
        // and the typed text are both still there.
        draft_->discard();
        runtime::dialogs().msg_box(tr("Recipe Added").toStdString());
        st.selCategory.clear();
        for (int i = 0; i < 4; ++i) set_field_text(i, "");
        set_fields_locked(true);
        store_.fill_tree();
        focus_in_tree(Tv_, category, added, true);
      },
      Doing::kSaving, st.selCategory);
}

void main::Edit_Click() {
  if (refuse_if_read_only()) return;
  for (const char* name : {"delcatagroy", "cancelcata", "Save", "Cancel"}) set_shown(name, false);
  if (field_text(0).empty()) {
    runtime::dialogs().msg_box(tr("Please Choose a Recipe To Edit").toStdString());
    return;
  }
  // Editing the same recipe again after a cancelled edit: Save Edited saves it.
  RecipeState& st = store_.state();
  if (st.selRecipeCategory.empty() && cancelled_edit_ && cancelled_edit_->recipe == st.selRecipe)
    st.selRecipeCategory = cancelled_edit_->category;
  cancelled_edit_.reset();
  set_fields_locked(false);
  fields_[0]->setFocus();
  set_shown("saveedited", true);
  set_shown("canceledit", true);
  // Begins after Save Edited is shown, because current_draft() tells an edit from an add by that
  // button.
  draft_->begin();
}

void main::saveedited_Click() {
  RecipeState& st = store_.state();
  if (refuse_if_read_only()) return;
  // Copies, since finish_saved_edit() clears the state while both names are still wanted for
  // messages and for the tree.
  const std::string category = st.selRecipeCategory;
  const std::string name = st.selRecipe;
  run_command(
      [&] {
        if (name.empty() || category.empty()) {
          runtime::dialogs().msg_box(messages::text(messages::kNoRecipeToChange),
                                     kOkOnly | kWarning, messages::text(kFailureTitle));
          return;
        }
        if (trim_spaces(field_text(0)).empty()) {
          runtime::dialogs().msg_box(messages::text(messages::kEmptyName), kOkOnly | kWarning);
          return;
        }
        // Kept before the update, because the store empties the fields when the record is gone.
        // The first text also leads to the node afterwards: a recipe renamed from "Cake" to "Pie"
        // is found in the tree as "Pie".
        std::array<std::string, 4> typed;
        for (int i = 0; i < 4; ++i) typed[i] = field_text(i);
        if (store_.update_recipe(category, name)) {
          finish_saved_edit();
          return focus_in_tree(Tv_, category, typed[0]);
        }

        // Gone since it was clicked: the store emptied the fields; what was
        // typed goes back, and may become a new recipe.
        for (int i = 0; i < 4; ++i) set_field_text(i, typed[i]);
        // The fields are unlocked again before the question, so after No the user is still
        // editing, with the buttons and the draft as they were.
        set_fields_locked(false);
        if (runtime::dialogs().msg_box(messages::edited_recipe_vanished(category, name),
                                       kYesNo | messages::kQuestion,
                                       tr("Recipe Not Found").toStdString()) != kYes)
          return;
        store_.add_recipe(category);
        runtime::dialogs().msg_box(tr("Recipe Added").toStdString());
        for (int i = 0; i < 4; ++i) set_field_text(i, "");
        store_.fill_tree();
        finish_saved_edit();
        focus_in_tree(Tv_, category, typed[0], true);
      },
      Doing::kSaving, category);
}

// Ends the edit mode and forgets both names, so Save Edited and Delete need a new click in the
// tree. The texts in the fields are not touched here.
void main::finish_saved_edit() {
  RecipeState& st = store_.state();
  draft_->discard();
  st.selRecipeCategory.clear();
  st.selRecipe.clear();
  set_shown("saveedited", false);
  set_shown("canceledit", false);
  set_fields_locked(true);
}

void main::delete_Click() {
  if (refuse_if_read_only()) return;
  if (field_text(0).empty()) {
    runtime::dialogs().msg_box(tr("Please Choose a Recipe To Delete").toStdString());
    return;
  }
  const RecipeState& st = store_.state();
  if (st.selRecipeCategory.empty()) {
    // No recipe node clicked since startup or since editing was cancelled:
    // there is no table to look in.
    runtime::dialogs().msg_box(
        tr("No recipe is chosen in the tree, so nothing was deleted.\r\nClick the recipe in the "
           "tree, then press Delete again.")
            .toStdString(),
        kOkOnly | kWarning, messages::text(kFailureTitle));
    return;
  }
  // Copies, because `st` is the store's live state and the message below names the recipe as it
  // was when Delete was pressed.
  const std::string name = st.selRecipe;
  const std::string category = st.selRecipeCategory;
  run_command(
      [&] {
        if (store_.delete_recipe(category, name)) {
          runtime::dialogs().msg_box(tr("Record Deleted").toStdString());
        } else {
          runtime::dialogs().msg_box(
              tr("The recipe \"%1\" was not found in the category \"%2"
                 "\", so nothing was deleted.\r\nAnother program may have deleted or renamed "
                 "it; the tree now shows the recipes Recipe.mdb holds.")
                  .arg(QString::fromStdString(name), QString::fromStdString(category))
                  .toStdString(),
              kOkOnly | kWarning, tr("Recipe Not Found").toStdString());
        }
      },
      Doing::kDeleting, category);
}

// ---- Category commands ----

void main::xpcmdbutton2_Click() {
  if (refuse_if_read_only()) return;
  run_command([this] { store_.create_category(); }, Doing::kCategory);
}

void main::xpcmdbutton1_Click() {
  if (refuse_if_read_only()) return;
  finder_->clear();
  run_command([this] {
    // The pairs of buttons share one corner of the window: saveedited and delcatagroy both start
    // at 7920, 1220. A pair left visible would overlap the one shown below.
    for (const char* name : {"Save", "Cancel", "saveedited", "canceledit"}) set_shown(name, false);
    // A category chosen earlier, for adding a recipe say, must not become the one to delete; the
    // user has to click one in the tree that follows.
    store_.state().selCategory.clear();
    store_.fill_category_tree();
    set_shown("delcatagroy", true);
    set_shown("cancelcata", true);
    ask_for_category(Tv_, kChooseCategoryToDelete, true);
  });
}

void main::delcatagroy_Click() {
  if (refuse_if_read_only()) return;
  RecipeState& st = store_.state();
  run_command(
      [&] {
        if (st.selCategory.empty()) {
          runtime::dialogs().msg_box(tr("Please Choose a Category").toStdString());
          return;
        }
        // This choice is dropped without a message, and the next press asks for a category again.
        if (st.selCategory == kNothingCategory) {
          st.selCategory.clear();
          return;
        }
        store_.delete_category(st.selCategory);
      },
      Doing::kCategory, st.selCategory);
}

// ---- Help, web site, printing ----

void main::help_Click() {
  if (shell_open_file(runtime::program_file(QStringLiteral("help.hlp"))) == ShellOpen::kNoOpener)
    runtime::dialogs().msg_box(messages::no_opener(tr("the help page").toStdString()),
                               kOkOnly | kWarning, messages::text(kNoOpenerTitle));
}

void main::Website_Click() {
  const std::string address = settings_.WebSiteAddress();
  if (shell_open_address(QString::fromStdString(address)) == ShellOpen::kNoOpener)
    runtime::dialogs().msg_box(
        messages::no_opener(
            tr("the web site %1").arg(QString::fromStdString(address)).toStdString()),
        kOkOnly | kWarning, messages::text(kNoOpenerTitle));
}

void main::print_Click() {
  run_command(
      [this] {
        PrintFields fields;
        fields.name = QString::fromStdString(field_text(0));
        fields.author = QString::fromStdString(field_text(1));
        // The ingredients pass through the servings bar, so the printed list can differ from the
        // text in the field. The other three texts are taken from the fields as they stand, even
        // in the middle of an edit.
        fields.ingredients = servings_->printed_ingredients(QString::fromStdString(field_text(2)));
        fields.instructions = QString::fromStdString(field_text(3));
        switch (check_print_fields(fields)) {
          case PrintCheck::kNoRecipe:
            runtime::dialogs().msg_box(kChooseRecipeMessage);
            return;
          case PrintCheck::kNothingToPrint:
            return;
          case PrintCheck::kReady:
            break;
        }
        const QString folder = runtime::data_path();
        // Written before the preview is opened, because frmprint shows print.htm from this same
        // folder.
        write_print_files(folder, fields, QString::fromStdString(settings_.WebSiteAddress()));
        frmprint::show_preview(folder, print_preview_title(fields.name));
      },
      Doing::kPrinting);
}

}  // namespace savorin
