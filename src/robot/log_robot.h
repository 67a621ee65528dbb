// The robot's work, whatever carries the requests: an upload judged, and when taken recorded and
// put into the contest's folder; the record of what was received; the results of the folder. At
// its start it finishes what a kill interrupted: the uploads recorded whose logs had not reached
// their place are put there, and files of uploads never recorded are removed.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "robot/contest_folder.h"
#include "robot/submission_store.h"
#include "robot/upload_check.h"
#include "robot/utc_time.h"
#include "scoring/countries/country_table.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/outputs/finding_text.h"
#include "scoring/run/folder_results.h"

namespace logwer {

struct TRobotSetup {
  std::string Folder;
  const TContestDefinition* Definition = nullptr;
  const TCountryTable* Countries = nullptr;  // null when the definition needs no cty.dat
  std::optional<TUtcSeconds> Deadline;
  std::size_t MaxLogSize = 0;
};

struct TUploadResult {
  bool Closed = false;  // the deadline has passed: nothing was judged
  TUploadJudgement Judgement;
  TSubmission Submission;  // what was recorded, when the log was taken
};

class TLogRobot {
 public:
  // The names of the robot's database and of the results' folder in the contest's folder.
  static constexpr const char* kDatabaseName = "_logwer_robot.sqlite";
  static constexpr const char* kResultsName = "_logwer_wyniki";

  // Opens the folder and its database and finishes what the last run left unfinished. Raises
  // EInOutError or ESqliteError when either cannot be used.
  explicit TLogRobot(const TRobotSetup& setup);

  // Whether uploads are taken at now.
  bool Open(TUtcSeconds now) const { return !setup_.Deadline || now < *setup_.Deadline; }
  // Judges an upload and, when its log is taken, keeps it: the earlier log of the same call goes
  // to the history, the new one takes its place, the submission is recorded. Raises what keeps
  // it from being kept, having kept nothing.
  TUploadResult Upload(std::string_view call, std::string_view email, std::string_view bytes,
                       const std::string& address, TUtcSeconds now);

  TSubmissionStore& Store() { return store_; }
  const TContestDefinition& Definition() const { return *setup_.Definition; }
  const std::optional<TUtcSeconds>& Deadline() const { return setup_.Deadline; }
  std::size_t MaxLogSize() const { return setup_.MaxLogSize; }

  // The results of the folder's logs into _logwer_wyniki, while no upload changes them. Raises
  // what ends a results run.
  TFolderResults MakeResults(TLanguage language);
  std::string ResultsPath() const;

 private:
  std::string HistoryName(const std::string& fileName, std::int64_t receipt,
                          const std::string& call);
  void Recover();

  TRobotSetup setup_;
  TContestFolder folder_;
  TSubmissionStore store_;
  // Taken while a log goes into its place and while the results are made: one at a time.
  std::mutex placeMutex_;
};

}  // namespace logwer
