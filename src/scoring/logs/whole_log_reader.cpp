// The whole-log reader's judgement of every line: header tags, QSO lines, times and periods,
// dupes, and the findings of what is wrong with each.
#include "scoring/logs/whole_log_reader.h"

#include <algorithm>
#include <cstring>

#include "checking/system/file_path.h"
#include "checking/system/log_file_open.h"
#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/definition/field_values.h"
#include "scoring/definition/utc_minute.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/cabrillo2_category.h"
#include "scoring/logs/call_of_file_name.h"
#include "scoring/logs/edi_format.h"
#include "scoring/logs/log_fingerprint.h"
#include "scoring/logs/log_read_state.h"
#include "scoring/logs/record_text.h"

namespace logwer {

namespace {

// The line reader's next line, cut to the longest line the whole-log check reads (the reader's
// bound, so that a line of any length costs no more memory); tooLong says whether it was cut.
// Every line of a log is read here and nowhere else.
std::string_view NextLine(TLogLineReader& reader, bool& tooLong) {
  const std::string_view line = reader.ReadLine();
  tooLong = reader.LineCut();
  return line;
}

// The tag of a Cabrillo line (the letters, digits and hyphens before its colon), or nothing.
std::optional<std::string_view> TagOf(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ':') {
      if (i == 0) {
        return std::nullopt;
      }
      return line.substr(0, i);
    }
    if (ByteKind(c) == kOtherByte && c != '-') {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool HasAdifMark(std::string_view line) {
  const std::string upper = UpperCased(line);
  return upper.find("<EOH>") != std::string::npos || upper.find("<EOR>") != std::string::npos;
}

int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDecimalDigit(text[i])) {
      return -1;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The first minute of a date written YYYY-MM-DD, from 1970 on.
std::optional<std::int64_t> Midnight(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
    return std::nullopt;
  }
  const int year = Digits(date, 0, 4);
  if (year < 1970) {
    return std::nullopt;
  }
  return UtcMinute(year, Digits(date, 5, 2), Digits(date, 8, 2), 0, 0);
}

// The minutes after midnight of a time written HHMM.
std::optional<int> MinuteOfDay(std::string_view time) {
  if (time.size() != 4) {
    return std::nullopt;
  }
  const int hour = Digits(time, 0, 2);
  const int minute = Digits(time, 2, 2);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return std::nullopt;
  }
  return hour * 60 + minute;
}

bool InPeriods(const std::vector<TPeriod>& periods, std::int64_t minute) {
  if (periods.empty()) {
    return true;
  }
  return std::any_of(periods.begin(), periods.end(), [minute](const TPeriod& period) {
    return minute >= period.Start && minute < period.End;
  });
}

// Findings that say something of a contact but do not take it out: the rules decide, or the
// organiser does.
bool TakesOutTheContact(TFindingKind kind) {
  return kind != TFindingKind::kOwnCallDiffers && kind != TFindingKind::kOwnLocatorChanged &&
         kind != TFindingKind::kClaimedPointsDiffer && kind != TFindingKind::kClaimedMarkDiffers &&
         kind != TFindingKind::kRecordNotEnded && kind != TFindingKind::kTrailingIgnored;
}

// The fields of a QSO line's text but the last, and the last; nothing for a text of one field.
// A separator is what SplitFields takes for one: any byte up to the blank.
std::optional<std::pair<std::string_view, std::string_view>> LastFieldApart(std::string_view text) {
  auto separator = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t end = text.size();
  while (end > 0 && separator(text[end - 1])) {
    --end;
  }
  std::size_t start = end;
  while (start > 0 && !separator(text[start - 1])) {
    --start;
  }
  std::size_t before = start;
  while (before > 0 && separator(text[before - 1])) {
    --before;
  }
  if (before == 0) {
    return std::nullopt;
  }
  return std::pair(text.substr(0, before), text.substr(start, end - start));
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The places of the calls of QSO lines, for the choices that depend on them.
class TWholeLogReader::TPlaces final : public TPlaceSource {
 public:
  explicit TPlaces(TCallPlaces& places) : places_(places) {}
  TCallPlace PlaceOf(std::string_view call) override { return places_.PlaceOf(call); }

 private:
  TCallPlaces& places_;
};

TWholeLogReader::TWholeLogReader(const TContestDefinition& definition, TNameTable& names,
                                 const TCountryTable* countries)
    : definition_(definition),
      names_(names),
      places_(countries, names_),
      placeSource_(std::make_unique<TPlaces>(places_)),
      keyMemo_(definition.SlotCount()),
      splitter_(definition, names),
      lines_(kMaxLineLength, TLogLineReader::TCtrlZ::kReadOn),
      knowsPlaces_(countries != nullptr) {
  const std::vector<std::size_t>& sent = definition.Layout.Sent;
  for (std::size_t s = 0; s < sent.size() && !ownLocatorSlot_; ++s) {
    if (definition.Fields[sent[s]].Locator) {
      ownLocatorSlot_ = s;
    }
  }
  if (definition.Distance) {
    ownLocatorSlot_ = static_cast<std::size_t>(
        std::find(sent.begin(), sent.end(), definition.Distance->Field) - sent.begin());
  }
  if (definition.Distance) {
    const std::vector<std::size_t>& received = definition.Layout.Received;
    distanceOwnSlot_ = *ownLocatorSlot_;
    distanceWorkedSlot_ =
        sent.size() + static_cast<std::size_t>(
                          std::find(received.begin(), received.end(), definition.Distance->Field) -
                          received.begin());
  }
  if (definition.Edi) {
    const auto source = [](TEdiColumn column) -> std::uint8_t {
      switch (column) {
        case TEdiColumn::kSentRst:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kSentRst);
        case TEdiColumn::kSentNumber:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kSentNumber);
        case TEdiColumn::kReceivedRst:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kReceivedRst);
        case TEdiColumn::kReceivedNumber:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kReceivedNumber);
        case TEdiColumn::kReceivedExchange:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kReceivedExchange);
        case TEdiColumn::kReceivedLocator:
          return static_cast<std::uint8_t>(TEdiRecordColumn::kReceivedLocator);
        case TEdiColumn::kOwnLocator:
          return kEdiOwnLocator;
        case TEdiColumn::kOwnExchange:
          return kEdiOwnExchange;
      }
      return kEdiOwnExchange;
    };
    for (const auto* side : {&definition.Edi->Sent, &definition.Edi->Received}) {
      for (const TEdiColumn column : *side) {
        ediSources_.push_back(source(column));
      }
    }
    // A record's values as a QSO line's: the own call, the sent fields, the worked call, the
    // received fields.
    const auto workedCall = static_cast<std::uint8_t>(TEdiRecordColumn::kCall);
    recordSources_.push_back(kEdiOwnCall);
    for (std::size_t s = 0; s < ediSources_.size(); ++s) {
      if (s == sent.size()) {
        recordSources_.push_back(workedCall);
      }
      recordSources_.push_back(ediSources_[s]);
    }
    if (ediSources_.size() == sent.size()) {
      recordSources_.push_back(workedCall);
    }
  }
  for (const TMultiplier& multiplier : definition.Multipliers) {
    ediMarks_.Squares = ediMarks_.Squares || multiplier.Kind == TMultiplierKind::kSquare;
    ediMarks_.LargeSquares =
        ediMarks_.LargeSquares || multiplier.Kind == TMultiplierKind::kLargeSquare;
    ediMarks_.Countries = ediMarks_.Countries ||
                          (multiplier.Kind == TMultiplierKind::kCountry && countries != nullptr);
    if (multiplier.Kind == TMultiplierKind::kField && definition.Edi) {
      const std::vector<std::size_t>& received = definition.Layout.Received;
      for (std::size_t r = 0; r < received.size(); ++r) {
        ediMarks_.Exchanges =
            ediMarks_.Exchanges || (received[r] == multiplier.Field &&
                                    definition.Edi->Received[r] == TEdiColumn::kReceivedExchange);
      }
    }
  }
  if (definition.Adif) {
    for (const auto* side : {&definition.Adif->Sent, &definition.Adif->Received}) {
      for (const std::vector<std::string>& names : *side) {
        adifNames_.insert(adifNames_.end(), names.begin(), names.end());
      }
    }
  }
}

TWholeLogReader::~TWholeLogReader() = default;

TParsedLog TWholeLogReader::Read(const std::string& folder, const std::string& fileName) {
  TLogFile file = OpenLogForReading(JoinPath(folder, fileName));
  TParsedLog log = Read(file, fileName);
  file.Close();
  log.ModifiedTime = file.ModifiedTime();
  return log;
}

TParsedLog TWholeLogReader::Read(TByteSource& source, const std::string& fileName) {
  TLogState state;
  state.Log.FileName = fileName;
  qsoLines_.clear();
  qsoLineEnds_.clear();
  ownCallOfFile_ = CallOfFileName(fileName);
  otherLines_.clear();
  state.Log.Contacts.Slots = state.Log.XContacts.Slots = definition_.SlotCount();
  TFingerprintedSource fingerprinted(source);
  lines_.Start(fingerprinted);
  std::uint32_t number = 0;
  // A line is read before the end is tested, as the folder check reads: an empty file is one
  // empty line.
  do {
    bool tooLong = false;
    std::string_view line = NextLine(lines_, tooLong);
    if (number == 0 && line.starts_with(kUtf8ByteOrderMark)) {
      line.remove_prefix(kUtf8ByteOrderMark.size());
    }
    ReadLine(line, ++number, tooLong, state);
  } while (!lines_.AtEnd());
  state.Log.LineCount = number;
  fingerprinted.ReadToEnd();
  state.Log.Fingerprint = fingerprinted.Fingerprint();

  TParsedLog& log = state.Log;
  const bool edi = state.Format == TLogFormat::kEdi;
  const bool adif = state.Format == TLogFormat::kAdif;
  if ((edi && !definition_.Edi) || (adif && !definition_.Adif)) {
    TParsedLog rejected;
    rejected.FileName = fileName;
    rejected.LineCount = number;
    rejected.Rejection = edi ? TRejection::kNoEdiMapping : TRejection::kNoAdifMapping;
    return rejected;
  }
  if (adif) {
    EndAdifLog(state);
  }
  if (!edi && !adif && !state.StartOfLog && log.Contacts.Contacts.empty() &&
      log.XContacts.Contacts.empty()) {
    TParsedLog rejected;
    rejected.FileName = fileName;
    rejected.LineCount = number;
    rejected.Fingerprint = state.Log.Fingerprint;
    rejected.Rejection = !state.AnyText ? TRejection::kEmpty
                         : state.Nul    ? TRejection::kBinary
                         : state.Adif   ? TRejection::kAdif
                                        : TRejection::kNotCabrillo;
    return rejected;
  }
  JudgeHeader(state);
  JudgeTransmitterIds(log);
  JudgeDupes(log);
  if (state.CtrlZLine != 0 && state.TextAfterCtrlZ) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kCtrlZ;
    finding.Line = state.CtrlZLine;
    finding.TextStart = state.CtrlZText;
    finding.TextSize = state.CtrlZSize;
    log.Findings.push_back(std::move(finding));
  }
  if (edi) {
    JudgeEdiClaims(state);
  }
  // The findings about the whole log first, then those of the lines in their order.
  std::stable_sort(log.Findings.begin(), log.Findings.end(),
                   [](const TLogFinding& a, const TLogFinding& b) { return a.Line < b.Line; });
  KeepFindingLines(log);
  return std::move(state.Log);
}

bool TWholeLogReader::RecogniseFormat(std::string_view line, std::uint32_t number, bool tooLong,
                                      TLogState& state) {
  const std::string_view text = TrimmedText(line);
  if (text.empty()) {
    return false;
  }
  const bool first = !state.AnyText;
  const std::optional<std::string_view> tag = TagOf(text);
  if (first && OpensEdiLog(text)) {
    state.Format = TLogFormat::kEdi;
  } else if (!tag && std::memchr(line.data(), '\0', line.size()) == nullptr && HoldsAdif(text)) {
    // What stood before it was the header's free text, not lines of a Cabrillo log.
    state.Format = TLogFormat::kAdif;
    state.Log.Findings.clear();
    state.Log.Tags.clear();
  } else {
    if (tag && (SameIgnoringCase(*tag, "START-OF-LOG") || SameIgnoringCase(*tag, "QSO") ||
                SameIgnoringCase(*tag, "X-QSO") || SameIgnoringCase(*tag, "CALLSIGN"))) {
      state.FormatDecided = true;
    }
    return false;
  }
  state.FormatDecided = true;
  state.AnyText = true;
  if (state.Format == TLogFormat::kEdi) {
    ReadEdiLine(line, number, tooLong, state);
  } else {
    ReadAdifText(line, number, tooLong, state);
  }
  return true;
}

std::uint64_t TWholeLogReader::KeepOtherLine(std::string_view line) {
  const std::uint64_t at = otherLines_.size();
  otherLines_.append(line);
  return kOtherLine | at;
}

void TWholeLogReader::KeepFindingLines(TParsedLog& log) {
  // The findings stand in line order, so those of one line are neighbours.
  std::size_t needed = 0;
  std::uint64_t last = kOtherLine;
  for (const TLogFinding& finding : log.Findings) {
    if (finding.TextSize != 0 && (finding.TextStart & kOtherLine) == 0 &&
        finding.TextStart != last) {
      needed += finding.TextSize;
      last = finding.TextStart;
    }
  }
  std::string kept;
  if (needed * 2 > qsoLines_.size()) {
    kept = std::move(qsoLines_);
    qsoLines_ = std::string();
  } else {
    kept.reserve(needed + otherLines_.size());
    std::uint64_t from = kOtherLine;
    std::uint64_t to = 0;
    for (TLogFinding& finding : log.Findings) {
      if (finding.TextSize == 0 || (finding.TextStart & kOtherLine) != 0) {
        continue;
      }
      if (finding.TextStart != from) {
        from = finding.TextStart;
        to = kept.size();
        kept.append(qsoLines_, from, finding.TextSize);
      }
      finding.TextStart = to;
    }
  }
  const std::uint64_t others = kept.size();
  kept += otherLines_;
  for (TLogFinding& finding : log.Findings) {
    if ((finding.TextStart & kOtherLine) != 0) {
      finding.TextStart = (finding.TextStart & ~kOtherLine) + others;
    }
  }
  log.FindingLines = std::move(kept);
}

void TWholeLogReader::NoteCtrlZ(std::string_view line, std::uint32_t number, TLogState& state) {
  if (state.CtrlZLine != 0) {
    state.TextAfterCtrlZ = state.TextAfterCtrlZ || !TrimmedText(line).empty();
    return;
  }
  const std::size_t at = line.find('\x1A');
  if (at == std::string_view::npos) {
    return;
  }
  state.CtrlZLine = number;
  state.CtrlZText = KeepOtherLine(line);
  state.CtrlZSize = static_cast<std::uint32_t>(line.size());
  // Blanks and more Ctrl-Z after it are the padding of an old end of file, which loses nothing.
  state.TextAfterCtrlZ = !TrimmedText(line.substr(at + 1)).empty();
}

// A QSO line too long to judge is a contact all the same, taken out, so that its partners' logs
// are not told it is missing.
void TWholeLogReader::ReadLongQsoLine(std::string_view line, std::uint32_t number,
                                      TLogState& state) {
  TContactList& list = state.Log.Contacts;
  TContact contact;
  contact.Line = number;
  contact.State = TContactState::kInvalid;
  list.Contacts.push_back(contact);
  list.Keys.insert(list.Keys.end(), definition_.SlotCount(), kNoKey);
  list.Choices.insert(list.Choices.end(), definition_.SlotCount(), 0);
  TLogFinding finding;
  finding.Kind = TFindingKind::kQsoLineTooLong;
  finding.Line = number;
  finding.Value = std::to_string(kMaxLineLength);
  finding.TextStart = qsoLines_.size();
  finding.TextSize = static_cast<std::uint32_t>(line.size());
  qsoLines_.append(line);
  qsoLineEnds_.push_back(qsoLines_.size());
  state.Log.Findings.push_back(std::move(finding));
}

void TWholeLogReader::ReadLine(std::string_view line, std::uint32_t number, bool tooLong,
                               TLogState& state) {
  if (lines_.CtrlZRead()) {
    NoteCtrlZ(line, number, state);
  }
  if (!state.FormatDecided && RecogniseFormat(line, number, tooLong, state)) {
    return;
  }
  switch (state.Format) {
    case TLogFormat::kCabrillo:
      break;
    case TLogFormat::kEdi:
      ReadEdiLine(line, number, tooLong, state);
      return;
    case TLogFormat::kAdif:
      ReadAdifText(line, number, tooLong, state);
      return;
  }
  const std::string_view text = TrimmedText(line);
  if (text.empty()) {
    return;
  }
  state.AnyText = true;
  TParsedLog& log = state.Log;
  const std::optional<std::string_view> tag = TagOf(text);
  if (tooLong) {
    if (tag && SameIgnoringCase(*tag, "QSO")) {
      ReadLongQsoLine(line, number, state);
      return;
    }
    TLogFinding finding;
    finding.Kind = TFindingKind::kLineTooLong;
    finding.Line = number;
    finding.TextStart = KeepOtherLine(line);
    finding.TextSize = static_cast<std::uint32_t>(line.size());
    finding.Value = std::to_string(kMaxLineLength);
    log.Findings.push_back(std::move(finding));
    return;
  }
  if (!tag) {
    state.Nul = state.Nul || std::memchr(line.data(), '\0', line.size()) != nullptr;
    state.Adif = state.Adif || HasAdifMark(text);
    TLogFinding finding;
    finding.Kind = TFindingKind::kNotCabrilloLine;
    finding.Line = number;
    finding.TextStart = KeepOtherLine(line);
    finding.TextSize = static_cast<std::uint32_t>(line.size());
    log.Findings.push_back(std::move(finding));
    return;
  }
  const std::string_view value = text.substr(tag->size() + 1);
  // Nearly every line is a QSO line with its tag in capitals: that is compared first.
  if (*tag == "QSO" || SameIgnoringCase(*tag, "QSO")) {
    ReadQsoLine(value, line, number, false, state);
    return;
  }
  if (SameIgnoringCase(*tag, "X-QSO")) {
    ReadQsoLine(value, line, number, true, state);
    return;
  }
  THeaderTag header{UpperCased(*tag), std::string(TrimmedText(value)), number};
  const std::string shown = header.Tag;
  TakeHeaderTag(std::move(header), shown, line, state);
}

void TWholeLogReader::TakeHeaderTag(THeaderTag header, std::string_view shown,
                                    std::string_view line, TLogState& state) {
  TParsedLog& log = state.Log;
  auto find = [&](TFindingKind kind, std::string expected) {
    TLogFinding finding;
    finding.Kind = kind;
    finding.Line = header.Line;
    finding.TextStart = KeepOtherLine(line);
    finding.TextSize = static_cast<std::uint32_t>(line.size());
    finding.Subject = shown;
    finding.Value = header.Value;
    finding.Expected = std::move(expected);
    log.Findings.push_back(std::move(finding));
  };
  if (header.Tag == "START-OF-LOG") {
    state.StartOfLog = true;
  } else if (header.Tag == "END-OF-LOG") {
    state.EndOfLog = true;
  } else if (header.Tag == "CALLSIGN" && !state.CallFromHeader) {
    const std::string call = UpperCased(header.Value);
    if (IsCallSign(call)) {
      state.CallFromHeader = true;
      state.PlaceKnown = false;
      log.Call = call;
    } else {
      find(TFindingKind::kBadCallsign, "");
    }
  } else if (header.Tag == "CLAIMED-SCORE") {
    if (const std::optional<std::uint64_t> score = DecimalNumber(header.Value)) {
      log.ClaimedScore = score;
    } else {
      find(TFindingKind::kBadClaimedScore, "");
    }
  } else if (header.Tag == "GRID-LOCATOR" || header.Tag == "LOCATION") {
    // Cabrillo's LOCATION is mostly an ARRL section; only a locator is the station's.
    if (state.OwnLocator.empty() && IsLocator(header.Value)) {
      state.OwnLocator = UpperCased(header.Value);
    }
  } else if (const TCategoryTag* category = definition_.CategoryTag(header.Tag)) {
    if (std::find(category->Values.begin(), category->Values.end(), UpperCased(header.Value)) ==
        category->Values.end()) {
      JudgeCategory(*category, header, shown, KeepOtherLine(line),
                    static_cast<std::uint32_t>(line.size()), log);
    }
  }
  if (header.Tag == "CATEGORY" && !state.Cabrillo2Category) {
    state.Cabrillo2Category = header;
    state.Cabrillo2CategoryText = KeepOtherLine(line);
    state.Cabrillo2CategorySize = static_cast<std::uint32_t>(line.size());
  }
  log.Tags.push_back(std::move(header));
}

void TWholeLogReader::AddLineFinding(TFindingKind kind, std::string value, std::string subject,
                                     std::string expected) {
  TLogFinding finding;
  finding.Kind = kind;
  finding.Value = std::move(value);
  finding.Subject = std::move(subject);
  finding.Expected = std::move(expected);
  lineFindings_.push_back(std::move(finding));
}

void TWholeLogReader::JudgeBand(std::optional<TCabrilloBand> band, TContact& contact) {
  if (band) {
    contact.Band = static_cast<std::uint8_t>(*band);
    if ((definition_.Bands & BandBit(*band)) == 0) {
      AddLineFinding(TFindingKind::kBandNotPermitted, std::string(BandName(*band)));
    }
  }
}

void TWholeLogReader::JudgeMode(std::optional<TMode> mode, TContact& contact) {
  if (mode) {
    contact.Mode = static_cast<std::uint8_t>(*mode);
    if ((definition_.Modes & ModeBit(*mode)) == 0) {
      AddLineFinding(TFindingKind::kModeNotPermitted, std::string(ModeName(*mode)));
    }
  }
}

bool TWholeLogReader::OutsidePeriods(std::int64_t minute, TContact& contact) const {
  contact.Minute = static_cast<std::uint32_t>(minute);
  return !InPeriods(definition_.Periods, minute);
}

void TWholeLogReader::ReadQsoLine(std::string_view text, std::string_view line,
                                  std::uint32_t number, bool extra, TLogState& state) {
  TParsedLog& log = state.Log;
  if (!log.Call.empty() && !state.PlaceKnown) {
    state.Place = placeSource_->PlaceOf(log.Call);
    state.PlaceKnown = true;
  }
  text = WithBlanks(text);
  const TCallPlace* own = state.PlaceKnown ? &state.Place : nullptr;
  lineFindings_.clear();
  bool fits = splitter_.Split(text, own, *placeSource_, fields_, lineFindings_);
  if (!fits && definition_.Layout.Trailing == TTrailingField::kIgnore) {
    // A field after the last received one is left out when the line fits without it.
    if (const auto apart = LastFieldApart(text)) {
      retryFindings_.clear();
      if (splitter_.Split(apart->first, own, *placeSource_, fields_, retryFindings_)) {
        fits = true;
        lineFindings_.clear();
        TLogFinding finding;
        finding.Kind = TFindingKind::kTrailingIgnored;
        finding.Value = apart->second;
        lineFindings_.push_back(std::move(finding));
      } else {
        lineFindings_.clear();
        splitter_.Split(text, own, *placeSource_, fields_, lineFindings_);
      }
    }
  }
  TContact contact;
  contact.Line = number;
  // A line that fits, or one with the layout's number of fields, read field by field.
  const bool judged = fits || lineFindings_.front().Kind != TFindingKind::kLayoutMismatch;
  if (judged) {
    const std::optional<TCabrilloBand> band = BandOfFrequency(fields_.Frequency);
    if (!band) {
      AddLineFinding(TFindingKind::kUnknownBand, std::string(fields_.Frequency));
    }
    JudgeBand(band, contact);
    const std::optional<TMode> mode = ModeOfField(fields_.Mode);
    if (!mode) {
      AddLineFinding(TFindingKind::kUnknownMode, std::string(fields_.Mode));
    }
    JudgeMode(mode, contact);
    // A log's lines hold few dates: the last one is worked out once.
    if (!SameBytes(fields_.Date, lastDate_)) {
      lastDate_.assign(fields_.Date);
      lastMidnight_ = Midnight(fields_.Date);
    }
    const std::optional<int> minuteOfDay = MinuteOfDay(fields_.Time);
    if (!lastMidnight_) {
      AddLineFinding(TFindingKind::kBadDate, std::string(fields_.Date));
    }
    if (!minuteOfDay) {
      AddLineFinding(TFindingKind::kBadTime, std::string(fields_.Time));
    }
    if (lastMidnight_ && minuteOfDay && OutsidePeriods(*lastMidnight_ + *minuteOfDay, contact)) {
      AddLineFinding(TFindingKind::kOutsidePeriods,
                     std::string(fields_.Date) + " " + std::string(fields_.Time));
    }
  }
  TakeContact(contact, fits, judged, line, number, extra, state);
}

void TWholeLogReader::TakeContact(TContact& contact, bool fits, bool judged, std::string_view line,
                                  std::uint32_t number, bool extra, TLogState& state) {
  TParsedLog& log = state.Log;
  // The exchange as keys: a line that fits keeps them all, one read field by field those of the
  // values that fit their fields, one of another length none.
  TContactList& list = extra ? log.XContacts : log.Contacts;
  const std::size_t slots = definition_.SlotCount();
  for (std::size_t s = 0; s < slots; ++s) {
    TExchangeKey key = kNoKey;
    std::uint8_t choice = 0;
    if (judged && !fields_.Values[s].empty()) {
      choice = fields_.Choices[s];
      const std::size_t slotField =
          s < definition_.Layout.Sent.size()
              ? definition_.Layout.Sent[s]
              : definition_.Layout.Received[s - definition_.Layout.Sent.size()];
      const TExchangeField& slot = definition_.Fields[slotField];
      const TExchangeField& field =
          slot.IsChoice() ? definition_.Fields[slot.Choices[choice].Field] : slot;
      const std::string_view value = fields_.Values[s];
      // A field its sender leaves out holds no value.
      switch (value.empty() ? TCompareRule::kIgnore : field.Compare) {
        case TCompareRule::kIgnore:
          break;
        case TCompareRule::kNumber: {
          // Digits alone (the definition makes sure); beyond 32 bits all are alike.
          std::uint64_t number = 0;
          for (const char c : value) {
            number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'),
                                             0xFFFFFFFEu);
          }
          key = static_cast<TExchangeKey>(number + 1);
          break;
        }
        case TCompareRule::kIgnoreCase:
        case TCompareRule::kExact: {
          // A slot's value is often the one of the line before (a station's province, a zone).
          TKeyMemo& memo = keyMemo_[s];
          const std::size_t fieldIndex =
              static_cast<std::size_t>(&field - definition_.Fields.data());
          if (memo.Key != kNoKey && memo.Field == fieldIndex && SameBytes(memo.Value, value)) {
            key = memo.Key;
            break;
          }
          upper_.assign(value);
          if (field.Compare == TCompareRule::kIgnoreCase) {
            for (char& c : upper_) {
              c = AsciiUpper(c);
            }
          }
          key = field.Equivalents.empty() ? names_.Intern(upper_)
                                          : names_.Intern(Canonical(field, upper_));
          memo.Field = fieldIndex;
          memo.Value.assign(value);
          memo.Key = key;
          break;
        }
      }
    }
    list.Keys.push_back(key);
    list.Choices.push_back(choice);
  }

  if (judged && !fields_.WorkedCall.empty()) {
    // Even one that is no call sign: it may be a busted copy of a station's call.
    contact.WorkedCall = places_.IdOf(fields_.WorkedCall);
  }
  if (fits) {
    if (!fields_.Transmitter.empty()) {
      contact.Transmitter = static_cast<std::uint8_t>(fields_.Transmitter[0] - '0');
    }
    if (!extra) {
      if (log.Call.empty()) {
        // No CALLSIGN (yet): the first QSO line's own call stands for it.
        log.Call = UpperCased(fields_.OwnCall);
      } else if (!SameBytes(fields_.OwnCall, log.Call) &&
                 !SameIgnoringCase(fields_.OwnCall, log.Call)) {
        TLogFinding finding;
        finding.Kind = TFindingKind::kOwnCallDiffers;
        finding.Value = fields_.OwnCall;
        finding.Expected = log.Call;
        lineFindings_.push_back(std::move(finding));
      }
      // An EDI log's own locator is its header's, the same for every record.
      if (state.Format != TLogFormat::kEdi) {
        JudgeOwnLocator(state);
      }
    }
  }
  std::size_t faults = 0;
  bool badWorkedCall = false;
  for (const TLogFinding& finding : lineFindings_) {
    if (TakesOutTheContact(finding.Kind)) {
      ++faults;
      badWorkedCall = finding.Kind == TFindingKind::kBadCall &&
                      finding.Side == TFieldSide::kWorkedCall && contact.WorkedCall != kNoName;
    }
  }
  if (faults != 0) {
    contact.State =
        faults == 1 && badWorkedCall ? TContactState::kBadWorkedCall : TContactState::kInvalid;
  }
  list.Contacts.push_back(contact);
  if (!extra) {
    const std::uint64_t start = qsoLines_.size();
    qsoLines_.append(line);
    qsoLineEnds_.push_back(qsoLines_.size());
    for (TLogFinding& finding : lineFindings_) {
      finding.Line = number;
      finding.TextStart = start;
      finding.TextSize = static_cast<std::uint32_t>(line.size());
      log.Findings.push_back(std::move(finding));
    }
  }
}

// A station works from one place: the own locator of every contact is the log's, its header's
// or else its first contact's.
void TWholeLogReader::JudgeOwnLocator(TLogState& state) {
  if (!ownLocatorSlot_) {
    return;
  }
  const std::string_view own = fields_.Values[*ownLocatorSlot_];
  if (!IsLocator(own)) {
    return;
  }
  if (state.OwnLocator.empty()) {
    state.OwnLocator = UpperCased(own);
  } else if (!SameIgnoringCase(own, state.OwnLocator)) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kOwnLocatorChanged;
    finding.Value = own;
    finding.Expected = state.OwnLocator;
    lineFindings_.push_back(std::move(finding));
  }
}

void TWholeLogReader::JudgeHeader(TLogState& state) {
  TParsedLog& log = state.Log;
  auto wholeLog = [&](TFindingKind kind, std::string subject, std::string value) {
    TLogFinding finding;
    finding.Kind = kind;
    finding.Subject = std::move(subject);
    finding.Value = std::move(value);
    log.Findings.push_back(std::move(finding));
  };
  const bool edi = state.Format == TLogFormat::kEdi;
  if (state.Format == TLogFormat::kCabrillo) {
    if (!state.StartOfLog) {
      wholeLog(TFindingKind::kNoStartOfLog, "", "");
    }
    if (!state.EndOfLog) {
      wholeLog(TFindingKind::kNoEndOfLog, "", "");
    }
    if (!state.CallFromHeader) {
      wholeLog(TFindingKind::kNoCallsign, "", log.Call);
    }
  } else if (!state.CallFromHeader) {
    // The fields that name an EDI or ADIF log's station; failing them, its file's name does.
    wholeLog(TFindingKind::kNoCallsign, edi ? "PCall" : "STATION_CALLSIGN, OPERATOR", log.Call);
  }
  if (!log.Call.empty()) {
    log.CallId = names_.Intern(log.Call);
  }
  // Cabrillo 2's CATEGORY: stands for the Cabrillo 3 tags the log does not give itself.
  if (state.Cabrillo2Category) {
    const THeaderTag& category = *state.Cabrillo2Category;
    for (auto& [tag, value] : Cabrillo3Categories(category.Value)) {
      if (log.Tag(tag) != nullptr) {
        continue;
      }
      THeaderTag derived{std::move(tag), std::move(value), category.Line};
      const TCategoryTag* permitted = definition_.CategoryTag(derived.Tag);
      if (permitted != nullptr && std::find(permitted->Values.begin(), permitted->Values.end(),
                                            derived.Value) == permitted->Values.end()) {
        JudgeCategory(*permitted, derived, derived.Tag, state.Cabrillo2CategoryText,
                      state.Cabrillo2CategorySize, log);
      }
      log.Tags.push_back(std::move(derived));
    }
  }
  for (const std::string& tag : definition_.ResultsBy) {
    if (log.Tag(tag) == nullptr) {
      const std::string_view ediLine = !edi                         ? ""
                                       : tag == "CATEGORY-BAND"     ? "PBand="
                                       : tag == "CATEGORY-OPERATOR" ? "PSect="
                                                                    : "";
      wholeLog(TFindingKind::kMissingCategory, tag, std::string(ediLine));
    }
  }
}

// Where the log's category needs it (two transmitters), every QSO line names its transmitter.
void TWholeLogReader::JudgeTransmitterIds(TParsedLog& log) {
  const auto holds = [&](const std::vector<TTagCondition>& category) {
    return std::all_of(category.begin(), category.end(), [&](const TTagCondition& tag) {
      const THeaderTag* header = log.Tag(tag.Tag);
      return header != nullptr && std::find(tag.Values.begin(), tag.Values.end(),
                                            UpperCased(header->Value)) != tag.Values.end();
    });
  };
  const std::vector<std::vector<TTagCondition>>& categories =
      definition_.Layout.TransmitterRequiredFor;
  if (std::none_of(categories.begin(), categories.end(), holds)) {
    return;
  }
  for (std::size_t i = 0; i < log.Contacts.Contacts.size(); ++i) {
    TContact& contact = log.Contacts.Contacts[i];
    if (contact.State != TContactState::kValid || contact.Transmitter != kNoTransmitter) {
      continue;
    }
    contact.State = TContactState::kInvalid;
    TLogFinding finding;
    finding.Kind = TFindingKind::kNoTransmitterId;
    finding.Line = contact.Line;
    finding.TextStart = QsoLineStart(i);
    finding.TextSize = static_cast<std::uint32_t>(QsoLine(i).size());
    log.Findings.push_back(std::move(finding));
  }
}

void TWholeLogReader::JudgeCategory(const TCategoryTag& category, const THeaderTag& header,
                                    std::string_view shown, std::uint64_t textStart,
                                    std::uint32_t textSize, TParsedLog& log) const {
  TLogFinding finding;
  finding.Kind = TFindingKind::kCategoryNotPermitted;
  finding.Line = header.Line;
  finding.TextStart = textStart;
  finding.TextSize = textSize;
  finding.Subject = shown;
  finding.Value = header.Value;
  for (const std::string& allowed : category.Values) {
    finding.Expected += (finding.Expected.empty() ? "" : ", ") + allowed;
  }
  log.Findings.push_back(std::move(finding));
}

// Some loggers and editors put a no-break space (0xA0 in Windows-1250, C2 A0 in UTF-8) between
// the fields: it stands for a blank there. Lines without one, nearly all, are taken as they are.
std::string_view TWholeLogReader::WithBlanks(std::string_view text) {
  if (std::memchr(text.data(), '\xA0', text.size()) == nullptr) {
    return text;
  }
  blanked_.assign(text);
  for (std::size_t i = 0; i < blanked_.size(); ++i) {
    if (blanked_[i] == '\xA0') {
      blanked_[i] = ' ';
      if (i > 0 && blanked_[i - 1] == '\xC2') {
        blanked_[i - 1] = ' ';
      }
    }
  }
  return blanked_;
}

std::uint64_t TWholeLogReader::QsoLineStart(std::size_t contact) const {
  return contact == 0 ? 0 : qsoLineEnds_[contact - 1];
}

std::string_view TWholeLogReader::QsoLine(std::size_t contact) const {
  const std::size_t start = QsoLineStart(contact);
  return std::string_view(qsoLines_).substr(start, qsoLineEnds_[contact] - start);
}

// A repeat of a valid contact with the same station on the same band (and mode, or anywhere, as
// the contest says) is a dupe unless the contest allows a repeat after so many minutes and that
// many have passed since the last one that counted. Contacts are taken in time order, and those
// of one minute in the order of their lines' texts, so that which of two is the dupe does not
// depend on the order of the lines; most logs are in time order already.
void TWholeLogReader::JudgeDupes(TParsedLog& log) {
  std::vector<TContact>& contacts = log.Contacts.Contacts;
  dupeOrder_.clear();
  dupes_.clear();
  for (std::uint32_t i = 0; i < contacts.size(); ++i) {
    if (contacts[i].State == TContactState::kValid) {
      dupeOrder_.push_back(i);
    }
  }
  const auto earlier = [&](std::uint32_t a, std::uint32_t b) {
    if (contacts[a].Minute != contacts[b].Minute) {
      return contacts[a].Minute < contacts[b].Minute;
    }
    const int order = QsoLine(a).compare(QsoLine(b));
    return order != 0 ? order < 0 : a < b;
  };
  if (!std::is_sorted(dupeOrder_.begin(), dupeOrder_.end(), earlier)) {
    std::sort(dupeOrder_.begin(), dupeOrder_.end(), earlier);
  }
  // The last contact that counted, by station (and band and mode), in an open hash table that
  // grows with the stations: a log of many repeats of a few has a small one.
  std::size_t size = 64;
  std::size_t stations = 0;
  dupeTable_.assign(size, TCounted{});
  auto slotOf = [&](std::uint64_t key) {
    std::size_t at = (key * 0x9E3779B97F4A7C15ULL) >> 40 & (size - 1);
    while (dupeTable_[at].Key != 0 && dupeTable_[at].Key != key) {
      at = (at + 1) & (size - 1);
    }
    return at;
  };
  const std::uint32_t repeatAfter = definition_.Dupes.RepeatAfter;
  const auto keyOf = [&](const TContact& contact) {
    std::uint64_t key = static_cast<std::uint64_t>(contact.WorkedCall) << 16;
    if (definition_.Dupes.Scope != TDupeScope::kContest) {
      key |= static_cast<std::uint64_t>(contact.Band) << 8;
    }
    if (definition_.Dupes.Scope == TDupeScope::kBandMode) {
      key |= contact.Mode;
    }
    return key;
  };
  repeatedKeys_.clear();
  for (const std::uint32_t index : dupeOrder_) {
    TContact& contact = contacts[index];
    const std::uint64_t key = keyOf(contact);
    std::size_t at = slotOf(key);
    if (dupeTable_[at].Key == 0 && ++stations * 2 > size) {
      std::vector<TCounted> old(size * 2);
      old.swap(dupeTable_);
      size *= 2;
      for (const TCounted& entry : old) {
        if (entry.Key != 0) {
          dupeTable_[slotOf(entry.Key)] = entry;
        }
      }
      at = slotOf(key);
    }
    TCounted& counted = dupeTable_[at];
    if (counted.Key == 0 || (repeatAfter != 0 && contact.Minute >= counted.Minute + repeatAfter)) {
      counted = TCounted{key, contact.Minute, index};
      continue;
    }
    contact.State = TContactState::kDupe;
    dupes_.emplace_back(index, counted.Index);
    repeatedKeys_.push_back(key);
  }
  // Room for the findings at once: a log of millions of dupes would otherwise grow them to twice
  // their size.
  log.Findings.reserve(log.Findings.size() + dupes_.size());
  for (const auto& [index, first] : dupes_) {
    const TContact& contact = contacts[index];
    TLogFinding finding;
    finding.Kind = TFindingKind::kDuplicate;
    finding.Line = contact.Line;
    finding.TextStart = QsoLineStart(index);
    finding.TextSize = static_cast<std::uint32_t>(QsoLine(index).size());
    finding.Value = names_.Table().Text(contact.WorkedCall);
    if (definition_.Dupes.Scope != TDupeScope::kContest) {
      finding.Expected = BandName(static_cast<TCabrilloBand>(contact.Band));
      if (definition_.Dupes.Scope == TDupeScope::kBandMode) {
        finding.Expected += ' ';
        finding.Expected += ModeName(static_cast<TMode>(contact.Mode));
      }
    }
    finding.OtherLine = contacts[first].Line;
    log.Findings.push_back(std::move(finding));
  }
  if (repeatedKeys_.empty()) {
    return;
  }
  // Every valid contact of a station the log holds a dupe of, in the order taken above.
  std::sort(repeatedKeys_.begin(), repeatedKeys_.end());
  repeatedKeys_.erase(std::unique(repeatedKeys_.begin(), repeatedKeys_.end()), repeatedKeys_.end());
  std::vector<std::pair<std::uint64_t, std::uint32_t>> runs;
  for (const std::uint32_t index : dupeOrder_) {
    const std::uint64_t key = keyOf(contacts[index]);
    if (std::binary_search(repeatedKeys_.begin(), repeatedKeys_.end(), key)) {
      runs.emplace_back(key, index);
    }
  }
  std::stable_sort(runs.begin(), runs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < runs.size(); ++i) {
    log.Repeats.push_back(runs[i].second);
    if (i + 1 == runs.size() || runs[i + 1].first != runs[i].first) {
      log.Repeats.push_back(TParsedLog::kEndOfRepeats);
    }
  }
}

}  // namespace logwer
