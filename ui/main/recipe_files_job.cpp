/*
 * Runs imports and exports away from the window's thread, turning what the stores throw into plain
 * outcomes. An import opens each source, fetching it first when it is a web address, then opens
 * the database and hands both to import_recipes. An export either lets the format's own writer
 * produce the file or streams MealMaster text into a neighbouring file that is renamed at the end.
 * The shared JobProgress carries counts out to the window and the cancel flag back in.
 */
#include "ui/main/recipe_files_job.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "net/page_fetch.h"
#include "store/jet/database.h"
#include "store/recipe_io/open_export.h"
#include "store/recipe_io/recipe_source.h"
#include "tools/savorin-db/pdf/pdf_cookbook.h"

namespace savorin {

namespace {

// Copies what the report needs out of the exception, which does not outlive its catch block. The
// engine's code and sentence are kept apart from the message so that the window can translate them
// later.
JobFailure failure_of(const std::exception& e) {
  JobFailure f;
  f.message = e.what();
  if (const auto* error = dynamic_cast<const jet::Error*>(&e)) {
    f.engine = true;
    f.code = error->code();
    f.sentence = error->sentence();
  }
  return f;
}

// `kept`: the page fetched before, if any; `fetched` receives what is fetched.
std::unique_ptr<recipe_io::RecipeSource> open_source(const std::string& source,
                                                     JobProgress& progress,
                                                     const std::shared_ptr<const std::string>& kept,
                                                     std::shared_ptr<const std::string>& fetched) {
  const recipe_io::StopFn stop = [&progress] { return progress.cancel.load(); };
  if (!recipe_io::looks_like_address(source)) return recipe_io::open_recipe_file(source, stop);
  if (kept) {
    fetched = kept;
    return recipe_io::page_source(*kept, source, stop);
  }
  // Cleared after a successful fetch below; when the fetch throws, the FetchError handler in
  // ImportJob::run clears it instead.
  progress.fetching = true;
  net::FetchedPage page = net::fetch_page(source, {}, [&](std::uint64_t got, std::uint64_t total) {
    progress.bytes_read = got;
    progress.bytes_total = total;
    return !progress.cancel;
  });
  progress.fetching = false;
  // Handed out through the outcome, so the import that follows a preview can pass the same bytes
  // back in as `kept`.
  fetched = std::make_shared<const std::string>(std::move(page.bytes));
  return recipe_io::page_source(*fetched, source, stop);
}

recipe_io::ImportResult cancelled() {
  recipe_io::ImportResult r;
  r.cancelled = true;
  return r;
}

}  // namespace

// Each source has its own try block, so a failure is recorded and the next source still runs.
// Every recorded outcome holds either a result or a failure, which the window relies on when it
// reads them.
std::vector<ImportJob::Outcome> ImportJob::run(JobProgress& progress) const {
  std::vector<Outcome> out;
  for (std::size_t i = 0; i < sources.size() && !progress.cancel; ++i) {
    Outcome outcome{sources[i], std::nullopt, std::nullopt, nullptr};
    progress.source = i;
    progress.recipes = 0;
    progress.bytes_read = 0;
    progress.bytes_total = 0;
    try {
      // `pages` may be shorter than `sources`, and is empty on a first run; a source without a
      // page gets null and is fetched.
      auto source =
          open_source(sources[i], progress, i < pages.size() ? pages[i] : nullptr, outcome.page);
      // Opened after the source, so a slow download does not hold the database open.
      auto db = jet::OpenDatabase(database, false, dry_run, connect);
      recipe_io::ImportOptions options;
      options.dry_run = dry_run;
      outcome.result = recipe_io::import_recipes(
          *db, category, *source,
          [&](const recipe_io::ImportProgress& p) {
            progress.recipes = p.recipes;
            progress.bytes_read = p.bytes_read;
            progress.bytes_total = p.bytes_total;
            return !progress.cancel;
          },
          options);
    } catch (const net::FetchError& e) {
      progress.fetching = false;
      if (e.cancelled()) {
        outcome.result = cancelled();
      } else {
        outcome.failure = failure_of(e);
      }
    } catch (const recipe_io::Stopped&) {
      outcome.result = cancelled();
    } catch (const std::exception& e) {
      outcome.failure = failure_of(e);
    }
    out.push_back(std::move(outcome));
  }
  return out;
}

ExportJob::Outcome ExportJob::run(JobProgress& progress) const {
  Outcome out;
  if (format != Format::kMealMaster) {
    // These write their file (or folder) in place of their own accord.
    try {
      auto db = jet::OpenDatabase(database, false, true, connect);
      out.result = recipe_io::ExportResult();
      out.result->recipes = format == Format::kPdf
                                ? savorin_db::write_pdf_cookbook(*db, file, category, name)
                                : recipe_io::export_open(*db,
                                                         format == Format::kJsonLd
                                                             ? recipe_io::OpenFormat::kJsonLd
                                                             : recipe_io::OpenFormat::kNextcloud,
                                                         file, category, name);
      progress.recipes = out.result->recipes;
    } catch (const std::exception& e) {
      // The result was filled in before the writer ran, so it must go again: an outcome has a
      // result or a failure, not both.
      out.result.reset();
      out.failure = failure_of(e);
    }
    return out;
  }
  const std::filesystem::path target(file);
  // In the same folder as the target, so the final rename stays within one file system: soups.mmf
  // is built as soups.mmf.part.
  const std::filesystem::path part = target.string() + ".part";
  try {
    {
      std::ofstream stream(part, std::ios::binary | std::ios::trunc);
      if (!stream) {
        throw jet::Error(jet::ErrorCode::kIoError, part.string() + " could not be written.");
      }
      auto db = jet::OpenDatabase(database, false, true, connect);
      recipe_io::ExportOptions options;
      options.cp437 = cp437;
      options.progress = [&](std::size_t written) {
        progress.recipes = written;
        return !progress.cancel;
      };
      out.result = recipe_io::export_mealmaster(*db, stream, category, name, options);
      // Closed before the check because buffered data may reach the disk only now; a full disk can
      // show up here for the first time.
      stream.close();
      if (!stream) throw jet::Error(jet::ErrorCode::kIoError, file + " could not be written.");
    }
    if (out.result->cancelled) {
      std::filesystem::remove(part);
    } else {
      std::filesystem::rename(part, target);
    }
  } catch (const std::exception& e) {
    // The error code overload does not throw, so a failed clean-up cannot hide the failure being
    // reported.
    std::error_code ec;
    std::filesystem::remove(part, ec);
    out.result.reset();
    out.failure = failure_of(e);
  }
  return out;
}

}  // namespace savorin
