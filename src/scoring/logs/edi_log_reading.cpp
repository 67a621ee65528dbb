// The whole-log reader's reading of EDI (REG1TEST) logs: the header gives the station, its
// locator, band and section, each QSO record a contact by the definition's [edi] table, and the
// logger's own points and marks are held against the rules' once every record is read.
#include <algorithm>
#include <array>
#include <set>

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/edi_format.h"
#include "scoring/logs/log_read_state.h"
#include "scoring/logs/whole_log_reader.h"

namespace logwer {

namespace {

std::optional<std::uint64_t> RecordNumber(std::string_view text) {
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return IsDecimalDigit(c); })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::string_view TrimmedLine(std::string_view text) {
  while (!text.empty() && IsTrimmedByte(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsTrimmedByte(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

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
  const std::string_view text = TrimmedLine(line);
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
    finding.LineText = line;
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
      edi.Declared = RecordNumber(section->Argument);
      edi.DeclaredLine = number;
      edi.DeclaredLineText = line;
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
      finding.LineText = line;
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
  const auto columns = EdiRecordOf(line);
  if (!columns) {
    std::size_t count = 1;
    for (const char c : line) {
      count += c == ';' ? 1 : 0;
    }
    AddLineFinding(TFindingKind::kNotEdiRecord, std::to_string(count));
    TakeContact(contact, false, line, number, false, state);
    return;
  }
  const auto column = [&](TEdiRecordColumn c) { return (*columns)[static_cast<std::size_t>(c)]; };
  auto ediValue = [&](TEdiColumn mapped) -> std::string_view {
    switch (mapped) {
      case TEdiColumn::kSentRst:
        return column(TEdiRecordColumn::kSentRst);
      case TEdiColumn::kSentNumber:
        return column(TEdiRecordColumn::kSentNumber);
      case TEdiColumn::kReceivedRst:
        return column(TEdiRecordColumn::kReceivedRst);
      case TEdiColumn::kReceivedNumber:
        return column(TEdiRecordColumn::kReceivedNumber);
      case TEdiColumn::kReceivedExchange:
        return column(TEdiRecordColumn::kReceivedExchange);
      case TEdiColumn::kReceivedLocator:
        return column(TEdiRecordColumn::kReceivedLocator);
      case TEdiColumn::kOwnLocator:
        return edi.OwnLocator;
      case TEdiColumn::kOwnExchange:
        return edi.OwnExchange;
    }
    return {};
  };
  recordValues_.clear();
  recordValues_.push_back(log.Call);
  for (const TEdiColumn mapped : definition_.Edi->Sent) {
    recordValues_.push_back(ediValue(mapped));
  }
  recordValues_.push_back(column(TEdiRecordColumn::kCall));
  for (const TEdiColumn mapped : definition_.Edi->Received) {
    recordValues_.push_back(ediValue(mapped));
  }
  const bool fits = splitter_.SplitRecord(recordValues_, state.PlaceKnown ? &state.Place : nullptr,
                                          *placeSource_, fields_, lineFindings_);

  if (!edi.Band) {
    AddLineFinding(TFindingKind::kBadRecordField, edi.BandText, "PBand",
                   "145 MHz, 435 MHz, 1,3 GHz ...");
  }
  JudgeBand(edi.Band, contact);
  const TEdiMode mode = EdiModeOf(column(TEdiRecordColumn::kModeCode));
  if (!mode.Known) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(column(TEdiRecordColumn::kModeCode)),
                   "Mode", "0-9");
  }
  JudgeMode(mode.Mode, contact);
  const std::string_view date = column(TEdiRecordColumn::kDate);
  const std::string_view time = column(TEdiRecordColumn::kTime);
  const std::optional<std::int64_t> midnight = EdiMidnight(date);
  const std::optional<int> minuteOfDay = EdiMinuteOfDay(time);
  if (!midnight) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(date), "Date", "YYMMDD");
  }
  if (!minuteOfDay) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(time), "Time", "HHMM");
  }
  if (midnight && minuteOfDay) {
    // Shown as every time outside the contest is, YYYY-MM-DD HHMM.
    const std::string century = date.substr(0, 2) < "70" ? "20" : "19";
    JudgeMinute(*midnight + *minuteOfDay,
                century + std::string(date.substr(0, 2)) + "-" + std::string(date.substr(2, 2)) +
                    "-" + std::string(date.substr(4, 2)) + " " + std::string(time),
                contact);
  }

  TEdiClaim claim;
  claim.Contact = static_cast<std::uint32_t>(log.Contacts.Contacts.size());
  claim.ClaimedPoints = column(TEdiRecordColumn::kPoints);
  for (std::size_t m = 0; m < kMarks.size(); ++m) {
    claim.Marks[m] = UpperCased(column(kMarks[m].first));
  }
  claim.Exchange = UpperCased(column(TEdiRecordColumn::kReceivedExchange));
  claim.Square = UpperCased(column(TEdiRecordColumn::kReceivedLocator));
  if (fits && definition_.Distance) {
    const auto& layout = definition_.Layout;
    const std::size_t field = definition_.Distance->Field;
    const std::size_t own = static_cast<std::size_t>(
        std::find(layout.Sent.begin(), layout.Sent.end(), field) - layout.Sent.begin());
    const std::size_t worked =
        layout.Sent.size() +
        static_cast<std::size_t>(std::find(layout.Received.begin(), layout.Received.end(), field) -
                                 layout.Received.begin());
    claim.Points =
        definition_.Distance->Points(edi.Band, fields_.Values[own], fields_.Values[worked]);
  }
  TakeContact(contact, fits, line, number, false, state);
  edi.Claims.push_back(std::move(claim));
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
    finding.LineText = edi.DeclaredLineText;
    finding.Value = std::to_string(*edi.Declared);
    finding.Expected = std::to_string(edi.Records);
    log.Findings.push_back(std::move(finding));
  }

  // Which marks the contest counts: squares or large squares of the received locator, countries,
  // and a field the received exchange column feeds.
  bool countsSquares = false;
  bool countsLargeSquares = false;
  bool countsCountries = false;
  bool countsExchanges = false;
  for (const TMultiplier& multiplier : definition_.Multipliers) {
    countsSquares = countsSquares || multiplier.Kind == TMultiplierKind::kSquare;
    countsLargeSquares = countsLargeSquares || multiplier.Kind == TMultiplierKind::kLargeSquare;
    countsCountries = countsCountries || multiplier.Kind == TMultiplierKind::kCountry;
    if (multiplier.Kind == TMultiplierKind::kField) {
      const auto& received = definition_.Layout.Received;
      for (std::size_t r = 0; r < received.size(); ++r) {
        countsExchanges =
            countsExchanges || (received[r] == multiplier.Field &&
                                definition_.Edi->Received[r] == TEdiColumn::kReceivedExchange);
      }
    }
  }
  const std::vector<TContact>& contacts = log.Contacts.Contacts;
  // The new ones in time order (dupeOrder_ holds the contacts not invalid, in that order).
  std::vector<std::array<bool, 3>> ours(contacts.size());
  std::set<std::string> squares;
  std::set<std::string> exchanges;
  std::set<TNameId> countries;
  std::vector<std::size_t> claimOf(contacts.size(), edi.Claims.size());
  for (std::size_t c = 0; c < edi.Claims.size(); ++c) {
    claimOf[edi.Claims[c].Contact] = c;
  }
  for (const std::uint32_t index : dupeOrder_) {
    if (contacts[index].State != TContactState::kValid || claimOf[index] == edi.Claims.size()) {
      continue;
    }
    const TEdiClaim& claim = edi.Claims[claimOf[index]];
    ours[index][0] = !claim.Exchange.empty() && exchanges.insert(claim.Exchange).second;
    const std::string square = countsSquares ? std::string(SquareOf(claim.Square))
                                             : std::string(LargeSquareOf(claim.Square));
    ours[index][1] = !square.empty() && squares.insert(square).second;
    const TCallPlace place = places_.PlaceOf(names_.Table().Text(contacts[index].WorkedCall));
    ours[index][2] = place.Country != kNoName && countries.insert(place.Country).second;
  }
  const bool compared[4] = {countsExchanges, countsSquares || countsLargeSquares,
                            countsCountries && knowsPlaces_, true};
  for (const TEdiClaim& claim : edi.Claims) {
    const TContact& contact = contacts[claim.Contact];
    if (contact.State == TContactState::kInvalid) {
      continue;  // the rules say nothing of it but that it does not count
    }
    const bool dupe = contact.State == TContactState::kDupe;
    if (dupe && (claim.Marks[3] == "D" || RecordNumber(claim.ClaimedPoints) == 0u)) {
      log.MarkedDupes.push_back(claim.Contact);
    }
    auto find = [&](TFindingKind kind, std::string subject, std::string value,
                    std::string expected) {
      TLogFinding finding;
      finding.Kind = kind;
      finding.Line = contact.Line;
      finding.LineText = QsoLine(claim.Contact);
      finding.Subject = std::move(subject);
      finding.Value = std::move(value);
      finding.Expected = std::move(expected);
      log.Findings.push_back(std::move(finding));
    };
    if (definition_.Distance && claim.Points) {
      const std::uint64_t rules = dupe ? 0 : *claim.Points;
      const std::optional<std::uint64_t> claimed = RecordNumber(claim.ClaimedPoints);
      if (!claimed) {
        find(TFindingKind::kBadRecordField, "QSO-Points", claim.ClaimedPoints, "0-999999");
      } else if (*claimed != rules) {
        find(TFindingKind::kClaimedPointsDiffer, "", claim.ClaimedPoints, std::to_string(rules));
      }
    }
    for (std::size_t m = 0; m < kMarks.size(); ++m) {
      if (!compared[m]) {
        continue;
      }
      const std::string expected = m == 3 ? (dupe ? "D" : "") : (ours[claim.Contact][m] ? "N" : "");
      const std::string& claimed = claim.Marks[m];
      if (claimed != expected) {
        find(TFindingKind::kClaimedMarkDiffers, kMarks[m].second, claimed, expected);
      }
    }
  }
}

}  // namespace logwer
