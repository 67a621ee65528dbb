// The log report's words in each language and its layout.
#include "scoring/outputs/log_report.h"

#include "checking/text/shown_text.h"

namespace logwer {

namespace {

// The report's words in each language.
struct TReportWords {
  const char* Title;
  const char* Contest;
  const char* Station;
  const char* File;
  const char* QsoLines;
  const char* ClaimedScore;
  const char* NoClaimedScore;
  const char* Duplicates;
  const char* Invalid;
  const char* Findings;
  const char* NoFindings;
  const char* Line;
};

constexpr TReportWords kPolish = {"Logwer: sprawdzenie logu",
                                  "Zawody",
                                  "Stacja",
                                  "Plik",
                                  "Wiersze QSO",
                                  "Deklarowany wynik",
                                  "brak",
                                  "Powtórzenia",
                                  "Łączności nieważne",
                                  "Uwagi",
                                  "Brak uwag.",
                                  "wiersz"};
constexpr TReportWords kEnglish = {"Logwer: the check of a log",
                                   "Contest",
                                   "Station",
                                   "File",
                                   "QSO lines",
                                   "Claimed score",
                                   "none",
                                   "Duplicates",
                                   "Invalid contacts",
                                   "Findings",
                                   "No findings.",
                                   "line"};

constexpr const char* kLineEnd = "\r\n";
// How much of a report is gathered before it is handed on.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

void WriteLogReport(const TParsedLog& log, const TContestDefinition& definition, TLanguage language,
                    std::string_view shownFileName, const TTextSink& write) {
  const TReportWords& words = language == TLanguage::kPolish ? kPolish : kEnglish;
  std::string text;
  auto line = [&](const std::string& content) {
    text += content;
    text += kLineEnd;
    if (text.size() >= kPiece) {
      write(text);
      text.clear();
    }
  };
  auto item = [&line](const char* label, const std::string& value) {
    line(std::string(label) + ": " + value);
  };
  line(words.Title);
  item(words.Contest, definition.Name);
  if (!log.Call.empty()) {
    item(words.Station, log.Call);
  }
  item(words.File, std::string(shownFileName));
  line("");
  if (log.Rejection != TRejection::kNone) {
    line(RejectionMessage(log.Rejection, language));
    write(text);
    return;
  }

  std::size_t dupes = 0;
  std::size_t invalid = 0;
  for (const TContact& contact : log.Contacts.Contacts) {
    dupes += contact.State == TContactState::kDupe ? 1 : 0;
    invalid +=
        contact.State == TContactState::kInvalid || contact.State == TContactState::kBadWorkedCall
            ? 1
            : 0;
  }
  item(words.QsoLines, std::to_string(log.Contacts.Contacts.size()));
  item(words.ClaimedScore,
       log.ClaimedScore ? std::to_string(*log.ClaimedScore) : words.NoClaimedScore);
  item(words.Duplicates, std::to_string(dupes));
  item(words.Invalid, std::to_string(invalid));
  item(words.Findings, std::to_string(log.Findings.size()));
  line("");
  if (log.Findings.empty()) {
    line(words.NoFindings);
    write(text);
    return;
  }
  line(words.Findings);
  for (const TLogFinding& finding : log.Findings) {
    const std::string message = FindingMessage(finding, language);
    if (finding.Line == 0) {
      line(message);
      continue;
    }
    line(std::string(words.Line) + " " + std::to_string(finding.Line) + ": " + message);
    line("    " + ShownUtf8FromCp1250(log.LineTextOf(finding)));
  }
  write(text);
}

}  // namespace logwer
