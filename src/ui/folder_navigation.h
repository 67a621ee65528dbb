#pragma once

#include <string>
#include <vector>

// The process's current directory, which the folder window's tree always holds, and the folders
// the tree shows. Paths are file-system bytes.
namespace logwer {

// The process's current directory as the system spells it: an absolute path. Raises EInOutError.
std::string CurrentFolder();

// The folder a move to path enters: path itself, or the folder of the file it names.
std::string FolderToEnter(const std::string& path);

// Makes folder the process's current directory. Raises EInOutError, leaving the current directory
// as it was, when the folder cannot be entered.
void EnterFolder(const std::string& folder);

// The names of the subfolders of folder (a link to a folder counts), hidden ones left out, in the
// order the system lists them. Raises EInOutError when the folder cannot be read.
std::vector<std::string> SubfolderNames(const std::string& folder);

}  // namespace logwer
