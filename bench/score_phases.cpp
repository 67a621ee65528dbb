// How the whole-log check's time splits: over the same logs, on one thread, it times reading the
// lines alone, reading and splitting the QSO lines by the contest's layout, and the whole-log
// reader (reading, splitting and judging: bands, modes, times, the exchange keys, the calls'
// ids, the dupes, the header). Prints the CPU seconds of each, as
//   read <s> split <s> whole <s> lines <n> qso <n>
// Usage: bench-score-phases CONTEST.toml CTY.DAT FOLDER
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "checking/reading/log_line_reader.h"
#include "checking/system/file_path.h"
#include "checking/system/log_file_open.h"
#include "checking/system/log_listing.h"
#include "scoring/countries/call_place.h"
#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/logs/qso_line_splitter.h"
#include "scoring/logs/whole_log_reader.h"
#include "scoring/tables/name_table.h"

namespace {

using namespace logwer;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

class TPlaces final : public TPlaceSource {
 public:
  explicit TPlaces(TCallPlaces& places) : places_(places) {}
  TCallPlace PlaceOf(std::string_view call) override { return places_.PlaceOf(call); }

 private:
  TCallPlaces& places_;
};

// Every line of every log, handed to lineWork.
template <typename TLineWork>
void EachLine(const std::string& folder, const std::vector<std::string>& names,
              TLineWork lineWork) {
  TLogLineReader reader;
  for (const std::string& name : names) {
    TLogFile file = OpenLogForReading(JoinPath(folder, name));
    reader.Start(file);
    do {
      lineWork(reader.ReadLine());
    } while (!reader.AtEnd());
    file.Close();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: bench-score-phases CONTEST.toml CTY.DAT FOLDER\n", stderr);
    return 2;
  }
  try {
    const TContestDefinition definition = ReadContestDefinition(argv[1]);
    const TCountryTable countries = TCountryTable::FromFile(argv[2]);
    const std::string folder = argv[3];
    const std::vector<std::string> names = ListContestLogFiles(folder);

    std::size_t lines = 0;
    std::size_t bytes = 0;
    double start = CpuSeconds();
    EachLine(folder, names, [&](std::string_view line) {
      ++lines;
      bytes += line.size();
    });
    const double read = CpuSeconds() - start;

    TNameTable splitNames;
    TNameCache cache(splitNames);
    TCallPlaces callPlaces(&countries, cache);
    TPlaces places(callPlaces);
    TQsoLineSplitter splitter(definition, splitNames);
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    std::size_t qso = 0;
    start = CpuSeconds();
    EachLine(folder, names, [&](std::string_view line) {
      if (line.starts_with("QSO:")) {
        qso += splitter.Split(line.substr(4), nullptr, places, fields, findings) ? 1 : 0;
      }
    });
    const double split = CpuSeconds() - start;

    TNameTable wholeNames;
    TWholeLogReader wholeReader(definition, wholeNames, &countries);
    std::size_t contacts = 0;
    start = CpuSeconds();
    for (const std::string& name : names) {
      contacts += wholeReader.Read(folder, name).Contacts.Contacts.size();
    }
    const double whole = CpuSeconds() - start;

    std::printf("read %.6f split %.6f whole %.6f lines %zu qso %zu contacts %zu bytes %zu\n", read,
                split, whole, lines, qso, contacts, bytes);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench-score-phases: %s\n", error.what());
    return 2;
  }
}
