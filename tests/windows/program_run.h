// Runs a built program to its end as a user's command line would, its output and errors caught:
// the command line goes in UTF-16, so that any path can be given.
#pragma once

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace logwer::testing {

struct TProgramResult {
  DWORD ExitCode = 0;
  std::string Output;  // standard output's bytes
  std::string Errors;  // standard error's
};

inline std::wstring WideOf(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  wide.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size)));
  return wide;
}

// The path the build gave, in the system's spelling: wine shows the Linux root as Z:.
inline std::string BuiltPath(std::string path) {
  if (path.starts_with('/')) {
    path = "Z:" + path;
  }
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Copies a file, as a user would copy a program or its data into a folder of their own.
inline void CopyInto(const std::string& from, const std::string& to) {
  if (!::CopyFileW(WideOf(from).c_str(), WideOf(to).c_str(), FALSE)) {
    throw std::runtime_error("cannot copy " + from + " to " + to + ": error " +
                             std::to_string(::GetLastError()));
  }
}

// Runs commandLine (UTF-8) with its standard output and error in files of scratch, and waits
// for its end, two minutes at most.
inline TProgramResult RunProgram(const std::string& commandLine, const TTempFolder& scratch) {
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  const auto open = [&](const char* name) {
    return ::CreateFileW(WideOf(scratch.PathOf(name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                         &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE output = open("program-output");
  const HANDLE errors = open("program-errors");
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  std::wstring line = WideOf(commandLine);
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  ::CloseHandle(output);
  ::CloseHandle(errors);
  if (!started) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  TProgramResult result;
  const DWORD waited = ::WaitForSingleObject(process.hProcess, 120000);
  ::GetExitCodeProcess(process.hProcess, &result.ExitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (waited != WAIT_OBJECT_0) {
    throw std::runtime_error(commandLine + " did not end");
  }
  result.Output = scratch.Read("program-output");
  result.Errors = scratch.Read("program-errors");
  return result;
}

// "text", quoted for a command line (the paths of the tests hold no quote).
inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace logwer::testing
