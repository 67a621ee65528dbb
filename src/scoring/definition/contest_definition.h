// A contest's rules in memory, as logwer-score applies them once its definition file is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scoring/countries/country_list.h"
#include "scoring/definition/cabrillo_band.h"
#include "scoring/definition/field_pattern.h"

// A contest's rules as its definition file states them (contest_definition_reader.h reads one;
// contests/README.md shows how one is written). Everything here is checked when the file is read,
// so the code that applies a definition never meets a reference that leads nowhere.
namespace logwer {

// Sets of bands and modes, one bit per code.
using TCabrilloBandSet = std::uint32_t;
using TModeSet = std::uint8_t;
static_assert(kCabrilloBandCount <= 32 && kModeCount <= 8);
constexpr TCabrilloBandSet BandBit(TCabrilloBand band) {
  return TCabrilloBandSet{1} << static_cast<int>(band);
}
constexpr TModeSet ModeBit(TMode mode) {
  return static_cast<TModeSet>(1u << static_cast<int>(mode));
}
inline constexpr TCabrilloBandSet kAllBands = (TCabrilloBandSet{1} << kCabrilloBandCount) - 1;
inline constexpr TModeSet kAllModes = static_cast<TModeSet>((1u << kModeCount) - 1);

// A stretch of the contest in UTC minutes since 1970-01-01 00:00: from Start up to, not
// including, End (so a contest of 1500 to 1500 the next day ends with the contacts of 1459).
struct TPeriod {
  std::int64_t Start = 0;
  std::int64_t End = 0;
};

// How two values of a field are the same: byte for byte; with letter case ignored; as numbers
// (001 is 1); or never compared (the report, which everyone sends as 59 or 599).
enum class TCompareRule : std::uint8_t { kExact, kIgnoreCase, kNumber, kIgnore };

// Which station sends a value: the sent fields are the log's own station's, the received ones the
// worked station's. Empty lists hold for every station.
struct TSenderCondition {
  std::vector<std::string> Countries;   // primary prefixes of cty.dat, such as "SP", upper-case
  std::vector<std::string> Continents;  // "EU", "AS", "AF", "NA", "SA", "OC", "AN"

  bool Empty() const { return Countries.empty() && Continents.empty(); }
};

// A condition on a header tag of the log: its value is one of Values (upper-case).
struct TTagCondition {
  std::string Tag;
  std::vector<std::string> Values;
};

// One of the fields a choice may stand for, taken when When holds for the sender and Unless does
// not (Unless is empty when nothing is excluded).
struct TFieldChoice {
  std::size_t Field = 0;  // index into TContestDefinition::Fields, a plain field
  TSenderCondition When;
  std::optional<TSenderCondition> Unless;
};

// A check of a received value against cty.dat: the worked station's CQ or ITU zone.
enum class TFieldCheck : std::uint8_t { kNone, kCqZone, kItuZone };

// A named exchange field. A plain field has a pattern, a list of values or both, which every
// value must match; a choice stands for one of several plain fields, chosen by the station that
// sends it (SP stations send a province, the others a serial): the first choice whose condition
// holds and whose field the value matches is taken.
struct TExchangeField {
  std::string Name;
  std::size_t Line = 0;  // where the definition file defines it
  std::optional<TFieldPattern> Pattern;
  std::vector<std::string> Values;  // upper-case, sorted; empty when any value the pattern takes
  // What a value is matched with in one pass: the values compiled as a pattern of their own (they
  // all match Pattern), or Pattern when there are none. A list too long to compile is looked up
  // beside Pattern instead (ValuesBeyondMatcher), and Matcher may then be empty.
  std::optional<TFieldPattern> Matcher;
  bool ValuesBeyondMatcher = false;
  TCompareRule Compare = TCompareRule::kExact;
  std::vector<TFieldChoice> Choices;  // empty for a plain field
  // The field may stand joined to the field before it in the log, with no blank between them:
  // 599001 is the report 599 and the serial 001, 599G the report and the province G.
  bool Glued = false;
  // A locator field (kind = "locator"): a Maidenhead locator of 4 or 6 characters, AA00 to
  // RR99XX, letter case ignored; LocatorLength is 6 where the rules ask for all six characters.
  // Its Pattern and Matcher take the locators it accepts, and it compares with case ignored.
  bool Locator = false;
  std::uint8_t LocatorLength = 4;
  // Only the stations this holds for send the field; for the others it is no part of the
  // exchange (a Polish station sends its county, a foreign one a serial alone).
  std::optional<TSenderCondition> SentBy;
  // Values that mean the same (KW, 1000 and 1K of a power): each group's values compare, and
  // count as multipliers, as its first. Upper-case, as the field compares them.
  std::vector<std::vector<std::string>> Equivalents;
  // A received value checked against where cty.dat puts the station that sent it.
  TFieldCheck Check = TFieldCheck::kNone;

  bool IsChoice() const { return !Choices.empty(); }
};

enum class TTransmitterId : std::uint8_t { kNone, kOptional, kRequired };

// What becomes of a line with one field more than the layout names after its last received field
// (a radio number 2 that some loggers write): it does not fit, or the field is left out with a
// finding and the line read without it.
enum class TTrailingField : std::uint8_t { kRefuse, kIgnore };

// What follows "QSO:": frequency, mode, date, time and own call, the sent fields, the worked
// call, the received fields, then the transmitter id (0 or 1) of a two-transmitter station.
struct TQsoLayout {
  std::vector<std::size_t> Sent;  // indexes into TContestDefinition::Fields
  std::vector<std::size_t> Received;
  TTransmitterId Transmitter = TTransmitterId::kOptional;
  // With an optional id: the categories whose logs must give it on every QSO line (the
  // multi-transmitter ones), each a list of tag conditions that must all hold.
  std::vector<std::vector<TTagCondition>> TransmitterRequiredFor;
  TTrailingField Trailing = TTrailingField::kRefuse;
};

// Which contacts with the same station count only once: on the same band, on the same band and
// mode, or anywhere in the contest. With RepeatAfter above 0 a repeat counts again once that many
// minutes have passed since the last one that counted.
enum class TDupeScope : std::uint8_t { kBand, kBandMode, kContest };
// Whether a repeat of a contact that did not count (not in log, a busted call or exchange) is a
// dupe all the same, or counts as the first that does (as the LZ contests judge).
enum class TRepeatOfUncounted : std::uint8_t { kDupe, kCounts };
struct TDupeRule {
  TDupeScope Scope = TDupeScope::kBand;
  std::uint32_t RepeatAfter = 0;
  TRepeatOfUncounted RepeatOfUncounted = TRepeatOfUncounted::kDupe;
};

// Who loses a contact that one side copied wrong (the other's call or a compared field): the side
// that miscopied it, or both (the LZ contests: "no points to both correspondents if there is a
// mistake in one of the call signs or in the serial numbers").
enum class TMiscopyLoses : std::uint8_t { kMiscopier, kBoth };
// Whether the cross-check estimates each log's clock offset from its contacts that match the other
// logs, and matches its contacts with the offset taken off, or takes every log's times as written.
enum class TClockOffsets : std::uint8_t { kEstimate, kNone };

struct TCrossCheckRules {
  std::uint32_t Tolerance = 5;       // minutes between the two logs' times of one contact
  std::uint32_t MinAppearances = 1;  // logs that must show a station that sent none
  bool SameMode = true;              // a contact matches only one logged in the same mode
  bool CountUniques = true;          // a unique (a call in one log alone) keeps its points
  TMiscopyLoses MiscopyLoses = TMiscopyLoses::kMiscopier;
  bool CountNoLog = true;  // false: no contact with a station that sent no log counts
  TClockOffsets ClockOffsets = TClockOffsets::kEstimate;
};

// The classes of a taken-out contact, and what each costs beyond the contact itself.
enum class TErrorClass : std::uint8_t {
  kBustedCall,
  kBustedExchange,
  kNotInLog,
  kUnique,
  kDupe,
  kInvalid
};
inline constexpr int kErrorClassCount = static_cast<int>(TErrorClass::kInvalid) + 1;
// For each class, a multiple of the contact's points taken off the score; 0 takes out the
// contact alone.
using TPenalties = std::array<double, kErrorClassCount>;

// Which two stations a contact joins, for the points table.
enum class TRelation : std::uint8_t {
  kAny,
  kSameCountry,
  kOtherCountry,
  kSameContinent,
  kOtherContinent,
  // by the zones cty.dat gives the two stations
  kSameCqZone,
  kOtherCqZone,
  kSameItuZone,
  kOtherItuZone,
};

// A condition on one field of one side's exchange: it holds when the exchange holds the field (a
// choice that took it, a field its sender sends) with one of Values, or with any value when
// Values is empty.
struct TFieldValueCondition {
  std::size_t Field = 0;            // a plain field of that side, named there or chosen there
  std::vector<std::string> Values;  // as the field compares them (see FieldKeyText)
};

// A condition on a contact: every part given must hold.
struct TContactCondition {
  std::vector<std::string> OwnCountries;
  std::vector<std::string> WorkedCountries;
  std::vector<std::string> OwnContinents;
  std::vector<std::string> WorkedContinents;
  TCabrilloBandSet Bands = kAllBands;
  TModeSet Modes = kAllModes;
  TRelation Relation = TRelation::kAny;
  // The zones cty.dat gives the two stations.
  std::vector<int> OwnCqZones;
  std::vector<int> WorkedCqZones;
  std::vector<int> OwnItuZones;
  std::vector<int> WorkedItuZones;
  // Values of the exchange sent and received in the contact.
  std::vector<TFieldValueCondition> Sent;
  std::vector<TFieldValueCondition> Received;
  // Fields whose received value is the same as (or differs from) the one sent: both sides must
  // hold the field.
  std::vector<std::size_t> Same;
  std::vector<std::size_t> Different;
};

// A condition on a whole log, for its category and its rankings: its header tags, where its
// station is, the values it sends (each field's most frequent one) and the category it is in.
struct TLogCondition {
  std::vector<TTagCondition> Tags;
  std::vector<std::string> OwnCountries;
  std::vector<std::string> OwnContinents;
  std::vector<int> OwnCqZones;
  std::vector<int> OwnItuZones;
  std::vector<TFieldValueCondition> Sent;
  std::vector<std::string> Categories;  // in-category: names of [[category]] entries

  bool NeedsPlace() const {
    return !OwnCountries.empty() || !OwnContinents.empty() || !OwnCqZones.empty() ||
           !OwnItuZones.empty();
  }
};

// A row of the points table: the first row whose When holds and whose Unless does not gives the
// contact its points; a contact no row takes is worth nothing.
struct TPointsRow {
  TContactCondition When;
  std::optional<TContactCondition> Unless;
  std::uint32_t Points = 0;
};

// What a multiplier counts the distinct values of: a received field (Field), the worked
// station's country, its prefix as CQ WPX counts prefixes (SP9 of SP9XYZ), or its call; or of a
// received locator field (Field), the large squares (JO of JO91AB) or the squares (JO91).
enum class TMultiplierKind : std::uint8_t {
  kField,
  kCountry,
  kPrefix,
  kCall,
  kLargeSquare,
  kSquare
};
struct TMultiplier {
  std::string Name;
  TMultiplierKind Kind = TMultiplierKind::kCountry;
  std::size_t Field =
      0;                 // kField: a plain field of the received side; the squares: a locator field
  bool PerBand = false;  // counted again on each band, or once in the contest
  // Above 0, each value counted adds this many points to the score instead of multiplying it (500
  // points a new square).
  std::uint32_t Bonus = 0;
  TContactCondition When;
  std::optional<TContactCondition> Unless;
};
// The most [[multiplier]] tables a definition may have: a log's score keeps each value it counts
// with the number of its multiplier in one byte.
inline constexpr std::size_t kMaxMultipliers = 256;

// Points added to the score (after the multiplying): for each distinct station of Calls worked,
// counted once in the contest, per band or per band and mode; or for each distinct value of a
// multiplier, as it counts them.
enum class TBonusPer : std::uint8_t { kContest, kBand, kBandMode };
struct TBonus {
  std::string Name;
  std::uint32_t Points = 0;
  std::vector<std::string> Calls;         // upper-case; empty for a multiplier's bonus
  std::optional<std::size_t> Multiplier;  // index into TContestDefinition::Multipliers
  TBonusPer Per = TBonusPer::kContest;
  TContactCondition When;
  std::optional<TContactCondition> Unless;
};

// One of the contest's own categories: a log is in the first whose When holds and whose Unless
// does not.
struct TNamedCategory {
  std::string Name;
  TLogCondition When;
  std::optional<TLogCondition> Unless;
  std::size_t Line = 0;
};

// A ranking beside the categories' tables: the logs it takes, grouped by each part of By in turn
// (by category and continent: SOAB CW Europe, SOAB CW Asia, ...) and ranked within each group.
enum class TRankingPart : std::uint8_t {
  kCategory,
  kCountry,
  kContinent,
  kCqZone,
  kItuZone,
  kTag,        // the value of a header tag (CATEGORY-OVERLAY)
  kSentField,  // the value the station sends in a field (its state, its county)
};
struct TRankingKey {
  TRankingPart Part = TRankingPart::kCategory;
  std::string Tag;        // kTag
  std::size_t Field = 0;  // kSentField
};
struct TRanking {
  std::string Name;
  std::vector<TRankingKey> By;
  TLogCondition When;
  std::optional<TLogCondition> Unless;
};

// Points by distance: a contact earns the km between the own locator (the locator field's sent
// value) and the worked station's (its received value), from the centres of their squares,
// truncated, with 1 km added, times its band's multiple.
struct TDistanceRules {
  std::size_t Field = 0;  // a locator field that both sides of the layout name
  std::array<std::uint32_t, kCabrilloBandCount> BandMultiple{};  // 1 unless the rules say more

  TDistanceRules() { BandMultiple.fill(1); }
};

// What each slot of the layout takes from an EDI (REG1TEST) log: a column of its QSO records, or
// a line of its header (PWWLo, the own locator; PExch, the own exchange).
enum class TEdiColumn : std::uint8_t {
  kSentRst,
  kSentNumber,
  kReceivedRst,
  kReceivedNumber,
  kReceivedExchange,
  kReceivedLocator,
  kOwnLocator,
  kOwnExchange,
};
struct TEdiMap {
  std::vector<TEdiColumn> Sent;  // one for each of the layout's sent slots
  std::vector<TEdiColumn> Received;
};

// What each slot takes from an ADIF record: the first of its fields that the record holds
// (SRX, else SRX_STRING), by their names upper-cased.
struct TAdifMap {
  std::vector<std::vector<std::string>> Sent;  // one list for each of the layout's sent slots
  std::vector<std::vector<std::string>> Received;
};

// The permitted values of a header tag (CATEGORY-OPERATOR, CATEGORY-MODE, ...), upper-case.
struct TCategoryTag {
  std::string Tag;
  std::vector<std::string> Values;
};

struct TContestDefinition {
  std::string Name;
  std::string Rules;             // the public rules it follows
  std::string SourceFile;        // the file it was read from
  std::vector<TPeriod> Periods;  // in time order; none: the contest takes any time
  TCountryList Countries = TCountryList::kDxccAndWae;  // what the countries of its rules are
  TCabrilloBandSet Bands = kAllBands;
  TModeSet Modes = kAllModes;
  std::vector<TExchangeField> Fields;
  TQsoLayout Layout;
  TDupeRule Dupes;
  TCrossCheckRules CrossCheck;
  TPenalties Penalties{};
  std::vector<TPointsRow> Points;
  std::vector<TMultiplier> Multipliers;  // none: the score is the sum of the points
  bool ScorePerBand = false;  // score = sum over bands of that band's points x multipliers
  std::vector<TCategoryTag> Categories;
  std::vector<std::string> ResultsBy;      // the tags whose values make the results' categories
  std::optional<TDistanceRules> Distance;  // points by distance instead of the points table
  std::optional<TEdiMap> Edi;    // how EDI logs map onto the layout; none: they are refused
  std::optional<TAdifMap> Adif;  // how ADIF logs map onto the layout; none: they are refused
  std::string RulesPolish;       // the rules for the Polish page, when they differ
  std::vector<TBonus> Bonuses;
  // The entry's CATEGORY-BAND and CATEGORY-MODE decide which contacts score: a single-band or
  // single-mode entry scores its band or mode alone.
  bool EntryBand = false;
  bool EntryMode = false;
  std::vector<TNamedCategory> NamedCategories;  // none: the categories of ResultsBy
  std::vector<TRanking> Rankings;

  // The exchange slots of a contact: the sent fields, then the received ones.
  std::size_t SlotCount() const { return Layout.Sent.size() + Layout.Received.size(); }
  const TCategoryTag* CategoryTag(std::string_view tag) const;
  // Whether a choice depends on where its sender is: only then does reading a log need cty.dat.
  bool ChoicesDependOnPlace() const;
  // Whether reading a log needs to know where stations are: a choice, or a field only some
  // stations send, depends on it.
  bool ReadingNeedsPlaces() const;
  // The side's slots where a plain field stands, each with the choice it must be there (0 for a
  // field the layout names): where a condition or a ranking finds the field's value.
  std::vector<std::pair<std::size_t, std::uint8_t>> SlotsOf(std::size_t field, bool received) const;
};

}  // namespace logwer
