// The files of the contest's folder that the robot writes: each station's log as CALL.log, and
// under _history/ every earlier log a later one replaced. A new log is first written whole into a
// hidden file of _history/ and synced; only then is it moved into its place, in one rename, so
// that a log in the folder is always whole, and a kill leaves nothing worse than a hidden file to
// finish or remove at the next start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace logwer {

class TContestFolder {
 public:
  static constexpr const char* kHistoryName = "_history";

  // Makes _history/ when it is missing, and holds the folder for this process alone while it
  // lives: two robots moving logs in one folder would lose them. Raises EInOutError when the
  // folder cannot be used, std::runtime_error when another process holds it.
  explicit TContestFolder(std::string folder);
  TContestFolder(const TContestFolder&) = delete;
  TContestFolder& operator=(const TContestFolder&) = delete;
  ~TContestFolder();

  // Writes bytes into a new hidden file of _history/, synced to the disk; returns its name.
  std::string WriteIncoming(std::string_view bytes);
  bool HasIncoming(const std::string& incoming) const;
  // Makes the incoming file the log fileName of the folder. The log there before, if any, is
  // kept first as _history/historyName (a name that is there already is left as it is).
  void PutInPlace(const std::string& incoming, const std::string& fileName,
                  const std::string& historyName);
  // The incoming files left in _history/.
  std::vector<std::string> IncomingFiles() const;
  void RemoveIncoming(const std::string& incoming);

 private:
  std::string folder_;
  std::string history_;
  int held_ = -1;  // _history/, locked
};

}  // namespace logwer
