// What reading one log has gathered so far, whatever its format: the whole-log reader's state
// between the lines of a log.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scoring/countries/call_place.h"
#include "scoring/definition/cabrillo_band.h"
#include "scoring/logs/adif_format.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// The formats a log is recognised by, from its content: Cabrillo until a line says otherwise.
enum class TLogFormat : std::uint8_t { kCabrillo, kEdi, kAdif };

// What an EDI log's record claims of its contact, held until the dupes are known.
struct TEdiClaim {
  std::uint32_t Contact = 0;  // its index among the log's contacts
  // The worked locator packed (PackedLocator) where points are by distance; 0: none.
  std::uint32_t Worked = 0;
  std::optional<std::uint64_t> Claimed;  // the record's own points, when they are a number
  std::array<char, 4> Marks{};           // new exchange, new locator, new DXCC, duplicate; 0: none
  TNameId Exchange = kNoName;            // the received exchange, where its marks count
  TNameId Square = kNoName;              // the received locator's square, where its marks count
};

struct TEdiReadState {
  enum class TPart : std::uint8_t { kHeader, kRemarks, kRecords, kEnd };
  TPart Part = TPart::kHeader;
  std::string OwnLocator;   // PWWLo
  std::string OwnExchange;  // PExch
  std::string BandText;     // PBand as written
  std::optional<TCabrilloBand> Band;
  bool BandGiven = false;
  std::optional<std::uint64_t> Declared;  // N of [QSORecords;N]
  std::uint32_t DeclaredLine = 0;
  std::uint64_t DeclaredText = 0;  // where the line is kept for its finding (KeepOtherLine)
  std::uint32_t DeclaredSize = 0;
  bool RecordsSection = false;
  std::uint32_t Records = 0;
  std::vector<TEdiClaim> Claims;
  // The records whose own points are no number, with what they hold instead.
  std::vector<std::pair<std::uint32_t, std::string>> BadPoints;
};

struct TAdifReadState {
  TAdifScanner Scanner;
  bool HeaderDone = false;
  // The fields of the record being read (or of the header, until <EOH>): the ones a contact
  // needs, and the first few of any name while they may still be the header's.
  std::vector<std::pair<std::string, std::string>> Fields;
  std::vector<THeaderTag> HeaderFields;
  std::vector<TLogFinding> Findings;  // of the record being read
  std::uint32_t RecordLine = 0;       // where its first field stands
  std::string RecordText;             // its bytes, cut to the reader's longest line
};

struct TLogReadState {
  TParsedLog Log;
  TLogFormat Format = TLogFormat::kCabrillo;
  bool FormatDecided = false;
  bool StartOfLog = false;
  bool EndOfLog = false;
  bool AnyText = false;  // a line that is not blank
  bool Nul = false;      // a NUL byte in a line that is no Cabrillo line
  bool Adif = false;
  bool CallFromHeader = false;
  bool PlaceKnown = false;
  TCallPlace Place;             // of the log's station, once its call is known
  std::uint32_t CtrlZLine = 0;  // the first line with a Ctrl-Z
  std::uint64_t CtrlZText = 0;
  std::uint32_t CtrlZSize = 0;
  bool TextAfterCtrlZ = false;
  // Cabrillo 2's CATEGORY: line, read into the Cabrillo 3 tags once the header is known, and
  // where its text is kept.
  std::optional<THeaderTag> Cabrillo2Category;
  std::uint64_t Cabrillo2CategoryText = 0;
  std::uint32_t Cabrillo2CategorySize = 0;
  // The log's own locator: its header's, or the first a contact sent.
  std::string OwnLocator;
  TEdiReadState Edi;
  TAdifReadState AdifLog;
};

}  // namespace logwer
