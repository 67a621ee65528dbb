// The results gathered once for the writers (each log's category and place, the texts by id), and
// the questions every writer asks of them alike.
#include "scoring/outputs/results.h"

#include "checking/text/shown_text.h"
#include "checking/text/utf8_text.h"

namespace logwer {

TResults::TResults(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
                   std::vector<std::string> fileNames, const TNameTable& names,
                   const TCrossCheck& check, std::vector<TLogScore> scores)
    : Definition(definition),
      Logs(logs),
      FileNames(std::move(fileNames)),
      Check(check),
      Scores(std::move(scores)),
      Categories(RankResults(definition, logs, Scores)),
      Texts(names.TextsById()),
      CategoryOf(logs.size(), kNoCategory),
      PlaceOf(logs.size()) {
  for (std::size_t c = 0; c < Categories.size(); ++c) {
    for (const TRankedLog& ranked : Categories[c].Logs) {
      CategoryOf[ranked.Log] = c;
      PlaceOf[ranked.Log] = ranked.Place;
    }
  }
}

std::string TResults::ShownFileName(std::size_t log) const {
  std::string shown;
  for (const char c : Utf8WithReplacements(FileNames[log])) {
    if (IsControlByte(c)) {
      shown += kShownControl;
    } else {
      shown += c;
    }
  }
  return shown;
}

bool ListedInReport(const TCrossCheck& check, TContactIndex contact) {
  const TContactClass contactClass = check.Classes[contact];
  if (contactClass != TContactClass::kConfirmed && contactClass != TContactClass::kNoLogCounted) {
    return true;
  }
  return check.Marked(contact, TCrossCheck::kCallBustedThere | TCrossCheck::kContested);
}

void WantQuotedLines(const std::vector<TParsedLog>& logs, const TCrossCheck& check,
                     TQuotedLines& lines) {
  for (std::size_t log = 0; log < logs.size(); ++log) {
    const std::vector<TContact>& contacts = logs[log].Contacts.Contacts;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      const TContactIndex contact = check.IndexOf(log, i);
      if (!ListedInReport(check, contact)) {
        continue;
      }
      lines.Want(log, contacts[i].Line);
      if (const TContactIndex partner = check.Partners[contact]; partner != kNoContact) {
        const std::size_t partnerLog = check.LogOf(partner);
        lines.Want(partnerLog,
                   logs[partnerLog].Contacts.Contacts[partner - check.LogStart[partnerLog]].Line);
      }
    }
  }
}

}  // namespace logwer
