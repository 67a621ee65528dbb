// The two windows' descriptions: what a front end builds from them must hold together, and the
// Tab key walks the controls by each parent's order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "forms/window_description.h"

namespace logwer {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class WindowDescriptionTest : public ::testing::TestWithParam<const TWindowDescription*> {};

INSTANTIATE_TEST_SUITE_P(BothWindows, WindowDescriptionTest,
                         ::testing::Values(&MainWindowDescription(), &FolderWindowDescription()),
                         [](const auto& info) { return std::string(info.param->Name); });

// Every control is named once and lies inside its parent, which is a group box described before
// it; a control sized by its caption at least starts inside.
TEST_P(WindowDescriptionTest, ControlsLieInsideTheirParents) {
  const TWindowDescription& window = *GetParam();
  std::set<std::string> seen;
  for (const TControlDescription& control : window.Controls) {
    SCOPED_TRACE(control.Name);
    EXPECT_TRUE(seen.insert(control.Name).second) << "named twice";
    int width = window.ClientArea.Width;
    int height = window.ClientArea.Height;
    if (*control.Parent != '\0') {
      const TControlDescription* parent = FindControl(window, control.Parent);
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->Kind, TControlKind::ckGroupBox);
      EXPECT_TRUE(seen.count(parent->Name)) << "described after what it holds";
      width = parent->Bounds.Width;
      height = parent->Bounds.Height;
    }
    const TBounds& bounds = control.Bounds;
    EXPECT_GE(bounds.Left, 0);
    EXPECT_GE(bounds.Top, 0);
    EXPECT_LE(bounds.Left + bounds.Width, width);
    EXPECT_LE(bounds.Top + bounds.Height, height);
    if (bounds.Width == 0 || bounds.Height == 0) {
      EXPECT_EQ(control.Kind, TControlKind::ckLabel) << "only a label sizes itself";
      EXPECT_EQ(bounds.Width + bounds.Height, 0);
    }
    EXPECT_TRUE(control.Kind != TControlKind::ckRadioButton || *control.Parent != '\0')
        << "a radio button outside a group";
  }
}

// Within one parent no two controls share a place in the Tab order, the control that first has
// the focus is one the Tab key reaches, and each group of radio buttons starts with exactly one
// of them selected.
TEST_P(WindowDescriptionTest, TabIndicesAndRadioGroupsAreWellFormed) {
  const TWindowDescription& window = *GetParam();
  if (*window.ActiveControl != '\0') {
    const auto order = TabOrder(window);
    EXPECT_TRUE(std::any_of(order.begin(), order.end(), [&](const TControlDescription* control) {
      return std::string_view(control->Name) == window.ActiveControl;
    })) << window.ActiveControl;
  }
  std::set<std::pair<std::string, int>> places;
  for (const TControlDescription& control : window.Controls) {
    if (control.TabIndex != kNoTabStop) {
      EXPECT_TRUE(places.insert({control.Parent, control.TabIndex}).second) << control.Name;
    }
    if (control.Kind == TControlKind::ckGroupBox) {
      const auto buttons = RadioButtonsOf(window, control.Name);
      const auto selected = std::count_if(buttons.begin(), buttons.end(),
                                          [](const auto* button) { return button->Checked; });
      EXPECT_EQ(selected, buttons.empty() ? 0 : 1) << control.Name;
    }
  }
}

std::vector<std::string> Names(const std::vector<const TControlDescription*>& controls) {
  std::vector<std::string> names;
  for (const TControlDescription* control : controls) {
    names.push_back(control->Name);
  }
  return names;
}

// The buttons by their own numbers, then the groups where their numbers place them; inside
// "Kryteria sprawdzania" the order is not the order on screen.
TEST(TabOrderTest, WalksEachParentByItsNumbers) {
  EXPECT_THAT(
      Names(TabOrder(MainWindowDescription())),
      ElementsAreArray(
          {"Button1",         "Button4",      "Button3",      "Edit1",        "Button2",
           "DateTimePicker1", "Edit2",        "Edit3",        "CheckBox1",    "CheckBox2",
           "CheckBox3",       "CheckBox4",    "CheckBox13",   "CheckBox14",   "CheckBox15",
           "CheckBox5",       "CheckBox6",    "CheckBox7",    "CheckBox8",    "CheckBox9",
           "CheckBox10",      "CheckBox11",   "CheckBox12",   "RadioButton1", "RadioButton2",
           "RadioButton3",    "RadioButton4", "RadioButton5", "RadioButton6"}));
  EXPECT_THAT(
      Names(TabOrder(FolderWindowDescription())),
      ElementsAre("DirectoryListBox1", "DriveComboBox2", "Button1", "Button2", "FileListBox1"));
}

TEST(TabOrderTest, LeavesOutGroupsWithoutAPlaceAndWhatTakesNoFocus) {
  const TControlDescription controls[] = {
      {.Name = "Late", .Kind = TControlKind::ckButton, .TabIndex = 2},
      {.Name = "Bar", .Kind = TControlKind::ckProgressBar, .TabIndex = 0},
      {.Name = "Group", .Kind = TControlKind::ckGroupBox, .TabIndex = 1},
      {.Name = "Inner", .Kind = TControlKind::ckEdit, .Parent = "Group", .TabIndex = 0},
      {.Name = "Caption", .Kind = TControlKind::ckLabel, .Parent = "Group"},
      {.Name = "Aside", .Kind = TControlKind::ckGroupBox},
      {.Name = "Unreached", .Kind = TControlKind::ckCheckBox, .Parent = "Aside", .TabIndex = 0},
  };
  const TWindowDescription window{.Name = "Test", .Controls = controls};
  EXPECT_THAT(Names(TabOrder(window)), ElementsAre("Inner", "Late"));
}

}  // namespace
}  // namespace logwer
