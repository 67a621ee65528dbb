// Any bytes as a log, read by the whole-log reader under one of a few definitions (the first byte
// picks it), and its check's report made: findings, rejections, texts of every kind. The IARU
// Region 1 VHF definition among them reads EDI logs, scored by distance, beside Cabrillo ones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checking/system/byte_source.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/generic_contest.h"
#include "scoring/logs/whole_log_reader.h"
#include "scoring/outputs/log_report.h"

namespace {

// The log's bytes, handed out a few at a time as a slow source would.
class TBytes final : public logwer::TByteSource {
 public:
  TBytes(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, piece_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  void Seek(std::uint64_t offset) override {
    at_ = std::min<std::size_t>(static_cast<std::size_t>(offset), bytes_.size());
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

// Fields glued to each other, choices without conditions on places, values beyond what one
// pattern holds, a transmitter id, dupes by band and mode.
constexpr const char* kGlued = R"(name = "Glued"
[qso]
sent = ["rst", "a", "b"]
received = ["rst", "x", "y"]
transmitter-id = "optional"
[field.rst]
pattern = '[1-5][1-9][1-9]?'
compare = "ignore"
[field.a]
pattern = '[A-C]+'
glued = true
[field.b]
pattern = '\d+'
glued = true
compare = "number"
[field.x]
choose = ["prov", "serial"]
glued = true
[field.y]
pattern = '(AB|A)B*'
glued = true
[field.prov]
values = ["A", "B", "C", "AB", "BC"]
[field.serial]
pattern = '\d{1,4}'
[dupes]
scope = "band-mode"
repeat-after = 30
[categories]
results-by = ["CATEGORY-OPERATOR"]
[categories.permitted]
CATEGORY-OPERATOR = ["SINGLE-OP", "MULTI-OP"]
)";

struct TReaders {
  std::vector<logwer::TContestDefinition> Definitions;
  logwer::TNameTable Names;
  std::vector<std::unique_ptr<logwer::TWholeLogReader>> Readers;

  TReaders() {
    Definitions.push_back(logwer::ParseContestDefinition(logwer::GenericContestText(), "generic"));
    Definitions.push_back(logwer::ParseContestDefinition(kGlued, "glued"));
    Definitions.push_back(
        logwer::ReadContestDefinition(std::string(LOGWER_CONTESTS_DIR) + "/iaru-r1-vhf.toml"));
    for (const logwer::TContestDefinition& definition : Definitions) {
      Readers.push_back(std::make_unique<logwer::TWholeLogReader>(definition, Names, nullptr));
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TReaders readers;
  if (size == 0) {
    return 0;
  }
  const std::size_t which = data[0] % readers.Readers.size();
  const std::size_t piece = 1 + data[0] / readers.Readers.size() % 7 * 1000;
  TBytes bytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), piece);
  const logwer::TParsedLog log = readers.Readers[which]->Read(bytes, "fuzz.cbr");
  for (const logwer::TLogFinding& finding : log.Findings) {
    if (finding.TextStart + finding.TextSize > log.FindingLines.size()) {
      __builtin_trap();  // a finding's line outside the text kept
    }
  }
  logwer::WriteLogReport(log, readers.Definitions[which], logwer::TLanguage::kPolish, "fuzz.cbr",
                         [](std::string_view) {});
  return 0;
}
