// The output folder, written whole or not at all, and never over what is not the run's own.
#pragma once

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "checking/system/raw_file.h"

namespace logwer {

// An output folder that is not logwer-score's to replace: it holds files of someone else's.
class EOutputRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The outputs of a run, written whole or not at all. Everything goes into a new hidden folder
// beside the target (.NAME.partial-N), which Commit() puts in the target's place; a run that ends
// before it leaves nothing behind, and the target as it was.
//
// The target may be missing, an empty folder, or a folder an earlier run wrote: such a folder
// holds a list of the files it wrote (kMarkerName), and is replaced only while it holds nothing
// else. Anything else there (a folder of the user's, a file, a link) is refused with
// EOutputRefused before a byte is written, and again at Commit() should it have changed since:
// a run never deletes or overwrites what is not its own.
class TOutputFolder {
 public:
  static constexpr const char* kMarkerName = ".logwer-score";

  // Raises EOutputRefused, or EInOutError when the folder beside the target cannot be written.
  explicit TOutputFolder(std::string target);
  TOutputFolder(const TOutputFolder&) = delete;
  TOutputFolder& operator=(const TOutputFolder&) = delete;
  // Removes the new folder and what is in it, unless it was committed.
  ~TOutputFolder();

  // Writes a new file of the output. name is a bare file name, chosen by the program. Several
  // threads may write files at once.
  void Write(const std::string& name, std::string_view bytes);
  // Creates a new file of the output to be written a part at a time, and closed by the caller.
  TRawFile Create(const std::string& name);
  // Puts the output in the target's place. Returns the path of the earlier run's folder when it
  // could not be removed after it was replaced (it was renamed to a hidden name beside the
  // target), so that the caller can say so; nothing when all went well.
  std::optional<std::string> Commit();

 private:
  enum class TTargetState { kMissing, kEmpty, kOurs };
  TTargetState Inspect() const;
  std::string Beside(const std::string& suffix) const;
  std::string NewFolderBeside(const std::string& kind) const;

  std::string target_;
  std::string parent_;
  std::string name_;
  std::string partial_;
  std::mutex writtenMutex_;
  std::vector<std::string> written_;
  bool committed_ = false;
};

}  // namespace logwer
