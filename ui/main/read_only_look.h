#pragma once

// A book that can only be read says so before a command is refused: in the
// window's caption (its title, as screen readers and the task bar show it).

namespace savorin {

class main;

inline constexpr char kReadOnlyCaption[] = "Savorin v0.10 (read only)";

// Shows the caption that fits whether the window's book can be changed.
void show_read_only(main& window);

}  // namespace savorin
