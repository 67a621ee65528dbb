// The whole-log reader's reading of ADIF logs: the header's fields are kept as tags, each record
// becomes a contact by the definition's [adif] table, and the station's call comes from
// STATION_CALLSIGN or OPERATOR, or else from the file's name.
#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/locators/maidenhead_locator.h"
#include "scoring/logs/adif_format.h"
#include "scoring/logs/band_of_megahertz.h"
#include "scoring/logs/log_read_state.h"
#include "scoring/logs/record_text.h"
#include "scoring/logs/whole_log_reader.h"

namespace logwer {

namespace {

// The fields every contact is made of, beside those the definition maps.
constexpr std::string_view kContactFields[] = {
    "CALL", "QSO_DATE",         "TIME_ON",  "BAND",         "FREQ",
    "MODE", "STATION_CALLSIGN", "OPERATOR", "MY_GRIDSQUARE"};
// How many fields a header keeps; ADIF's have a handful.
constexpr std::size_t kMaxHeaderFields = 64;

}  // namespace

void TWholeLogReader::ReadAdifText(std::string_view text, std::uint32_t number, bool tooLong,
                                   TLogState& state) {
  if (!TrimmedText(text).empty()) {
    state.AnyText = true;
  }
  if (!definition_.Adif) {
    return;  // the log is refused once read
  }
  TAdifScanner& scanner = state.AdifLog.Scanner;
  const auto take = [&](const TAdifScanner::TEvent& event) { TakeAdifEvent(event, number, state); };
  scanner.Feed(text, take);
  // A line longer than the reader's is read on: ADIF may hold a whole log on one line.
  if (tooLong) {
    for (std::string_view more = lines_.ReadMore(); !more.empty(); more = lines_.ReadMore()) {
      scanner.Feed(more, take);
    }
  }
  scanner.Feed("\n", take);
}

void TWholeLogReader::TakeAdifEvent(const TAdifScanner::TEvent& event, std::uint32_t number,
                                    TLogState& state) {
  TAdifReadState& adif = state.AdifLog;
  switch (event.Kind) {
    case TAdifScanner::TEventKind::kField: {
      if (adif.RecordText.empty()) {
        adif.RecordLine = number;
      }
      std::string field = "<" + std::string(event.Name) + ":" + std::to_string(event.Value.size()) +
                          ">" + std::string(event.Value) + " ";
      adif.RecordText.append(
          field.substr(0, kMaxLineLength - std::min(kMaxLineLength, adif.RecordText.size())));
      const bool wanted =
          std::find(std::begin(kContactFields), std::end(kContactFields), event.Name) !=
              std::end(kContactFields) ||
          std::find(adifNames_.begin(), adifNames_.end(), event.Name) != adifNames_.end();
      const bool known = std::any_of(adif.Fields.begin(), adif.Fields.end(),
                                     [&](const auto& taken) { return taken.first == event.Name; });
      if (wanted && !known) {
        adif.Fields.emplace_back(event.Name, event.Value);
        if (event.Cut) {
          TLogFinding finding;
          finding.Kind = TFindingKind::kBadRecordField;
          finding.Subject = event.Name;
          finding.Value = event.Value.substr(0, 32);
          finding.Expected = std::to_string(TAdifScanner::kMaxValue) + " bytes at most";
          adif.Findings.push_back(std::move(finding));
        }
      }
      if (!adif.HeaderDone && adif.HeaderFields.size() < kMaxHeaderFields) {
        adif.HeaderFields.push_back({std::string(event.Name), std::string(event.Value), number});
      }
      return;
    }
    case TAdifScanner::TEventKind::kEndOfHeader:
      if (!adif.HeaderDone) {
        for (THeaderTag& header : adif.HeaderFields) {
          state.Log.Tags.push_back(std::move(header));
        }
      }
      adif.HeaderDone = true;
      adif.HeaderFields.clear();
      adif.Fields.clear();
      adif.Findings.clear();
      adif.RecordText.clear();
      return;
    case TAdifScanner::TEventKind::kEndOfRecord:
      ReadAdifRecord(state);
      return;
    case TAdifScanner::TEventKind::kBadSpecifier:
      // Between records anything is ignored; within one it says the record may be read wrong.
      if (!adif.RecordText.empty()) {
        TLogFinding finding;
        finding.Kind = TFindingKind::kBadRecordField;
        finding.Subject = "ADIF";
        finding.Value = event.Value.substr(0, 64);
        finding.Expected = "<NAME:LENGTH>";
        adif.Findings.push_back(std::move(finding));
      }
      return;
  }
}

// A field of the record being read, or else of the header.
std::string_view TWholeLogReader::AdifValue(const TLogState& state, std::string_view name) const {
  for (const auto& [field, value] : state.AdifLog.Fields) {
    if (field == name) {
      return value;
    }
  }
  if (const THeaderTag* header = state.Log.Tag(name)) {
    return header->Value;
  }
  return {};
}

void TWholeLogReader::ReadAdifRecord(TLogState& state) {
  TAdifReadState& adif = state.AdifLog;
  TParsedLog& log = state.Log;
  const bool empty = adif.Fields.empty() && adif.RecordText.empty();
  adif.HeaderDone = true;
  adif.HeaderFields.clear();
  if (empty) {
    return;  // an <EOR> with no record before it
  }
  // The station: the record's, or the header's, or the file's name's.
  std::string_view ownCall = AdifValue(state, "STATION_CALLSIGN");
  if (ownCall.empty()) {
    ownCall = AdifValue(state, "OPERATOR");
  }
  if (!ownCall.empty()) {
    state.CallFromHeader = true;
  } else {
    ownCall = log.Call.empty() ? std::string_view(ownCallOfFile_) : std::string_view(log.Call);
  }
  if (log.Call.empty() && !ownCall.empty()) {
    log.Call = UpperCased(ownCall);
  }
  if (!log.Call.empty() && !state.PlaceKnown) {
    state.Place = placeSource_->PlaceOf(log.Call);
    state.PlaceKnown = true;
  }
  lineFindings_ = std::move(adif.Findings);
  adif.Findings.clear();

  // The slots by the definition's table: the first of a slot's fields the record holds. A
  // locator of 8 characters keeps the 6 of the sub-square.
  const TAdifMap& map = *definition_.Adif;
  const auto slotValue = [&](const std::vector<std::string>& names, std::size_t field) {
    std::string_view value;
    for (const std::string& name : names) {
      value = AdifValue(state, name);
      if (!value.empty()) {
        break;
      }
    }
    if (definition_.Fields[field].Locator && value.size() == 8) {
      value = value.substr(0, 6);
    }
    return value;
  };
  std::size_t count = 0;
  recordValues_[count++] = ownCall;
  for (std::size_t s = 0; s < map.Sent.size(); ++s) {
    recordValues_[count++] = slotValue(map.Sent[s], definition_.Layout.Sent[s]);
  }
  recordValues_[count++] = AdifValue(state, "CALL");
  for (std::size_t r = 0; r < map.Received.size(); ++r) {
    recordValues_[count++] = slotValue(map.Received[r], definition_.Layout.Received[r]);
  }
  const bool fits = splitter_.SplitRecord(std::span(recordValues_).first(count),
                                          state.PlaceKnown ? &state.Place : nullptr, *placeSource_,
                                          fields_, lineFindings_);

  TContact contact;
  contact.Line = adif.RecordLine;
  const std::string_view band = AdifValue(state, "BAND");
  const std::string_view frequency = AdifValue(state, "FREQ");
  std::optional<TCabrilloBand> bandOf =
      band.empty() ? BandOfMegahertzText(frequency) : AdifBandOf(band);
  if (!bandOf) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(band.empty() ? frequency : band),
                   band.empty() ? "FREQ" : "BAND",
                   band.empty() ? "MHz" : "160M, 80M, ... 2M, 70CM, 23CM ...");
  }
  JudgeBand(bandOf, contact);
  const std::string_view mode = AdifValue(state, "MODE");
  const std::optional<TMode> modeOf = AdifModeOf(mode);
  if (!modeOf) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(mode), "MODE",
                   "CW, SSB, FM, RTTY, FT8 ...");
  }
  JudgeMode(modeOf, contact);
  const std::string_view date = AdifValue(state, "QSO_DATE");
  const std::string_view time = AdifValue(state, "TIME_ON");
  const std::optional<std::int64_t> midnight = AdifMidnight(date);
  const std::optional<int> minuteOfDay = AdifMinuteOfDay(time);
  if (!midnight) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(date), "QSO_DATE", "YYYYMMDD");
  }
  if (!minuteOfDay) {
    AddLineFinding(TFindingKind::kBadRecordField, std::string(time), "TIME_ON", "HHMM[SS]");
  }
  if (midnight && minuteOfDay && OutsidePeriods(*midnight + *minuteOfDay, contact)) {
    AddLineFinding(TFindingKind::kOutsidePeriods,
                   std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
                       std::string(date.substr(6, 2)) + " " + std::string(time.substr(0, 4)));
  }
  const std::string text(TrimmedText(adif.RecordText));
  TakeContact(contact, fits, true, text, adif.RecordLine, false, state);
  adif.Fields.clear();
  adif.RecordText.clear();
}

void TWholeLogReader::EndAdifLog(TLogState& state) {
  TAdifReadState& adif = state.AdifLog;
  if (!adif.HeaderDone && adif.Fields.empty()) {
    // Only a header's fields, without its <EOH>: no record is cut short.
    for (THeaderTag& header : adif.HeaderFields) {
      state.Log.Tags.push_back(std::move(header));
    }
    return;
  }
  if (adif.Scanner.InData() || !adif.Fields.empty() || !adif.RecordText.empty()) {
    TLogFinding finding;
    finding.Kind = TFindingKind::kRecordNotEnded;
    adif.Findings.push_back(std::move(finding));
    ReadAdifRecord(state);
  }
}

}  // namespace logwer
