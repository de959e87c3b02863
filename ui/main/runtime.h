#pragma once

// The window runtime: the few services every window relies on, over Qt.
// The application folder and title, twips, the dialog seam, text files in the
// system code page, pending events and ending the program.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/view.h"

namespace savorin::runtime {

// App.Title: the title of every box that names none.
inline constexpr char kAppTitle[] = "Savorin";

// Screen.TwipsPerPixelX/Y at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// The one place twips become pixels (rounded to the nearest pixel).
int twips_to_pixels(int twips);
QRect twips_rect(int left, int top, int width, int height);

// A designed face (e.g. "Tahoma", "MS Sans Serif"), with metric-alike free
// faces behind it rather than the wider default, so captions fit their controls.
QFont designed_font(const char* family, double points, bool bold);
// `font` made smaller, in quarter points down to 6, until `text` fits `width`
// pixels: a substitute face may still be wider than the designed one.
QFont font_to_fit(QFont font, const QString& text, int width);

// App.Path: the executable's folder, without a trailing separator.
QString app_path();
// Points App.Path elsewhere (tests work in a temporary folder); an empty
// folder restores the executable's.
void set_app_path(const QString& folder);
// A file in the application folder.
QString app_file(const QString& name);

// The dialogs the program shows: message boxes and input boxes (store/view.h)
// plus a masked input box for secrets.
class UiDialogs : public Dialogs {
 public:
  // Modal input box whose text is masked. Returns the typed text, or empty
  // text on Cancel.
  virtual std::string password_box(const std::string& prompt, const std::string& title) = 0;
};

// The seam: every dialog of the program goes through dialogs(), which passes
// each call on to the boxes installed at the time of the call (the real ones
// unless a test has installed its own), so holding the reference is fine.
UiDialogs& dialogs();
// nullptr restores the real boxes. The object must outlive its use.
void set_dialogs(UiDialogs* replacement);

// The real boxes, modal to the active window. Buttons: 0 OK only; 4 Yes/No;
// 16 stop icon (32 question, 48 warning, 64 information); 256 makes the
// second button the default. An empty title shows "Savorin".
class QtDialogs : public UiDialogs {
 public:
  int msg_box(const std::string& prompt, int buttons = kOkOnly,
              const std::string& title = "") override;
  std::string input_box(const std::string& prompt, const std::string& title) override;
  std::string password_box(const std::string& prompt, const std::string& title) override;
};

// Dialogs answered from a script, for tests. Every call is recorded. An
// answer is taken from the front of the queue; with the queue empty a box
// answers as if Return were pressed: OK, the default button (No for 276),
// and empty text (Cancel) for input boxes.
class ScriptedDialogs : public UiDialogs {
 public:
  enum class Kind { kMessage, kInput, kPassword };
  struct Call {
    Kind kind;
    std::string prompt;
    int buttons;  // message boxes only
    std::string title;
  };
  struct Answer {
    int result = kOk;  // for message boxes
    std::string text;  // for input boxes
  };

  void answer(int result) { answers_.push_back({result, {}}); }
  void answer_text(const std::string& text) { answers_.push_back({kOk, text}); }

  int msg_box(const std::string& prompt, int buttons = kOkOnly,
              const std::string& title = "") override;
  std::string input_box(const std::string& prompt, const std::string& title) override;
  std::string password_box(const std::string& prompt, const std::string& title) override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> prompts() const;
  size_t unused_answers() const { return answers_.size(); }
  void clear() {
    calls_.clear();
    answers_.clear();
  }

 private:
  std::optional<Answer> next();
  std::vector<Call> calls_;
  std::deque<Answer> answers_;
};

// The title a box shows for `title`: "Savorin" when empty.
QString box_title(const std::string& title);

// Text files. The system's 8-bit code page is UTF-8 on Linux.
// Writes each line followed by CR LF, creating or truncating the file.
// Returns false when the file cannot be written.
bool write_text_lines(const QString& path, const QStringList& lines);
// Reads every line without its break: CR LF, a lone CR or a lone LF ends a
// line. nullopt when the file cannot be read.
std::optional<QStringList> read_text_lines(const QString& path);

// DoEvents: runs the pending window events before it returns.
void do_events();

// End: the process ends at once; no further handler runs. Tests replace what
// ending does (nullptr restores the real one).
void end_program();
void set_end_handler(std::function<void()> handler);

}  // namespace savorin::runtime
