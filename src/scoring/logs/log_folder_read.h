// A folder's logs read on several threads and handed on in list order, holding few at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// A log that cannot be opened or read: its path, then the system's message ("File access denied").
class ELogReadError : public std::runtime_error {
 public:
  ELogReadError(const std::string& path, const EInOutError& error)
      : std::runtime_error(path + ": " + error.what()), path_(path), error_(error) {}
  int ErrorCode() const noexcept { return error_.ErrorCode(); }
  const std::string& Path() const noexcept { return path_; }
  const EInOutError& Error() const noexcept { return error_; }

 private:
  std::string path_;
  EInOutError error_;
};

// Reads the logs fileNames of folder (bare names, in the order the folder check lists them) on up
// to threadCount threads, each with a whole-log reader of its own, and hands every parsed log to
// take on the calling thread, in list order, whichever thread read it: what a run prints and
// writes never depends on the threads. At most a few logs wait to be taken at any time, so a run
// that does not keep them holds little memory. The first log that cannot be read raises
// ELogReadError here, after the logs before it were taken.
void ReadLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                   const TContestDefinition& definition, TNameTable& names,
                   const TCountryTable* countries, unsigned threadCount,
                   const std::function<void(TParsedLog&& log)>& take);

// How many threads a run reads its logs on: the processors it may use, at most 8, and no more than
// the files it may still open allow.
unsigned LogReadingThreads();

}  // namespace logwer
