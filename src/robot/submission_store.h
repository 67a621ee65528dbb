// The record of every log a station sent and the robot took, in SQLite (WAL, synchronous FULL):
// who sent it, when, from where, its size and SHA-256, what its check found, and the calls it
// worked, for the logs that are wanted. A submission is recorded in one transaction, so that a
// kill leaves it whole or not at all.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "robot/sqlite_database.h"

namespace logwer {

struct TSubmission {
  std::int64_t Receipt = 0;  // given by the store
  std::string Call;          // upper-case
  std::string Email;
  std::string Received;  // YYYY-MM-DDTHH:MM:SSZ
  std::string Address;
  std::int64_t Size = 0;
  std::string Sha256;
  std::string FileName;  // in the contest's folder: CALL.log
  std::string Category;
  std::int64_t QsoLines = 0;
  std::optional<std::int64_t> ClaimedScore;
  std::int64_t Findings = 0;
};

// A station's log as the public list shows it: its last submission and how many it made.
struct TReceivedLog {
  std::string Call;
  std::string Category;
  std::int64_t QsoLines = 0;
  std::string Received;  // of the last one
  std::int64_t Times = 0;
};

// A station that logs received show, but that sent none.
struct TWantedLog {
  std::string Call;
  std::int64_t Logs = 0;  // how many received logs show it
};

// A submission whose file may not have reached its place when the robot stopped.
struct TUnsettled {
  std::int64_t Receipt = 0;
  std::string Call;
  std::string FileName;
  std::string Incoming;
};

class TSubmissionStore {
 public:
  // Opens or creates the database at path (readable by its owner alone when new).
  explicit TSubmissionStore(const std::string& path);

  // Records a submission whose bytes wait in the file incoming, with the calls its log worked;
  // returns its receipt number.
  std::int64_t Add(TSubmission submission, const std::vector<std::string>& workedCalls,
                   const std::string& incoming);
  // Takes back a submission whose file could not be put in place.
  void Remove(std::int64_t receipt);
  // The submissions whose incoming file was not yet known to be in place, by receipt.
  std::vector<TUnsettled> Unsettled();
  // Marks every submission settled, once their files are all in place.
  void SettleAll();
  // The receipt of the call's last submission before receipt, if it has one.
  std::optional<std::int64_t> ReceiptBefore(const std::string& call, std::int64_t receipt);

  // Every submission, the latest first.
  std::vector<TSubmission> Submissions();
  // Every station's log, by call.
  std::vector<TReceivedLog> ReceivedLogs();
  // The stations that at least minimumLogs stations' last logs worked and that sent none, the
  // most wanted first.
  std::vector<TWantedLog> WantedLogs(std::int64_t minimumLogs);

  // A secret of the robot's that survives a restart: made of random bytes the first time.
  std::string Secret(const std::string& name, std::size_t size);

 private:
  // Two connections, so that the pages read while a submission is written: WAL lets them.
  std::mutex writerMutex_;
  TSqliteDatabase writer_;
  std::mutex readerMutex_;
  TSqliteDatabase reader_;
};

}  // namespace logwer
