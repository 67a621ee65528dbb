#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scoring/crosscheck/cross_check.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/logs/superseded_logs.h"
#include "support/temp_folder.h"

namespace logwer::testing {

// A contest of a few lines to read at a glance: 80 and 40 m, CW and phone, two hours, the report
// and a serial number sent and received, a tolerance of 5 minutes.
inline constexpr const char* kSmallContest = R"(name = "Small"
bands = ["80M", "40M"]
modes = ["CW", "PH"]
[[period]]
start = 2024-04-06T15:00:00Z
end = 2024-04-06T17:00:00Z
[qso]
sent = ["rst", "serial"]
received = ["rst", "serial"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
[dupes]
scope = "band-mode"
)";

// A QSO line of the small contest from its parts: "3510 CW 1502 SP1AAA 1 SP2BBB 4" is worked
// 2024-04-06 15:02 on 3510 kHz, SP1AAA sending serial 1 and receiving 4; the reports are 599.
inline std::string Qso(const std::string& parts) {
  std::istringstream in(parts);
  std::string frequency, mode, time, own, sent, worked, received;
  in >> frequency >> mode >> time >> own >> sent >> worked >> received;
  const std::string report = mode == "CW" ? "599" : "59";
  return "QSO: " + frequency + " " + mode + " 2024-04-06 " + time + " " + own + " " + report + " " +
         sent + " " + worked + " " + report + " " + received;
}

// A folder of logs written from their QSO lines, read and cross-checked as a run does.
class TContestFolder {
 public:
  explicit TContestFolder(const std::string& definition = kSmallContest)
      : definition_(ParseContestDefinition(definition, "test.toml")) {}

  // A log of the call with a header of two lines, the QSO lines from line 3, and END-OF-LOG.
  void Log(const std::string& call, const std::vector<std::string>& qsoLines,
           const std::string& file = "") {
    std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: " + call + "\r\n";
    for (const std::string& line : qsoLines) {
      text += line + "\r\n";
    }
    text += "END-OF-LOG:\r\n";
    WriteFile(file.empty() ? call + ".cbr" : file, text);
  }
  // Makes the file later written than the other by seconds (earlier when negative). Both times
  // are set, as some systems read them to the second only.
  void WrittenLater(const std::string& later, const std::string& other, int seconds) const {
    const auto written = std::filesystem::last_write_time(folder_.PathOf(other));
    std::filesystem::last_write_time(folder_.PathOf(other), written);
    std::filesystem::last_write_time(folder_.PathOf(later),
                                     written + std::chrono::seconds(seconds));
  }
  void WriteFile(const std::string& name, const std::string& text) {
    folder_.Write(name, text);
    if (std::find(files_.begin(), files_.end(), name) == files_.end()) {
      files_.push_back(name);
    }
  }

  // Reads the logs in the order given (by default the order of their names) and cross-checks
  // them on threads threads.
  const TCrossCheck& Run(unsigned threads = 1, std::optional<std::vector<std::string>> order = {},
                         const TKnownCalls* known = nullptr,
                         const TCountryTable* countries = nullptr) {
    std::vector<std::string> files = order ? *order : files_;
    if (!order) {
      std::sort(files.begin(), files.end());
    }
    logs_.clear();
    names_ = std::make_unique<TNameTable>();
    ReadLogFolder(folder_.Path(), files, definition_, *names_, countries, threads,
                  [&](TParsedLog&& log) { logs_.push_back(std::move(log)); });
    MarkSupersededLogs(logs_);
    check_ = CrossCheckLogs(logs_, definition_, *names_, known, threads);
    return check_;
  }

  // "FILE:LINE" of a contact.
  std::string Where(TContactIndex contact) const {
    return logs_[check_.LogOf(contact)].FileName + ":" +
           std::to_string(check_.ContactOf(logs_, contact).Line);
  }
  // A reading as the tables write it: "class" or "class FILE:LINE".
  std::string Shown(TContactClass contactClass, TContactIndex partner) const {
    std::string text(ContactClassName(contactClass));
    return partner == kNoContact ? text : text + " " + Where(partner);
  }

  // Every QSO line of every log: "FILE:LINE class [FILE:LINE]", with " *" when it counts.
  std::vector<std::string> Outcome() const {
    std::vector<std::string> lines;
    for (TContactIndex c = 0; c < check_.LogStart.back(); ++c) {
      lines.push_back(Where(c) + " " + Shown(check_.Classes[c], check_.Partners[c]) +
                      (check_.Marked(c, TCrossCheck::kCounts) ? " *" : ""));
    }
    return lines;
  }
  // The contact at FILE:LINE.
  TContactIndex At(const std::string& where) const {
    for (TContactIndex c = 0; c < check_.Classes.size(); ++c) {
      if (Where(c) == where) {
        return c;
      }
    }
    throw std::runtime_error("no contact at " + where);
  }
  std::vector<std::string> Readings(const std::string& where) const {
    std::vector<std::string> shown;
    const auto found = check_.Readings.find(At(where));
    if (found != check_.Readings.end()) {
      for (const TReading& reading : found->second) {
        shown.push_back(Shown(reading.Class, reading.Partner));
      }
    }
    return shown;
  }

  // How many logs show a call that sent none.
  std::uint32_t AppearancesOf(const std::string& call) const {
    for (const auto& [id, logs] : check_.Appearances) {
      if (names_->Text(id) == call) {
        return logs;
      }
    }
    return 0;
  }

  const std::vector<TParsedLog>& Logs() const { return logs_; }
  const TCrossCheck& Check() const { return check_; }
  // The log of a file.
  std::size_t LogOfFile(const std::string& file) const {
    for (std::size_t log = 0; log < logs_.size(); ++log) {
      if (logs_[log].FileName == file) {
        return log;
      }
    }
    throw std::runtime_error("no log " + file);
  }
  TNameTable& Names() const { return *names_; }
  const TContestDefinition& Definition() const { return definition_; }
  const TTempFolder& Folder() const { return folder_; }
  const std::vector<std::string>& Files() const { return files_; }

 private:
  TTempFolder folder_;
  TContestDefinition definition_;
  std::vector<std::string> files_;
  std::unique_ptr<TNameTable> names_;
  std::vector<TParsedLog> logs_;
  TCrossCheck check_;
};

// A crowded contest where readings compete everywhere: calls one edit from each other, all on
// the air in the same twenty minutes on two bands and both modes (which need not agree), some
// lines miscopied, repeated or logged by one side alone.
inline void WriteCrowdedContest(TContestFolder& folder, unsigned seed) {
  const std::vector<std::string> calls = {"SP1AA", "SP1AB", "SP1BA", "SP1AAB", "SQ1AA",
                                          "SP2AA", "SP1A",  "SP1AC", "SP2AB"};
  std::mt19937 random(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::map<std::string, std::vector<std::string>> lines;
  for (int contact = 0; contact < 200; ++contact) {
    const std::size_t a = pick(calls.size());
    std::size_t b = pick(calls.size() - 1);
    b += b >= a ? 1 : 0;
    const std::string band = pick(2) == 0 ? "3510" : "7010";
    const std::string mode = pick(3) == 0 ? "PH" : "CW";
    const int minute = 1500 + static_cast<int>(pick(20));
    const std::string serial = std::to_string(1 + pick(3));
    auto logged = [&](std::size_t by, std::size_t with, int skew) {
      std::string worked = calls[with];
      if (pick(8) == 0) {
        worked = calls[pick(calls.size())];  // miscopied, perhaps as a neighbour
      }
      const std::string time = std::to_string(minute + skew);
      lines[calls[by]].push_back(Qso(band + " " + mode + " " + time + " " + calls[by] + " " +
                                     serial + " " + worked + " " + serial));
    };
    if (pick(10) != 0) {
      logged(a, b, static_cast<int>(pick(5)));
    }
    if (pick(10) != 0 && calls[b] != "SP2AB") {  // SP2AB sends no log
      logged(b, a, static_cast<int>(pick(5)));
    }
  }
  for (auto& [call, qsos] : lines) {
    std::shuffle(qsos.begin(), qsos.end(), random);
    folder.Log(call, qsos);
  }
}

}  // namespace logwer::testing
