// The words for a failure by its Windows error code.
#include <string_view>

#include "score_cli/io_error_text.h"

namespace logwer {

namespace {

std::string Said(TLanguage language, std::string_view polish, std::string_view english) {
  return std::string(language == TLanguage::kPolish ? polish : english);
}

}  // namespace

std::string WindowsErrorText(int code, TLanguage language) {
  switch (code) {
    case 2:
      return Said(language, "nie ma takiego pliku ani folderu", "no such file or folder");
    case 3:
      return Said(language, "nie ma folderu, w którym miałby być",
                  "the folder it would be in is not there");
    case 4:
      return Said(language, "za dużo otwartych plików", "too many open files");
    case 5:
      return Said(language, "brak uprawnień dostępu", "access denied");
    case 8:
    case 14:
      return Said(language, "za mało pamięci", "out of memory");
    case 19:
      return Said(language, "nośnik jest zabezpieczony przed zapisem",
                  "the medium is write-protected");
    case 21:
      return Said(language, "urządzenie nie jest gotowe", "the device is not ready");
    case 31:
      return Said(language, "urządzenie nie działa; dysk może być uszkodzony",
                  "the device does not work; the disk may be failing");
    case 32:
      return Said(language, "inny program ma go otwartego", "another program has it open");
    case 39:
    case 112:
      return Said(language, "brak miejsca na dysku", "no space left on the disk");
    case 80:
    case 183:
      return Said(language, "taka nazwa już istnieje", "the name exists already");
    case 123:
      return Said(language, "nieprawidłowa nazwa", "the name is not valid");
    case 145:
      return Said(language, "folder nie jest pusty", "the folder is not empty");
    case 206:
      return Said(language, "nazwa albo ścieżka jest za długa", "the name or path is too long");
    case 267:
      return Said(language, "to nie jest folder", "it is not a folder");
    default:
      return Said(language, "błąd systemu Windows nr ", "Windows error ") + std::to_string(code);
  }
}

}  // namespace logwer
