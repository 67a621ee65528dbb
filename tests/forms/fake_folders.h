#pragma once

#include <map>
#include <string>
#include <vector>

#include "forms/fake_form.h"
#include "forms/folder_system.h"

namespace logwer::testing {

// Folders kept in memory, spelt as on Linux ("/" between names, "/" the root), with each move and
// each read written to the journal. A folder the fake does not hold cannot be entered or read
// ("File not found", 2).
class TFakeFolders : public TFolderSystem {
 public:
  explicit TFakeFolders(TJournal& journal) : journal_(journal) {}

  // Holds folder, its subfolders (by name, each held too) and its logs; returns folder.
  const std::string& Add(const std::string& folder, const std::vector<std::string>& subfolders = {},
                         const std::vector<std::string>& logs = {});
  // Entering or reading folder raises EInOutError with code.
  void Fail(const std::string& folder, int code) { failures_[folder] = code; }

  std::string Current = "/";
  // When not 0, asking the current directory raises EInOutError with this code, until a folder
  // is entered.
  int CurrentFolderError = 0;

  std::string CurrentFolder() override;
  std::string FolderToEnter(const std::string& path) override;
  void EnterFolder(const std::string& folder) override;
  std::vector<std::string> SubfolderNames(const std::string& folder) override;
  std::vector<std::string> LogFileNames(const std::string& folder) override;
  std::vector<TFolderLevel> FolderLevels(const std::string& folder) override;
  std::string ChildFolder(const std::string& folder, const std::string& name) override;
  bool SamePath(const std::string& a, const std::string& b) override { return a == b; }
  bool IsInsideFolder(const std::string& path, const std::string& folder) override;
  std::string DisplayText(std::string_view name) override { return "<" + std::string(name) + ">"; }
  std::string DriveRowText(const TDrive& drive) override;

 private:
  struct TFolder {
    std::vector<std::string> Subfolders;
    std::vector<std::string> Logs;
  };
  const TFolder& Held(const std::string& folder);

  TJournal& journal_;
  std::map<std::string, TFolder> folders_;
  std::map<std::string, int> failures_;
};

}  // namespace logwer::testing
