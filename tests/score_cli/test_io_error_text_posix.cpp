#include "score_cli/io_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "checking/system/last_io_error.h"

namespace logwer {
namespace {

struct TErrorCase {
  int SystemCode;
  const char* Polish;
  const char* English;
};

// Said as what happened, never as the number Windows has for another failure: ENOTEMPTY is 39,
// which Windows calls a full disk.
TEST(IoErrorTextTest, SaysWhatHappenedFromTheSystemsOwnCode) {
  const TErrorCase cases[] = {
      {ENOTEMPTY, "folder nie jest pusty", "the folder is not empty"},
      {ENOSPC, "brak miejsca na dysku", "no space left on the disk"},
      {EISDIR, "to folder, a nie plik", "it is a folder, not a file"},
      {EROFS, "system plików jest tylko do odczytu", "the file system is read-only"},
      {EWOULDBLOCK, "inny program ma go otwartego do zapisu",
       "another program has it open for writing"},
      {EIO, "błąd odczytu lub zapisu urządzenia; dysk może być uszkodzony",
       "the device failed to read or write; the disk may be failing"},
      {kNoRegularFile, "to nie jest zwykły plik, lecz urządzenie, potok albo gniazdo",
       "it is not a regular file but a device, a pipe or a socket"},
  };
  for (const TErrorCase& c : cases) {
    const EInOutError error(5, c.SystemCode);
    EXPECT_EQ(IoErrorText(error, TLanguage::kPolish), c.Polish) << c.SystemCode;
    EXPECT_EQ(IoErrorText(error, TLanguage::kEnglish), c.English) << c.SystemCode;
  }
  // The system's code comes with every failure raised from errno; one raised with a Windows
  // code alone is said by that code.
  errno = ENOTEMPTY;
  try {
    ThrowLastIoError();
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.SystemCode(), ENOTEMPTY);
    EXPECT_EQ(IoErrorText(error, TLanguage::kEnglish), "the folder is not empty");
  }
  EXPECT_EQ(IoErrorText(EInOutError(2), TLanguage::kEnglish), "no such file or folder");
  EXPECT_TRUE(IoErrorText(EInOutError(0, EHWPOISON), TLanguage::kEnglish)
                  .starts_with("system error " + std::to_string(EHWPOISON) + ": "));
}

}  // namespace
}  // namespace logwer
