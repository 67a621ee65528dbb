// Renders the Windows program's two windows to BMP files, for the documentation: the main window
// as the program starts, and the folder window showing a small folder of logs. Run it in a
// virtual desktop of wine (tools/render-windows-windows.sh), where wine draws the windows' frames.
//   logwer-render-windows OUTPUT_FOLDER
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "forms/program_environment.h"
#include "winui/folder_window.h"
#include "winui/main_window.h"
#include "winui/message_boxes.h"
#include "winui/program_windows.h"

namespace {

// Lets the windows draw everything they were asked to.
void DrawPending() {
  // Handling one message can lead to others arriving later, so the queue is emptied 20 times with
  // pauses of 25 ms, about half a second in all. The pauses also give other processes time to
  // draw.
  for (int round = 0; round < 20; ++round) {
    MSG message{};
    // PeekMessageW returns at once when the queue is empty, where GetMessageW would wait for the
    // next message and hang the loop.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(25);
  }
}

// Binary mode keeps "\r\n" and image bytes as given; text mode would expand each "\n". The stream
// is tested after close(), which writes out the buffer and can itself fail.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// The window, frame included, as the screen shows it, to a 24-bit BMP file.
bool Save(HWND window, const std::string& path) {
  // The rectangle is in screen coordinates, which BitBlt below uses as its source. Since the
  // pixels come from the screen, the window must be visible, uncovered and fully drawn by now.
  RECT area{};
  ::GetWindowRect(window, &area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file holds its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const HDC screen = ::GetDC(nullptr);
  const HDC memory = ::CreateCompatibleDC(screen);
  // The bitmap owns the memory behind pixels, so the rows are copied into bytes before
  // DeleteObject.
  const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  // GDI may batch the copy; the flush completes it before pixels is read directly.
  const bool copied = ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  // Rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes, and (303 + 3) / 4 *
  // 4 gives 304.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // 14 + 40 = 54 bytes, with no colour table at 24 bits.
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
  info.bmiHeader.biSizeImage = static_cast<DWORD>(imageBytes);
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  // Only the header is appended, as the colour entry in BITMAPINFO would push the pixels past
  // bfOffBits.
  bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  bytes.append(static_cast<const char*>(pixels), imageBytes);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  // Checked after the GDI objects are released, so a failure leaks none.
  if (!copied || !WriteFile(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// GetTempPathA ends its result with a backslash, so the name follows directly. The process id
// keeps simultaneous runs apart.
std::string TemporaryFolder() {
  char path[MAX_PATH + 1] = {};
  ::GetTempPathA(MAX_PATH, path);
  return std::string(path) + "logwer-render-" + std::to_string(::GetCurrentProcessId());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: logwer-render-windows OUTPUT_FOLDER\n");
    return 2;
  }
  char output[MAX_PATH + 1] = {};
  ::GetFullPathNameA(argv[1], MAX_PATH, output, nullptr);  // the sample becomes the current folder
  const std::string scratch = TemporaryFolder();
  const std::string logs = scratch + "\\zawody-2009";
  // CreateDirectoryA makes one level at a time, so parents come first, and it fails if the folder
  // already exists.
  if (!::CreateDirectoryA(scratch.c_str(), nullptr) || !::CreateDirectoryA(logs.c_str(), nullptr) ||
      !::CreateDirectoryA((logs + "\\archiwum").c_str(), nullptr) ||
      !WriteFile(logs + "\\sp1abc.log", "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(logs + "\\SP2XYZ.cbr", "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(logs + "\\sq9kkk.LOG", "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(scratch + "\\logwer.ini", "[Parametry]\r\nKatalog=" + logs + "\r\n") ||
      !::SetCurrentDirectoryA(scratch.c_str())) {
    std::fprintf(stderr, "cannot set up the sample folder in %s\n", scratch.c_str());
    return 1;
  }
  // A control's class must be registered before such a control can be created, hence before the
  // windows are built.
  const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&classes);

  logwer::TProgramEnvironment environment{
      scratch + "\\logwer.ini",
      {logwer::TShortDateFormat{"yyyy-mm-dd", '-'}, {2009, 1, 5}},
      {{"A:", "", logwer::TDriveKind::dkRemovable}, {"C:", "system"}}};
  // Declared outside the block, whose end destroys the windows before the sample folder is
  // removed.
  bool saved = false;
  {
    logwer::TWinProgramWindows windows(environment, logwer::WinMessageBoxes(), [] {
      return logwer::TShortDateFormat{"yyyy-mm-dd", '-'};
    });
    // The main window is captured before the folder window appears, which could otherwise cover
    // it.
    DrawPending();
    saved = Save(windows.Form1().Handle(), std::string(output) + "\\main-window.bmp");
    windows.Form2().ShowForm();
    DrawPending();
    // Save stands left of &&, so this picture is attempted even if the first failed, yet saved
    // stays false.
    saved = Save(windows.Form2().Handle(), std::string(output) + "\\folder-window.bmp") && saved;
    ::SetCurrentDirectoryA(output);
  }
  // Windows will not remove a process's current folder, so the block has already moved to the
  // output folder. A failed removal does not affect the exit code.
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return saved ? 0 : 1;
}
