#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace logwer::testing {

// A message box of the system as the user saw it.
struct TSeenBox {
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;  // their captions, in their order
  // The system icon the box shows: IDI_INFORMATION, IDI_ERROR, IDI_QUESTION, or nullptr.
  const wchar_t* Icon = nullptr;
  bool ProgramWindowsDisabled = false;  // every shown window of the program waited on the box
  bool Centred = false;                 // on the screen
  // The answer did not close it, and the answerer clicked its first button after a while, so that
  // the test goes on to fail rather than wait.
  bool Lingered = false;
};

// How to answer a box: click the button with this caption, or the button at this place (the
// system's captions follow its language), or press this key in the box.
struct TAnswer {
  std::string Button;
  int Place = -1;
  WPARAM Key = 0;

  static TAnswer Click(std::string button) { return {std::move(button), -1, 0}; }
  static TAnswer ClickNth(int place) { return {std::string(), place, 0}; }
  static TAnswer Press(WPARAM key) { return {std::string(), -1, key}; }
};

// Answers every message box this process opens while it lives, from a thread of its own, so that
// no test ever waits on a person: the given answers in turn, then a click on each box's first
// button. It records every box as it found it.
class TBoxAnswerer {
 public:
  explicit TBoxAnswerer(std::vector<TAnswer> answers = {});
  TBoxAnswerer(const TBoxAnswerer&) = delete;
  TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;
  ~TBoxAnswerer();

  std::vector<TSeenBox> Seen() const;
  // The texts of the boxes seen, in order.
  std::vector<std::string> Texts() const;

 private:
  void Watch();
  void Answer(HWND box);

  mutable std::mutex mutex_;
  std::deque<TAnswer> answers_;
  std::vector<TSeenBox> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace logwer::testing
