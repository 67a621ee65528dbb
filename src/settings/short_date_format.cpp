// Dates written and read in a short date format, its patterns taken apart into pieces.
#include "settings/short_date_format.h"

#include <array>
#include <cstddef>
#include <vector>

#include "checking/text/byte_text.h"

namespace logwer {

namespace {

// One piece of a pattern: a run of one field letter (case is free), the date separator ('/'
// in the pattern) or a character written as it stands.
struct TPiece {
  char Letter = 0;  // 'd', 'm' or 'y'; 0 for anything else
  std::size_t Width = 0;
  char Literal = 0;
};

std::vector<TPiece> Pieces(std::string_view pattern) {
  std::vector<TPiece> pieces;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = AsciiLower(pattern[i]);
    if (letter == 'd' || letter == 'm' || letter == 'y') {
      std::size_t end = i;
      while (end < pattern.size() && AsciiLower(pattern[end]) == letter) {
        ++end;
      }
      pieces.push_back({letter, end - i, 0});
      i = end;
    } else {
      pieces.push_back({0, 0, pattern[i]});
      ++i;
    }
  }
  return pieces;
}

bool IsName(const TPiece& piece) {
  return (piece.Letter == 'd' || piece.Letter == 'm') && piece.Width >= 3;
}

// Names as the program writes them; a pattern with names never reads back, so only writing
// needs them.
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// 0 for Sunday. Counts days from 1970-01-01, a Thursday, in the proleptic Gregorian calendar.
int DayOfWeek(const TDate& date) {
  const int y = date.Month <= 2 ? date.Year - 1 : date.Year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (date.Month + (date.Month > 2 ? -3 : 9)) + 2) / 5 + date.Day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::string Digits(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) {
    text.insert(0, width - text.size(), '0');
  }
  return text;
}

std::string Name(const char* name, std::size_t width) {
  const std::string full = name;
  return width == 3 ? full.substr(0, 3) : full;
}

// Reading follows the run-time library's date scanner: blanks (byte 32) may stand before every
// number and every separator.
class TDateScanner {
 public:
  TDateScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

  struct TNumber {
    int Value = 0;
    std::size_t Digits = 0;
  };

  // Digits are taken while the value is below 1000, so 0009 reads whole and 12345 stops at 1234.
  std::optional<TNumber> Number() {
    SkipBlanks();
    TNumber number;
    while (pos_ < text_.size() && IsDecimalDigit(text_[pos_]) && number.Value < 1000) {
      number.Value = number.Value * 10 + (text_[pos_] - '0');
      ++number.Digits;
      ++pos_;
    }
    if (number.Digits == 0) {
      return std::nullopt;
    }
    return number;
  }

  bool Separator() {
    const std::size_t blanks = SkipBlanks();
    // A blank separator is the blanks themselves; skipping them first would leave nothing to
    // match, and a date written with it could never be read back.
    if (separator_ == ' ') {
      return blanks > 0;
    }
    if (pos_ < text_.size() && text_[pos_] == separator_) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

 private:
  std::size_t SkipBlanks() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] == ' ') {
      ++pos_;
    }
    return pos_ - start;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
};

enum class TDateOrder { doMDY, doDMY, doYMD };

// The first of the letters d, m and y decides; month first when the pattern has none.
TDateOrder OrderOf(std::string_view pattern) {
  for (char c : pattern) {
    switch (AsciiLower(c)) {
      case 'd':
        return TDateOrder::doDMY;
      case 'y':
        return TDateOrder::doYMD;
      case 'm':
        return TDateOrder::doMDY;
      default:
        break;
    }
  }
  return TDateOrder::doMDY;
}

// A year written with at most two digits lies in the hundred years that start fifty years
// before the current one.
int PlaceTwoDigitYear(int year, int currentYear) {
  const int base = currentYear - 50;
  year += base / 100 * 100;
  return year < base ? year + 100 : year;
}

}  // namespace

std::string FormatShortDate(const TDate& date, const TShortDateFormat& format) {
  std::string text;
  for (const TPiece& piece : Pieces(format.Pattern)) {
    switch (piece.Letter) {
      case 'd':
        text += piece.Width <= 2
                    ? Digits(date.Day, piece.Width)
                    : Name(kDayNames[static_cast<std::size_t>(DayOfWeek(date))], piece.Width);
        break;
      case 'm':
        text += piece.Width <= 2
                    ? Digits(date.Month, piece.Width)
                    : Name(kMonthNames[static_cast<std::size_t>(date.Month - 1)], piece.Width);
        break;
      case 'y':
        text += piece.Width <= 2 ? Digits(date.Year % 100, 2) : Digits(date.Year, 4);
        break;
      default:
        text += piece.Literal == '/' ? format.Separator : piece.Literal;
        break;
    }
  }
  return text;
}

std::optional<TDate> ParseShortDate(std::string_view text, const TShortDateFormat& format,
                                    int currentYear) {
  for (const TPiece& piece : Pieces(format.Pattern)) {
    if (IsName(piece)) {
      return std::nullopt;
    }
  }
  TDateScanner scanner(text, format.Separator);
  const auto first = scanner.Number();
  if (!first || !scanner.Separator()) {
    return std::nullopt;
  }
  const auto second = scanner.Number();
  if (!second) {
    return std::nullopt;
  }
  std::optional<TDateScanner::TNumber> third;
  if (scanner.Separator()) {
    third = scanner.Number();
    if (third) {
      scanner.Separator();  // one more separator may follow the last number
    }
  }
  if (!scanner.AtEnd()) {
    return std::nullopt;
  }

  const TDateOrder order = OrderOf(format.Pattern);
  TDate date;
  if (!third) {
    date.Year = currentYear;
    date.Day = order == TDateOrder::doDMY ? first->Value : second->Value;
    date.Month = order == TDateOrder::doDMY ? second->Value : first->Value;
  } else {
    TDateScanner::TNumber year;
    switch (order) {
      case TDateOrder::doMDY:
        date = {0, first->Value, second->Value};
        year = *third;
        break;
      case TDateOrder::doDMY:
        date = {0, second->Value, first->Value};
        year = *third;
        break;
      case TDateOrder::doYMD:
        date = {0, second->Value, third->Value};
        year = *first;
        break;
    }
    date.Year = year.Digits <= 2 ? PlaceTwoDigitYear(year.Value, currentYear) : year.Value;
  }
  if (!IsValidDate(date)) {
    return std::nullopt;
  }
  return date;
}

}  // namespace logwer
