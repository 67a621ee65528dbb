// What the robot makes of one upload before it keeps anything: the call sign and e-mail address
// given, and the whole-log check of the contest's definition on the file, which must be a log
// whose CALLSIGN is the call given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"

namespace logwer {

enum class TRefusal {
  kNone,
  kBadCall,    // the call given is no call sign
  kBadEmail,   // the e-mail address given is none
  kNoFile,     // no file, or an empty one
  kTooLarge,   // larger than the robot takes
  kNotALog,    // the file is no Cabrillo log at all: Rejection says why
  kNoCall,     // the log names no station
  kOtherCall,  // the log's CALLSIGN is another station's: LogCall
};

struct TUploadJudgement {
  TRefusal Refusal = TRefusal::kNone;
  TRejection Rejection = TRejection::kNone;
  std::string Call;      // the call given, upper-case
  std::string Email;     // the e-mail address given, without surrounding blanks
  std::string LogCall;   // the station the log names
  TParsedLog Log;        // as the check read it, when it is a log
  std::string FileName;  // CALL.log, by the report names of logwer-score
  // The log's category, by the tags the contest's results are divided by (or all its CATEGORY
  // tags), in UTF-8; "" when it gives none.
  std::string Category;
  std::vector<std::string> WorkedCalls;  // the other stations of its contacts, upper-case, sorted
};

// An e-mail address the robot takes: one '@' between a local part and a domain with a dot, no
// blanks or control characters, at most 254 bytes.
bool IsEmailAddress(std::string_view text);

// Judges the upload of bytes for call, sent with email, by the contest's definition; maxSize is
// the largest log taken, in bytes.
TUploadJudgement JudgeUpload(std::string_view call, std::string_view email, std::string_view bytes,
                             std::size_t maxSize, const TContestDefinition& definition,
                             const TCountryTable* countries);

}  // namespace logwer
