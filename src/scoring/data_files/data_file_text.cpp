// A data file's bytes, read through a log's opening so that it is refused for the same reasons.
#include "scoring/data_files/data_file_text.h"

#include "checking/system/log_file_open.h"

namespace logwer {

std::string ReadDataFile(const std::string& path) {
  // A log's opening already refuses what is not a regular file and what another program is
  // writing; a data file wants the same.
  TLogFile file = OpenLogForReading(path);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const std::size_t got = file.Read(buffer, sizeof buffer);
    if (got == 0) {
      break;
    }
    bytes.append(buffer, got);
  }
  file.Close();
  return bytes;
}

}  // namespace logwer
