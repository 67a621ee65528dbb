// The windows from the keyboard, as the system's dialog manager walks them: Tab in the Tab order,
// a group of radio buttons one stop on its selected button, the arrow keys within a group, Enter
// on the focused button.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "forms/window_description.h"
#include "windows/program_run.h"
#include "winui/box_answerer.h"
#include "winui/program_fixture.h"

namespace logwer::testing {
namespace {

std::string FocusedName(TWinForm& form, const TWindowDescription& description) {
  const HWND focus = ::GetFocus();
  for (const TControlDescription& control : description.Controls) {
    if (form.ControlHandle(control.Name) == focus) {
      return control.Name;
    }
  }
  return "(none)";
}

void Focus(TWinForm& form, std::string_view control) {
  ::SendMessageW(form.Handle(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(form.ControlHandle(control)), TRUE);
}

// The stops a walk with Tab makes: the description's Tab order, a group's radio buttons once, on
// the selected one, what cannot take the focus left out.
std::vector<std::string> ExpectedStops(const TWindowDescription& description) {
  std::vector<std::string> stops;
  for (const TControlDescription* control : TabOrder(description)) {
    if ((control->Kind == TControlKind::ckRadioButton && !control->Checked) || !control->Enabled ||
        !control->Visible) {
      continue;
    }
    stops.push_back(control->Name);
  }
  return stops;
}

TEST(WinKeyboard, TabWalksTabOrderOfBothWindows) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  program.Click(program.Form1(), "Button4");
  for (const TWindowDescription* description :
       {&MainWindowDescription(), &FolderWindowDescription()}) {
    SCOPED_TRACE(description->Name);
    TWinForm& form = description == &MainWindowDescription() ? program.Form1() : program.Form2();
    form.ShowForm();
    const std::vector<std::string> expected = ExpectedStops(*description);
    Focus(form, expected.front());
    std::vector<std::string> walked{FocusedName(form, *description)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      program.PressKey(VK_TAB);
      walked.push_back(FocusedName(form, *description));
    }
    std::vector<std::string> round = expected;
    round.push_back(expected.front());  // and round again
    EXPECT_EQ(walked, round);
  }
  EXPECT_TRUE(answerer.Seen().empty());
}

// Tab into a group stops on its selected button, wherever the user selected it; the arrow keys
// move the selection within the group and leave the other group alone.
TEST(WinKeyboard, RadioGroupIsOneStopOnSelectedButton) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  TWinForm& form = program.Form1();
  program.Toggle(form, "RadioButton1");
  Focus(form, "CheckBox15");  // the last stop before the groups of radio buttons
  program.PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(form, MainWindowDescription()), "CheckBox5");  // GroupBox4 comes first
  Focus(form, "CheckBox12");
  program.PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(form, MainWindowDescription()), "RadioButton1");
  program.PressKey(VK_DOWN);
  EXPECT_EQ(FocusedName(form, MainWindowDescription()), "RadioButton2");
  EXPECT_TRUE(program.Checked(form, "RadioButton2"));
  EXPECT_FALSE(program.Checked(form, "RadioButton1"));
  EXPECT_TRUE(program.Checked(form, "RadioButton6"));
  program.PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(form, MainWindowDescription()), "RadioButton6");
}

struct TEnterCase {
  const char* Button;
  std::vector<std::string> Boxes;
  bool FolderWindowShown;
  friend void PrintTo(const TEnterCase& value, std::ostream* out) { *out << value.Button; }
};

class WinEnter : public ::testing::TestWithParam<TEnterCase> {};

TEST_P(WinEnter, PressesFocusedButton) {
  TBoxAnswerer answerer;
  TWinProgramFixture program;
  Focus(program.Form1(), GetParam().Button);
  program.PressKey(VK_RETURN);
  EXPECT_EQ(answerer.Texts(), GetParam().Boxes);
  EXPECT_EQ(::IsWindowVisible(program.Form2().Handle()) != FALSE, GetParam().FolderWindowShown);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WinEnter,
    ::testing::Values(TEnterCase{"Button1", {"Brak katalogu źródłowego!"}, false},
                      TEnterCase{"Button4", {}, true},
                      // Enter on a box that is no button presses nothing.
                      TEnterCase{"CheckBox1", {}, false}),
    [](const ::testing::TestParamInfo<TEnterCase>& info) { return info.param.Button; });

// After every box (Info, the end of a run, an error) the focus is back on the control that had it,
// in the window that was active, so that Tab, Space, Enter and Alt+F4 go on working without a
// click.
struct TFocusCase {
  const char* Name;
  bool FolderWindow;    // the box comes from the folder window
  const char* Control;  // focused, then pressed with Space (or Enter in the tree)
  bool ChooseFolderFirst;
  std::vector<std::string> Boxes;
  friend void PrintTo(const TFocusCase& value, std::ostream* out) { *out << value.Name; }
};

class WinFocusAfterBox : public ::testing::TestWithParam<TFocusCase> {};

TEST_P(WinFocusAfterBox, ReturnsToTheControlThatHadIt) {
  const TFocusCase& test = GetParam();
  TBoxAnswerer answerer({TAnswer::Press(VK_RETURN)});
  TWinProgramFixture program;
  program.Folder().MakeFolder("logs");
  if (test.ChooseFolderFirst) {
    program.ChooseFolder("logs");
  }
  if (test.FolderWindow) {
    program.Click(program.Form1(), "Button4");
    // The row of a folder that is gone by the time it is opened.
    program.Folder().MakeFolder("gone");
    program.OpenRow(program.FolderRow());
    ::RemoveDirectoryW(WideOf(program.RealPath("gone")).c_str());
  }
  TWinForm& form = test.FolderWindow ? program.Form2() : program.Form1();
  form.ShowForm();
  Focus(form, test.Control);
  if (test.FolderWindow) {
    const HWND tree = form.ControlHandle(test.Control);
    const std::vector<std::string> rows = program.Rows(form, test.Control);
    ::SendMessageW(tree, LB_SETCURSEL, std::find(rows.begin(), rows.end(), "gone") - rows.begin(),
                   0);
    program.PressKey(VK_RETURN);
  } else {
    program.PressKey(VK_SPACE);
  }
  ASSERT_EQ(answerer.Texts().size(), test.Boxes.size());
  EXPECT_EQ(answerer.Texts().back().substr(0, test.Boxes.back().size()), test.Boxes.back());
  EXPECT_EQ(::GetActiveWindow(), form.Handle());
  EXPECT_EQ(::GetFocus(), form.ControlHandle(test.Control));
  program.PressKey(VK_TAB);  // and the keyboard walks on from there
  EXPECT_NE(::GetFocus(), form.ControlHandle(test.Control));
  EXPECT_NE(::GetFocus(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WinFocusAfterBox,
    ::testing::Values(
        TFocusCase{"Info", false, "Button2", false, {"Program sprawdzający logi"}},
        TFocusCase{"NoFolder", false, "Button1", false, {"Brak katalogu źródłowego!"}},
        TFocusCase{"EndOfRun", false, "Button1", true, {"Sprawdzanie zakończone!"}},
        TFocusCase{
            "ErrorInTheFolderWindow", true, "DirectoryListBox1", false, {"Invalid filename"}}),
    [](const ::testing::TestParamInfo<TFocusCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace logwer::testing
