#pragma once

// The skinned controls as assistive technology sees them: push buttons,
// check boxes and the frame's title bar, each with its name (the caption;
// "Close", "Minimize", "Maximize" for caption buttons) and its press action,
// which raises Click as an access key would.

namespace savorin::skin {

// Installs the accessibility factory once; every skinned control calls it.
void install_accessibility();

}  // namespace savorin::skin
