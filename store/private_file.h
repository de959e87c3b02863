#pragma once

// Files of the user's beside the book (drafts, print files, side files):
// written whole in one step, readable by the user alone (0600), and never
// through a link someone else placed at their name. Where the book's folder
// is shared or writable by others, a link there must not make the program
// overwrite, or read out, a file it points to.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace savorin {

// Makes `bytes` the whole content of `path`: written to a new file beside
// it, synced, then renamed over `path`, which replaces a link at `path`
// itself, never its target, and whatever mode an older file had. A crash
// leaves the old file or the new one. False, with *error saying why (the
// system's words), when it cannot be written; `path` is then as it was.
bool write_private_file(const std::string& path, std::string_view bytes,
                        std::string* error = nullptr);

// The whole content of `path`, read without following a link there.
// nullopt, with *error saying why, when it is missing, a link, no regular
// file, longer than `max_bytes`, or unreadable.
std::optional<std::string> read_private_file(const std::string& path, std::size_t max_bytes,
                                             std::string* error = nullptr);

// Whether `path` is a symbolic link someone other than this user placed.
// For files written in place through a library (QSettings follows links, so
// that a user's own link to a kept settings file works), such a link would
// take what is written to a file of another's choosing.
bool is_foreign_link(const std::string& path);

}  // namespace savorin
