#pragma once

// What recipe pages need of HTML: the JSON-LD scripts of a page, and plain
// text from values that carry markup and character references. Nothing of
// the page is run; scripts are only read as data.

#include <string>
#include <string_view>
#include <vector>

namespace savorin::recipe_io {

// The contents of every <script type="application/ld+json"> element, in
// page order, without a surrounding comment or CDATA marker.
std::vector<std::string_view> json_ld_scripts(std::string_view html);

// Character references (&amp; &eacute; &#233; &#xE9;) decoded; unknown ones
// are left as they are.
std::string decode_entities(std::string_view text);

// Plain text of a value that may hold markup: tags removed, references
// decoded, runs of blanks made one space. With `lines`, paragraphs, list
// items and line breaks become separate lines (trimmed, blank ones left
// out); otherwise everything is one line.
std::string html_to_text(std::string_view text, bool lines);

}  // namespace savorin::recipe_io
