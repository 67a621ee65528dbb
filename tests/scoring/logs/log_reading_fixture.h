// What the tests of the EDI and ADIF readers share: a contest scored by distance whose logs come
// in every format, a reader of log files, and findings written as one text each.
#pragma once

#include <string>
#include <vector>

#include "scoring/definition/contest_definition_reader.h"
#include "scoring/logs/whole_log_reader.h"
#include "support/temp_folder.h"

namespace logwer::testing {

// The IARU Region 1 VHF contest in small: report, serial and the locator of 6, on 2M and 432.
inline std::string VhfContest(const std::string& more = "") {
  return R"(name = "VHF"
bands = ["2M", "432"]
modes = ["CW", "PH", "FM"]
[[period]]
start = 2024-09-07T14:00:00Z
end = 2024-09-08T14:00:00Z
[qso]
sent = ["rst", "serial", "locator"]
received = ["rst", "serial", "locator"]
transmitter-id = "none"
[field.rst]
pattern = '[1-5][1-9][1-9]?'
compare = "ignore"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
[field.locator]
kind = "locator"
length = 6
[dupes]
scope = "band"
[distance]
field = "locator"
[categories]
results-by = ["CATEGORY-BAND", "CATEGORY-OPERATOR"]
[categories.permitted]
CATEGORY-BAND = ["2M", "432"]
CATEGORY-OPERATOR = ["SINGLE-OP", "MULTI-OP"]
[edi]
sent = ["sent-rst", "sent-number", "own-locator"]
received = ["received-rst", "received-number", "received-locator"]
[adif]
sent = ["RST_SENT", "STX|STX_STRING", "MY_GRIDSQUARE"]
received = ["RST_RCVD", "SRX|SRX_STRING", "GRIDSQUARE"]
)" + more;
}

// Reads logs from files, as a run does, by one definition.
class TLogReading {
 public:
  explicit TLogReading(const std::string& definitionText, const TCountryTable* countries = nullptr)
      : definition_(ParseContestDefinition(definitionText, "test.toml")),
        reader_(definition_, names_, countries) {}

  TParsedLog Read(const std::string& bytes, const std::string& name) {
    folder_.Write(name, bytes);
    return reader_.Read(folder_.Path(), name);
  }
  const TNameTable& Names() const { return names_; }
  // The text of a contact's slot.
  std::string SlotText(const TParsedLog& log, std::size_t contact, std::size_t slot) const {
    return std::string(names_.Text(log.Contacts.KeysOf(contact)[slot]));
  }

 private:
  TTempFolder folder_;
  TContestDefinition definition_;
  TNameTable names_;
  TWholeLogReader reader_;
};

// The lines of a file, each ended in end.
inline std::string FileOf(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) {
    text += line + end;
  }
  return text;
}

// Each finding as "LINE SUBJECT VALUE > EXPECTED", the parts it has, by its kind's number.
inline std::vector<std::string> FindingTexts(const TParsedLog& log) {
  std::vector<std::string> texts;
  for (const TLogFinding& finding : log.Findings) {
    std::string text =
        std::to_string(finding.Line) + " #" + std::to_string(static_cast<int>(finding.Kind));
    for (const std::string* part : {&finding.Subject, &finding.Value}) {
      if (!part->empty()) {
        text += " " + *part;
      }
    }
    if (!finding.Expected.empty()) {
      text += " > " + finding.Expected;
    }
    texts.push_back(text);
  }
  return texts;
}

// A finding's text as FindingTexts writes it.
inline std::string Finding(std::uint32_t line, TFindingKind kind, const std::string& rest = "") {
  return std::to_string(line) + " #" + std::to_string(static_cast<int>(kind)) +
         (rest.empty() ? "" : " " + rest);
}

}  // namespace logwer::testing
