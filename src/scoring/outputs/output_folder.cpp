// The output folder's hidden folder beside the target, its marker of the files it wrote, and the
// commit that puts it in the target's place.
#include "scoring/outputs/output_folder.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "checking/system/file_path.h"
#include "checking/system/folder_entries.h"
#include "checking/system/folder_exchange.h"
#include "checking/system/io_error.h"
#include "checking/system/path_link.h"
#include "checking/text/ascii_text.h"
#include "scoring/data_files/data_file_text.h"

namespace logwer {

namespace {

// The first line of the marker of an output; the names of its files follow, one a line.
constexpr std::string_view kMarkerTitle =
    "logwer-score output: the next run replaces this folder while it holds only these files";
// The first line of the marker of an output being written, which lists each file before it is
// made.
constexpr std::string_view kPartialTitle =
    "logwer-score output being written: the next run removes this folder once the run writing it "
    "has ended";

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

// What a folder's marker says of it: nothing (no marker of ours), an output being written, or a
// whole output; and the names it lists.
enum class TMark { kNone, kPartial, kWhole };
struct TMarked {
  TMark Mark = TMark::kNone;
  std::set<std::string> Names;
};

TMarked MarkOf(const std::string& folder, const std::vector<TFolderEntry>& entries) {
  TMarked marked;
  if (std::none_of(entries.begin(), entries.end(), [](const TFolderEntry& entry) {
        return entry.Name == TOutputFolder::kMarkerName && entry.Kind == TPathKind::kOther;
      })) {
    return marked;
  }
  const std::vector<std::string> lines =
      MarkedNames(ReadDataFile(JoinPath(folder, TOutputFolder::kMarkerName)));
  if (lines.empty() || (lines.front() != kMarkerTitle && lines.front() != kPartialTitle)) {
    return marked;
  }
  marked.Mark = lines.front() == kMarkerTitle ? TMark::kWhole : TMark::kPartial;
  marked.Names.insert(lines.begin() + 1, lines.end());
  marked.Names.insert(TOutputFolder::kMarkerName);
  return marked;
}

// The first entry that the marker does not list as a file of ours, if any.
const TFolderEntry* NotOurs(const std::vector<TFolderEntry>& entries, const TMarked& marked) {
  for (const TFolderEntry& entry : entries) {
    if (!marked.Names.contains(entry.Name) || entry.Kind != TPathKind::kOther) {
      return &entry;
    }
  }
  return nullptr;
}

// Whether name is one a run gives its hidden folders beside the target: .NAME.partial-N or
// .NAME.previous-N; which of the two, and N.
struct TLeftoverName {
  bool Partial = false;
  unsigned long Number = 0;
};
std::optional<TLeftoverName> LeftoverName(std::string_view name, std::string_view target) {
  const std::string start = "." + std::string(target) + ".";
  if (!name.starts_with(start)) {
    return std::nullopt;
  }
  name.remove_prefix(start.size());
  TLeftoverName leftover;
  if (name.starts_with("partial-")) {
    leftover.Partial = true;
    name.remove_prefix(8);
  } else if (name.starts_with("previous-")) {
    name.remove_prefix(9);
  } else {
    return std::nullopt;
  }
  if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), IsDecimalDigit)) {
    return std::nullopt;
  }
  for (const char c : name) {
    leftover.Number = leftover.Number * 10 + static_cast<unsigned long>(c - '0');
  }
  return leftover;
}

// Removes the files of a folder of ours, its marker last, and the folder.
void RemoveOurs(const std::string& folder, const std::vector<TFolderEntry>& entries) {
  for (const TFolderEntry& entry : entries) {
    if (entry.Name != TOutputFolder::kMarkerName) {
      RemoveFile(JoinPath(folder, entry.Name));
    }
  }
  if (std::any_of(entries.begin(), entries.end(), [](const TFolderEntry& entry) {
        return entry.Name == TOutputFolder::kMarkerName;
      })) {
    RemoveFile(JoinPath(folder, TOutputFolder::kMarkerName));
  }
  RemoveEmptyFolder(folder);
}

}  // namespace

TOutputFolder::TOutputFolder(std::string target, TLanguage language)
    : target_(std::move(target)), language_(language) {
  const TPathParts parts = SplitPath(target_);
  if (parts.Name.empty() || parts.Name == "." || parts.Name == "..") {
    Refuse(target_ + " nie może być folderem wyników; podaj folder przeznaczony na nie",
           target_ + " cannot be an output folder; name a folder of its own");
  }
  parent_ = parts.Parent;
  name_ = parts.Name;
  CleanUpLeftovers();
  Inspect();
  partial_ = NewFolderBeside("partial");
  try {
    // The folder was made just now: no one else holds it, nor lists it as theirs.
    hold_ = TFolderHold::TryHold(partial_);
    TRawFile marker = CreateNewFile(JoinPath(partial_, kMarkerName));
    marker.Write(std::string(kPartialTitle) + "\n");
    marker_.emplace(std::move(marker));
  } catch (...) {
    try {
      marker_.reset();
      RemoveOurs(partial_, FolderEntries(partial_));
    } catch (const EInOutError&) {
    }
    throw;
  }
}

TOutputFolder::~TOutputFolder() {
  if (committed_ || partial_.empty()) {
    return;
  }
  // Nothing of an unfinished run stays; a failure here has no one left to tell.
  try {
    marker_.reset();
    RemoveOurs(partial_, FolderEntries(partial_));
  } catch (const EInOutError&) {
  }
}

void TOutputFolder::Refuse(const std::string& polish, const std::string& english) const {
  throw EOutputRefused(language_ == TLanguage::kPolish ? polish : english);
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
      const std::string names = Beside(kind + "-*");
      Refuse("za dużo folderów o nazwach " + names + " na drodze; usuń je",
             "too many folders named " + names + " in the way; remove them");
    }
  }
}

void TOutputFolder::CleanUpLeftovers() const {
  std::vector<TFolderEntry> beside;
  try {
    beside = FolderEntries(parent_);
  } catch (const EInOutError&) {
    return;  // a folder that cannot be listed is told of when the output is made in it
  }
  struct TLeftover {
    std::string Path;
    TLeftoverName Name;
    TFolderHold Hold;
    TMarked Marked;
    std::vector<TFolderEntry> Entries;
  };
  std::vector<TLeftover> leftovers;
  for (const TFolderEntry& entry : beside) {
    const std::optional<TLeftoverName> name = LeftoverName(entry.Name, name_);
    if (!name || entry.Kind != TPathKind::kFolder) {
      continue;
    }
    // What cannot be looked at, or is not all ours, stays as it is.
    try {
      const std::string path = JoinPath(parent_, entry.Name);
      std::optional<TFolderHold> hold = TFolderHold::TryHold(path);
      if (!hold) {
        continue;  // a living run's
      }
      std::vector<TFolderEntry> entries = FolderEntries(path);
      TMarked marked = MarkOf(path, entries);
      if (marked.Mark != TMark::kNone && NotOurs(entries, marked) == nullptr) {
        leftovers.push_back({path, *name, std::move(*hold), std::move(marked), std::move(entries)});
      }
    } catch (const EInOutError&) {
    }
  }
  // Killed between the two renames of the replacement: the new outputs are whole in their
  // folder, the old in theirs; the newest whole ones take the target's name.
  try {
    if (PathKind(target_) == TPathKind::kMissing) {
      const auto newest = std::max_element(
          leftovers.begin(), leftovers.end(), [](const TLeftover& a, const TLeftover& b) {
            const auto rank = [](const TLeftover& l) {
              return std::make_tuple(l.Marked.Mark == TMark::kWhole, l.Name.Partial, l.Name.Number);
            };
            return rank(a) < rank(b);
          });
      if (newest != leftovers.end() && newest->Marked.Mark == TMark::kWhole) {
        MovePath(newest->Path, target_);
        leftovers.erase(newest);
      }
    }
  } catch (const EInOutError&) {
  }
  for (const TLeftover& leftover : leftovers) {
    try {
      RemoveOurs(leftover.Path, leftover.Entries);
    } catch (const EInOutError&) {
    }
  }
}

TOutputFolder::TTargetState TOutputFolder::Inspect() const {
  switch (PathKind(target_)) {
    case TPathKind::kMissing:
      return TTargetState::kMissing;
    case TPathKind::kOther:
      if (IsSymbolicLink(target_)) {
        Refuse(target_ +
                   " jest dowiązaniem symbolicznym; podaj sam folder, który wyniki zastępują w "
                   "całości",
               target_ +
                   " is a symbolic link; name the folder itself, which the outputs replace "
                   "whole");
      }
      Refuse(target_ + " jest plikiem, nie folderem; podaj inny folder wyników",
             target_ + " is a file, not a folder; name another output folder");
    case TPathKind::kFolder:
      break;
  }
  const std::vector<TFolderEntry> entries = FolderEntries(target_);
  if (entries.empty()) {
    return TTargetState::kEmpty;
  }
  TMarked marked = MarkOf(target_, entries);
  if (marked.Mark != TMark::kWhole) {
    marked.Names.clear();
  }
  if (const TFolderEntry* entry = NotOurs(entries, marked)) {
    Refuse(target_ + " zawiera pliki, których logwer-score nie zapisał (" + entry->Name +
               "); podaj inny folder wyników albo opróżnij ten",
           target_ + " holds files that logwer-score did not write (" + entry->Name +
               "); name another output folder, or empty this one");
  }
  return TTargetState::kOurs;
}

void TOutputFolder::Write(const std::string& name, std::string_view bytes) {
  TRawFile file = Create(name);
  file.Write(bytes);
  file.Close();
}

TRawFile TOutputFolder::Create(const std::string& name) {
  const std::lock_guard lock(writtenMutex_);
  // Listed before it is made, so that a killed run's folder lists every file it holds.
  marker_->Write(name + "\n");
  TRawFile file = CreateNewFile(JoinPath(partial_, name));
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
  // The list of a whole output takes the place of the list of one being written.
  marker_->Close();
  marker_.reset();
  const std::string markerPath = JoinPath(partial_, kMarkerName);
  RemoveFile(markerPath);
  TRawFile whole = CreateNewFile(markerPath);
  whole.Write(marker + "\n");
  whole.Close();

  std::vector<std::string> old;
  switch (Inspect()) {
    case TTargetState::kMissing:
      MovePath(partial_, target_);
      committed_ = true;
      return std::nullopt;
    case TTargetState::kEmpty:
      break;
    case TTargetState::kOurs:
      for (const TFolderEntry& entry : FolderEntries(target_)) {
        old.push_back(entry.Name);
      }
      break;
  }
  return Replace(old);
}

std::optional<std::string> TOutputFolder::Replace(const std::vector<std::string>& old) {
  std::string oldFolder;
  if (ExchangeFolders(partial_, target_)) {
    committed_ = true;
    oldFolder = partial_;
  } else {
    // Two renames: a run killed between them leaves the target missing, which the next run
    // mends (CleanUpLeftovers).
    oldFolder = NewFolderBeside("previous");
    RemoveEmptyFolder(oldFolder);  // only its name was wanted
    MovePath(target_, oldFolder);
    try {
      MovePath(partial_, target_);
    } catch (...) {
      MovePath(oldFolder, target_);
      throw;
    }
    committed_ = true;
  }
  try {
    for (const std::string& name : old) {
      RemoveFile(JoinPath(oldFolder, name));
    }
    RemoveEmptyFolder(oldFolder);
  } catch (const EInOutError&) {
    return oldFolder;
  }
  return std::nullopt;
}

}  // namespace logwer
