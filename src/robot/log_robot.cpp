// An upload judged, written, recorded and put in place in that order; the restart that finishes
// what a kill left; the results made while no log moves.
#include "robot/log_robot.h"

#include "checking/system/file_path.h"
#include "checking/text/utf8_text.h"
#include "robot/crypto.h"

namespace logwer {

TLogRobot::TLogRobot(const TRobotSetup& setup)
    : setup_(setup), folder_(setup.Folder), store_(JoinPath(setup.Folder, kDatabaseName)) {
  Recover();
}

// The name an earlier log of the call keeps in the history: its own receipt's number, or, for a
// log the robot did not take, the number of the one that replaced it.
std::string TLogRobot::HistoryName(const std::string& fileName, std::int64_t receipt,
                                   const std::string& call) {
  const std::string stem = fileName.substr(0, fileName.rfind('.'));
  const std::optional<std::int64_t> earlier = store_.ReceiptBefore(call, receipt);
  return earlier ? stem + "-" + std::to_string(*earlier) + ".log"
                 : stem + "-before-" + std::to_string(receipt) + ".log";
}

void TLogRobot::Recover() {
  for (const TUnsettled& unsettled : store_.Unsettled()) {
    if (folder_.HasIncoming(unsettled.Incoming)) {
      folder_.PutInPlace(unsettled.Incoming, unsettled.FileName,
                         HistoryName(unsettled.FileName, unsettled.Receipt, unsettled.Call));
    }
  }
  store_.SettleAll();
  // What is left was never recorded: the robot stopped before the upload was taken.
  for (const std::string& incoming : folder_.IncomingFiles()) {
    folder_.RemoveIncoming(incoming);
  }
}

TUploadResult TLogRobot::Upload(std::string_view call, std::string_view email,
                                std::string_view bytes, const std::string& address,
                                TUtcSeconds now) {
  TUploadResult result;
  if (!Open(now)) {
    result.Closed = true;
    return result;
  }
  result.Judgement =
      JudgeUpload(call, email, bytes, setup_.MaxLogSize, *setup_.Definition, setup_.Countries);
  const TUploadJudgement& judgement = result.Judgement;
  if (judgement.Refusal != TRefusal::kNone) {
    return result;
  }
  TSubmission& submission = result.Submission;
  submission.Call = judgement.Call;
  submission.Email = judgement.Email;
  submission.Received = UtcStamp(now);
  submission.Address = address;
  submission.Size = static_cast<std::int64_t>(bytes.size());
  submission.Sha256 = Sha256Hex(bytes);
  submission.FileName = judgement.FileName;
  submission.Category = judgement.Category;
  submission.QsoLines = static_cast<std::int64_t>(judgement.Log.Contacts.Contacts.size());
  if (judgement.Log.ClaimedScore) {
    submission.ClaimedScore = static_cast<std::int64_t>(*judgement.Log.ClaimedScore);
  }
  submission.Findings = static_cast<std::int64_t>(judgement.Log.Findings.size());

  // Written and synced before anything is recorded; many uploads at once write theirs at once.
  const std::string incoming = folder_.WriteIncoming(bytes);
  try {
    const std::lock_guard lock(placeMutex_);
    submission.Receipt = store_.Add(submission, judgement.WorkedCalls, incoming);
    try {
      folder_.PutInPlace(incoming, submission.FileName,
                         HistoryName(submission.FileName, submission.Receipt, submission.Call));
    } catch (...) {
      if (folder_.HasIncoming(incoming)) {
        store_.Remove(submission.Receipt);
      }
      throw;
    }
  } catch (...) {
    try {
      folder_.RemoveIncoming(incoming);
    } catch (const std::exception&) {
      // The next start removes it: it is no log of the contest.
    }
    throw;
  }
  return result;
}

TFolderResults TLogRobot::MakeResults(TLanguage language) {
  const std::lock_guard lock(placeMutex_);
  return MakeFolderResults(setup_.Folder, *setup_.Definition, ResultsPath(), language,
                           [](const std::string& name) { return Utf8WithReplacements(name); });
}

std::string TLogRobot::ResultsPath() const {
  return JoinPath(setup_.Folder, kResultsName);
}

}  // namespace logwer
