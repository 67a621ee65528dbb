// The results gathered once for the writers (each log's category and place, the texts by id), and
// the questions every writer asks of them alike.
#include "scoring/outputs/results.h"

#include <algorithm>

#include "checking/text/shown_text.h"
#include "checking/text/utf8_text.h"

namespace logwer {

TResults::TResults(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
                   std::vector<std::string> fileNames, const TNameTable& names,
                   const TCrossCheck& check, std::vector<TLogScore> scores,
                   std::vector<std::size_t> entryLeads, std::vector<TLogScore> entryScores)
    : Definition(definition),
      Logs(logs),
      FileNames(std::move(fileNames)),
      Check(check),
      Scores(std::move(scores)),
      EntryLeads(std::move(entryLeads)),
      EntryScores(std::move(entryScores)),
      Categories(EntryLeads.empty() ? RankResults(definition, logs, Scores)
                                    : RankResults(definition, logs, EntryScores, &EntryLeads)),
      Texts(names.TextsById()),
      CategoryOf(logs.size(), kNoCategory),
      PlaceOf(logs.size()) {
  for (std::size_t c = 0; c < Categories.size(); ++c) {
    for (const TRankedLog& ranked : Categories[c].Logs) {
      CategoryOf[ranked.Log] = c;
      PlaceOf[ranked.Log] = ranked.Place;
    }
  }
  // The other logs of an entry stand where their lead does.
  for (std::size_t log = 0; log < EntryLeads.size(); ++log) {
    CategoryOf[log] = CategoryOf[EntryLeads[log]];
    PlaceOf[log] = PlaceOf[EntryLeads[log]];
  }
}

std::vector<std::size_t> TResults::EntryOf(std::size_t log) const {
  if (EntryLeads.empty()) {
    return {log};
  }
  const std::size_t lead = EntryLeads[log];
  std::vector<std::size_t> entry = {lead};
  for (std::size_t other = 0; other < EntryLeads.size(); ++other) {
    if (other != lead && EntryLeads[other] == lead) {
      entry.push_back(other);
    }
  }
  std::sort(entry.begin() + 1, entry.end(),
            [&](std::size_t a, std::size_t b) { return Logs[a].FileName < Logs[b].FileName; });
  return entry;
}

std::string TResults::EntryFileNames(std::size_t log) const {
  std::string names;
  for (const std::size_t member : EntryOf(log)) {
    names += (names.empty() ? "" : " + ") + ShownFileName(member);
  }
  return names;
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
