#pragma once

#include <sddl.h>
#include <windows.h>

#include <stdexcept>
#include <string>

namespace logwer::testing {

// While it lives, the folder refuses new files (an access control entry denies everyone the
// right to add a file) while its files stay writable. Wine keeps such entries without enforcing
// them: Ready() tells whether the folder really refuses.
class TClosedFolder {
 public:
  explicit TClosedFolder(std::string folder) : folder_(std::move(folder)) {
    // Deny "add file" to everyone; allow everything else, inherited by the files inside.
    Apply("D:P(D;;0x2;;;WD)(A;OICI;FA;;;WD)");
    const std::string probe = folder_ + "\\closed-folder-probe";
    const HANDLE file = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ready_ = file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED;
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      ::DeleteFileA(probe.c_str());
    }
  }
  TClosedFolder(const TClosedFolder&) = delete;
  TClosedFolder& operator=(const TClosedFolder&) = delete;
  ~TClosedFolder() {
    try {
      Apply("D:P(A;OICI;FA;;;WD)");
    } catch (const std::runtime_error&) {
      // The temporary folder's own clean-up says what is left.
    }
  }

  bool Ready() const { return ready_; }

 private:
  void Apply(const char* sddl) const {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
      throw std::runtime_error("bad security descriptor");
    }
    const BOOL applied = ::SetFileSecurityA(folder_.c_str(), DACL_SECURITY_INFORMATION, descriptor);
    ::LocalFree(descriptor);
    if (!applied) {
      throw std::runtime_error("cannot protect " + folder_);
    }
  }

  std::string folder_;
  bool ready_ = false;
};

}  // namespace logwer::testing
