// The folder window, Form2, described: its drive list, directory tree and file list, where the
// designer laid them out.
#include "forms/window_description.h"

namespace logwer {

namespace {

using enum TControlKind;

constexpr TControlDescription kControls[] = {
    {.Name = "Label1", .Kind = ckLabel, .Bounds = {8, 8, 0, 0}, .Caption = "Katalogi"},
    {.Name = "Label2", .Kind = ckLabel, .Bounds = {200, 8, 0, 0}, .Caption = "Pliki"},
    {.Name = "DirectoryListBox1",
     .Kind = ckDirectoryTree,
     .Bounds = {8, 24, 177, 169},
     .TabIndex = 0,
     .RowHeight = 16},
    {.Name = "DriveComboBox2", .Kind = ckDriveList, .Bounds = {8, 208, 177, 19}, .TabIndex = 1},
    {.Name = "Button1",
     .Kind = ckButton,
     .Bounds = {200, 208, 81, 25},
     .Caption = "Wybierz",
     .TabIndex = 2},
    {.Name = "Button2",
     .Kind = ckButton,
     .Bounds = {296, 208, 81, 25},
     .Caption = "Anuluj",
     .TabIndex = 3},
    // The logs a run walks: shown, never selected.
    {.Name = "FileListBox1",
     .Kind = ckFileList,
     .Bounds = {200, 24, 177, 169},
     .TabIndex = 4,
     .Enabled = false,
     .RowHeight = 13},
};

constexpr TWindowDescription kWindow{
    .Name = "Form2",
    .Caption = "Wybór folderu",
    .ClientArea = {352, 241, 385, 237},
    .MinimiseButton = true,
    .MaximiseButton = true,
    .Font = {"MS Sans Serif", 11},
    .Background = {TColourRole::crButtonFace, {212, 208, 200}},
    .Controls = kControls,
};

}  // namespace

const TWindowDescription& FolderWindowDescription() {
  return kWindow;
}

}  // namespace logwer
