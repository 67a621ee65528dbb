// The output folder, written whole or not at all, and never over what is not the run's own.
#pragma once

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "checking/system/folder_hold.h"
#include "checking/system/raw_file.h"
#include "scoring/outputs/finding_text.h"

namespace logwer {

// An output folder that is not logwer-score's to replace: it holds files of someone else's.
class EOutputRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The outputs of a run, written whole or not at all. Everything goes into a new hidden folder
// beside the target (.NAME.partial-N), marked as logwer-score's and held while the run lives
// (folder_hold.h), which Commit() puts in the target's place; a run that ends before it leaves
// nothing behind, and the target as it was.
//
// The target may be missing, an empty folder, or a folder an earlier run wrote: such a folder
// holds a list of the files it wrote (kMarkerName), and is replaced only while it holds nothing
// else. Anything else there (a folder of the user's, a file, a link) is refused with
// EOutputRefused before a byte is written, and again at Commit() should it have changed since:
// a run never deletes or overwrites what is not its own. The new folder and the target swap
// their names in one step where the system can (folder_exchange.h), so that the old outputs or
// the new always stand under the target's name, whenever the run is killed.
//
// A run that was killed leaves its hidden folders: .NAME.partial-N, and .NAME.previous-N where
// the system must rename in two steps. The next run over the same target removes those that are
// marked as logwer-score's and that no living run holds, and first puts back under the target's
// name the newest whole output among them when the target is missing (killed between the two
// renames). Folders of those names that are not marked, or hold anything not listed, stay.
class TOutputFolder {
 public:
  static constexpr const char* kMarkerName = ".logwer-score";

  // Raises EOutputRefused, or EInOutError when the folder beside the target cannot be written.
  // The refusals are worded in language.
  explicit TOutputFolder(std::string target, TLanguage language = TLanguage::kEnglish);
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
  [[noreturn]] void Refuse(const std::string& polish, const std::string& english) const;
  // Removes the leftovers of killed runs beside the target, putting back a whole output first
  // when the target is missing.
  void CleanUpLeftovers() const;
  // Puts the new folder in the target's place and removes the old one there, whose entries are
  // old; returns the old folder's path when it could not be removed.
  std::optional<std::string> Replace(const std::vector<std::string>& old);

  std::string target_;
  TLanguage language_;
  std::string parent_;
  std::string name_;
  std::string partial_;
  std::optional<TFolderHold> hold_;
  std::optional<TRawFile> marker_;  // the list of the files made, while they are made
  std::mutex writtenMutex_;
  std::vector<std::string> written_;
  bool committed_ = false;
};

}  // namespace logwer
