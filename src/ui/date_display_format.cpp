// The short date format's runs of letters turned into Qt's fields, and its other characters
// quoted.
#include "ui/date_display_format.h"

#include <algorithm>
#include <cstddef>

#include "checking/text/byte_text.h"
#include "ui/qt_text.h"

namespace logwer {

namespace {

constexpr std::size_t kWidestName = 4;

// Qt reads letters as fields and quotes between apostrophes as text; a doubled apostrophe is one.
QString QuotedLiteral(char c) {
  const QString text = FromCp1250(std::string_view(&c, 1));
  return text == QLatin1String("'") ? QStringLiteral("''")
                                    : QLatin1Char('\'') + text + QLatin1Char('\'');
}

}  // namespace

QString DateDisplayFormat(const TShortDateFormat& format) {
  const std::string_view pattern = format.Pattern;
  QString qtFormat;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = AsciiLower(pattern[i]);
    if (letter != 'd' && letter != 'm' && letter != 'y') {
      qtFormat += QuotedLiteral(pattern[i] == '/' ? format.Separator : pattern[i]);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < pattern.size() && AsciiLower(pattern[end]) == letter) {
      ++end;
    }
    const std::size_t width = end - i;
    if (letter == 'y') {
      qtFormat += width <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    } else {
      qtFormat += QString(static_cast<qsizetype>(std::min(width, kWidestName)),
                          letter == 'd' ? QLatin1Char('d') : QLatin1Char('M'));
    }
    i = end;
  }
  return qtFormat;
}

}  // namespace logwer
