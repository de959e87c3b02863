#pragma once

// The print preview `frmprint`: shows print.htm and sends it to the default
// printer without a dialog. Not modal. Loaded on first use and kept until it
// is closed; a print while it is open changes the title and shows the new page.
// Escape closes it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QTextBrowser;
class QTextDocument;

namespace savorin {

// Prints a document on the default printer with no dialog. With no printer,
// or when the printer refuses the job, `tell` is called once with a message
// for the user and false is returned.
bool print_on_default_printer(const QTextDocument& document,
                              const std::function<void(const QString&)>& tell);

inline constexpr char kNoPrinterMessage[] =
    "No printer is available, so the recipe was not printed.\r\n"
    "Set up a default printer in the system settings, then press Print again.";

class frmprint : public QWidget {
  Q_OBJECT

 public:
  // The loaded preview, or nullptr. `folder` is the program's folder, where
  // print.htm lies; loading runs Form_Load.
  static frmprint* loaded();
  static frmprint* load(const QString& folder);

  // The main window's last two print steps: the preview is loaded if needed,
  // given `title` as its own title text and shown without modality.
  static frmprint* show_preview(const QString& folder, const QString& title);

  // Who tells the user that printing failed (a message box by default).
  static void set_print_notice(std::function<void(const QString&)> tell);

  ~frmprint() override;

  void Form_Load();
  void print_Click();
  void printform_Click();
  void xptopbuttons1_Click();
  void xptopbuttons3_Click();

  // The page's context menu: the view's own entries and Print. The caller owns it.
  QMenu* page_menu(const QPoint& pos);

  QTextBrowser* WB() const { return WB_; }
  QLabel* Label1() const { return Label1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit frmprint(const QString& folder);
  void build_controls();

  QString folder_;
  QWidget* frmprintXP_ = nullptr;
  QLabel* Label1_ = nullptr;
  QTextBrowser* WB_ = nullptr;
  QWidget* printform_ = nullptr;
  QWidget* print_ = nullptr;
  QWidget* xptopbuttons1_ = nullptr;
  QWidget* xptopbuttons2_ = nullptr;
  QWidget* xptopbuttons3_ = nullptr;
};

}  // namespace savorin
