// crosscheck.json, the cross-check for programs, written a part at a time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/crosscheck/contact_class.h"
#include "scoring/crosscheck/cross_check.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"

// crosscheck.json, the cross-check for programs: an object with the contest's name and the logs
// under "logs" (in the order of their file names), each with its file name, its call, the minutes
// its clock was found ahead of the others' where it was ("clock-offset-minutes", negative when
// behind, taken off its times for the matching) and its contacts (its QSO lines, in file order),
// each contact with its line, its class and, when it matched one (a QSO or an X-QSO line of the
// other log, whatever that line's own class), the other's file and line under "matched". A
// confirmed contact that counts for neither side, as the rules say where the other miscopied it,
// carries "counts": false. A contested contact carries "undecidable": true and a few of the
// readings the logs allow, the one taken among them, and "more-readings" with how many others
// there were. A log that a later log of its station replaced names that log's file under
// "superseded-by" and has no contacts; a rejected file has its reason under "rejected" and no
// contacts. Nothing in it differs between two runs over the same logs: no times, no paths but the
// logs' names.
//
//   {"contest":"SP DX Contest","logs":[
//   {"file":"SP5ABC.cbr","call":"SP5ABC","contacts":[
//   {"line":14,"class":"confirmed","matched":{"file":"DL1ABC.log","line":40}},
//   {"line":15,"class":"nil"}]}
//   ]}
//
// It is written a part at a time, so that a run of millions of contacts never holds it whole.
namespace logwer {

class TCrossCheckJson {
 public:
  // fileNames: the logs' names in UTF-8.
  TCrossCheckJson(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
                  const std::vector<std::string>& fileNames, const TCrossCheck& check);

  std::string Start() const;
  // Appends log's entry, preceded by a comma unless it comes first.
  void AppendLog(std::string& out, std::size_t log, bool first) const;
  static std::string_view End() { return "\n]}\n"; }

 private:
  class TCursor;
  // ,"class":"..." and the match; the class without its comma where it comes first.
  void PutReading(TCursor& out, TContactClass contactClass, TContactIndex partner,
                  std::uint32_t partnerLine, bool afterComma) const;
  // The most a contact's class and match take.
  std::size_t LongestReading() const;

  const TContestDefinition& definition_;
  const std::vector<TParsedLog>& logs_;
  const TCrossCheck& check_;
  std::vector<std::string> names_;  // by log, its file name as a JSON string
  std::size_t longestName_ = 0;
  std::array<std::string, kContactClassCount> classes_;  // ,"class":"..."
};

// A text as a JSON string in quotes: bytes that are not UTF-8 (a log's call, in Windows-1250)
// are read as Windows-1250, and quotes, backslashes and control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace logwer
