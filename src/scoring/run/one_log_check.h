// The whole-log check of one log that is no file of a folder: the bytes a station sends, read and
// judged by the contest's definition as logwer-score judges every log of a folder.
#pragma once

#include <string>
#include <string_view>

#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

// One check: the names of the log's calls and values stay in its own table, so that a server that
// checks log after log keeps nothing of them. Belongs to one thread.
class TOneLogCheck {
 public:
  // countries may be null when the definition asks nothing about where stations are; definition
  // and countries must outlive the check.
  TOneLogCheck(const TContestDefinition& definition, const TCountryTable* countries)
      : definition_(definition), countries_(countries) {}

  // Reads bytes as the log fileName. Call once.
  TParsedLog Check(std::string_view bytes, const std::string& fileName);
  // The texts of the name ids in the log Check returned.
  const TNameTable& Names() const { return names_; }

 private:
  const TContestDefinition& definition_;
  const TCountryTable* countries_;
  TNameTable names_;
};

}  // namespace logwer
