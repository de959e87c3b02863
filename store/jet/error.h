#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace jet {

// What went wrong, for callers that react to the kind of failure.
enum class ErrorCode {
  kFileMissing,         // the file does not exist
  kNotADatabase,        // the file is not a Jet database
  kUnsupportedVersion,  // a Jet/ACE version other than Jet 3 or Jet 4
  kWrongPassword,       // the database password does not match
  kLocked,              // another program holds the file exclusively, or a change is under way
  kDamaged,             // the file contradicts the format; the message says what and where
  kNoSuchTable,
  kNoCurrentRecord,
  kValueTooLong,     // a text value longer than its field
  kInvalidName,      // a table name Jet would refuse
  kNameTaken,        // a table of that name (ignoring case) exists
  kInUse,            // the table is open in a recordset
  kNotOpen,          // Close or another call on a closed object
  kReadOnly,         // a change through a database opened read-only
  kUnsupported,      // a valid file feature this engine does not change
  kIoError,          // the operating system refused a read, write or sync
  kInvalidArgument,  // the caller broke a precondition
  kJournalSetAside,  // a journal not of the file as it is was moved aside; the file is unchanged
};

// A sentence naming values (a file, a table, a field): the English pattern
// with %1..%9 where the values go, kept apart so that a translation can put
// them in its own order, each as given.
struct Sentence {
  std::string pattern;
  std::vector<std::string> values;
  // The places in `values` of those that are the engine's own words (the
  // operating system's reason in "Could not write to %1: %2"), which a
  // translation translates too.
  std::vector<std::size_t> worded = {};
  // A fixed sentence that follows ("Nothing was imported."), translated apart.
  std::string then = {};
};

// `pattern` with each %1..%9 replaced by that value, in one pass (a value's
// own "%2" stays as it is).
inline std::string filled(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      out += values[index];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The sentence in another language: `translate` gives the pattern's
// translation and each worded value's; the other values stay as given.
template <class Translate>
std::string translated(const Sentence& sentence, const Translate& translate) {
  std::vector<std::string> values = sentence.values;
  for (std::size_t at : sentence.worded) {
    if (at < values.size()) values[at] = translate(values[at]);
  }
  std::string out = filled(translate(sentence.pattern), values);
  if (!sentence.then.empty()) out += " " + translate(sentence.then);
  return out;
}

// The sentence in English.
inline std::string english(const Sentence& sentence) {
  return translated(sentence, [](const std::string& text) { return text; });
}

// The one error type of the engine. what() is a sentence a user can act on.
class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // what() is the sentence filled in.
  Error(ErrorCode code, Sentence sentence)
      : std::runtime_error(english(sentence)), code_(code), sentence_(std::move(sentence)) {}
  ErrorCode code() const noexcept { return code_; }
  // The sentence with its values apart; its pattern is empty for a message
  // that names none.
  const Sentence& sentence() const noexcept { return sentence_; }

 private:
  ErrorCode code_;
  Sentence sentence_;
};

// Failures reported from several places, in one wording each.
inline Error wrong_password_error(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);  // npos + 1 is 0
  return Error(ErrorCode::kWrongPassword,
               Sentence{"The password for the database \"%1\" is wrong.", {name}});
}
inline Error no_such_table_error(const std::string& name) {
  return Error(ErrorCode::kNoSuchTable,
               Sentence{"The database has no table named \"%1\".", {name}});
}

}  // namespace jet
