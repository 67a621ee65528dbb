// The words for a failure by its errno, on Linux.
#include <cerrno>
#include <cstring>
#include <string_view>

#include "score_cli/io_error_text.h"

namespace logwer {

namespace {

std::string Said(TLanguage language, std::string_view polish, std::string_view english) {
  return std::string(language == TLanguage::kPolish ? polish : english);
}

}  // namespace

std::string IoErrorText(const EInOutError& error, TLanguage language) {
  const int code = error.SystemCode();
  switch (code) {
    case 0:
      return WindowsErrorText(error.ErrorCode(), language);
    case kNoRegularFile:
      return Said(language, "to nie jest zwykły plik, lecz urządzenie, potok albo gniazdo",
                  "it is not a regular file but a device, a pipe or a socket");
    case ENOENT:
      return Said(language, "nie ma takiego pliku ani folderu", "no such file or folder");
    case ENOTDIR:
      return Said(language, "część ścieżki nie jest folderem",
                  "a part of the path is not a folder");
    case EACCES:
    case EPERM:
      return Said(language, "brak uprawnień dostępu", "permission denied");
    case EROFS:
      return Said(language, "system plików jest tylko do odczytu", "the file system is read-only");
    case EISDIR:
      return Said(language, "to folder, a nie plik", "it is a folder, not a file");
    case EMFILE:
      return Said(language, "za dużo plików otwartych przez program",
                  "too many files open in the program");
    case ENFILE:
      return Said(language, "za dużo plików otwartych w systemie",
                  "too many files open in the system");
    case ENOSPC:
      return Said(language, "brak miejsca na dysku", "no space left on the disk");
    case EDQUOT:
      return Said(language, "wyczerpany przydział miejsca na dysku", "the disk quota is used up");
    case EFBIG:
      return Said(language, "plik przekroczyłby największy dozwolony rozmiar",
                  "the file would grow past the largest size allowed");
    case ENAMETOOLONG:
      return Said(language, "nazwa albo ścieżka jest za długa", "the name or path is too long");
    case EILSEQ:
      return Said(language, "nazwa zawiera znaki, których system plików nie przyjmuje",
                  "the name holds characters the file system does not take");
    case EIO:
      return Said(language, "błąd odczytu lub zapisu urządzenia; dysk może być uszkodzony",
                  "the device failed to read or write; the disk may be failing");
    case ENOTEMPTY:
      return Said(language, "folder nie jest pusty", "the folder is not empty");
    case EEXIST:
      return Said(language, "taka nazwa już istnieje", "the name exists already");
    case ELOOP:
      return Said(language, "za dużo dowiązań symbolicznych po drodze",
                  "too many symbolic links on the way");
    case EWOULDBLOCK:
      return Said(language, "inny program ma go otwartego do zapisu",
                  "another program has it open for writing");
    case EXDEV:
      return Said(language, "nie można go przenieść do innego systemu plików",
                  "it cannot be moved to another file system");
    case EBUSY:
    case ETXTBSY:
      return Said(language, "jest w użyciu", "it is in use");
    case EPIPE:
      return Said(language, "nikt go już nie czyta: potok jest zamknięty",
                  "nobody reads it any more: the pipe is closed");
    case ENOMEM:
      return Said(language, "za mało pamięci", "out of memory");
    case ENXIO:
    case ENODEV:
      return Said(language, "nie ma takiego urządzenia", "no such device");
    default:
      return Said(language, "błąd systemu nr ", "system error ") + std::to_string(code) + ": " +
             std::strerror(code);
  }
}

}  // namespace logwer
