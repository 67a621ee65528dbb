// The results table's columns, and how the CSV file and the HTML page write them.
#include "scoring/outputs/results_table_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "checking/text/shown_text.h"
#include "scoring/outputs/csv_field.h"
#include "scoring/outputs/odx_text.h"
#include "scoring/outputs/results_report.h"

namespace logwer {

namespace {

// A column of the table: its heading in each language, its value for a log, and whether the
// page shows it (the file shows every column).
struct TColumn {
  const char* Polish;
  const char* English;
  bool OnPage;  // the penalty's only where the contest has penalties
  bool Numeric;
  std::function<std::string(const TResults&, std::size_t log)> Value;
};

std::string CountOf(const TResults& results, std::size_t log, TContactClass contactClass) {
  return std::to_string(results.RankedScore(log).Count(contactClass));
}

// The share of the log's QSO lines taken out, in per cent, to one decimal.
double ErrorRate(const TLogScore& score) {
  return score.QsoLines == 0 ? 0.0 : 100.0 * score.TakenOut() / score.QsoLines;
}

// A figure to one decimal, with the point given whatever the C library's locale: the program runs
// in the user's, whose decimal comma would split a field of results.csv in two and make an SVG
// coordinate no number at all.
std::string Decimal(double value, char point = '.') {
  char text[320];  // room for any double in full
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  std::string shown(text, written.ptr);
  std::replace(shown.begin(), shown.end(), '.', point);
  return shown;
}

const std::vector<TColumn>& Columns() {
  static const std::vector<TColumn> kColumns = {
      {"Miejsce", "Place", true, true,
       [](const TResults& r, std::size_t log) {
         return r.PlaceOf[log] ? std::to_string(*r.PlaceOf[log]) : std::string();
       }},
      {"Znak", "Call", true, false,
       [](const TResults& r, std::size_t log) { return ShownUtf8FromCp1250(r.Logs[log].Call); }},
      {"Plik", "File", false, false,
       [](const TResults& r, std::size_t log) { return r.EntryFileNames(log); }},
      {"Deklarowany wynik", "Claimed score", true, true,
       [](const TResults& r, std::size_t log) {
         const std::optional<std::uint64_t> claimed = r.Logs[log].ClaimedScore;
         return claimed ? std::to_string(*claimed) : std::string();
       }},
      {"Wynik", "Score", true, true,
       [](const TResults& r, std::size_t log) { return std::to_string(r.RankedScore(log).Score); }},
      {"Łączności", "Contacts", true, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).QsoLines);
       }},
      {"Zaliczone", "Counted", true, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).Counted);
       }},
      {"Punkty", "Points", true, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).Points);
       }},
      {"Punkty karne", "Penalty points", true, true,  // kPenaltyColumn
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).Penalty);
       }},
      {"Mnożniki", "Multipliers", true, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).Multipliers);
       }},
      {"Potwierdzone", "Confirmed", false, true,
       [](const TResults& r, std::size_t log) {
         return CountOf(r, log, TContactClass::kConfirmed);
       }},
      {"Błędne znaki", "Busted calls", true, true,
       [](const TResults& r, std::size_t log) {
         return CountOf(r, log, TContactClass::kBustedCall);
       }},
      {"Błędy w grupie", "Busted exchanges", true, true,
       [](const TResults& r, std::size_t log) {
         return CountOf(r, log, TContactClass::kBustedExchange);
       }},
      {"Brak w logu", "Not in log", true, true,
       [](const TResults& r, std::size_t log) {
         return CountOf(r, log, TContactClass::kNotInLog);
       }},
      {"Unikaty", "Uniques", true, true,
       [](const TResults& r, std::size_t log) { return CountOf(r, log, TContactClass::kUnique); }},
      {"Unikaty zaliczone", "Uniques counted", false, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.RankedScore(log).CountedUniques);
       }},
      {"Stacje bez logu, zaliczone", "Stations without a log, counted", false, true,
       [](const TResults& r, std::size_t log) {
         return CountOf(r, log, TContactClass::kNoLogCounted);
       }},
      {"Powtórzenia", "Duplicates", true, true,
       [](const TResults& r, std::size_t log) { return CountOf(r, log, TContactClass::kDupe); }},
      {"Nieważne", "Invalid", true, true,
       [](const TResults& r, std::size_t log) { return CountOf(r, log, TContactClass::kInvalid); }},
  };
  return kColumns;
}

// Whether a multiplier of the contest adds bonus points, shown in a column of their own.
bool HasBonus(const TContestDefinition& definition) {
  return std::any_of(definition.Multipliers.begin(), definition.Multipliers.end(),
                     [](const TMultiplier& multiplier) { return multiplier.Bonus != 0; });
}

constexpr std::size_t kCallColumn = 1;
constexpr std::size_t kPenaltyColumn = 8;
constexpr std::size_t kMultipliersColumn = 9;

bool OnPage(const TResults& results, std::size_t column) {
  if (column == kPenaltyColumn) {
    const TPenalties& penalties = results.Definition.Penalties;
    return std::any_of(penalties.begin(), penalties.end(), [](double p) { return p != 0; });
  }
  if (column == kMultipliersColumn) {
    return !results.Definition.Multipliers.empty();
  }
  return Columns()[column].OnPage;
}

// The logs a later log of their station replaced, in the order of their file names.
std::vector<std::size_t> SupersededLogs(const TResults& results) {
  std::vector<std::size_t> superseded;
  for (std::size_t log = 0; log < results.Logs.size(); ++log) {
    if (results.Logs[log].SupersededBy != TParsedLog::kNotSuperseded) {
      superseded.push_back(log);
    }
  }
  std::sort(superseded.begin(), superseded.end(), [&](std::size_t a, std::size_t b) {
    return results.Logs[a].FileName < results.Logs[b].FileName;
  });
  return superseded;
}

// The columns of the constructs a definition may leave out, written only where it has them: the
// bonus points, and the contacts outside the entry.
const std::vector<TColumn>& ExtraColumns() {
  static const std::vector<TColumn> kColumns = {
      {"Punkty dodatkowe", "Bonus points", true, true,
       [](const TResults& r, std::size_t log) { return std::to_string(r.RankedScore(log).Bonus); }},
      {"Poza zgłoszeniem", "Outside the entry", true, true,
       [](const TResults& r, std::size_t log) {
         return std::to_string(r.Scores[log].OutsideEntry.size());
       }},
      // The longest contact, where the contest is scored by distance.
      {"ODX (km)", "ODX (km)", true, true,
       [](const TResults& r, std::size_t log) {
         const std::optional<TOdxText> odx = OdxOf(r, r.RankedScore(log));
         return odx ? std::to_string(odx->Km) : std::string();
       }},
      {"ODX znak", "ODX call", true, false,
       [](const TResults& r, std::size_t log) {
         const std::optional<TOdxText> odx = OdxOf(r, r.RankedScore(log));
         return odx ? odx->Call : std::string();
       }},
      {"ODX lokator", "ODX locator", true, false,
       [](const TResults& r, std::size_t log) {
         const std::optional<TOdxText> odx = OdxOf(r, r.RankedScore(log));
         return odx ? odx->Locator : std::string();
       }},
  };
  return kColumns;
}

std::vector<const TColumn*> ExtraColumnsOf(const TResults& results) {
  std::vector<const TColumn*> columns;
  if (!results.Definition.Bonuses.empty() || HasBonus(results.Definition)) {
    columns.push_back(&ExtraColumns()[0]);
  }
  if (results.Definition.EntryBand || results.Definition.EntryMode) {
    columns.push_back(&ExtraColumns()[1]);
  }
  if (results.Definition.Distance) {
    for (std::size_t c = 2; c < 5; ++c) {
      columns.push_back(&ExtraColumns()[c]);
    }
  }
  return columns;
}

// A ranking's group as the results name it: its values, joined.
std::string GroupName(const TRankingGroup& group) {
  std::string name;
  for (const std::string& value : group.Values) {
    name += (name.empty() ? "" : " – ") + value;
  }
  return name;
}

const char* Heading(const TColumn& column, TLanguage language) {
  return language == TLanguage::kPolish ? column.Polish : column.English;
}

std::string Html(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The classes the chart stacks, with their colours.
struct TChartClass {
  TContactClass Class;
  const char* Colour;
};
constexpr std::array<TChartClass, 6> kChartClasses = {{
    {TContactClass::kBustedCall, "#d62728"},
    {TContactClass::kBustedExchange, "#ff7f0e"},
    {TContactClass::kNotInLog, "#7b4fa6"},
    {TContactClass::kUnique, "#8c564b"},
    {TContactClass::kDupe, "#8a8a8a"},
    {TContactClass::kInvalid, "#b5b51a"},
}};

// The contacts of a class that the log had taken out (a unique that counts is not).
std::uint32_t TakenOut(const TLogScore& score, TContactClass contactClass) {
  const std::uint32_t count = score.Count(contactClass);
  return contactClass == TContactClass::kUnique ? count - score.CountedUniques : count;
}

struct TPageWords {
  const char* Language;
  const char* Results;
  const char* Rules;
  const char* Logs;
  const char* RejectedCount;
  const char* Contacts;
  const char* CountedShare;
  const char* AllLogs;
  const char* Categories;
  const char* Rankings;
  const char* ChartTitle;
  const char* ChartNote;     // under the bars: what the share is
  const char* ChartTop;      // "the 100 logs with the highest share, of 10000"
  const char* Distribution;  // the title of the chart of every log
  const char* DistributionNote;
  const char* ErrorsColumn;
  const char* Rejected;
  const char* NoLogs;
  char Point;
  const char* SupersededCount;
  const char* Superseded;      // the title of the list
  const char* SupersededItem;  // "{0} ({1}): replaced by {2}"
};

constexpr TPageWords kPolishPage = {
    "pl",
    "wyniki",
    "Regulamin",
    "Logi",
    "pliki odrzucone",
    "łączności",
    "zaliczone",
    "Wszystkie logi",
    "Kategorie",
    "Klasyfikacje",
    "Łączności usunięte w każdym logu",
    "Odsetek łączności logu usuniętych przy sprawdzaniu, według przyczyny.",
    "Pokazano {0} logów o największym odsetku spośród {1}; wszystkie są w tabelach.",
    "Odsetek usuniętych łączności we wszystkich logach",
    "Każdy punkt to jeden log; logi uporządkowane od największego odsetka.",
    "Usunięte (%)",
    "Pliki odrzucone",
    "Brak logów.",
    ',',
    "logi zastąpione",
    "Logi zastąpione późniejszymi",
    "{0} ({1}): zastąpiony przez {2}",
};

constexpr TPageWords kEnglishPage = {
    "en",
    "results",
    "Rules",
    "Logs",
    "files rejected",
    "contacts",
    "counted",
    "All logs",
    "Categories",
    "Rankings",
    "Contacts taken out in each log",
    "The share of a log's contacts that the checks took out, by cause.",
    "The {0} logs with the highest share of {1} are shown; every log is in the tables.",
    "The share of contacts taken out in every log",
    "Each point is one log; the logs in order of their share, highest first.",
    "Taken out (%)",
    "Rejected files",
    "No logs.",
    '.',
    "logs replaced",
    "Logs replaced by later ones",
    "{0} ({1}): replaced by {2}",
};

constexpr std::size_t kChartBars = 100;

std::string Filled(std::string_view pattern, const std::string& first, const std::string& second) {
  std::string text(pattern);
  text.replace(text.find("{0}"), 3, first);
  text.replace(text.find("{1}"), 3, second);
  return text;
}

// A scale's end above the highest share: 5, 10, 20, 50 or 100 per cent.
double ScaleTop(double highest) {
  for (const double top : {5.0, 10.0, 20.0, 50.0}) {
    if (highest <= top) {
      return top;
    }
  }
  return 100.0;
}

// Stacked bars, one a log, of the share of its contacts each class took out; the logs of the
// highest shares first.
std::string BarChart(const TResults& results, const std::vector<std::size_t>& order,
                     TLanguage language) {
  const TPageWords& words = language == TLanguage::kPolish ? kPolishPage : kEnglishPage;
  const std::size_t bars = std::min(order.size(), kChartBars);
  const double top = ScaleTop(bars == 0 ? 0 : ErrorRate(results.RankedScore(order.front())));
  constexpr int kLabel = 110;
  constexpr int kWidth = 640;
  constexpr int kRow = 16;
  constexpr int kLegend = 28;
  constexpr int kAxis = 18;
  const int height = kLegend + kAxis + static_cast<int>(bars) * kRow + 6;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(kLabel + kWidth + 60) + "\" height=\"" + std::to_string(height) +
                    "\" font-size=\"11\" role=\"img\">\n";
  // The legend.
  int x = 0;
  for (const TChartClass& chartClass : kChartClasses) {
    const std::string name(ContactClassWords(chartClass.Class, language));
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"6\" width=\"11\" height=\"11\" fill=\"" +
           chartClass.Colour + "\"/><text x=\"" + std::to_string(x + 15) + "\" y=\"16\">" +
           Html(name) + "</text>\n";
    x += 30 + static_cast<int>(name.size()) * 6;
  }
  // The scale, a line every fifth of it.
  for (int step = 0; step <= 5; ++step) {
    const double share = top * step / 5;
    const int at = kLabel + kWidth * step / 5;
    svg += "<line x1=\"" + std::to_string(at) + "\" y1=\"" + std::to_string(kLegend + kAxis - 4) +
           "\" x2=\"" + std::to_string(at) + "\" y2=\"" + std::to_string(height - 4) +
           "\" stroke=\"#d0d0d0\"/><text x=\"" + std::to_string(at) + "\" y=\"" +
           std::to_string(kLegend + 8) + "\" text-anchor=\"middle\" fill=\"#555\">" +
           Decimal(share, words.Point) + " %</text>\n";
  }
  for (std::size_t i = 0; i < bars; ++i) {
    const std::size_t log = order[i];
    const TLogScore& score = results.RankedScore(log);
    const int y = kLegend + kAxis + static_cast<int>(i) * kRow;
    svg += "<text x=\"" + std::to_string(kLabel - 6) + "\" y=\"" + std::to_string(y + 11) +
           "\" text-anchor=\"end\">" + Html(ShownUtf8FromCp1250(results.Logs[log].Call)) +
           "</text>";
    double start = 0;
    for (const TChartClass& chartClass : kChartClasses) {
      const std::uint32_t count = TakenOut(score, chartClass.Class);
      if (count == 0 || score.QsoLines == 0) {
        continue;
      }
      const double share = 100.0 * count / score.QsoLines;
      svg += "<rect x=\"" + Decimal(kLabel + kWidth * start / top) + "\" y=\"" +
             std::to_string(y + 2) + "\" width=\"" + Decimal(kWidth * share / top) +
             "\" height=\"" + std::to_string(kRow - 4) + "\" fill=\"" + chartClass.Colour +
             "\"><title>" + Html(std::string(ContactClassWords(chartClass.Class, language))) +
             ": " + std::to_string(count) + "</title></rect>";
      start += share;
    }
    svg += "<text x=\"" + Decimal(kLabel + kWidth * start / top + 4) + "\" y=\"" +
           std::to_string(y + 11) + "\" fill=\"#333\">" + Decimal(start, words.Point) +
           " %</text>\n";
  }
  return svg + "</svg>\n";
}

// A point a log, of every log's share, highest first: how the errors spread over a contest
// too large for a bar each.
std::string DistributionChart(const TResults& results, const std::vector<std::size_t>& order,
                              TLanguage language) {
  const TPageWords& words = language == TLanguage::kPolish ? kPolishPage : kEnglishPage;
  const double top = ScaleTop(ErrorRate(results.RankedScore(order.front())));
  constexpr int kLeft = 50;
  constexpr int kWidth = 700;
  constexpr int kHeight = 220;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(kLeft + kWidth + 20) + "\" height=\"" +
                    std::to_string(kHeight + 30) + "\" font-size=\"11\" role=\"img\">\n";
  for (int step = 0; step <= 5; ++step) {
    const int y = 10 + kHeight - kHeight * step / 5;
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(y) + "\" x2=\"" +
           std::to_string(kLeft + kWidth) + "\" y2=\"" + std::to_string(y) +
           "\" stroke=\"#d0d0d0\"/><text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" +
           std::to_string(y + 4) + "\" text-anchor=\"end\" fill=\"#555\">" +
           Decimal(top * step / 5, words.Point) + " %</text>\n";
  }
  svg += "<polyline fill=\"none\" stroke=\"#2b5797\" stroke-width=\"1.5\" points=\"";
  for (std::size_t i = 0; i < order.size(); ++i) {
    const double x = kLeft + (order.size() == 1 ? 0.0 : kWidth * double(i) / (order.size() - 1));
    const double y = 10 + kHeight - kHeight * ErrorRate(results.RankedScore(order[i])) / top;
    if (i != 0) {
      svg += ' ';
    }
    svg += Decimal(x);
    svg += ',';
    svg += Decimal(y);
  }
  svg += "\"/>\n<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kHeight + 26) +
         "\" fill=\"#555\">1</text><text x=\"" + std::to_string(kLeft + kWidth) + "\" y=\"" +
         std::to_string(kHeight + 26) + "\" text-anchor=\"end\" fill=\"#555\">" +
         std::to_string(order.size()) + "</text>\n";
  return svg + "</svg>\n";
}

constexpr const char* kStyle =
    "body{font-family:\"DejaVu Sans\",\"Liberation Sans\",Arial,sans-serif;margin:24px 32px;"
    "color:#1a1a1a;background:#fff}"
    "h1{font-size:24px;margin:0 0 6px}"
    "h2{font-size:18px;margin:30px 0 10px;padding-bottom:3px;border-bottom:2px solid #2b5797}"
    "p{margin:4px 0}.meta{color:#444}.note{color:#555;font-size:13px}"
    "nav a{margin-right:14px}"
    "table{border-collapse:collapse;font-size:13px}"
    "th,td{padding:3px 6px;border-bottom:1px solid #dcdcdc;text-align:right}"
    "td{white-space:nowrap}"
    "th{background:#2b5797;color:#fff;font-weight:600;font-size:12px;vertical-align:bottom;"
    "max-width:6.5em}"
    "th.text,td.text{text-align:left}td.call{font-weight:600}"
    "tbody tr:nth-child(even) td{background:#f3f5f9}"
    "td.zero{color:#9a9a9a}";

}  // namespace

std::string ResultsCsv(const TResults& results, TLanguage language) {
  constexpr const char* kEnd = "\r\n";
  std::string csv = CsvField(language == TLanguage::kPolish ? "Kategoria" : "Category");
  for (const TColumn& column : Columns()) {
    csv += ',';
    csv += CsvField(Heading(column, language));
  }
  csv += ',';
  csv += CsvField(language == TLanguage::kPolish ? "Usunięte (%)" : "Taken out (%)");
  const std::vector<const TColumn*> extra = ExtraColumnsOf(results);
  for (const TColumn* column : extra) {
    csv += ',';
    csv += CsvField(Heading(*column, language));
  }
  // Each ranking: the log's group in it, and its place there.
  for (const TRanking& ranking : results.Definition.Rankings) {
    csv += ',';
    csv += CsvField(ranking.Name);
    csv += ',';
    csv += CsvField(ranking.Name + (language == TLanguage::kPolish ? ": miejsce" : ": place"));
  }
  csv += ',';
  csv += CsvField(language == TLanguage::kPolish ? "Zastąpiony przez" : "Superseded by");
  csv += kEnd;
  for (const TResultsCategory& category : results.Categories) {
    for (const TRankedLog& ranked : category.Logs) {
      csv += CsvField(CategoryName(category));
      for (const TColumn& column : Columns()) {
        csv += ',';
        csv += CsvField(column.Value(results, ranked.Log));
      }
      csv += ',';
      csv += Decimal(ErrorRate(results.RankedScore(ranked.Log)));
      for (const TColumn* column : extra) {
        csv += ',';
        csv += CsvField(column->Value(results, ranked.Log));
      }
      for (std::size_t r = 0; r < results.Rankings.size(); ++r) {
        const auto [group, place] = results.RankingPlaceOf[ranked.Log][r];
        csv += ',';
        if (group != TResults::kNoCategory) {
          csv += CsvField(GroupName(results.Rankings[r].Groups[group]));
        }
        csv += ',';
        if (place) {
          csv += std::to_string(*place);
        }
      }
      csv += ',';
      csv += kEnd;
    }
  }
  // The logs replaced, after every category: their call, their file and the file that replaced
  // them, no figures.
  const std::size_t fields = 1 + Columns().size() + 1 + extra.size() + 2 * results.Rankings.size();
  for (const std::size_t log : SupersededLogs(results)) {
    for (std::size_t c = 0; c < fields; ++c) {
      if (c != 0) {
        csv += ',';
      }
      if (c == kCallColumn + 1) {
        csv += CsvField(Columns()[kCallColumn].Value(results, log));
      } else if (c == kCallColumn + 2) {
        csv += CsvField(results.ShownFileName(log));
      }
    }
    csv += ',';
    csv += CsvField(results.ShownFileName(results.Logs[log].SupersededBy));
    csv += kEnd;
  }
  return csv;
}

std::string ResultsHtml(const TResults& results, TLanguage language) {
  const TPageWords& words = language == TLanguage::kPolish ? kPolishPage : kEnglishPage;
  const std::string name = Html(results.Definition.Name);
  std::string html = std::string("<!DOCTYPE html>\n<html lang=\"") + words.Language +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + name + " – " +
                     words.Results + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + name + "</h1>\n";
  // The rules in the page's language, where the definition gives them in both.
  const std::string& rules =
      language == TLanguage::kPolish && !results.Definition.RulesPolish.empty()
          ? results.Definition.RulesPolish
          : results.Definition.Rules;
  if (!rules.empty()) {
    html += std::string("<p class=\"meta\">") + words.Rules + ": " + Html(rules) + "</p>\n";
  }
  std::size_t logs = 0;
  std::uint64_t contacts = 0;
  std::uint64_t counted = 0;
  std::vector<std::size_t> rejected;
  const std::vector<std::size_t> superseded = SupersededLogs(results);
  for (std::size_t log = 0; log < results.Logs.size(); ++log) {
    if (results.Logs[log].Rejection != TRejection::kNone) {
      rejected.push_back(log);
      continue;
    }
    if (results.Logs[log].SupersededBy != TParsedLog::kNotSuperseded) {
      continue;
    }
    ++logs;
    contacts += results.Scores[log].QsoLines;
    counted += results.Scores[log].Counted;
  }
  html += std::string("<p class=\"meta\">") + words.Logs + ": " + std::to_string(logs) +
          (rejected.empty()
               ? std::string()
               : std::string(", ") + words.RejectedCount + ": " + std::to_string(rejected.size())) +
          (superseded.empty() ? std::string()
                              : std::string(", ") + words.SupersededCount + ": " +
                                    std::to_string(superseded.size())) +
          " · " + words.Contacts + ": " + std::to_string(contacts) + ", " + words.CountedShare +
          ": " + std::to_string(counted) +
          (contacts == 0
               ? ""
               : " (" + Decimal(100.0 * double(counted) / double(contacts), words.Point) + " %)") +
          "</p>\n";

  // The tables, a category each, then the rankings' groups.
  std::vector<std::pair<std::string, const std::vector<TRankedLog>*>> tables;
  for (const TResultsCategory& category : results.Categories) {
    tables.emplace_back(
        results.Definition.ResultsBy.empty() && results.Definition.NamedCategories.empty()
            ? words.AllLogs
            : CategoryName(category),
        &category.Logs);
  }
  const std::size_t categoryTables = tables.size();
  for (const TRankingTable& ranking : results.Rankings) {
    for (const TRankingGroup& group : ranking.Groups) {
      tables.emplace_back(
          results.Definition.Rankings[ranking.Ranking].Name + ": " + GroupName(group), &group.Logs);
    }
  }
  if (tables.size() > 1) {
    html += std::string("<nav><b>") + words.Categories + ":</b> ";
    for (std::size_t c = 0; c < tables.size(); ++c) {
      if (c == categoryTables) {
        html += std::string("<br><b>") + words.Rankings + ":</b> ";
      }
      html +=
          "<a href=\"#category-" + std::to_string(c + 1) + "\">" + Html(tables[c].first) + "</a> ";
    }
    html += "</nav>\n";
  }
  if (results.Categories.empty()) {
    html += std::string("<p>") + words.NoLogs + "</p>\n";
  }
  // On the page, a construct's column only where some log has something in it: a column of
  // zeros alone would only widen the tables.
  std::vector<const TColumn*> extra;
  for (const TColumn* column : ExtraColumnsOf(results)) {
    for (std::size_t log = 0; log < results.Scores.size(); ++log) {
      if (column->Value(results, log) != "0") {
        extra.push_back(column);
        break;
      }
    }
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    html +=
        "<h2 id=\"category-" + std::to_string(t + 1) + "\">" + Html(tables[t].first) + "</h2>\n";
    html += "<table>\n<thead><tr>";
    for (std::size_t c = 0; c < Columns().size(); ++c) {
      if (OnPage(results, c)) {
        const TColumn& column = Columns()[c];
        html += std::string("<th") + (column.Numeric ? "" : " class=\"text\"") + ">" +
                Html(Heading(column, language)) + "</th>";
      }
    }
    for (const TColumn* column : extra) {
      html += std::string("<th") + (column->Numeric ? "" : " class=\"text\"") + ">" +
              Html(Heading(*column, language)) + "</th>";
    }
    html += std::string("<th>") + words.ErrorsColumn + "</th></tr></thead>\n<tbody>\n";
    for (const TRankedLog& ranked : *tables[t].second) {
      html += "<tr>";
      auto cell = [&](const TColumn& column, bool call) {
        const std::string value = column.Value(results, ranked.Log);
        html += std::string("<td") +
                (call              ? " class=\"text call\""
                 : !column.Numeric ? " class=\"text\""
                 : value == "0"    ? " class=\"zero\""
                                   : "") +
                ">" + Html(value) + "</td>";
      };
      for (std::size_t c = 0; c < Columns().size(); ++c) {
        if (!OnPage(results, c)) {
          continue;
        }
        if (c == 0 && t >= categoryTables) {
          // The place in the ranking's group, not in the category.
          html += "<td>" + (ranked.Place ? std::to_string(*ranked.Place) : std::string()) + "</td>";
          continue;
        }
        cell(Columns()[c], c == kCallColumn);
      }
      for (const TColumn* column : extra) {
        cell(*column, false);
      }
      html += "<td>" + Decimal(ErrorRate(results.RankedScore(ranked.Log)), words.Point) + "</td>";
      html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }

  // The charts: the logs with the highest share of contacts taken out first, then by call.
  std::vector<std::size_t> order;
  for (const TResultsCategory& category : results.Categories) {
    for (const TRankedLog& ranked : category.Logs) {
      order.push_back(ranked.Log);
    }
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const TLogScore& x = results.RankedScore(a);
    const TLogScore& y = results.RankedScore(b);
    // Compared as fractions, so that no rounding decides.
    const std::uint64_t left = std::uint64_t{x.TakenOut()} * std::max(1u, y.QsoLines);
    const std::uint64_t right = std::uint64_t{y.TakenOut()} * std::max(1u, x.QsoLines);
    if (left != right) {
      return left > right;
    }
    return std::tie(results.Logs[a].Call, results.Logs[a].FileName) <
           std::tie(results.Logs[b].Call, results.Logs[b].FileName);
  });
  if (!order.empty()) {
    html += std::string("<h2>") + words.ChartTitle + "</h2>\n<p class=\"note\">" + words.ChartNote +
            "</p>\n";
    if (order.size() > kChartBars) {
      html += "<p class=\"note\">" +
              Filled(words.ChartTop, std::to_string(kChartBars), std::to_string(order.size())) +
              "</p>\n";
    }
    html += BarChart(results, order, language);
    if (order.size() > kChartBars) {
      html += std::string("<h2>") + words.Distribution + "</h2>\n<p class=\"note\">" +
              words.DistributionNote + "</p>\n" + DistributionChart(results, order, language);
    }
  }
  if (!rejected.empty()) {
    std::sort(rejected.begin(), rejected.end(), [&](std::size_t a, std::size_t b) {
      return results.Logs[a].FileName < results.Logs[b].FileName;
    });
    html += std::string("<h2>") + words.Rejected + "</h2>\n<ul>\n";
    for (const std::size_t log : rejected) {
      html += "<li>" + Html(results.ShownFileName(log)) + ": " +
              Html(RejectionMessage(results.Logs[log].Rejection, language)) + "</li>\n";
    }
    html += "</ul>\n";
  }
  if (!superseded.empty()) {
    html += std::string("<h2>") + words.Superseded + "</h2>\n<ul>\n";
    for (const std::size_t log : superseded) {
      // The pattern read once, so that nothing put in is read as a place to fill.
      const std::string values[] = {Html(results.ShownFileName(log)),
                                    Html(ShownUtf8FromCp1250(results.Logs[log].Call)),
                                    Html(results.ShownFileName(results.Logs[log].SupersededBy))};
      std::string item;
      for (const char* at = words.SupersededItem; *at != '\0'; ++at) {
        if (at[0] == '{' && at[1] >= '0' && at[1] <= '2' && at[2] == '}') {
          item += values[at[1] - '0'];
          at += 2;
        } else {
          item += *at;
        }
      }
      html += "<li>" + item + "</li>\n";
    }
    html += "</ul>\n";
  }
  return html + "</body>\n</html>\n";
}

}  // namespace logwer
