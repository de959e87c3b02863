#pragma once

// The work behind the tree's "Import recipes...", "Export to MealMaster..."
// and "Export...": run on a thread of its own, with its own handle on the
// database, while the window shows how far it has come and offers Cancel.
// Nothing here touches a widget.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/error.h"
#include "store/recipe_io/recipe_export.h"
#include "store/recipe_io/recipe_import.h"

namespace savorin {

// Shared between the job's thread and the window's.
struct JobProgress {
  std::atomic<std::uint64_t> bytes_read{0};
  std::atomic<std::uint64_t> bytes_total{0};  // 0 while unknown
  std::atomic<std::size_t> recipes{0};
  std::atomic<std::size_t> source{0};  // which source is being read, from 0
  std::atomic<bool> fetching{false};
  std::atomic<bool> cancel{false};  // set by the window
};

// A failure, kept to be reported on the window's thread.
struct JobFailure {
  bool engine = false;  // a jet::Error, with its code
  jet::ErrorCode code = jet::ErrorCode::kInvalidArgument;
  std::string message;
  jet::Sentence sentence;  // the engine's, when it gave one: translated in the report
  jet::Error as_error() const {
    return sentence.pattern.empty() ? jet::Error(code, message) : jet::Error(code, sentence);
  }
};

struct ImportJob {
  std::string database;  // the file, as the store opens it
  std::string connect;
  std::string category;
  std::vector<std::string> sources;  // files or web addresses
  // A trial run: the report of what an import would do, the book opened
  // for reading only.
  bool dry_run = false;
  // Pages a trial run fetched, by source (null: fetch it), so that the
  // import stores what the preview showed without fetching again.
  std::vector<std::shared_ptr<const std::string>> pages;

  struct Outcome {
    std::string source;
    std::optional<recipe_io::ImportResult> result;
    std::optional<JobFailure> failure;
    std::shared_ptr<const std::string> page;  // an address's bytes, as fetched
  };
  // One atomic import per source, in turn; a cancel stops at the source it
  // reaches, which then stores nothing.
  std::vector<Outcome> run(JobProgress& progress) const;
};

struct ExportJob {
  std::string database;
  std::string connect;
  std::string category;  // empty: the whole book
  std::string name;      // empty: the whole category
  std::string file;      // a folder for Nextcloud Cookbook
  bool cp437 = false;
  // Another format than MealMaster; the result then counts the recipes only.
  enum class Format { kMealMaster, kJsonLd, kNextcloud, kPdf };
  Format format = Format::kMealMaster;

  struct Outcome {
    std::optional<recipe_io::ExportResult> result;
    std::optional<JobFailure> failure;
  };
  // Writes beside `file` first and puts the file in place only when all
  // went well, so that a failed or cancelled export leaves what was there.
  Outcome run(JobProgress& progress) const;
};

}  // namespace savorin
