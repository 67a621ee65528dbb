// The main window, Form1, described: the rule boxes, the bands, the groups, the date and hours,
// the folder field and the buttons, where the designer laid them out.
#include "checking/rules/check_criteria.h"
#include "forms/window_description.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

using enum TControlKind;

constexpr TFontDescription kVersionFont{"Arial", 9, true, TCharset::csCentralEuropean};
constexpr TColour kNavy{TColourRole::crFixed, {0, 0, 128}};

constexpr TControlDescription CheckBox(const char* name, const char* parent, TBounds bounds,
                                       const char* caption, int tabIndex, bool checked) {
  return {.Name = name,
          .Kind = ckCheckBox,
          .Parent = parent,
          .Bounds = bounds,
          .Caption = caption,
          .TabIndex = tabIndex,
          .Checked = checked};
}

// The eight band boxes stand in two columns of four, in TBand order.
constexpr TControlDescription BandBox(const char* name, int band) {
  return CheckBox(name, "GroupBox4", {8 + 56 * (band / 4), 16 + 16 * (band % 4), 54, 16},
                  kBandNames[static_cast<std::size_t>(band)], band,
                  static_cast<TBand>(band) == TBand::bd80M);
}

// The three kinds of an exchange group, "Cyfry/litery" selected.
constexpr TControlDescription KindButton(const char* name, const char* group, int index) {
  constexpr const char* kCaptions[] = {"Cyfry", "Litery", "Cyfry/litery"};
  return {.Name = name,
          .Kind = ckRadioButton,
          .Parent = group,
          .Bounds = {4, 16 + 16 * index, 73, 16},
          .Caption = kCaptions[index],
          .TabIndex = index,
          .Checked = index == 2};
}

}  // namespace

const TWindowDescription& MainWindowDescription() {
  // Built on first use: the date picker starts at the criteria's own first date.
  static const TControlDescription kControls[] = {
      {.Name = "Label1", .Kind = ckLabel, .Bounds = {24, 10, 0, 0}, .Caption = "Katalog źródłowy"},
      // Filled only by the folder window and the settings file.
      {.Name = "Edit1",
       .Kind = ckEdit,
       .Bounds = {24, 24, 289, 21},
       .TabIndex = 4,
       .ReadOnly = true},
      {.Name = "Label3",
       .Kind = ckLabel,
       .Bounds = {320, 0, 108, 12},
       .Caption = "Wersja 1.04 © Logwer",
       .Font = &kVersionFont,
       .TextColour = &kNavy},
      {.Name = "Button4",
       .Kind = ckButton,
       .Bounds = {336, 24, 73, 25},
       .Caption = "Wybierz",
       .TabIndex = 1},
      {.Name = "Button2",
       .Kind = ckButton,
       .Bounds = {336, 64, 75, 41},
       .Caption = "Info",
       .TabIndex = 5},
      {.Name = "Button1",
       .Kind = ckButton,
       .Bounds = {336, 112, 73, 81},
       .Caption = "Start",
       .TabIndex = 0},
      {.Name = "Button3",
       .Kind = ckButton,
       .Bounds = {336, 200, 75, 41},
       .Caption = "Koniec",
       .TabIndex = 3},

      // The rules, whose Tab order is not the order on screen.
      {.Name = "GroupBox3",
       .Kind = ckGroupBox,
       .Bounds = {24, 56, 161, 105},
       .Caption = "Kryteria sprawdzania",
       .TabIndex = 8},
      CheckBox("CheckBox1", "GroupBox3", {8, 16, 60, 16}, "Data", 0, true),
      CheckBox("CheckBox3", "GroupBox3", {72, 16, 84, 16}, "Pasmo", 2, true),
      CheckBox("CheckBox2", "GroupBox3", {8, 32, 60, 16}, "Czas", 1, true),
      CheckBox("CheckBox14", "GroupBox3", {72, 32, 84, 16}, "Raporty", 5, true),
      CheckBox("CheckBox13", "GroupBox3", {8, 48, 148, 16}, "Kategoria", 4, false),
      CheckBox("CheckBox4", "GroupBox3", {8, 64, 148, 16}, "Grupa nadawana", 3, true),
      CheckBox("CheckBox15", "GroupBox3", {8, 80, 148, 16}, "Grupa odebrana", 6, false),

      {.Name = "GroupBox1",
       .Kind = ckGroupBox,
       .Bounds = {192, 56, 121, 41},
       .Caption = "Data zawodów",
       .TabIndex = 6},
      {.Name = "DateTimePicker1",
       .Kind = ckDatePicker,
       .Parent = "GroupBox1",
       .Bounds = {8, 16, 89, 21},
       .TabIndex = 0,
       .Date = TCheckCriteria().ContestDate,
       .EarliestDate = kEarliestPickerDate,
       .LatestDate = kLatestPickerDate},

      {.Name = "GroupBox2",
       .Kind = ckGroupBox,
       .Bounds = {192, 96, 121, 57},
       .Caption = "Godziny",
       .TabIndex = 7},
      {.Name = "Label6",
       .Kind = ckLabel,
       .Parent = "GroupBox2",
       .Bounds = {8, 12, 0, 0},
       .Caption = "Początek"},
      {.Name = "Edit2",
       .Kind = ckEdit,
       .Parent = "GroupBox2",
       .Bounds = {8, 28, 49, 21},
       .Caption = "1500",
       .TabIndex = 0,
       .Windows1250Text = true},
      {.Name = "Label7",
       .Kind = ckLabel,
       .Parent = "GroupBox2",
       .Bounds = {64, 12, 0, 0},
       .Caption = "Koniec"},
      {.Name = "Edit3",
       .Kind = ckEdit,
       .Parent = "GroupBox2",
       .Bounds = {64, 28, 49, 21},
       .Caption = "1659",
       .TabIndex = 1,
       .Windows1250Text = true},

      {.Name = "GroupBox4",
       .Kind = ckGroupBox,
       .Bounds = {192, 152, 121, 89},
       .Caption = "Pasmo",
       .TabIndex = 11},
      BandBox("CheckBox5", 0),
      BandBox("CheckBox6", 1),
      BandBox("CheckBox7", 2),
      BandBox("CheckBox8", 3),
      BandBox("CheckBox9", 4),
      BandBox("CheckBox10", 5),
      BandBox("CheckBox11", 6),
      BandBox("CheckBox12", 7),

      {.Name = "GroupBox5",
       .Kind = ckGroupBox,
       .Bounds = {24, 168, 79, 73},
       .Caption = "Grupa nad.",
       .TabIndex = 12},
      KindButton("RadioButton1", "GroupBox5", 0),
      KindButton("RadioButton2", "GroupBox5", 1),
      KindButton("RadioButton3", "GroupBox5", 2),
      {.Name = "GroupBox6",
       .Kind = ckGroupBox,
       .Bounds = {106, 168, 79, 73},
       .Caption = "Grupa odebr.",
       .TabIndex = 13},
      KindButton("RadioButton4", "GroupBox6", 0),
      KindButton("RadioButton5", "GroupBox6", 1),
      KindButton("RadioButton6", "GroupBox6", 2),

      // Along the bottom edge, shown only while a run goes.
      {.Name = "ProgressBar1",
       .Kind = ckProgressBar,
       .Bounds = {0, 247, 432, 16},
       .TabIndex = 2,
       .Visible = false},
  };

  static const TWindowDescription kWindow{
      .Name = "Form1",
      .Caption = kApplicationTitle,
      .ClientArea = {463, 377, 432, 263},
      .MinimiseButton = true,
      .Font = {"MS Sans Serif", 8},
      .Background = {TColourRole::crActiveBorder, {212, 208, 200}},
      .ActiveControl = "Button1",
      .Controls = kControls,
  };
  return kWindow;
}

}  // namespace logwer
