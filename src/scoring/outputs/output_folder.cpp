// The output folder's hidden folder beside the target, its marker of the files it wrote, and the
// commit that puts it in the target's place.
#include "scoring/outputs/output_folder.h"

#include <algorithm>
#include <set>

#include "checking/system/file_path.h"
#include "checking/system/folder_entries.h"
#include "checking/system/io_error.h"
#include "scoring/data_files/data_file_text.h"

namespace logwer {

namespace {

// The first line of the marker; the names of the files follow, one a line.
constexpr std::string_view kMarkerTitle =
    "logwer-score output: the next run replaces this folder while it holds only these files";

std::vector<std::string> MarkedNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      end = text.size();
    }
    names.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

TOutputFolder::TOutputFolder(std::string target) : target_(std::move(target)) {
  const TPathParts parts = SplitPath(target_);
  if (parts.Name.empty() || parts.Name == "." || parts.Name == "..") {
    throw EOutputRefused(target_ + " cannot be an output folder; name a folder of its own");
  }
  parent_ = parts.Parent;
  name_ = parts.Name;
  Inspect();
  partial_ = NewFolderBeside("partial");
}

TOutputFolder::~TOutputFolder() {
  if (committed_ || partial_.empty()) {
    return;
  }
  // Nothing of an unfinished run stays; a failure here has no one left to tell.
  try {
    for (const std::string& name : written_) {
      RemoveFile(JoinPath(partial_, name));
    }
    RemoveEmptyFolder(partial_);
  } catch (const EInOutError&) {
  }
}

std::string TOutputFolder::Beside(const std::string& suffix) const {
  return JoinPath(parent_, "." + name_ + "." + suffix);
}

std::string TOutputFolder::NewFolderBeside(const std::string& kind) const {
  for (int n = 1;; ++n) {
    const std::string path = Beside(kind + "-" + std::to_string(n));
    if (MakeFolder(path)) {
      return path;
    }
    if (n == 1000) {
      throw EOutputRefused("too many folders named " + Beside(kind + "-*") +
                           " in the way; remove them");
    }
  }
}

TOutputFolder::TTargetState TOutputFolder::Inspect() const {
  switch (PathKind(target_)) {
    case TPathKind::kMissing:
      return TTargetState::kMissing;
    case TPathKind::kOther:
      throw EOutputRefused(target_ + " is not a folder; name another output folder");
    case TPathKind::kFolder:
      break;
  }
  const std::vector<TFolderEntry> entries = FolderEntries(target_);
  if (entries.empty()) {
    return TTargetState::kEmpty;
  }
  std::set<std::string> ours;
  if (std::any_of(entries.begin(), entries.end(), [](const TFolderEntry& entry) {
        return entry.Name == kMarkerName && entry.Kind == TPathKind::kOther;
      })) {
    const std::vector<std::string> marked =
        MarkedNames(ReadDataFile(JoinPath(target_, kMarkerName)));
    if (!marked.empty() && marked.front() == kMarkerTitle) {
      ours.insert(marked.begin() + 1, marked.end());
      ours.insert(kMarkerName);
    }
  }
  for (const TFolderEntry& entry : entries) {
    if (!ours.contains(entry.Name) || entry.Kind != TPathKind::kOther) {
      throw EOutputRefused(target_ + " holds files that logwer-score did not write (" + entry.Name +
                           "); name another output folder, or empty this one");
    }
  }
  return TTargetState::kOurs;
}

void TOutputFolder::Write(const std::string& name, std::string_view bytes) {
  TRawFile file = Create(name);
  file.Write(bytes);
  file.Close();
}

TRawFile TOutputFolder::Create(const std::string& name) {
  TRawFile file = CreateNewFile(JoinPath(partial_, name));
  const std::lock_guard lock(writtenMutex_);
  written_.push_back(name);
  return file;
}

std::optional<std::string> TOutputFolder::Commit() {
  std::vector<std::string> names = written_;
  std::sort(names.begin(), names.end());
  std::string marker(kMarkerTitle);
  for (const std::string& name : names) {
    marker += "\n" + name;
  }
  Write(kMarkerName, marker + "\n");

  switch (Inspect()) {
    case TTargetState::kMissing:
      MovePath(partial_, target_);
      break;
    case TTargetState::kEmpty:
      RemoveEmptyFolder(target_);
      MovePath(partial_, target_);
      break;
    case TTargetState::kOurs: {
      const std::vector<TFolderEntry> old = FolderEntries(target_);
      const std::string previous = NewFolderBeside("previous");
      RemoveEmptyFolder(previous);  // only its name was wanted
      MovePath(target_, previous);
      try {
        MovePath(partial_, target_);
      } catch (...) {
        MovePath(previous, target_);
        throw;
      }
      committed_ = true;
      try {
        for (const TFolderEntry& entry : old) {
          RemoveFile(JoinPath(previous, entry.Name));
        }
        RemoveEmptyFolder(previous);
      } catch (const EInOutError&) {
        return previous;
      }
      return std::nullopt;
    }
  }
  committed_ = true;
  return std::nullopt;
}

}  // namespace logwer
