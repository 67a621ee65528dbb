// The results of a folder: its logs listed, the data files read, the results written and put in
// place.
#include "scoring/run/folder_results.h"

#include <vector>

#include "scoring/logs/log_folder_read.h"
#include "scoring/outputs/output_folder.h"
#include "scoring/run/contest_inputs.h"

namespace logwer {

TFolderResults MakeFolderResults(const std::string& folder, const TContestDefinition& definition,
                                 const std::string& outputPath, TLanguage language,
                                 const std::function<std::string(const std::string&)>& utf8FileName,
                                 const std::function<void(const TResultsSummary&)>& tell) {
  const std::vector<std::string> fileNames = LogFilesOf(folder);
  TOutputFolder output =
      NamingThePath(outputPath, [&] { return TOutputFolder(outputPath, language); });
  const std::optional<TCountryTable> countries = CountriesFor(definition, true);
  const TKnownCalls known = KnownCalls();

  std::vector<std::string> utf8FileNames;
  for (const std::string& name : fileNames) {
    utf8FileNames.push_back(utf8FileName(name));
  }
  TFolderResults results;
  results.Summary = NamingThePath(outputPath, [&] {
    return WriteContestResults(folder, fileNames, utf8FileNames, definition,
                               countries ? &*countries : nullptr, &known, language,
                               LogReadingThreads(), output);
  });
  if (tell) {
    tell(results.Summary);
  }
  results.LeftOver = CommitOutputFolder(output, outputPath);
  return results;
}

}  // namespace logwer
