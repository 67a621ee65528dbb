// The whole-log reader's reading of EDI (REG1TEST) logs: the header gives the station, its
// locator, band and section, each QSO record a contact by the definition's [edi] table, and the
// logger's own points and marks are held against the rules' once every record is read.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/locators/locator_distance.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/edi_format.h"
#include "scoring/logs/log_read_state.h"
#include "scoring/logs/record_text.h"
#include "scoring/logs/whole_log_reader.h"

namespace logwer {

namespace {

// The marks of a record, in the order of its columns and of TEdiClaim::Marks, with the name a
// finding gives each.
constexpr std::array<std::pair<TEdiRecordColumn, const char*>, 4> kMarks = {{
    {TEdiRecordColumn::kNewExchange, "EXCH"},
    {TEdiRecordColumn::kNewLocator, "WWL"},
    {TEdiRecordColumn::kNewDxcc, "DXCC"},
    {TEdiRecordColumn::kDuplicate, "D"},
}};

}  // namespace

void TWholeLogReader::ReadEdiLine(std::string_view line, std::uint32_t number, bool tooLong,
                                  TLogState& state) {
  const std::string_view text = TrimmedText(line);
  if (text.empty()) {
    return;
  }
  state.AnyText = true;
  if (!definition_.Edi) {
    return;  // the log is refused once read
  }
  TParsedLog& log = state.Log;
  auto lineFinding = [&](TFindingKind kind, std::string value, std::string subject,
                         std::string expected) {
    TLogFinding finding;
    finding.Kind = kind;
    finding.Line = number;
    finding.TextStart = KeepOtherLine(line);
    finding.TextSize = static_cast<std::uint32_t>(line.size());
    finding.Value = std::move(value);
    finding.Subject = std::move(subject);
    finding.Expected = std::move(expected);
    log.Findings.push_back(std::move(finding));
  };
  if (tooLong) {
    lineFinding(TFindingKind::kLineTooLong, std::to_string(kMaxLineLength), "", "");
    if (state.Edi.Part == TEdiReadState::TPart::kRecords) {
      ++state.Edi.Records;  // a record all the same, if one far too long
    }
    return;
  }
  TEdiReadState& edi = state.Edi;
  if (const std::optional<TEdiSection> section = EdiSectionOf(text)) {
    if (SameIgnoringCase(section->Name, "REG1TEST")) {
      edi.Part = TEdiReadState::TPart::kHeader;
    } else if (SameIgnoringCase(section->Name, "Remarks")) {
      edi.Part = TEdiReadState::TPart::kRemarks;
    } else if (SameIgnoringCase(section->Name, "QSORecords")) {
      edi.Part = TEdiReadState::TPart::kRecords;
      edi.RecordsSection = true;
      edi.Declared = DecimalNumber(section->Argument);
      // As many claims as the log announces, within reason.
      edi.Claims.reserve(
          static_cast<std::size_t>(std::min<std::uint64_t>(edi.Declared.value_or(0), 100000)));
      edi.DeclaredLine = number;
      edi.DeclaredText = KeepOtherLine(line);
      edi.DeclaredSize = static_cast<std::uint32_t>(line.size());
      if (!edi.Declared) {
        lineFinding(TFindingKind::kBadRecordField, std::string(section->Argument), "QSORecords",
                    "0-999999");
      }
    } else if (SameIgnoringCase(section->Name, "END")) {
      edi.Part = TEdiReadState::TPart::kEnd;
    } else {
      lineFinding(TFindingKind::kNotEdiLine, "", "", "");
    }
    return;
  }
  switch (edi.Part) {
    case TEdiReadState::TPart::kHeader:
      if (const std::optional<TEdiHeaderLine> header = EdiHeaderLineOf(text)) {
        TakeEdiHeader(header->Key, header->Value, line, number, state);
      } else {
        lineFinding(TFindingKind::kNotEdiLine, "", "", "");
      }
      return;
    case TEdiReadState::TPart::kRemarks:
      log.Tags.push_back({"REMARKS", std::string(text), number});
      return;
    case TEdiReadState::TPart::kRecords:
      ReadEdiRecord(line, number, state);
      return;
    case TEdiReadState::TPart::kEnd:
      lineFinding(TFindingKind::kNotEdiLine, "", "", "");
      return;
  }
}

void TWholeLogReader::TakeEdiHeader(std::string_view key, std::string_view value,
                                    std::string_view line, std::uint32_t number, TLogState& state) {
  TParsedLog& log = state.Log;
  TEdiReadState& edi = state.Edi;
  const std::string upper = UpperCased(key);
  // Each header line is kept under its own name; those that Cabrillo has a tag for are kept and
  // judged under that tag too, so that a definition's categories and the results read them.
  log.Tags.push_back({upper, std::string(value), number});
  if (upper == "PCALL") {
    TakeHeaderTag({"CALLSIGN", std::string(value), number}, "PCall", line, state);
  } else if (upper == "CTOSC") {
    TakeHeaderTag({"CLAIMED-SCORE", std::string(value), number}, "CToSc", line, state);
  } else if (upper == "PSECT") {
    TakeHeaderTag({"CATEGORY-OPERATOR", EdiSectionCategory(value), number}, "PSect", line, state);
  } else if (upper == "PBAND") {
    edi.BandText = value;
    edi.BandGiven = true;
    edi.Band = EdiBandOf(value);
    if (!edi.Band) {
      TLogFinding finding;
      finding.Kind = TFindingKind::kBadRecordField;
      finding.Line = number;
      finding.TextStart = KeepOtherLine(line);
      finding.TextSize = static_cast<std::uint32_t>(line.size());
      finding.Subject = "PBand";
      finding.Value = value;
      finding.Expected = "145 MHz, 435 MHz, 1,3 GHz ...";
      log.Findings.push_back(std::move(finding));
      return;
    }
    TakeHeaderTag({"CATEGORY-BAND", std::string(BandName(*edi.Band)), number}, "PBand", line,
                  state);
  } else if (upper == "PWWLO") {
    edi.OwnLocator = value;
    if (IsLocator(value)) {
      state.OwnLocator = UpperCased(value);
      log.Tags.push_back({"GRID-LOCATOR", state.OwnLocator, number});
    }
  } else if (upper == "PEXCH") {
    edi.OwnExchange = value;
  }
}

void TWholeLogReader::ReadEdiRecord(std::string_view line, std::uint32_t number, TLogState& state) {
  TParsedLog& log = state.Log;
  TEdiReadState& edi = state.Edi;
  ++edi.Records;
  if (log.Call.empty() && !state.CallFromHeader) {
    log.Call = ownCallOfFile_;
  }
  if (!log.Call.empty() && !state.PlaceKnown) {
    state.Place = placeSource_->PlaceOf(log.Call);
    state.PlaceKnown = true;
  }
  lineFindings_.clear();
  TContact contact;
  contact.Line = number;
  TEdiRecord& columns = ediRecord_;
  if (!SplitEdiRecord(line, columns)) {
    std::size_t count = 1;
    for (const char c : line) {
      count += c == ';' ? 1 : 0;
    }
    AddLineFinding(TFindingKind::kNotEdiRecord, std::to_string(count));
    TakeContact(contact, false, false, line, number, false, state);
    return;
  }
  const auto column = [&](TEdiRecordColumn c) { return columns[static_cast<std::size_t>(c)]; };
  // The record's values in the layout's order, as [edi] maps the columns onto it.
  const std::size_t count = recordSources_.size();
  for (std::size_t v = 0; v < count; ++v) {
    const std::uint8_t source = recordSources_[v];
    if (source < kEdiRecordColumns) {
      recordValues_[v] = columns[source];
    } else {
      recordValues_[v] = source == kEdiOwnCall      ? std::string_view(log.Call)
                         : source == kEdiOwnLocator ? std::string_view(edi.OwnLocator)
                                                    : std::string_view(edi.OwnExchange);
    }
  }
  const bool fits = splitter_.SplitRecord(std::span(recordValues_).first(count),
                                          state.PlaceKnown ? &state.Place : nullptr, *placeSource_,
                                          fields_, lineFindings_);

  if (!edi.Band) {
    AddLineFinding(TFindingKind::kBadRecordField, edi.BandText, "PBand",
                   "145 MHz, 435 MHz, 1,3 GHz ...");
  }
  JudgeBand(edi.Band, contact);
  const TEdiMode mode = EdiModeOf(column(TEdiRecordColumn::kModeCode));
  JudgeMode(mode.Mode(), contact);  // nothing to judge of a mode not known
  if (!mode.Known()) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(column(TEdiRecordColumn::kModeCode)),
                   "Mode", "0-9");
  }
  const std::string_view date = column(TEdiRecordColumn::kDate);
  const std::string_view time = column(TEdiRecordColumn::kTime);
  // A log's records hold few dates: the last one is worked out once.
  if (!SameBytes(date, ediDate_)) {
    ediDate_.assign(date);
    ediMidnight_ = EdiMidnight(date);
  }
  const std::optional<std::int64_t> midnight = ediMidnight_;
  const int minuteOfDay = EdiMinuteOfDay(time);
  if (!midnight) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(date), "Date", "YYMMDD");
  }
  if (minuteOfDay < 0) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(time), "Time", "HHMM");
  }
  if (midnight && minuteOfDay >= 0 && OutsidePeriods(*midnight + minuteOfDay, contact)) {
    // Shown as every time outside the contest is, YYYY-MM-DD HHMM.
    const std::string century = date.substr(0, 2) < "70" ? "20" : "19";
    AddLineFinding(TFindingKind::kOutsidePeriods,
                   century + std::string(date.substr(0, 2)) + "-" + std::string(date.substr(2, 2)) +
                       "-" + std::string(date.substr(4, 2)) + " " + std::string(time));
  }

  TEdiClaim& claim = edi.Claims.emplace_back();  // filled in place
  claim.Contact = static_cast<std::uint32_t>(log.Contacts.Contacts.size());
  claim.Claimed = DecimalNumber(column(TEdiRecordColumn::kPoints));
  if (!claim.Claimed) {
    edi.BadPoints.emplace_back(claim.Contact, std::string(column(TEdiRecordColumn::kPoints)));
  }
  for (std::size_t m = 0; m < kMarks.size(); ++m) {
    const std::string_view mark = column(kMarks[m].first);
    claim.Marks[m] = mark.empty() ? '\0' : AsciiUpper(mark.front());
  }
  if (ediMarks_.Exchanges) {
    claim.Exchange = names_.Intern(UpperCased(column(TEdiRecordColumn::kReceivedExchange)));
  }
  if (ediMarks_.Squares || ediMarks_.LargeSquares) {
    const std::string_view locator = column(TEdiRecordColumn::kReceivedLocator);
    const std::string_view square = ediMarks_.Squares ? SquareOf(locator) : LargeSquareOf(locator);
    claim.Square = square.empty() ? kNoName : names_.Intern(UpperCased(square));
  }
  TakeContact(contact, fits, true, line, number, false, state);
  if (fits && definition_.Distance) {
    // The worked locator as the record writes it, still at hand, for the points of the contact
    // once the log is read.
    claim.Worked = PackedLocator(fields_.Values[distanceWorkedSlot_]);
  }
}

// What the logger says of each contact against what the rules say: its points (in a contest
// scored by distance), the duplicate mark, and the marks of new locators, DXCC countries and
// exchanges where the contest counts them as multipliers. A difference is a finding and changes
// nothing; and the records the log announced against those it holds.
void TWholeLogReader::JudgeEdiClaims(TLogState& state) {
  TParsedLog& log = state.Log;
  TEdiReadState& edi = state.Edi;
  if (!edi.RecordsSection) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kRecordCountDiffers;
    finding.Expected = "0";
    log.Findings.push_back(std::move(finding));
  } else if (edi.Declared && *edi.Declared != edi.Records) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kRecordCountDiffers;
    finding.Line = edi.DeclaredLine;
    finding.TextStart = edi.DeclaredText;
    finding.TextSize = edi.DeclaredSize;
    finding.Value = std::to_string(*edi.Declared);
    finding.Expected = std::to_string(edi.Records);
    log.Findings.push_back(std::move(finding));
  }

  const std::vector<TContact>& contacts = log.Contacts.Contacts;
  auto find = [&](const TContact& contact, std::uint32_t index, TFindingKind kind,
                  std::string subject, std::string value, std::string expected) {
    TLogFinding finding;
    finding.Kind = kind;
    finding.Line = contact.Line;
    finding.TextStart = QsoLineStart(index);
    finding.TextSize = static_cast<std::uint32_t>(QsoLine(index).size());
    finding.Subject = std::move(subject);
    finding.Value = std::move(value);
    finding.Expected = std::move(expected);
    log.Findings.push_back(std::move(finding));
  };
  // The marks the rules give: the first contact in time with each exchange, square and country
  // among those that count (dupeOrder_ holds the contacts not invalid, in time order).
  const bool compared[4] = {ediMarks_.Exchanges, ediMarks_.Squares || ediMarks_.LargeSquares,
                            ediMarks_.Countries, true};
  std::vector<std::uint8_t> ours;
  if (compared[0] || compared[1] || compared[2]) {
    ours.assign(contacts.size(), 0);
    std::vector<std::uint32_t> claimOf(contacts.size(), 0);
    for (std::uint32_t c = 0; c < edi.Claims.size(); ++c) {
      claimOf[edi.Claims[c].Contact] = c;
    }
    std::unordered_set<TNameId> exchanges;
    std::unordered_set<TNameId> squares;
    std::unordered_set<TNameId> countries;
    for (const std::uint32_t index : dupeOrder_) {
      if (contacts[index].State != TContactState::kValid) {
        continue;
      }
      const TEdiClaim& claim = edi.Claims[claimOf[index]];
      if (compared[0] && claim.Exchange != kNoName && exchanges.insert(claim.Exchange).second) {
        ours[index] |= 1;
      }
      if (compared[1] && claim.Square != kNoName && squares.insert(claim.Square).second) {
        ours[index] |= 2;
      }
      if (compared[2]) {
        const TCallPlace place = places_.PlaceOf(names_.Table().Text(contacts[index].WorkedCall));
        if (place.Country != kNoName && countries.insert(place.Country).second) {
          ours[index] |= 4;
        }
      }
    }
  }
  // The distances from the own locator, the same in every record of a log as a rule.
  TExchangeKey ownKey = kNoKey;
  std::optional<TPointsFrom> from;
  std::size_t bad = 0;
  for (const TEdiClaim& claim : edi.Claims) {
    const TContact& contact = contacts[claim.Contact];
    const bool noNumber = bad < edi.BadPoints.size() && edi.BadPoints[bad].first == claim.Contact;
    const std::string badPoints = noNumber ? edi.BadPoints[bad++].second : std::string();
    if (contact.State == TContactState::kInvalid) {
      continue;  // the rules say nothing of it but that it does not count
    }
    const bool dupe = contact.State == TContactState::kDupe;
    if (dupe && (claim.Marks[3] == 'D' || claim.Claimed == 0u)) {
      log.MarkedDupes.push_back(claim.Contact);
    }
    if (definition_.Distance && claim.Worked != 0) {
      const TExchangeKey own = log.Contacts.KeysOf(claim.Contact)[distanceOwnSlot_];
      if (own != ownKey) {
        ownKey = own;
        const std::uint32_t packed = own == kNoKey ? 0 : PackedLocator(names_.Table().Text(own));
        from = packed == 0 ? std::nullopt : std::optional<TPointsFrom>(packed);
      }
    }
    if (definition_.Distance && claim.Worked != 0 && from) {
      const std::uint32_t multiple =
          contact.BandOf()
              ? definition_.Distance->BandMultiple[static_cast<std::size_t>(*contact.BandOf())]
              : 1;
      if (noNumber) {
        find(contact, claim.Contact, TFindingKind::kBadRecordField, "QSO-Points", badPoints,
             "0-999999");
      } else if (dupe ? *claim.Claimed != 0
                      : (multiple != 1 && *claim.Claimed % multiple != 0) ||
                            !from->Earns(claim.Worked, multiple == 1 ? *claim.Claimed
                                                                     : *claim.Claimed / multiple)) {
        const std::uint64_t rules = dupe ? 0 : std::uint64_t{from->Points(claim.Worked)} * multiple;
        find(contact, claim.Contact, TFindingKind::kClaimedPointsDiffer, "",
             std::to_string(*claim.Claimed), std::to_string(rules));
      }
    }
    for (std::size_t m = 0; m < kMarks.size(); ++m) {
      if (!compared[m]) {
        continue;
      }
      const bool expected = m == 3 ? dupe : (ours[claim.Contact] >> m & 1) != 0;
      const char mark = claim.Marks[m];
      if (mark != (expected ? (m == 3 ? 'D' : 'N') : '\0')) {
        find(contact, claim.Contact, TFindingKind::kClaimedMarkDiffers, kMarks[m].second,
             mark == '\0' ? std::string() : std::string(1, mark),
             expected ? (m == 3 ? "D" : "N") : "");
      }
    }
  }
}

}  // namespace logwer
