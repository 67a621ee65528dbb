// The field cursor and the record check against plain models written with byte loops, over many
// generated lines. The cursor classifies a line's bytes 64 at a time; the models look at one byte
// at a time, so any slip at a block's edge, in a mask or in a count of trailing zeros shows here.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checking/rules/blank_mask.h"
#include "checking/rules/plain_record_fields.h"
#include "checking/rules/qso_fields.h"
#include "checking/rules/record_condenser.h"
#include "checking/rules/record_rules.h"
#include "checking/rules/rule_messages.h"

namespace logwer {
namespace {

bool IsDropped(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// The cursor as its meaning reads: R starts as the line without its first four bytes, trimmed;
// a field ends at R's first blank.
class TModelFields {
 public:
  explicit TModelFields(std::string_view line) {
    remainder_ = line.size() > 4 ? std::string(line.substr(4)) : std::string();
    while (!remainder_.empty() && IsDropped(remainder_.front())) {
      remainder_.erase(0, 1);
    }
    while (!remainder_.empty() && IsDropped(remainder_.back())) {
      remainder_.pop_back();
    }
  }

  std::string PeekField() const {
    const std::size_t p = FirstBlank();
    if (p == std::string::npos) {
      return "";
    }
    std::string field = remainder_.substr(0, p);
    while (!field.empty() && IsDropped(field.back())) {
      field.pop_back();
    }
    return field;
  }

  void SkipField() {
    const std::size_t p = FirstBlank();
    if (p == std::string::npos) {
      return;
    }
    remainder_.erase(0, p + 1);
    while (!remainder_.empty() && IsDropped(remainder_.front())) {
      remainder_.erase(0, 1);
    }
  }

  std::string PeekLastField() const {
    return FirstBlank() == std::string::npos ? remainder_ : PeekField();
  }

  const std::string& Remainder() const { return remainder_; }

 private:
  std::size_t FirstBlank() const {
    for (std::size_t i = 0; i < remainder_.size(); ++i) {
      if (remainder_[i] == ' ') {
        return i;
      }
    }
    return std::string::npos;
  }

  std::string remainder_;
};

// The record check as the rules' order reads, over the model cursor and the single rules.
TRecordFailure ModelCheck(const TCheckCriteria& criteria, std::string_view line) {
  TModelFields fields(line);
  if (criteria.CheckBand && !PassesBandRule(criteria.Bands, fields.PeekField())) {
    return messages::kBadBand;
  }
  fields.SkipField();
  fields.SkipField();
  if (criteria.CheckDate && fields.PeekField() != ExpectedDateText(criteria.ContestDate)) {
    return messages::kBadDate;
  }
  fields.SkipField();
  if (criteria.CheckTime &&
      !PassesTimeRule(criteria.StartTime, criteria.EndTime, fields.PeekField())) {
    return messages::kBadTime;
  }
  fields.SkipField();
  fields.SkipField();
  if (criteria.CheckReports && !PassesReportRule(fields.PeekField())) {
    return messages::kBadSentReport;
  }
  fields.SkipField();
  if (criteria.CheckSentGroup && !PassesGroupRule(criteria.SentGroupKind, fields.PeekField())) {
    return messages::kBadSentGroup;
  }
  fields.SkipField();
  fields.SkipField();
  if (criteria.CheckReports && !PassesReportRule(fields.PeekField())) {
    return messages::kBadReceivedReport;
  }
  fields.SkipField();
  if (criteria.CheckReceivedGroup) {
    const std::string group = fields.PeekLastField();
    if (group.empty() || !PassesGroupRule(criteria.ReceivedGroupKind, group)) {
      return messages::kBadReceivedGroup;
    }
  }
  return std::nullopt;
}

// A line in memory of exactly its own size, so that the sanitizer sees any read past its end.
class TExactLine {
 public:
  explicit TExactLine(const std::string& bytes)
      : bytes_(std::make_unique<char[]>(bytes.size())), size_(bytes.size()) {
    bytes.copy(bytes_.get(), size_);
  }
  std::string_view View() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

// Bytes that sit on the edges of the rules: the blank and its neighbours, the other bytes that
// trimming drops, bytes from 0x80 up, digits and letters.
constexpr std::string_view kStressBytes(
    "  \t\0\x01\x1F\x21\x7F\x80\xA0\xFF"
    "09aZ",
    16);

class TLineMaker {
 public:
  explicit TLineMaker(unsigned seed) : random_(seed) {}

  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  char Byte() {
    // Now and then any byte at all, mostly the stressing ones.
    return Below(8) == 0 ? static_cast<char>(Below(256)) : kStressBytes[Below(kStressBytes.size())];
  }

  std::string Bytes(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
      bytes += Byte();
    }
    return bytes;
  }

  // Runs of one byte class, some of them long, so that fields, runs of blanks and runs of other
  // dropped bytes reach over the 64-byte edges.
  std::string Runs(std::size_t size) {
    static constexpr std::string_view kKept = "09AZaz!\x7F\x80\xFF";
    static constexpr std::string_view kDroppedNotBlank("\t\0\x01\x1F\r", 5);
    std::string bytes;
    while (bytes.size() < size) {
      const std::size_t length = Below(4) == 0 ? 1 + Below(150) : 1 + Below(6);
      const std::size_t kind = Below(4);
      for (std::size_t i = 0; i < length; ++i) {
        switch (kind) {
          case 0:
            bytes += ' ';
            break;
          case 1:
            bytes += kDroppedNotBlank[Below(kDroppedNotBlank.size())];
            break;
          case 2:
            bytes += Byte();
            break;
          default:
            bytes += kKept[Below(kKept.size())];
            break;
        }
      }
    }
    bytes.resize(size);
    return bytes;
  }

  // Mostly the first of the values, so that many records get far into the rules.
  const std::string& Pick(const std::vector<std::string>& values) {
    return values[Below(4) != 0 ? 0 : Below(values.size())];
  }

 private:
  std::mt19937 random_;
};

// Walks the cursor and the model side by side over at most fieldCount fields, comparing what every
// peek and skip shows, up to the skip that finds no blank.
void ExpectSameWalk(const std::string& bytes, int fieldCount) {
  const TExactLine line(bytes);
  TQsoFields fields(line.View());
  TModelFields model(line.View());
  for (int i = 0; i < fieldCount; ++i) {
    ASSERT_EQ(fields.Remainder(), model.Remainder()) << "field " << i << " of \"" << bytes << '"';
    ASSERT_EQ(fields.PeekField(), model.PeekField()) << "field " << i << " of \"" << bytes << '"';
    ASSERT_EQ(fields.PeekLastField(), model.PeekLastField())
        << "field " << i << " of \"" << bytes << '"';
    const bool lastField = model.PeekField().empty();
    fields.SkipField();
    model.SkipField();
    if (lastField) {
      ASSERT_EQ(fields.Remainder(), model.Remainder())
          << "after the last field of \"" << bytes << '"';
      return;
    }
  }
}

TEST(QsoFieldsModel, ShortLinesOfStressingBytes) {
  TLineMaker maker(20240316);
  for (int i = 0; i < 20000; ++i) {
    const std::string prefix = maker.Below(2) == 0 ? "QSO:" : "";
    ExpectSameWalk(prefix + maker.Bytes(maker.Below(201)), 12);
  }
}

TEST(QsoFieldsModel, ShortLinesOfRuns) {
  TLineMaker maker(1832);
  for (int i = 0; i < 15000; ++i) {
    ExpectSameWalk(maker.Runs(maker.Below(201)), 12);
  }
}

TEST(QsoFieldsModel, LongLinesShiftedThroughEveryOffsetOfABlock) {
  TLineMaker maker(3512);
  for (int line = 0; line < 3; ++line) {
    const std::string body = maker.Runs(2000 + maker.Below(3000));
    for (std::size_t shift = 0; shift <= 64; ++shift) {
      ExpectSameWalk("QSO:" + std::string(shift, 'x') + " " + body, 5000);
    }
  }
}

TEST(QsoFieldsModel, RunsEndingAtEveryOffsetOfABlock) {
  // A field, then a run of blanks or other dropped bytes, each ending at every place of the first
  // two blocks, and the same at the end of a line.
  for (const std::string_view run : {std::string_view(" "), std::string_view("\t"),
                                     std::string_view("\t "), std::string_view(" \x01")}) {
    for (std::size_t field = 0; field < 140; field += 1) {
      for (std::size_t gap = 1; gap < 140; gap += 11) {
        std::string gapBytes;
        while (gapBytes.size() < gap) {
          gapBytes += run;
        }
        const std::string head = "QSO: " + std::string(field, 'f');
        ExpectSameWalk(head + gapBytes + "g h", 4);
        ExpectSameWalk(head + gapBytes, 4);
        ExpectSameWalk(head + gapBytes + "g" + gapBytes, 4);
      }
    }
  }
}

// The blank marks of 64 bytes against a byte loop, for every stretch of short texts and for
// stretches near the end of longer ones, reaching the 16 and 64 bytes that the marks read at once.
TEST(BlankMaskModel, MarksTheBlanksOfEveryStretch) {
  TLineMaker maker(144);
  for (int i = 0; i < 300; ++i) {
    const std::string bytes = maker.Runs(1 + maker.Below(160));
    const TExactLine text(bytes);
    for (std::size_t end = 1; end <= bytes.size(); ++end) {
      for (std::size_t from = end > 70 ? end - 70 : 0; from < end; ++from) {
        std::uint64_t expected = 0;
        for (std::size_t at = from; at < end && at < from + 64; ++at) {
          expected |= std::uint64_t{bytes[at] == ' '} << (at - from);
        }
        ASSERT_EQ(BlankMaskUpTo(text.View().data(), from, end), expected)
            << from << ".." << end << " of \"" << bytes << '"';
      }
    }
  }
}

// Records that mostly get far into the rules: fields from pools of good and nearly good values,
// now and then replaced by stressing bytes or joined by other separators than one blank.
std::string MakeRecord(TLineMaker& maker) {
  static const std::vector<std::vector<std::string>> kFieldPools = {
      {"3512", "1832", "7012", "14012", "21050", "28050", "144", "432", "1ZZZ", "35", "29050"},
      {"CW", "PH"},
      {"2024-03-16", "2024-3-16", "2007-10-01", "2024-03-16x", ""},
      {"1500", "1659", "0000", "2359", "1700", "900", "1500 ", "15", "\xB9"},
      {"SP1OWN"},
      {"599", "59", "5999", "-9", "+59", "$1F", "x99", "5N9", "007", "0x1F", ""},
      {"001", "A01", "1A", "ab", "123", "ABC", "0000000000001", "2147483648", "$FFFF",
       "\xA5"
       "1"},
      {"SP2XYZ"},
      {"599", "59", "5N9", "S9", "5999", "+5", ""},
      {"001KR", "015", "KR", "kr1", "2147483647", "-", "\xA0", ""},
      {"7", "!!!"},
  };
  // Mostly one blank, else more blanks or tabs, which do not separate alone.
  static constexpr std::string_view kOtherSeparators[] = {"  ",  "     ", "\t",
                                                          " \t", "\t ",   " \x01"};
  std::string line = maker.Below(4) == 0 ? "QSO " : "QSO: ";
  const std::size_t fieldCount = 8 + maker.Below(4);
  for (std::size_t i = 0; i < fieldCount; ++i) {
    if (i != 0) {
      line +=
          maker.Below(4) != 0 ? " " : kOtherSeparators[maker.Below(std::size(kOtherSeparators))];
    }
    line += maker.Below(24) == 0 ? maker.Bytes(maker.Below(6)) : maker.Pick(kFieldPools[i]);
  }
  if (maker.Below(3) == 0) {
    line += maker.Bytes(maker.Below(4));
  }
  return line;
}

// What a plain record's places show against the model's walk: each field as PeekField shows it
// after as many skips, and the last as PeekLastField shows it after nine. layouts carries the
// layouts of the lines before, so that a line may come from one found for another.
void ExpectSamePlaces(const std::string& bytes, TPlainRecordPlaces& layouts) {
  const TExactLine line(bytes);
  const TFieldPlaces* places = layouts.Find(line.View());
  bool plain = bytes.size() <= TPlainRecordPlaces::kLongest;
  for (std::size_t at = 4; at < bytes.size(); ++at) {
    plain = plain && static_cast<unsigned char>(bytes[at]) >= 32;
  }
  ASSERT_EQ(places != nullptr, plain) << '"' << bytes << '"';
  if (places == nullptr) {
    return;
  }
  TModelFields model(line.View());
  for (std::size_t skips = 0; skips < TFieldPlaces::kPeeked; ++skips) {
    ASSERT_EQ(places->Peek(line.View().data(), skips), model.PeekField())
        << "after " << skips << " skips of \"" << bytes << '"';
    if (skips + 1 < TFieldPlaces::kPeeked) {
      model.SkipField();
    }
  }
  ASSERT_EQ(places->PeekLast(line.View().data()), model.PeekLastField()) << '"' << bytes << '"';
}

TEST(PlainRecordModel, ShowsTheModelsFieldsForLinesOfEveryKind) {
  // Lines of plain fields alone, and of every kind of byte, so that many are no plain records;
  // one set of layouts for all, as a run keeps one for a whole log.
  TLineMaker maker(7012);
  TPlainRecordPlaces layouts;
  for (int i = 0; i < 40000; ++i) {
    std::string bytes;
    switch (maker.Below(3)) {
      case 0:
        bytes = MakeRecord(maker);
        break;
      case 1:
        bytes = "QSO:" + maker.Runs(maker.Below(140));
        break;
      default:
        // Few distinct layouts, met again and again: fields of one or two bytes.
        bytes = "QSO:";
        for (std::size_t field = maker.Below(14); field-- > 0;) {
          bytes += std::string(1 + maker.Below(2), ' ') + std::string(1 + maker.Below(2), 'x');
        }
        break;
    }
    ExpectSamePlaces(bytes, layouts);
  }
}

std::vector<TCheckCriteria> CriteriaSets() {
  std::vector<TCheckCriteria> sets(5);
  for (TCheckCriteria& c : sets) {
    c.ContestDate = {2024, 3, 16};
  }
  // The initial rules with the received group on; digits and letters, every band and a whole day;
  // only the group rules, the received one without a kind; neither band nor date, an empty start
  // and an end with a blank, a sent group without a kind; a start after the end and two bands.
  sets[0].CheckReceivedGroup = true;
  sets[1].CheckReceivedGroup = true;
  sets[1].SentGroupKind = TGroupKind::gkDigits;
  sets[1].ReceivedGroupKind = TGroupKind::gkLetters;
  sets[1].StartTime = "0000";
  sets[1].EndTime = "2359";
  for (std::size_t band = 0; band < kBandCount; ++band) {
    sets[1].Bands.Include(static_cast<TBand>(band));
  }
  sets[2].CheckDate = sets[2].CheckTime = sets[2].CheckBand = sets[2].CheckReports = false;
  sets[2].CheckReceivedGroup = true;
  sets[2].SentGroupKind = TGroupKind::gkLetters;
  sets[2].ReceivedGroupKind = TGroupKind::gkNone;
  sets[3].CheckBand = sets[3].CheckDate = false;
  sets[3].StartTime = "";
  sets[3].EndTime = "1500 ";
  sets[3].SentGroupKind = TGroupKind::gkNone;
  sets[4].StartTime = "1659";
  sets[4].EndTime = "1500";
  sets[4].Bands = TBandSet{};
  sets[4].Bands.Include(TBand::bd2M);
  sets[4].Bands.Include(TBand::bd15M);
  return sets;
}

// Checks every line with both ways into the rules, a run's checker and CheckQsoLine, under each set
// of criteria, against the model.
template <typename TMakeLine>
void ExpectTheModelsFindings(int lineCount, TMakeLine makeLine) {
  const std::vector<TCheckCriteria> sets = CriteriaSets();
  std::vector<TRecordChecker> checkers;
  for (const TCheckCriteria& criteria : sets) {
    checkers.emplace_back(criteria);
  }
  // Each checker keeps its layouts over all the lines, as a run does over a log.
  std::vector<TPlainRecordPlaces> layouts(sets.size());
  for (int i = 0; i < lineCount; ++i) {
    const std::string bytes = makeLine();
    const TExactLine line(bytes);
    for (std::size_t s = 0; s < sets.size(); ++s) {
      const TRecordFailure expected = ModelCheck(sets[s], line.View());
      ASSERT_EQ(checkers[s].Check(line.View(), layouts[s]), expected)
          << "criteria " << s << ", \"" << bytes << '"';
      ASSERT_EQ(CheckQsoLine(sets[s], line.View()), expected)
          << "criteria " << s << ", \"" << bytes << '"';
    }
  }
}

TEST(RecordCheckModel, GivesTheModelsFindingForGeneratedRecords) {
  TLineMaker maker(28050);
  ExpectTheModelsFindings(20000, [&maker] { return MakeRecord(maker); });
}

TEST(RecordCheckModel, GivesTheModelsFindingForLinesOfStressingBytes) {
  TLineMaker maker(14012);
  ExpectTheModelsFindings(20000, [&maker] { return "QSO:" + maker.Runs(maker.Below(120)); });
}

TEST(RecordCheckModel, DatesOfAnyNumbersAreWrittenInFull) {
  // The longest date texts: the date rule writes them into a buffer of a fixed size.
  const std::vector<std::pair<TDate, std::string>> cases = {
      {{INT_MIN, INT_MIN, INT_MIN}, "20-2147483648-0-2147483648-0-2147483648"},
      {{INT_MAX, INT_MAX, INT_MAX}, "2147483647-2147483647-2147483647"},
      {{0, 0, 0}, "200-00-00"},
  };
  for (const auto& [date, text] : cases) {
    EXPECT_EQ(ExpectedDateText(date), text);
    TCheckCriteria criteria;
    criteria.CheckBand = criteria.CheckTime = criteria.CheckReports = false;
    criteria.CheckSentGroup = false;
    criteria.ContestDate = date;
    EXPECT_EQ(CheckQsoLine(criteria, "QSO: 3512 CW " + text + " 1502"), std::nullopt) << text;
    EXPECT_EQ(CheckQsoLine(criteria, "QSO: 3512 CW " + text + "0 1502"), messages::kBadDate)
        << text;
  }
}

// A record whose fields are stretched far beyond what the condenser keeps of a field: long runs
// of zeros before digits, of letters, of digits, of bytes that trimming drops inside a field and at
// its end, of blanks between fields; now and then a NUL inside.
std::string MakeLongRecord(TLineMaker& maker) {
  std::string record = MakeRecord(maker);
  std::string stretched = record.substr(0, 5);
  for (std::size_t at = 5; at < record.size(); ++at) {
    const char c = record[at];
    stretched += c;
    if (maker.Below(6) != 0) {
      continue;
    }
    const std::size_t length = 1 + maker.Below(60);
    switch (maker.Below(7)) {
      case 0:
        stretched.insert(stretched.size() - 1, std::string(length, '0'));
        break;
      case 1:
        stretched += std::string(length, c == ' ' ? ' ' : 'k');
        break;
      case 2:
        stretched += std::string(length, '7');
        break;
      case 3:
        stretched += std::string(length, '\t') + (maker.Below(2) == 0 ? "x" : "");
        break;
      case 4:
        stretched += std::string(1, '\0') + maker.Runs(length);
        break;
      case 5:
        stretched += maker.Runs(length);
        break;
      default:
        stretched += std::string(length, c);
        break;
    }
  }
  return stretched;
}

// A record of fields built from runs of one byte each (zeros, other digits, letters and bytes
// that trimming drops), so that a field's first bytes, the bytes trimming drops inside it and at
// its end, and its class all fall on either side of what the condenser keeps.
std::string MakeRecordOfRuns(TLineMaker& maker) {
  static constexpr std::string_view kRunBytes("07Ak\t\0\x01", 7);
  std::string line = "QSO: ";
  const std::size_t fieldCount = 1 + maker.Below(12);
  for (std::size_t field = 0; field < fieldCount; ++field) {
    if (field != 0) {
      line += maker.Below(3) != 0 ? " " : maker.Below(2) == 0 ? "  \t" : " \0 ";
    }
    line += "07Ak"[maker.Below(4)];
    for (std::size_t run = maker.Below(4); run > 0; --run) {
      line += std::string(maker.Below(maker.Below(2) == 0 ? 4 : 30),
                          kRunBytes[maker.Below(kRunBytes.size())]);
    }
  }
  return line + std::string(maker.Below(3), '\t');
}

// The condenser's short line, given the record in pieces of random sizes, against the record
// itself: the checker must find the same in both, and the line must be short.
TEST(RecordCondenserModel, TheShortLineHasTheRecordsFinding) {
  std::vector<TCheckCriteria> sets = CriteriaSets();
  sets.push_back(sets[1]);
  sets.back().StartTime = "1500" + std::string(30, '0');  // hours beyond the date's length
  sets.back().EndTime = "1659" + std::string(40, 'z');
  sets.push_back(sets[0]);
  sets.back().SentGroupKind = TGroupKind::gkDigits;
  sets.back().ReceivedGroupKind = TGroupKind::gkDigits;
  // One rule alone, so that every field reaches it: each group kind, the reports, and hours that
  // the runs of zeros and sevens fall on either side of.
  auto alone = [&sets](auto enable) {
    TCheckCriteria criteria;
    criteria.CheckDate = criteria.CheckTime = criteria.CheckBand = false;
    criteria.CheckReports = criteria.CheckSentGroup = false;
    enable(criteria);
    sets.push_back(criteria);
  };
  for (const auto& [sent, received] :
       {std::pair{TGroupKind::gkDigits, TGroupKind::gkLetters},
        std::pair{TGroupKind::gkDigitsLetters, TGroupKind::gkDigits},
        std::pair{TGroupKind::gkLetters, TGroupKind::gkDigitsLetters}}) {
    alone([sent, received](TCheckCriteria& c) {
      c.CheckSentGroup = c.CheckReceivedGroup = true;
      c.SentGroupKind = sent;
      c.ReceivedGroupKind = received;
    });
  }
  alone([](TCheckCriteria& c) { c.CheckReports = true; });
  alone([](TCheckCriteria& c) {
    c.CheckTime = true;
    c.StartTime = std::string(14, '0') + "1";
    c.EndTime = std::string(18, '7');
  });
  std::vector<TRecordChecker> checkers;
  for (const TCheckCriteria& criteria : sets) {
    checkers.emplace_back(criteria);
  }
  // Each checker keeps its layouts over all the lines, as a run does over a log.
  std::vector<TPlainRecordPlaces> layouts(sets.size());
  TLineMaker maker(70);
  for (int i = 0; i < 6000; ++i) {
    const std::string record = i % 3 == 0   ? "QSO:" + maker.Runs(maker.Below(400))
                               : i % 3 == 1 ? MakeRecordOfRuns(maker)
                                            : MakeLongRecord(maker);
    for (std::size_t c = 0; c < sets.size(); ++c) {
      TRecordCondenser condenser(sets[c]);
      std::size_t at = 0;
      while (at < record.size() && !condenser.Complete()) {
        const std::size_t piece = 1 + maker.Below(maker.Below(2) == 0 ? 3 : 80);
        condenser.Add(std::string_view(record).substr(at, piece));
        at += piece;
      }
      const std::string line(condenser.Line());
      ASSERT_EQ(checkers[c].Check(TExactLine(line).View()),
                checkers[c].Check(TExactLine(record).View()))
          << "criteria " << c << ", \"" << record << "\" condensed to \"" << line << '"';
      ASSERT_LE(line.size(), 4 + 10 * 50u) << "criteria " << c << ", \"" << record << '"';
    }
  }
}

// Records whose long fields hold bytes that trimming drops, cut into three pieces at every pair
// of places: wherever the pieces meet, the short line keeps the record's finding.
TEST(RecordCondenserModel, PiecesMayMeetAnywhere) {
  TCheckCriteria digits;
  digits.CheckDate = digits.CheckTime = digits.CheckBand = digits.CheckReports = false;
  digits.CheckReceivedGroup = true;
  digits.SentGroupKind = digits.ReceivedGroupKind = TGroupKind::gkDigits;
  TCheckCriteria letters = digits;
  letters.SentGroupKind = letters.ReceivedGroupKind = TGroupKind::gkLetters;
  const std::string zeros(14, '0');
  const std::string records[] = {
      "QSO: a b c d e f " + zeros + "\t\t5 h i " + zeros + "\x01\x01" + "7",
      "QSO: a b c d e f " + zeros + "\0\t5 h i " + zeros + "\t\0" + "7\t",
      "QSO: a b c d e f " + std::string(14, 'k') + "\t\tk h i " + std::string(14, 'A') + "\t\t",
  };
  for (const TCheckCriteria& criteria : {digits, letters}) {
    const TRecordChecker checker(criteria);
    for (const std::string& record : records) {
      const TRecordFailure expected = checker.Check(record);
      for (std::size_t first = 0; first <= record.size(); ++first) {
        for (std::size_t second = first; second <= record.size(); ++second) {
          TRecordCondenser condenser(criteria);
          condenser.Add(std::string_view(record).substr(0, first));
          condenser.Add(std::string_view(record).substr(first, second - first));
          condenser.Add(std::string_view(record).substr(second));
          ASSERT_EQ(checker.Check(condenser.Line()), expected)
              << '"' << record << "\" cut at " << first << " and " << second;
        }
      }
    }
  }
}

}  // namespace
}  // namespace logwer
