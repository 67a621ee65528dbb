// The words of the whole-log check's findings, in Polish or English, for the organiser and the
// station.
#pragma once

#include <cstdint>
#include <string>

#include "scoring/logs/log_finding.h"

namespace logwer {

// The language of logwer-score's texts: Polish unless --lang en asks for English.
enum class TLanguage : std::uint8_t { kPolish, kEnglish };

// A finding in words a contester knows, in UTF-8, without its line number: what the console
// prints after "FILE:LINE: " and the report beside the line. The log's values in it are shown
// from Windows-1250, control characters defused.
std::string FindingMessage(const TLogFinding& finding, TLanguage language);

// Why a file is not taken as a log, for the console and its report.
std::string RejectionMessage(TRejection rejection, TLanguage language);

}  // namespace logwer
