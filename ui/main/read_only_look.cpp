/*
 * Gives the window's frame control the caption that matches its store's read-only state, and does
 * nothing when that control is not found.
 */
#include "ui/main/read_only_look.h"

#include "ui/frame/xp_canvas.h"
#include "ui/main/main_window.h"

namespace savorin {

void show_read_only(main& window) {
  auto* frame = qobject_cast<xp_canvas*>(window.control("xp_canvas1"));
  if (!frame) return;
  const QString caption =
      QString::fromLatin1(window.store().read_only() ? kReadOnlyCaption : main::kCaption);
  if (frame->Caption() != caption) frame->set_Caption(caption);
}

}  // namespace savorin
