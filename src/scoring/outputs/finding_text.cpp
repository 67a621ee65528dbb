// Each finding worded in each language, with the log's values quoted and shown safely.
#include "scoring/outputs/finding_text.h"

#include "scoring/outputs/visible_value.h"

namespace logwer {

namespace {

// A value from the log, in the language's quotation marks, its invisible bytes written out.
std::string Quoted(const std::string& value, TLanguage language) {
  const std::string shown = VisibleValue(value);
  return language == TLanguage::kPolish ? "„" + shown + "”" : "\"" + shown + "\"";
}

std::string Shown(const std::string& value) {
  return VisibleValue(value);
}

// "1 pole", "2 pola", "5 pól": the Polish noun takes its number's form.
std::string PolishFields(const std::string& count) {
  int n = 0;
  for (const char c : count.substr(0, 6)) {
    n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : n;
  }
  const int lastTwo = n % 100;
  const int last = n % 10;
  const char* noun = n == 1                                                     ? "pole"
                     : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? "pola"
                                                                                : "pól";
  return Shown(count) + " " + noun;
}

// A form of a date or time (YYMMDD, HHMM) in Polish letters (RRMMDD, GGMM); any other text as
// it is.
std::string PolishForm(const std::string& form) {
  if (form.find_first_not_of("YMDHS[]") != std::string::npos) {
    return form;
  }
  std::string polish = form;
  for (char& c : polish) {
    c = c == 'Y' ? 'R' : c == 'H' ? 'G' : c;
  }
  return polish;
}

// What a mark of an EDI record says of a contact.
std::string MarkWords(const std::string& mark, TLanguage language) {
  const bool polish = language == TLanguage::kPolish;
  if (mark == "D") {
    return polish ? "powtórzenie" : "a duplicate";
  }
  if (mark == "WWL") {
    return polish ? "nowy lokator" : "a new locator";
  }
  if (mark == "DXCC") {
    return polish ? "nowy kraj DXCC" : "a new DXCC country";
  }
  return polish ? "nowa grupa" : "a new exchange";
}

std::string English(const TLogFinding& f) {
  const TLanguage en = TLanguage::kEnglish;
  switch (f.Kind) {
    case TFindingKind::kNoStartOfLog:
      return "no START-OF-LOG: line";
    case TFindingKind::kNoEndOfLog:
      return "no END-OF-LOG: line; the log may be cut short";
    case TFindingKind::kNoCallsign:
      if (!f.Subject.empty()) {
        return f.Value.empty() ? "no " + f.Subject + ", and the file's name is no call: the log " +
                                     "has no call"
                               : "no " + f.Subject + "; the call " + Shown(f.Value) +
                                     ", taken from the file's name, stands for it";
      }
      return f.Value.empty() ? "no CALLSIGN: line, and no QSO line to take the station's call from"
                             : "no CALLSIGN: line; the own call of the QSO lines, " +
                                   Shown(f.Value) + ", stands for it";
    case TFindingKind::kMissingCategory:
      if (!f.Value.empty()) {
        return "no " + Shown(f.Value) + " line; the results are divided by it (" + f.Subject + ")";
      }
      return "no " + f.Subject + ": line; the results are divided by it";
    case TFindingKind::kNotCabrilloLine:
      return "not a line of a Cabrillo log (it begins with no tag such as QSO:)";
    case TFindingKind::kLineTooLong:
      return "a line longer than " + Shown(f.Value) + " bytes, not read";
    case TFindingKind::kCtrlZ:
      return "a Ctrl-Z (an old end-of-file mark) with text after it; the folder check reads no "
             "further, this check reads the lines after it too";
    case TFindingKind::kQsoLineTooLong:
      return "a QSO line longer than " + Shown(f.Value) +
             " bytes, not judged; the contact does "
             "not count";
    case TFindingKind::kBadCallsign:
      return (f.Subject.empty() ? "CALLSIGN" : f.Subject) + " " + Quoted(f.Value, en) +
             " is not a call sign";
    case TFindingKind::kCategoryNotPermitted:
      return f.Subject + " " + Quoted(f.Value, en) + " is not permitted in this contest (" +
             f.Expected + ")";
    case TFindingKind::kBadClaimedScore:
      return (f.Subject.empty() ? "CLAIMED-SCORE" : f.Subject) + " " + Quoted(f.Value, en) +
             " is not a whole number";
    case TFindingKind::kLayoutMismatch:
      return "the line's " + Shown(f.Value) +
             " fields do not fit the contest's QSO layout: " + f.Expected;
    case TFindingKind::kFieldMismatch: {
      const std::string side = f.Side == TFieldSide::kSent       ? "sent "
                               : f.Side == TFieldSide::kReceived ? "received "
                                                                 : "";
      return side + f.Subject + " " + Quoted(f.Value, en) + " does not match " + f.Expected;
    }
    case TFindingKind::kBadCall:
      return std::string(f.Side == TFieldSide::kOwnCall ? "own call " : "worked call ") +
             Quoted(f.Value, en) + " is not a call sign";
    case TFindingKind::kUnknownBand:
      return "frequency " + Quoted(f.Value, en) + " lies in no band of the Cabrillo table";
    case TFindingKind::kBandNotPermitted:
      return "band " + Shown(f.Value) + " is not a band of this contest";
    case TFindingKind::kUnknownMode:
      return "mode " + Quoted(f.Value, en) + " is not a Cabrillo mode (CW, PH, FM, RY, DG)";
    case TFindingKind::kModeNotPermitted:
      return "mode " + Shown(f.Value) + " is not a mode of this contest";
    case TFindingKind::kBadDate:
      return "date " + Quoted(f.Value, en) + " is not a date written YYYY-MM-DD";
    case TFindingKind::kBadTime:
      return "time " + Quoted(f.Value, en) + " is not a time written HHMM";
    case TFindingKind::kOutsidePeriods:
      return Shown(f.Value) + " UTC is outside the contest";
    case TFindingKind::kOwnCallDiffers:
      return "own call " + Quoted(f.Value, en) + " differs from CALLSIGN " + f.Expected;
    case TFindingKind::kDuplicate:
      return "duplicate of line " + std::to_string(f.OtherLine) + ": " + Shown(f.Value) + " again" +
             (f.Expected.empty() ? "" : " on " + f.Expected);
    case TFindingKind::kShortLocator: {
      const std::string side = f.Side == TFieldSide::kSent       ? "sent "
                               : f.Side == TFieldSide::kReceived ? "received "
                                                                 : "";
      return side + f.Subject + " " + Quoted(f.Value, en) +
             " is a square of 4 characters; the contest asks for the whole locator of 6 (" +
             f.Expected + ")";
    }
    case TFindingKind::kBadRecordField:
      return Shown(f.Subject) + " " + Quoted(f.Value, en) + " does not read as " + f.Expected;
    case TFindingKind::kNotEdiLine:
      return "not a line of an EDI log (a header line Key=Value, a [section] or a QSO record)";
    case TFindingKind::kNotEdiRecord:
      return "not an EDI QSO record: " + Shown(f.Value) +
             " columns separated by ;, where a record has 15";
    case TFindingKind::kRecordCountDiffers:
      return f.Value.empty() ? "no [QSORecords;N] line: the log holds no QSO records"
                             : "[QSORecords;" + Shown(f.Value) + "] announces " + Shown(f.Value) +
                                   " records, but " + f.Expected + " follow";
    case TFindingKind::kClaimedPointsDiffer:
      return "the log claims " + Shown(f.Value) +
             " points for the contact; by the contest's rules it earns " + f.Expected;
    case TFindingKind::kClaimedMarkDiffers:
      return f.Value.empty() ? "the log does not mark the contact as " + MarkWords(f.Subject, en) +
                                   ", which it is by the contest's rules (" + f.Expected + ")"
                             : "the log marks the contact as " + MarkWords(f.Subject, en) + " (" +
                                   Shown(f.Value) + "), which it is not by the contest's rules";
    case TFindingKind::kOwnLocatorChanged:
      return "own locator " + Quoted(f.Value, en) + " differs from the log's, " +
             Shown(f.Expected) + ": a station works from one location";
    case TFindingKind::kRecordNotEnded:
      return "the file ends inside this ADIF record, without <EOR>; the log may be cut short";
    case TFindingKind::kNoTransmitterId:
      return "no transmitter id (0 or 1) at the end of the line, which the log's category needs";
    case TFindingKind::kTrailingIgnored:
      return "the field " + Quoted(f.Value, en) +
             " after the last received field is left out, as the contest's rules say";
  }
  return {};
}

std::string Polish(const TLogFinding& f) {
  const TLanguage pl = TLanguage::kPolish;
  switch (f.Kind) {
    case TFindingKind::kNoStartOfLog:
      return "brak wiersza START-OF-LOG:";
    case TFindingKind::kNoEndOfLog:
      return "brak wiersza END-OF-LOG:; log może być niekompletny";
    case TFindingKind::kNoCallsign:
      if (!f.Subject.empty()) {
        return f.Value.empty() ? "brak " + f.Subject +
                                     ", a nazwa pliku nie jest znakiem: log nie ma znaku stacji"
                               : "brak " + f.Subject + "; za znak stacji przyjęto " +
                                     Shown(f.Value) + " z nazwy pliku";
      }
      return f.Value.empty()
                 ? "brak wiersza CALLSIGN: i wierszy QSO, z których można wziąć znak stacji"
                 : "brak wiersza CALLSIGN:; za znak stacji przyjęto znak z wierszy QSO, " +
                       Shown(f.Value);
    case TFindingKind::kMissingCategory:
      if (!f.Value.empty()) {
        return "brak wiersza " + Shown(f.Value) + "; według niego dzielone są wyniki (" +
               f.Subject + ")";
      }
      return "brak wiersza " + f.Subject + ":; według niego dzielone są wyniki";
    case TFindingKind::kNotCabrilloLine:
      return "wiersz spoza formatu Cabrillo (nie zaczyna się znacznikiem takim jak QSO:)";
    case TFindingKind::kLineTooLong:
      return "wiersz dłuższy niż " + Shown(f.Value) + " bajtów, pominięty";
    case TFindingKind::kCtrlZ:
      return "znak Ctrl-Z (dawny znacznik końca pliku), a po nim dalszy tekst; sprawdzanie "
             "folderu kończy na nim czytanie, to sprawdzenie czyta też dalsze wiersze";
    case TFindingKind::kQsoLineTooLong:
      return "wiersz QSO dłuższy niż " + Shown(f.Value) +
             " bajtów, nieoceniony; łączność nie "
             "jest zaliczona";
    case TFindingKind::kBadCallsign:
      return (f.Subject.empty() ? "CALLSIGN" : f.Subject) + " " + Quoted(f.Value, pl) +
             " nie jest znakiem wywoławczym";
    case TFindingKind::kCategoryNotPermitted:
      return "wartość " + f.Subject + " " + Quoted(f.Value, pl) +
             " nie jest dozwolona w tych zawodach (" + f.Expected + ")";
    case TFindingKind::kBadClaimedScore:
      return (f.Subject.empty() ? "CLAIMED-SCORE" : f.Subject) + " " + Quoted(f.Value, pl) +
             " nie jest liczbą całkowitą";
    case TFindingKind::kLayoutMismatch:
      return "wiersz ma " + PolishFields(f.Value) +
             ", niezgodnie z układem QSO zawodów: " + f.Expected;
    case TFindingKind::kFieldMismatch: {
      const std::string side = f.Side == TFieldSide::kSent       ? " (nadane)"
                               : f.Side == TFieldSide::kReceived ? " (odebrane)"
                                                                 : "";
      return "pole " + f.Subject + side + " " + Quoted(f.Value, pl) + " nie pasuje do " +
             f.Expected;
    }
    case TFindingKind::kBadCall:
      return std::string(f.Side == TFieldSide::kOwnCall ? "własny znak " : "znak korespondenta ") +
             Quoted(f.Value, pl) + " nie jest znakiem wywoławczym";
    case TFindingKind::kUnknownBand:
      return "częstotliwość " + Quoted(f.Value, pl) + " nie leży w żadnym paśmie tabeli Cabrillo";
    case TFindingKind::kBandNotPermitted:
      return "pasmo " + Shown(f.Value) + " nie należy do pasm zawodów";
    case TFindingKind::kUnknownMode:
      return "emisja " + Quoted(f.Value, pl) + " nie jest emisją Cabrillo (CW, PH, FM, RY, DG)";
    case TFindingKind::kModeNotPermitted:
      return "emisja " + Shown(f.Value) + " nie należy do emisji zawodów";
    case TFindingKind::kBadDate:
      return "data " + Quoted(f.Value, pl) + " nie jest datą zapisaną jako RRRR-MM-DD";
    case TFindingKind::kBadTime:
      return "czas " + Quoted(f.Value, pl) + " nie jest godziną zapisaną jako GGMM";
    case TFindingKind::kOutsidePeriods:
      return Shown(f.Value) + " UTC poza czasem zawodów";
    case TFindingKind::kOwnCallDiffers:
      return "własny znak " + Quoted(f.Value, pl) + " różni się od CALLSIGN " + f.Expected;
    case TFindingKind::kDuplicate:
      return "powtórzenie łączności z wiersza " + std::to_string(f.OtherLine) + ": " +
             Shown(f.Value) + " ponownie" + (f.Expected.empty() ? "" : " na " + f.Expected);
    case TFindingKind::kShortLocator: {
      const std::string side = f.Side == TFieldSide::kSent       ? " (nadane)"
                               : f.Side == TFieldSide::kReceived ? " (odebrane)"
                                                                 : "";
      return "pole " + f.Subject + side + " " + Quoted(f.Value, pl) +
             " to kwadrat z 4 znaków; zawody wymagają pełnego lokatora z 6 znaków (" + f.Expected +
             ")";
    }
    case TFindingKind::kBadRecordField:
      return "pole " + Shown(f.Subject) + " " + Quoted(f.Value, pl) + " nie ma postaci " +
             PolishForm(f.Expected);
    case TFindingKind::kNotEdiLine:
      return "wiersz spoza formatu EDI (nie jest wierszem nagłówka Klucz=Wartość, [sekcją] ani "
             "rekordem QSO)";
    case TFindingKind::kNotEdiRecord:
      return "to nie jest rekord QSO formatu EDI: kolumn rozdzielonych średnikiem jest " +
             Shown(f.Value) + ", a rekord ma ich 15";
    case TFindingKind::kRecordCountDiffers:
      return f.Value.empty()
                 ? "brak wiersza [QSORecords;N]: log nie zawiera rekordów QSO"
                 : "[QSORecords;" + Shown(f.Value) + "] zapowiada rekordów: " + Shown(f.Value) +
                       ", a jest ich: " + f.Expected;
    case TFindingKind::kClaimedPointsDiffer:
      return "log podaje za łączność " + Shown(f.Value) +
             " pkt; według regulaminu zawodów należy się " + f.Expected + " pkt";
    case TFindingKind::kClaimedMarkDiffers:
      return f.Value.empty()
                 ? "log nie oznacza łączności jako " + MarkWords(f.Subject, pl) +
                       ", choć według regulaminu zawodów powinien (" + f.Expected + ")"
                 : "log oznacza łączność jako " + MarkWords(f.Subject, pl) + " (" + Shown(f.Value) +
                       "), choć według regulaminu zawodów tak nie jest";
    case TFindingKind::kOwnLocatorChanged:
      return "własny lokator " + Quoted(f.Value, pl) + " różni się od lokatora logu, " +
             Shown(f.Expected) + "; stacja pracuje z jednego miejsca";
    case TFindingKind::kRecordNotEnded:
      return "plik kończy się wewnątrz tego rekordu ADIF, bez <EOR>; log może być niekompletny";
    case TFindingKind::kNoTransmitterId:
      return "brak numeru nadajnika (0 lub 1) na końcu wiersza, którego wymaga kategoria logu";
    case TFindingKind::kTrailingIgnored:
      return "pole " + Quoted(f.Value, pl) +
             " po ostatnim polu odebranym pominięto, jak stanowi regulamin zawodów";
  }
  return {};
}

}  // namespace

std::string FindingMessage(const TLogFinding& finding, TLanguage language) {
  return language == TLanguage::kPolish ? Polish(finding) : English(finding);
}

std::string RejectionMessage(TRejection rejection, TLanguage language) {
  const bool polish = language == TLanguage::kPolish;
  switch (rejection) {
    case TRejection::kNone:
      break;
    case TRejection::kEmpty:
      return polish ? "odrzucony: plik jest pusty" : "rejected: the file is empty";
    case TRejection::kBinary:
      return polish ? "odrzucony: to nie jest plik tekstowy (zawiera bajty NUL)"
                    : "rejected: not a text file (it holds NUL bytes)";
    case TRejection::kAdif:
      return polish ? "odrzucony: to log w formacie ADIF, nie Cabrillo"
                    : "rejected: an ADIF log, not a Cabrillo one";
    case TRejection::kNotCabrillo:
      return polish ? "odrzucony: to nie jest log Cabrillo (brak wierszy START-OF-LOG: i QSO:)"
                    : "rejected: not a Cabrillo log (no START-OF-LOG: line and no QSO: line)";
    case TRejection::kNoEdiMapping:
      return polish ? "odrzucony: to log w formacie EDI, którego te zawody nie przyjmują (ich "
                      "definicja nie ma tabeli [edi])"
                    : "rejected: an EDI log, which this contest does not take (its definition has "
                      "no [edi] table)";
    case TRejection::kNoAdifMapping:
      return polish ? "odrzucony: to log w formacie ADIF, którego te zawody nie przyjmują (ich "
                      "definicja nie ma tabeli [adif])"
                    : "rejected: an ADIF log, which this contest does not take (its definition "
                      "has no [adif] table)";
  }
  return {};
}

}  // namespace logwer
