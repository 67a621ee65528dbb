// An upload's call, address and file judged, and the figures of a log taken: its file name,
// category and the stations it worked.
#include "robot/upload_check.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "checking/text/shown_text.h"
#include "checking/text/utf8_text.h"
#include "robot/trimmed_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/outputs/report_names.h"
#include "scoring/results/results_table.h"
#include "scoring/run/one_log_check.h"

namespace logwer {

namespace {

constexpr std::size_t kLongestEmail = 254;

// The log's name in the folder: the call as logwer-score names a station's report, as a .log.
std::string LogFileName(const std::string& call) {
  TParsedLog named;
  named.Call = call;
  std::string name = TReportNames().Next(named);
  return name.substr(0, name.rfind('.')) + ".log";
}

std::string CategoryOf(const TParsedLog& log, const TContestDefinition& definition) {
  if (!definition.ResultsBy.empty()) {
    TResultsCategory category;
    bool any = false;
    for (const std::string& tag : definition.ResultsBy) {
      const THeaderTag* header = log.Tag(tag);
      category.Values.push_back(header != nullptr ? header->Value : "");
      any = any || header != nullptr;
    }
    return any ? CategoryName(category) : "";
  }
  std::string category;
  for (const THeaderTag& header : log.Tags) {
    if (header.Tag.starts_with("CATEGORY") && !header.Value.empty()) {
      category += (category.empty() ? "" : " ") + header.Value;
    }
  }
  return category;
}

std::vector<std::string> WorkedCallsOf(const TParsedLog& log, const TNameTable& names) {
  std::vector<std::string> calls;
  for (const TContact& contact : log.Contacts.Contacts) {
    if (contact.State != TContactState::kInvalid && contact.WorkedCall != kNoName) {
      std::string call = UpperCased(names.Text(contact.WorkedCall));
      if (call != log.Call && IsCallSign(call)) {
        calls.push_back(std::move(call));
      }
    }
  }
  std::sort(calls.begin(), calls.end());
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  return calls;
}

}  // namespace

bool IsEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  if (text.size() > kLongestEmail || at == 0 || at == std::string_view::npos ||
      text.find('@', at + 1) != std::string_view::npos || !IsUtf8(text)) {
    return false;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '<' || c == '>' || c == '"' || c == '\\') {
      return false;
    }
  }
  const std::string_view domain = text.substr(at + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot != 0 && domain.back() != '.' &&
         domain.find("..") == std::string_view::npos;
}

TUploadJudgement JudgeUpload(std::string_view call, std::string_view email, std::string_view bytes,
                             std::size_t maxSize, const TContestDefinition& definition,
                             const TCountryTable* countries) {
  TUploadJudgement judgement;
  call = Trimmed(call);
  judgement.Call = UpperCased(call);
  if (!IsCallSign(call)) {
    judgement.Refusal = TRefusal::kBadCall;
    return judgement;
  }
  judgement.Email = Trimmed(email);
  if (!IsEmailAddress(judgement.Email)) {
    judgement.Refusal = TRefusal::kBadEmail;
    return judgement;
  }
  if (bytes.empty()) {
    judgement.Refusal = TRefusal::kNoFile;
    return judgement;
  }
  if (bytes.size() > maxSize) {
    judgement.Refusal = TRefusal::kTooLarge;
    return judgement;
  }
  judgement.FileName = LogFileName(judgement.Call);
  TOneLogCheck check(definition, countries);
  judgement.Log = check.Check(bytes, judgement.FileName);
  const TParsedLog& log = judgement.Log;
  if (log.Rejection != TRejection::kNone) {
    judgement.Refusal = TRefusal::kNotALog;
    judgement.Rejection = log.Rejection;
    return judgement;
  }
  judgement.LogCall = log.Call;
  if (log.Call.empty()) {
    judgement.Refusal = TRefusal::kNoCall;
    return judgement;
  }
  if (log.Call != judgement.Call) {
    judgement.Refusal = TRefusal::kOtherCall;
    return judgement;
  }
  judgement.Category = ShownUtf8FromCp1250(CategoryOf(log, definition));
  judgement.WorkedCalls = WorkedCallsOf(log, check.Names());
  return judgement;
}

}  // namespace logwer
