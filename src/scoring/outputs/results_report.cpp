// The results report's words in each language, its summary, and each contact taken out with why.
#include "scoring/outputs/results_report.h"

#include <algorithm>
#include <set>

#include "checking/text/shown_text.h"
#include "scoring/crosscheck/exchange_comparison.h"
#include "scoring/outputs/line_findings.h"
#include "scoring/outputs/odx_text.h"

namespace logwer {

namespace {

// The report's words in each language. The reasons are put together from pieces, each a
// complete clause, so that no word order of one language is forced on the other.
struct TWords {
  const char* Title;
  const char* Contest;
  const char* Station;
  const char* File;
  const char* Category;
  const char* Place;
  const char* PlaceOf;  // "3 of 120"
  const char* CheckLog;
  const char* ClaimedContacts;
  const char* ClaimedScore;
  const char* None;
  const char* Counted;
  const char* Confirmed;
  const char* Duplicates;
  const char* Invalid;
  const char* BustedCalls;
  const char* BustedExchanges;
  const char* NotInLog;
  const char* Uniques;
  const char* UniquesCounted;  // "(counted: 2)"
  const char* NoLogCounted;
  const char* Points;
  const char* Penalty;
  const char* Multipliers;
  const char* Score;
  const char* Listed;
  const char* NoneListed;
  const char* Findings;
  const char* Line;
  const char* LineOf;  // "SP2BBB.cbr line 31"
  // Reasons.
  const char* Received;       // "serial received as 12, SP2BBB sent 13": field, got, station, sent
  const char* LoggedButHeld;  // "SP2BBC logged, but SP2BBB's log holds the contact with SP1AAA"
  const char* TheyLogged;     // "SP2BBB logged the call as SP1AAB"
  const char* NoContact;      // "SP2BBB's log holds no contact with SP1AAA on 80M CW ..."
  const char* WithinOf;       // "within 5 minutes of this one"
  const char* OwnCall;
  const char* UniqueNone;  // "SP9ZZZ sent no log and no other log shows it"
  const char* UniqueFew;   // "SP9ZZZ sent no log and only 2 logs show it, fewer than 3"
  const char* Counts;
  const char* DoesNotCount;
  const char* NotKnown;    // "SP9ZZZ is not in MASTER.SCP, perhaps a busted call"
  const char* NoLogShown;  // "SP9ZZZ sent no log; 4 logs show it"
  const char* OtherReadings;
  // The clock, a log replaced, the lines that confirm, who loses a miscopy.
  const char* Clock;       // "Clock"
  const char* ClockAhead;  // "10 minutes ahead of the other logs; ..."
  const char* ClockBehind;
  const char* Superseded;       // "replaced by SP1AAA-2.cbr, a later log of SP1AAA: ..."
  const char* HeldAsDupe;       // "SP2BBB's line 31 holds it, a duplicate there"
  const char* HeldAsInvalid;    // "..., a line refused there"
  const char* HeldAsExtra;      // "..., an X-QSO line there"
  const char* NotCounted;       // "not counted"
  const char* TheyMiscopied;    // "SP2BBB miscopied it (...); the rules count it for neither"
  const char* TheyLoggedCall;   // "logged the call as SP1AAB"
  const char* NoContactLeft;    // "SP2BBB's log holds no contact ... not matched with another"
  const char* RepeatOfCounted;  // "SP2BBB again after line 12, the last contact that counted"
  const char* MoreReadings;     // "and 25 more"
  const char* NoLogNotCounted;  // "SP9ZZZ sent no log, and the rules count no such contact"
  // The rankings, the contest's own categories, bonuses and entries.
  const char* AlsoPlaced;    // "Also: 3rd in Europe (of 40), 1st in Poland (of 12)"
  const char* PlaceIn;       // group, place, of how many
  const char* NoCategory;    // a log that none of the contest's categories takes
  const char* Bonus;         // the bonus points
  const char* OutsideCount;  // the contacts outside the entry
  const char* OutsideEntry;  // "outside the entry (80M CW), not scored"
  const char* ZoneReceived;  // "zone received as 39, but cty.dat puts K1ABC in zone 3, 4 or 5"
  const char* Or;            // the last of a list of zones
};

constexpr TWords kPolish = {
    "Logwer: wyniki stacji",
    "Zawody",
    "Stacja",
    "Plik",
    "Kategoria",
    "Miejsce",
    " z ",
    "log kontrolny, bez klasyfikacji",
    "Zgłoszone łączności",
    "Deklarowany wynik",
    "brak",
    "Łączności zaliczone",
    "Potwierdzone",
    "Powtórzenia",
    "Nieważne",
    "Błędne znaki",
    "Błędy w odebranej grupie",
    "Brak w logu",
    "Unikaty",
    "zaliczone: ",
    "Stacje bez logu, zaliczone",
    "Punkty",
    "Punkty karne",
    "Mnożniki",
    "Wynik",
    "Łączności usunięte lub oznaczone",
    "Brak.",
    "Uwagi do logu",
    "wiersz",
    ", wiersz ",
    "pole {0}: odebrano {1}, stacja {2} nadała {3}",
    "zapisano {0}, a łączność z {1} ma w logu stacja {2}",
    "stacja {0} zapisała znak jako {1}",
    "log stacji {0} nie zawiera łączności z {1} na {2}",
    " w granicach {0} min od tej",
    "łączność z własnym znakiem stacji",
    "stacja {0} nie przysłała logu i nie ma jej w żadnym innym logu",
    "stacja {0} nie przysłała logu i występuje tylko w {1} logach, a wymaganych jest {2}",
    "zaliczona",
    "niezaliczona",
    "znaku {0} nie ma w MASTER.SCP, może być błędny",
    "stacja {0} nie przysłała logu; występuje w {1} logach",
    "logi dopuszczają też inne odczytanie: ",
    "Zegar",
    "{0} min do przodu względem innych logów; sprawdzając logi, uwzględniono tę różnicę",
    "{0} min do tyłu względem innych logów; sprawdzając logi, uwzględniono tę różnicę",
    "zastąpiony: ten log zastąpił późniejszy log tej samej stacji {1}, {0}; nie sprawdzano go "
    "z innymi logami i nie klasyfikowano",
    "łączność ma w logu stacja {0} w wierszu {1}, który jest tam powtórzeniem",
    "łączność ma w logu stacja {0} w wierszu {1}, który odrzucono tam przy sprawdzaniu logu",
    "łączność ma w logu stacja {0} w wierszu {1}, wierszu X-QSO",
    "niezaliczona",
    "stacja {0} zapisała ją błędnie ({1}), a regulamin nie zalicza takiej łączności żadnej ze "
    "stron",
    "znak zapisano jako {0}",
    "log stacji {0} nie zawiera łączności z {1} na {2}, której nie przypisano innej łączności",
    "ponownie stacja {0} po wierszu {1}, ostatniej zaliczonej łączności z nią",
    "i {0} innych",
    "stacja {0} nie przysłała logu, a regulamin nie zalicza łączności ze stacjami bez logu",
    "Także",
    "{0}: {1}. miejsce z {2}",
    "żadna z kategorii zawodów nie obejmuje tego zgłoszenia",
    "Punkty dodatkowe",
    "Łączności spoza zgłoszenia, nieliczone",
    "spoza zgłoszenia ({0}), nieliczona",
    "pole {0}: odebrano {1}, a według cty.dat stacja {2} jest w strefie {3}",
    " lub ",
};

constexpr TWords kEnglish = {
    "Logwer: the results of a station",
    "Contest",
    "Station",
    "File",
    "Category",
    "Place",
    " of ",
    "check log, not ranked",
    "Claimed contacts",
    "Claimed score",
    "none",
    "Contacts counted",
    "Confirmed",
    "Duplicates",
    "Invalid",
    "Busted calls",
    "Busted exchanges",
    "Not in log",
    "Uniques",
    "counted: ",
    "Stations without a log, counted",
    "Points",
    "Penalty points",
    "Multipliers",
    "Score",
    "Contacts taken out or marked",
    "None.",
    "Findings of the log",
    "line",
    " line ",
    "{0} received as {1}, {2} sent {3}",
    "{0} logged, but {2}'s log holds the contact with {1}",
    "{0} logged the call as {1}",
    "{0}'s log holds no contact with {1} on {2}",
    " within {0} minutes of this one",
    "a contact with the log's own call",
    "{0} sent no log and no other log shows it",
    "{0} sent no log and only {1} logs show it, fewer than {2}",
    "counted",
    "not counted",
    "{0} is not in MASTER.SCP, perhaps a busted call",
    "{0} sent no log; {1} logs show it",
    "the logs allow other readings too: ",
    "Clock",
    "{0} minutes ahead of the other logs; the cross-check took the difference into account",
    "{0} minutes behind the other logs; the cross-check took the difference into account",
    "replaced: {0}, a later log of the same station {1}, replaces this one; it was neither "
    "checked against the other logs nor ranked",
    "{0}'s line {1} holds it, a duplicate there",
    "{0}'s line {1} holds it, a line the check of that log refused",
    "{0}'s line {1} holds it, an X-QSO line",
    "not counted",
    "{0} copied it wrong ({1}), and the contest's rules count such a contact for neither side",
    "logged the call as {0}",
    "{0}'s log holds no contact with {1} on {2} that is not matched with another",
    "{0} again after line {1}, the last contact with it that counted",
    "and {0} more",
    "{0} sent no log, and the contest's rules count no contact with a station without a log",
    "Also",
    "{1} in {0} (of {2})",
    "none of the contest's categories takes this entry",
    "Bonus points",
    "Contacts outside the entry, not scored",
    "outside the entry ({0}), not scored",
    "{0} received as {1}, but cty.dat puts {2} in zone {3}",
    " or ",
};

constexpr const char* kLineEnd = "\r\n";

// The pattern with {0}, {1}, ... put in.
std::string Filled(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
      text += *(values.begin() + n);
      i += 2;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

class TReportWriter {
 public:
  TReportWriter(const TResults& results, const TQuotedLines& lines, std::size_t log,
                TLanguage language)
      : results_(results),
        lines_(lines),
        log_(log),
        language_(language),
        words_(language == TLanguage::kPolish ? kPolish : kEnglish),
        comparison_(results.Definition) {}

  std::string Write(std::string_view shownFileName) {
    const TParsedLog& log = results_.Logs[log_];
    Line(words_.Title);
    Item(words_.Contest, results_.Definition.Name);
    if (!log.Call.empty()) {
      Item(words_.Station, Shown(log.Call));
    }
    Item(words_.File, std::string(shownFileName));
    if (log.Rejection != TRejection::kNone) {
      Line("");
      Line(RejectionMessage(log.Rejection, language_));
      return text_;
    }
    if (log.SupersededBy != TParsedLog::kNotSuperseded) {
      Line("");
      Line(Filled(words_.Superseded, {results_.ShownFileName(log.SupersededBy), Shown(log.Call)}));
      return text_;
    }
    if (const std::int32_t offset = results_.Check.ClockOffsets[log_]; offset != 0) {
      Item(words_.Clock, Filled(offset > 0 ? words_.ClockAhead : words_.ClockBehind,
                                {std::to_string(offset > 0 ? offset : -offset)}));
    }
    WriteStanding();
    Line("");
    WriteSummary();
    Line("");
    WriteContacts();
    WriteFindings();
    return text_;
  }

 private:
  void Line(const std::string& content) { text_ += content + kLineEnd; }
  void Item(const char* label, const std::string& value) {
    Line(std::string(label) + ": " + value);
  }
  static std::string Shown(std::string_view text) { return ShownUtf8FromCp1250(text); }
  std::string CallText(TNameId call) const { return Shown(results_.Text(call)); }

  static std::int64_t Placed(const std::vector<TRankedLog>& ranked) {
    return std::count_if(ranked.begin(), ranked.end(),
                         [](const TRankedLog& r) { return r.Place.has_value(); });
  }

  // 1st, 2nd, 3rd, 4th, 11th, 21st; 1., 2. in Polish.
  std::string Ordinal(std::uint32_t place) const {
    if (language_ == TLanguage::kPolish) {
      return std::to_string(place);
    }
    const std::uint32_t lastTwo = place % 100;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                         : place % 10 == 1              ? "st"
                         : place % 10 == 2              ? "nd"
                         : place % 10 == 3              ? "rd"
                                                        : "th";
    return std::to_string(place) + suffix;
  }

  void WriteStanding() {
    const TContestDefinition& definition = results_.Definition;
    const std::size_t category = results_.CategoryOf[log_];
    const TResultsCategory& group = results_.Categories[category];
    if (!definition.ResultsBy.empty()) {
      Item(words_.Category, Shown(CategoryName(group)));
    } else if (!definition.NamedCategories.empty()) {
      const std::string name = CategoryName(group);
      Item(words_.Category, name == "-" ? std::string(words_.NoCategory) : name);
    }
    const std::optional<std::uint32_t> place = results_.PlaceOf[log_];
    Item(words_.Place,
         place ? std::to_string(*place) + words_.PlaceOf + std::to_string(Placed(group.Logs))
               : std::string(words_.CheckLog));
    // "3rd in Europe, 1st in Poland": the log's place in each ranking, named by what sets its
    // group apart from the category.
    std::string also;
    for (std::size_t r = 0; r < results_.Rankings.size(); ++r) {
      const auto [groupIndex, rankingPlace] = results_.RankingPlaceOf[log_][r];
      if (groupIndex == TResults::kNoCategory || !rankingPlace) {
        continue;
      }
      const TRankingGroup& ranking = results_.Rankings[r].Groups[groupIndex];
      const std::vector<TRankingKey>& by = definition.Rankings[r].By;
      std::string name;
      for (std::size_t k = 0; k < by.size(); ++k) {
        if (by[k].Part != TRankingPart::kCategory) {
          name += (name.empty() ? "" : ", ") + ranking.Values[k];
        }
      }
      also += (also.empty()                      ? ""
               : language_ == TLanguage::kPolish ? "; "
                                                 : ", ") +
              Filled(words_.PlaceIn,
                     {Shown(name), Ordinal(*rankingPlace), std::to_string(Placed(ranking.Logs))});
    }
    if (!also.empty()) {
      Item(words_.AlsoPlaced, also);
    }
    // A station's logs of several bands are one entry: its files, and its score beside the
    // file's own that the summary gives.
    if (results_.EntryOf(log_).size() > 1) {
      const bool polish = language_ == TLanguage::kPolish;
      Item(polish ? "Zgłoszenie" : "Entry", results_.EntryFileNames(log_));
      Item(polish ? "Wynik zgłoszenia" : "Score of the entry",
           std::to_string(results_.RankedScore(log_).Score));
    }
  }

  void WriteSummary() {
    const TParsedLog& log = results_.Logs[log_];
    const TLogScore& score = results_.Scores[log_];
    auto count = [&](TContactClass c) { return std::to_string(score.Count(c)); };
    Item(words_.ClaimedContacts, std::to_string(score.QsoLines));
    Item(words_.ClaimedScore,
         log.ClaimedScore ? std::to_string(*log.ClaimedScore) : std::string(words_.None));
    Item(words_.Counted, std::to_string(score.Counted));
    Item(words_.Confirmed, count(TContactClass::kConfirmed));
    Item(words_.Duplicates, count(TContactClass::kDupe));
    Item(words_.Invalid, count(TContactClass::kInvalid));
    Item(words_.BustedCalls, count(TContactClass::kBustedCall));
    Item(words_.BustedExchanges, count(TContactClass::kBustedExchange));
    Item(words_.NotInLog, count(TContactClass::kNotInLog));
    Item(words_.Uniques, count(TContactClass::kUnique) + " (" + words_.UniquesCounted +
                             std::to_string(score.CountedUniques) + ")");
    Item(words_.NoLogCounted, count(TContactClass::kNoLogCounted));
    Item(words_.Points, std::to_string(score.Points));
    Item(words_.Penalty, std::to_string(score.Penalty));
    if (!results_.Definition.Multipliers.empty()) {
      Item(words_.Multipliers, std::to_string(score.Multipliers));
    }
    const bool multiplierBonus =
        std::any_of(results_.Definition.Multipliers.begin(), results_.Definition.Multipliers.end(),
                    [](const TMultiplier& multiplier) { return multiplier.Bonus != 0; });
    if (!results_.Definition.Bonuses.empty() || multiplierBonus) {
      const bool polish = language_ == TLanguage::kPolish;
      Item(words_.Bonus, std::to_string(score.Bonus) +
                             (multiplierBonus ? (polish ? " (wartości mnożników premiowych: "
                                                        : " (values of bonus multipliers: ") +
                                                    std::to_string(score.BonusValues) + ")"
                                              : std::string()));
    }
    if (results_.Definition.EntryBand || results_.Definition.EntryMode) {
      Item(words_.OutsideCount, std::to_string(score.OutsideEntry.size()));
    }
    WriteOdx();
    Item(words_.Score, std::to_string(score.Score));
  }

  // The longest contact, where the contest is scored by distance.
  void WriteOdx() {
    const TContestDefinition& definition = results_.Definition;
    if (definition.Distance) {
      const std::optional<TOdxText> odx = OdxOf(results_, results_.Scores[log_]);
      Item("ODX", odx ? OdxLine(*odx) + " (" + words_.Line + " " + std::to_string(odx->Line) + ")"
                      : std::string(words_.None));
    }
  }

  // "SP2BBB.cbr line 31", of the log a contact belongs to.
  std::string PlaceText(TContactIndex contact) const {
    const std::size_t log = results_.Check.LogOf(contact);
    return results_.ShownFileName(log) + words_.LineOf +
           std::to_string(results_.ContactAt(contact).Line);
  }

  std::string ReadingText(const TReading& reading) const {
    std::string text(ContactClassWords(reading.Class, language_));
    if (reading.Partner != kNoContact) {
      text += " (" + PlaceText(reading.Partner) + ")";
    }
    return text;
  }

  // A value of a received slot as the log wrote it, near enough: a number without its zeros, a
  // text as compared.
  std::string ValueText(const TContactList& list, std::size_t contact, std::size_t slot,
                        std::string& field) const {
    const TContestDefinition& definition = results_.Definition;
    const std::size_t sentSlots = definition.Layout.Sent.size();
    const std::size_t fieldIndex = slot < sentSlots ? definition.Layout.Sent[slot]
                                                    : definition.Layout.Received[slot - sentSlots];
    const TExchangeField& named = definition.Fields[fieldIndex];
    const TExchangeField& chosen =
        named.IsChoice() ? definition.Fields[named.Choices[list.ChoicesOf(contact)[slot]].Field]
                         : named;
    field = chosen.Name;
    const TExchangeKey key = list.KeysOf(contact)[slot];
    if (key == kNoKey) {
      return "-";
    }
    return chosen.Compare == TCompareRule::kNumber ? std::to_string(key - 1)
                                                   : Shown(results_.Text(key));
  }

  std::string ExchangeReason(TContactIndex contact, TContactIndex partner) const {
    const TCrossCheck& check = results_.Check;
    const TContactList& mine = check.ListOf(results_.Logs, contact);
    const std::size_t mineAt = check.Within(contact);
    const std::size_t partnerLog = check.LogOf(partner);
    const TContactList& theirs = check.ListOf(results_.Logs, partner);
    const std::size_t theirsAt = check.Within(partner);
    const std::vector<std::size_t>& sent = results_.Definition.Layout.Sent;
    const std::vector<std::size_t>& received = results_.Definition.Layout.Received;
    std::string reason;
    for (const std::size_t r : comparison_.Differences(mine, mineAt, theirs, theirsAt)) {
      const std::size_t s =
          static_cast<std::size_t>(std::find(sent.begin(), sent.end(), received[r]) - sent.begin());
      std::string field;
      std::string theirField;
      const std::string got = ValueText(mine, mineAt, sent.size() + r, field);
      const std::string their = ValueText(theirs, theirsAt, s, theirField);
      reason +=
          (reason.empty() ? "" : "; ") +
          Filled(words_.Received, {field, got, CallText(results_.Logs[partnerLog].CallId), their});
    }
    return reason;
  }

  // A zone that cty.dat does not give the station, which sent no log.
  std::string ZoneReason(TContactIndex contact) const {
    const auto found = results_.ZoneMismatches.find(contact);
    if (found == results_.ZoneMismatches.end()) {
      return {};
    }
    const TZoneMismatch& mismatch = found->second;
    const TContactList& mine = results_.Logs[log_].Contacts;
    std::string field;
    const std::string got =
        ValueText(mine, contact - results_.Check.LogStart[log_], mismatch.Slot, field);
    std::string zones;
    for (std::size_t z = 0; z < mismatch.Zones.size(); ++z) {
      zones += (z == 0                           ? ""
                : z + 1 == mismatch.Zones.size() ? words_.Or
                                                 : ", ") +
               std::to_string(mismatch.Zones[z]);
    }
    return Filled(words_.ZoneReceived,
                  {field, got, CallText(results_.ContactAt(contact).WorkedCall), zones});
  }

  std::string Reason(TContactIndex contact) const {
    const TCrossCheck& check = results_.Check;
    const TContact& c = results_.ContactAt(contact);
    const TParsedLog& log = results_.Logs[log_];
    const TContactIndex partner = check.Partners[contact];
    const std::string worked = c.WorkedCall == kNoName ? "-" : CallText(c.WorkedCall);
    std::string reason(ContactClassWords(check.Classes[contact], language_));
    auto add = [&reason](const std::string& part) { reason += ": " + part; };
    switch (check.Classes[contact]) {
      case TContactClass::kConfirmed:
      case TContactClass::kNoLogCounted:
        if (check.Marked(contact, TCrossCheck::kLostToMiscopy)) {
          reason += std::string(", ") + words_.NotCounted;
          const std::string miscopy =
              check.Marked(contact, TCrossCheck::kCallBustedThere)
                  ? Filled(words_.TheyLoggedCall,
                           {CallText(results_.ContactAt(partner).WorkedCall)})
                  : ExchangeReason(partner, contact);
          add(Filled(words_.TheyMiscopied, {worked, miscopy}));
        } else if (check.Marked(contact, TCrossCheck::kCallBustedThere)) {
          const TContact& theirs = results_.ContactAt(partner);
          add(Filled(words_.TheyLogged, {worked, CallText(theirs.WorkedCall)}));
        } else if (check.Classes[contact] == TContactClass::kNoLogCounted) {
          add(Filled(words_.NoLogShown,
                     {worked, std::to_string(check.Appearances.at(c.WorkedCall))}));
        }
        if (const char* held = HeldBy(partner)) {
          add(Filled(held, {CallText(results_.Logs[check.LogOf(partner)].CallId),
                            std::to_string(results_.ContactAt(partner).Line)}));
        }
        break;
      case TContactClass::kBustedExchange:
        add(partner == kNoContact ? ZoneReason(contact) : ExchangeReason(contact, partner));
        break;
      case TContactClass::kBustedCall: {
        const std::size_t partnerLog = check.LogOf(partner);
        add(Filled(words_.LoggedButHeld,
                   {worked, Shown(log.Call), CallText(results_.Logs[partnerLog].CallId)}));
        break;
      }
      case TContactClass::kNotInLog:
        if (check.Marked(contact, TCrossCheck::kOwnCall)) {
          add(words_.OwnCall);
        } else {
          std::string where(BandName(static_cast<TCabrilloBand>(c.Band)));
          if (results_.Definition.CrossCheck.SameMode) {
            where += " " + std::string(ModeName(static_cast<TMode>(c.Mode)));
          }
          // Where the other log holds contacts that could have been this one, they are matched
          // with others: never "holds no contact" then.
          const bool heldElsewhere =
              check.Marked(contact, TCrossCheck::kContested) &&
              std::any_of(check.Readings.at(contact).begin(), check.Readings.at(contact).end(),
                          [](const TReading& reading) { return reading.Partner != kNoContact; });
          add(Filled(heldElsewhere ? words_.NoContactLeft : words_.NoContact,
                     {worked, Shown(log.Call), where}) +
              Filled(words_.WithinOf, {std::to_string(results_.Definition.CrossCheck.Tolerance)}));
        }
        break;
      case TContactClass::kUnique: {
        const std::uint32_t shown = check.Appearances.at(c.WorkedCall);
        add(!results_.Definition.CrossCheck.CountNoLog ? Filled(words_.NoLogNotCounted, {worked})
            : shown == 1                               ? Filled(words_.UniqueNone, {worked})
                                                       : Filled(words_.UniqueFew,
                                                                {worked, std::to_string(shown),
                                                                 std::to_string(results_.Definition.CrossCheck.MinAppearances)}));
        reason +=
            std::string(" (") +
            (check.Marked(contact, TCrossCheck::kCounts) ? words_.Counts : words_.DoesNotCount) +
            ")";
        if (check.Marked(contact, TCrossCheck::kUnknownCall)) {
          reason += "; " + Filled(words_.NotKnown, {worked});
        }
        break;
      }
      case TContactClass::kDupe:
      case TContactClass::kInvalid: {
        // Where a repeat was judged by what became of the contact before it, that contact.
        if (const auto repeated = check.RepeatOf.find(contact); repeated != check.RepeatOf.end()) {
          add(Filled(words_.RepeatOfCounted,
                     {worked, std::to_string(results_.ContactAt(repeated->second).Line)}));
          break;
        }
        // The check of the log said why; a duplicate's finding says what it is itself.
        std::string found;
        for (const TLogFinding& finding : FindingsOfLine(log.Findings, c.Line)) {
          if (finding.Kind != TFindingKind::kOwnCallDiffers &&
              finding.Kind != TFindingKind::kTrailingIgnored) {
            found += (found.empty() ? "" : "; ") + FindingMessage(finding, language_);
          }
        }
        if (check.Classes[contact] == TContactClass::kDupe && !found.empty()) {
          reason = found;
        } else if (!found.empty()) {
          add(found);
        }
        break;
      }
    }
    if (check.Marked(contact, TCrossCheck::kContested)) {
      std::string others;
      for (const TReading& reading : check.Readings.at(contact)) {
        if (reading.Class != check.Classes[contact] || reading.Partner != partner) {
          others += (others.empty() ? "" : "; ") + ReadingText(reading);
        }
      }
      if (const auto more = check.ReadingsLeftOut.find(contact);
          more != check.ReadingsLeftOut.end()) {
        others += (others.empty() ? "" : "; ") +
                  Filled(words_.MoreReadings, {std::to_string(more->second)});
      }
      reason += "; " + std::string(words_.OtherReadings) + others;
    }
    if (results_.OutsideEntry(log_, contact - results_.Check.LogStart[log_])) {
      std::string where(BandName(static_cast<TCabrilloBand>(c.Band)));
      where += " " + std::string(ModeName(static_cast<TMode>(c.Mode)));
      reason += "; " + Filled(words_.OutsideEntry, {where});
    }
    return reason;
  }

  // What a confirming line is in its own log where it does not count there: the words that say
  // so, or null for a line that counts.
  const char* HeldBy(TContactIndex partner) const {
    const TCrossCheck& check = results_.Check;
    if (partner == kNoContact) {
      return nullptr;
    }
    if (check.IsExtra(partner)) {
      return words_.HeldAsExtra;
    }
    switch (check.Classes[partner]) {
      case TContactClass::kDupe:
        return words_.HeldAsDupe;
      case TContactClass::kInvalid:
        return words_.HeldAsInvalid;
      default:
        return nullptr;
    }
  }

  void WriteContacts() {
    const TCrossCheck& check = results_.Check;
    const std::vector<TContact>& contacts = results_.Logs[log_].Contacts.Contacts;
    // In the order of the lines.
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      if (ListedInReport(results_, log_, i)) {
        listed.push_back(i);
      }
    }
    std::sort(listed.begin(), listed.end(),
              [&](std::size_t a, std::size_t b) { return contacts[a].Line < contacts[b].Line; });
    Line(words_.Listed);
    if (listed.empty()) {
      Line(words_.NoneListed);
    }
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      if (check.Classes[check.IndexOf(log_, i)] == TContactClass::kDupe) {
        dupeLines_.insert(contacts[i].Line);
      }
    }
    for (const std::size_t i : listed) {
      const TContactIndex contact = check.IndexOf(log_, i);
      explained_.insert(contacts[i].Line);
      Line(std::string(words_.Line) + " " + std::to_string(contacts[i].Line) + ": " +
           Reason(contact));
      Line("    " + Shown(lines_.Line(log_, contacts[i].Line)));
      if (const TContactIndex partner = check.Partners[contact]; partner != kNoContact) {
        const std::size_t partnerLog = check.LogOf(partner);
        const std::uint32_t line = results_.ContactAt(partner).Line;
        Line("    " + PlaceText(partner) + ": " + Shown(lines_.Line(partnerLog, line)));
      }
    }
  }

  // The findings no contact listed explains: about the whole log, its header, a QSO line's own
  // call.
  void WriteFindings() {
    const std::vector<TLogFinding>& findings = results_.Logs[log_].Findings;
    bool any = false;
    for (const TLogFinding& finding : findings) {
      if (finding.Line != 0 && explained_.contains(finding.Line) &&
          finding.Kind != TFindingKind::kOwnCallDiffers &&
          finding.Kind != TFindingKind::kTrailingIgnored) {
        continue;
      }
      // A repeat judged no dupe, as the contest's rules judge a repeat of a contact that did not
      // count.
      if (finding.Kind == TFindingKind::kDuplicate && !dupeLines_.contains(finding.Line)) {
        continue;
      }
      if (!any) {
        Line("");
        Line(words_.Findings);
        any = true;
      }
      const std::string message = FindingMessage(finding, language_);
      if (finding.Line == 0) {
        Line(message);
        continue;
      }
      Line(std::string(words_.Line) + " " + std::to_string(finding.Line) + ": " + message);
      Line("    " + Shown(results_.Logs[log_].LineTextOf(finding)));
    }
  }

  const TResults& results_;
  const TQuotedLines& lines_;
  const std::size_t log_;
  const TLanguage language_;
  const TWords& words_;
  const TExchangeComparison comparison_;
  std::set<std::uint32_t> explained_;
  std::set<std::uint32_t> dupeLines_;
  std::string text_;
};

}  // namespace

std::string_view ContactClassWords(TContactClass contactClass, TLanguage language) {
  const bool polish = language == TLanguage::kPolish;
  switch (contactClass) {
    case TContactClass::kConfirmed:
      return polish ? "potwierdzona" : "confirmed";
    case TContactClass::kBustedExchange:
      return polish ? "błąd w odebranej grupie" : "busted exchange";
    case TContactClass::kBustedCall:
      return polish ? "błędny znak" : "busted call";
    case TContactClass::kNotInLog:
      return polish ? "brak w logu" : "not in log";
    case TContactClass::kUnique:
      return polish ? "unikat" : "unique";
    case TContactClass::kNoLogCounted:
      return polish ? "stacja bez logu, zaliczona" : "station without a log, counted";
    case TContactClass::kDupe:
      return polish ? "powtórzenie" : "duplicate";
    case TContactClass::kInvalid:
      return polish ? "nieważna" : "invalid";
  }
  return {};
}

std::string ResultsReportText(const TResults& results, const TQuotedLines& lines, std::size_t log,
                              TLanguage language, std::string_view shownFileName) {
  return TReportWriter(results, lines, log, language).Write(shownFileName);
}

}  // namespace logwer
