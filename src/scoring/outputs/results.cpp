// The results gathered once for the writers (each log's category and place, the texts by id), and
// the questions every writer asks of them alike.
#include "scoring/outputs/results.h"

#include <algorithm>

#include "checking/text/shown_text.h"
#include "checking/text/utf8_text.h"

namespace logwer {

TResults::TResults(const TContestDefinition& definition, const std::vector<TParsedLog>& logs,
                   std::vector<std::string> fileNames, const TNameTable& names,
                   const TCrossCheck& check, std::vector<TLogScore> scores, TLanguage language,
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
      PlaceOf(logs.size()),
      Rankings(RankRankings(definition, logs, EntryLeads.empty() ? Scores : EntryScores, Categories,
                            language == TLanguage::kPolish)),
      RankingPlaceOf(logs.size()) {
  for (std::size_t c = 0; c < Categories.size(); ++c) {
    for (const TRankedLog& ranked : Categories[c].Logs) {
      CategoryOf[ranked.Log] = c;
      PlaceOf[ranked.Log] = ranked.Place;
    }
  }
  for (auto& places : RankingPlaceOf) {
    places.assign(Rankings.size(), {kNoCategory, std::nullopt});
  }
  for (std::size_t r = 0; r < Rankings.size(); ++r) {
    for (std::size_t g = 0; g < Rankings[r].Groups.size(); ++g) {
      for (const TRankedLog& ranked : Rankings[r].Groups[g].Logs) {
        RankingPlaceOf[ranked.Log][r] = {g, ranked.Place};
      }
    }
  }
  // The other logs of an entry stand where their lead does.
  for (std::size_t log = 0; log < EntryLeads.size(); ++log) {
    CategoryOf[log] = CategoryOf[EntryLeads[log]];
    PlaceOf[log] = PlaceOf[EntryLeads[log]];
    RankingPlaceOf[log] = RankingPlaceOf[EntryLeads[log]];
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

bool TResults::OutsideEntry(std::size_t log, std::size_t contact) const {
  const std::vector<std::uint32_t>& outside = Scores[log].OutsideEntry;
  return std::binary_search(outside.begin(), outside.end(), static_cast<std::uint32_t>(contact));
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
  if (check.Marked(contact, TCrossCheck::kCallBustedThere | TCrossCheck::kContested |
                                TCrossCheck::kLostToMiscopy)) {
    return true;
  }
  // Confirmed by a line the other log does not count: the report names that line.
  const TContactIndex partner = check.Partners[contact];
  return partner != kNoContact &&
         (check.IsExtra(partner) || check.Classes[partner] == TContactClass::kDupe ||
          check.Classes[partner] == TContactClass::kInvalid);
}

bool ListedInReport(const TResults& results, std::size_t log, std::size_t contact) {
  return ListedInReport(results.Check, results.Check.IndexOf(log, contact)) ||
         results.OutsideEntry(log, contact);
}

void WantQuotedLines(const TResults& results, TQuotedLines& lines) {
  const TCrossCheck& check = results.Check;
  for (std::size_t log = 0; log < results.Logs.size(); ++log) {
    const std::vector<TContact>& contacts = results.Logs[log].Contacts.Contacts;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      if (!ListedInReport(results, log, i)) {
        continue;
      }
      lines.Want(log, contacts[i].Line);
      if (const TContactIndex partner = check.Partners[check.IndexOf(log, i)];
          partner != kNoContact) {
        lines.Want(check.LogOf(partner), results.ContactAt(partner).Line);
      }
    }
  }
}

}  // namespace logwer
