// The search for a contest's definition among the shipped ones, and the list offered when none
// fits.
#include "scoring/definition/contest_lookup.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "checking/system/file_path.h"
#include "checking/system/folder_entries.h"
#include "checking/system/io_error.h"

namespace logwer {

namespace {

constexpr std::string_view kExtension = ".toml";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The names of the shipped definitions, without their extension, in alphabetical order.
std::vector<std::string> ShippedNames(const std::string& folder) {
  std::vector<std::string> names;
  try {
    for (const TFolderEntry& entry : FolderEntries(folder)) {
      if (entry.Kind == TPathKind::kOther && EndsWith(entry.Name, kExtension) &&
          entry.Name.size() > kExtension.size()) {
        names.push_back(entry.Name.substr(0, entry.Name.size() - kExtension.size()));
      }
    }
  } catch (const EInOutError&) {
    // No shipped definitions to offer.
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string FindContestDefinition(const std::string& argument, const std::string& shippedFolder) {
  const TPathParts parts = SplitPath(argument);
  const bool bare = parts.Parent == "." && parts.Name == argument && !argument.empty() &&
                    argument != "." && argument != "..";
  if (!bare || PathKind(argument) != TPathKind::kMissing) {
    return argument;
  }
  const std::string file =
      EndsWith(argument, kExtension) ? argument : argument + std::string(kExtension);
  const std::string shipped = JoinPath(shippedFolder, file);
  if (PathKind(shipped) != TPathKind::kMissing) {
    return shipped;
  }
  const std::vector<std::string> names = ShippedNames(shippedFolder);
  std::string known;
  for (const std::string& name : names) {
    known += (known.empty() ? "" : ", ") + name;
  }
  throw std::runtime_error(
      argument + ": no such contest definition, nor a shipped one of that name (" +
      (names.empty() ? "none are installed in " + shippedFolder : "shipped: " + known) + ")");
}

}  // namespace logwer
