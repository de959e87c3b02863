#pragma once

// The main window `main`: the category tree, the four recipe fields, the
// command buttons and their handlers. The window keeps no mode variable: a
// mode is the state of the three button pairs, the fields' lock and what the
// tree shows.

#include <QModelIndex>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "store/recipe_bas.h"
#include "store/view.h"
#include "ui/main/draft.h"
#include "ui/main/messages.h"
#include "ui/main/recipe_tree.h"

class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;

namespace savorin {

class RecipeFinder;
class ServingsBar;
class Settings;

class main : public QWidget, public RecipeView {
  Q_OBJECT

 public:
  enum class Kind {
    kFrame,
    kCommandButton,
    kCaptionButton,
    kTree,
    kLine,
    kToolStrip,
    kLabel,
    kLineEdit,
    kMemo,
    kList,
    kFindField,
  };
  // One row of the window's control table; positions in twips, relative to
  // the container. tab 0: not in the tab order.
  struct Control {
    const char* name;
    Kind kind;
    const char* container;  // "" for the window itself
    const char* caption;
    int left, top, width, height;
    bool visible;
    bool enabled;
    int tab;
    int value;  // caption buttons: 0 close, 1 maximise, 2 minimise
  };
  static std::span<const Control> control_table();

  static constexpr char kCaption[] = "Savorin v0.10";
  // The client area in twips.
  static constexpr int kClientWidth = 9735;
  static constexpr int kClientHeight = 6510;

  // Builds the controls and runs Form_Load: the database password comes from
  // `settings`, the folder from the application folder. `settings` must
  // outlive the window. The tree is read on a thread of its own and shown
  // once read, so that the window shows and answers at once.
  explicit main(Settings& settings, QWidget* parent = nullptr);
  ~main() override;

  RecipeBas& store() { return store_; }
  // The control of that name, or nullptr.
  QWidget* control(const char* name) const;
  RecipeTree* Tv() const { return Tv_; }
  RecipeFinder& finder() const { return *finder_; }
  ServingsBar* servings_bar() const { return servings_; }
  // Whether the tree read at startup is still on its way.
  bool tree_loading() const { return fill_thread_.joinable(); }

  // Startup and shutdown.
  void Form_Load();
  void Form_QueryUnload();

  // Handlers, bound to the Click of the control of the same name.
  void Tv_NodeClick(const QModelIndex& node);
  void add_Click();
  void Save_Click();
  void Cancel_Click();
  void Edit_Click();
  void saveedited_Click();
  void canceledit_Click();
  void delete_Click();
  void xpcmdbutton2_Click();
  void xpcmdbutton1_Click();
  void delcatagroy_Click();
  void cancelcata_Click();
  void help_Click();
  void Website_Click();
  void print_Click();
  void xptopbuttons1_Click();
  void xptopbuttons3_Click();

  // RecipeView.
  void tree_bind_images() override;
  void tree_show(std::shared_ptr<const TreeContent> tree) override;
  void tree_ensure_visible(TreeNode node) override;
  std::string field_text(int index) const override;
  void set_field_text(int index, const std::string& text) override;
  void set_fields_locked(bool locked) override;

  // Keeps what is typed while adding or editing beside the database.
  DraftKeeper& draft() { return *draft_; }
  // The folder that holds Recipe.mdb.
  std::string db_folder() const;
  // Refuses a change to a database that can only be read, saying so.
  bool refuse_if_read_only();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_controls();
  void wire_handlers();
  void set_shown(const char* name, bool shown);
  // Runs a command's steps; a failure that escapes them is reported and the
  // program goes on with what the steps before it did. `doing` and
  // `category` shape the advice.
  void run_command(const std::function<void()>& steps,
                   messages::Doing doing = messages::Doing::kOther,
                   const std::string& category = "");
  void report_failure(const std::exception& failure, messages::Doing doing,
                      const std::string& category);
  void offer_password();
  // The startup fill's result, back on this thread.
  void finish_fill(BackgroundFill::Result result);
  // What happens at a click on a node, given its text, key and parent's text.
  void node_clicked(const std::string& text, const std::string& key,
                    const std::string& parent_text);
  // A clicked recipe (or its category) that is gone: empty the fields, say
  // so, refill the tree.
  void forget_vanished(const std::string& message);
  // Once per run: the file could be read only in part.
  void tell_damage_once();
  // After the window is shown: the damage notice and any draft to restore.
  void after_start();
  void offer_draft();
  void restore_draft(const Draft& d);
  std::optional<Draft> current_draft() const;
  // The last steps of a saved edit.
  void finish_saved_edit();

  Settings& settings_;
  RecipeBas store_;
  std::map<std::string, QWidget*> controls_;
  RecipeTree* Tv_ = nullptr;
  std::array<QWidget*, 4> fields_{};
  bool images_bound_ = false;
  std::unique_ptr<RecipeFinder> finder_;
  ServingsBar* servings_ = nullptr;
  BackgroundFill fill_;
  std::thread fill_thread_;
  bool unloaded_ = false;
  DraftKeeper* draft_ = nullptr;
  bool damage_told_ = false;
  // The recipe whose editing was cancelled, so that Edit again can save it.
  struct CancelledEdit {
    std::string category, recipe;
  };
  std::optional<CancelledEdit> cancelled_edit_;
};

}  // namespace savorin
