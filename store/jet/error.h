#pragma once

#include <stdexcept>
#include <string>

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

// The one error type of the engine. what() is a sentence a user can act on.
class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode code() const noexcept { return code_; }

 private:
  ErrorCode code_;
};

// Failures reported from several places, in one wording each.
inline Error wrong_password_error(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);  // npos + 1 is 0
  return Error(ErrorCode::kWrongPassword,
               "The password for the database \"" + name + "\" is wrong.");
}
inline Error no_such_table_error(const std::string& name) {
  return Error(ErrorCode::kNoSuchTable, "The database has no table named \"" + name + "\".");
}

}  // namespace jet
