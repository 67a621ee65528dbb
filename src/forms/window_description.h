// The program's two windows, described once for every front end.
#pragma once

// To build a front end (a toolkit's windows for these forms):
// - Create each window from its TWindowDescription and each of its controls from Controls, in
//   the order given (a parent always comes before what it holds, and a later control lies above
//   an earlier one where they touch). Give every control its Name, so that it can be found.
// - Positions and sizes are pixels within the parent's client area; a label described with no
//   size is as large as its caption. Texts are UTF-8: convert them to the toolkit's own.
// - Walk the Tab key in TabOrder(window): within a parent by TabIndex, a group box's controls
//   where the group stands. A group of radio buttons is one stop, on its selected button, and
//   the arrow keys move within it. Enter presses the focused button. The ActiveControl has the
//   focus when its window first shows.
// - A date picker shows its date in the user's short date format (TProgramEnvironment).
// - Implement the views of form_view.h over the controls (by name) and TMessageBoxes over the
//   toolkit's message boxes, create TMainWindowLogic and TFolderWindowLogic over them, and
//   forward every event to the handler of its name there, through RunHandler: the buttons'
//   clicks, the folder window's showing (FormShow), a tree row opened, a drive chosen, and each
//   window's closing (FormClose). The front end only draws: what a handler does is written
//   once, in the logic.
// - Start as the program does: create the main window, run its FormCreate, show it; then create
//   the folder window hidden, hand it to the main window's logic and run its FormCreate. The
//   folder window's logic needs the system's folders (SystemFolders()) and drives
//   (MountedDrives()), which each system implements in its own file.
// - Where a toolkit lacks something described (a system colour role, a character set), use the
//   nearest it has and say so where it is done.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "checking/rules/calendar_date.h"

namespace logwer {

// The application's title: on the taskbar and as the caption of the error boxes.
inline constexpr const char* kApplicationTitle = "Logwer";

enum class TControlKind {
  ckLabel,
  ckEdit,
  ckButton,
  ckGroupBox,
  ckCheckBox,
  ckRadioButton,
  ckDatePicker,
  ckProgressBar,
  ckDirectoryTree,
  ckDriveList,
  ckFileList,
};

struct TRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};

// A colour of the system's scheme, or a fixed one. Classic is the role's colour in the classic
// Windows scheme, for a toolkit that has no such role.
enum class TColourRole { crFixed, crActiveBorder, crButtonFace };
struct TColour {
  TColourRole Role = TColourRole::crFixed;
  TRgb Classic{};
};

// The character set a font is asked for with; a Unicode toolkit needs none.
enum class TCharset { csDefault, csCentralEuropean };

struct TFontDescription {
  const char* Family = "";
  int PixelHeight = 0;
  bool Italic = false;
  TCharset Charset = TCharset::csDefault;
};

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;  // 0 with Height 0: a label as large as its caption
  int Height = 0;
};

inline constexpr int kNoTabStop = -1;

struct TControlDescription {
  const char* Name = "";
  TControlKind Kind = TControlKind::ckLabel;
  const char* Parent = "";  // a group box's name, or empty for the window itself
  TBounds Bounds{};
  const char* Caption = "";   // a label's, button's, check box's or group's caption; an edit's text
  int TabIndex = kNoTabStop;  // the place in the Tab order among the parent's controls
  bool Checked = false;       // a check box or radio button
  bool Visible = true;
  bool Enabled = true;    // a disabled list shows its rows in grey and cannot be selected
  bool ReadOnly = false;  // an edit the user cannot type into
  // An edit whose text is kept in Windows-1250: a character the code page lacks is refused as it
  // is typed (FitsWindows1250).
  bool Windows1250Text = false;
  int RowHeight = 0;                       // a list's or tree's rows, in pixels
  TDate Date{};                            // a date picker's first date
  TDate EarliestDate{};                    // and the range it accepts
  TDate LatestDate{};                      // (it shows dates in the user's short date format)
  const TFontDescription* Font = nullptr;  // nullptr: the window's font
  const TColour* TextColour = nullptr;     // nullptr: the system's text colour
};

struct TWindowDescription {
  const char* Name = "";
  const char* Caption = "";
  TBounds ClientArea{};  // the place on the screen and the size of the client area
  // Every window has a single border, a title bar with the system menu and the close button;
  // these are the buttons it has besides.
  bool MinimiseButton = false;
  bool MaximiseButton = false;
  bool Resizable = false;
  TFontDescription Font{};
  TColour Background{};
  // The control that has the focus when the window first shows; empty: the system's choice.
  const char* ActiveControl = "";
  std::span<const TControlDescription> Controls{};
};

// Form1: the rules of a run, the folder field, "Start", "Info", "Koniec".
const TWindowDescription& MainWindowDescription();
// Form2: the drive list, the directory tree and the list of the tree's logs.
const TWindowDescription& FolderWindowDescription();

// The control of that name; nullptr when the window has none.
const TControlDescription* FindControl(const TWindowDescription& window, std::string_view name);

// The controls that take the focus (all but labels, group boxes and progress bars) in the order
// the Tab key walks them.
std::vector<const TControlDescription*> TabOrder(const TWindowDescription& window);

// The radio buttons of a group box, in the order they are described.
std::vector<const TControlDescription*> RadioButtonsOf(const TWindowDescription& window,
                                                       std::string_view groupBox);

}  // namespace logwer
