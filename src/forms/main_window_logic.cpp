// The main window's handlers: the criteria read from and written to the controls, "Start" and its
// steps, the info boxes, and the settings saved on closing.
#include "forms/main_window_logic.h"

#include <array>
#include <exception>

#include "checking/run/log_folder_check.h"
#include "checking/text/cp1250.h"
#include "forms/folder_window_logic.h"
#include "forms/top_level_handler.h"
#include "forms/window_description.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

struct TRuleBox {
  const char* Name;
  bool TCheckCriteria::*Rule;
};

constexpr TRuleBox kRuleBoxes[] = {
    {"CheckBox1", &TCheckCriteria::CheckDate},
    {"CheckBox2", &TCheckCriteria::CheckTime},
    {"CheckBox3", &TCheckCriteria::CheckBand},
    {"CheckBox13", &TCheckCriteria::CheckCategory},
    {"CheckBox14", &TCheckCriteria::CheckReports},
    {"CheckBox4", &TCheckCriteria::CheckSentGroup},
    {"CheckBox15", &TCheckCriteria::CheckReceivedGroup},
};

// In TBand order.
constexpr std::array<const char*, kBandCount> kBandBoxes = {"CheckBox5",  "CheckBox6", "CheckBox7",
                                                            "CheckBox8",  "CheckBox9", "CheckBox10",
                                                            "CheckBox11", "CheckBox12"};

struct TKindGroup {
  const char* GroupBox;
  TGroupKind TCheckCriteria::*Kind;
};

constexpr TKindGroup kKindGroups[] = {{"GroupBox5", &TCheckCriteria::SentGroupKind},
                                      {"GroupBox6", &TCheckCriteria::ReceivedGroupKind}};

// The kinds of a group's buttons, in their order: "Cyfry", "Litery", "Cyfry/litery".
constexpr std::array<TGroupKind, 3> kKindOfButton = {TGroupKind::gkDigits, TGroupKind::gkLetters,
                                                     TGroupKind::gkDigitsLetters};

constexpr const char* kFolderField = "Edit1";
constexpr const char* kStartHour = "Edit2";
constexpr const char* kEndHour = "Edit3";
constexpr const char* kContestDate = "DateTimePicker1";
constexpr const char* kProgressBar = "ProgressBar1";

constexpr const char* kNoFolder = "Brak katalogu źródłowego!";
constexpr const char* kRunDone = "Sprawdzanie zakończone!";
constexpr const char* kQuitUnsaved =
    "Nie można zapisać ustawień. Zakończyć program bez zapisywania?";

constexpr const char* kInfoParagraphs =
    "Program sprawdzający logi umieszczone w jednym katalogu.\n\n"
    "Po znalezieniu w logu pierwszego rekordu nie spełniającego \n"
    "zadanych warunków jest on zapisywany w pliku _logwer.txt,\n"
    "a program przechodzi do następnego logu.\n\n";
constexpr const char* kVersionLine = "Wersja 1.04 - 2009.01.05";
constexpr std::size_t kBlanksBeforeGreeting = 11;
constexpr const char* kGreeting = "73 i powodzenia w zawodach!";

// The run's progress on the bar: its position is the index of the log being read.
class TBarProgress : public TRunProgress {
 public:
  explicit TBarProgress(TProgressBarView& bar) : bar_(bar) {}
  void Position(std::size_t index) override { bar_.SetPosition(index); }

 private:
  TProgressBarView& bar_;
};

}  // namespace

std::string InfoText() {
  return std::string(kInfoParagraphs) + kVersionLine + std::string(kBlanksBeforeGreeting, ' ') +
         kGreeting;
}

TMainWindowLogic::TMainWindowLogic(const TProgramEnvironment& environment, TFolderSystem& folders,
                                   TFormView& view, TMessageBoxes& boxes)
    : environment_(environment), folders_(folders), view_(view), boxes_(boxes) {}

void TMainWindowLogic::SetFolderWindow(TFolderWindowLogic& folderWindow) {
  folderWindow_ = &folderWindow;
}

void TMainWindowLogic::SetFolder(const std::string& folder) {
  folder_ = folder;
  view_.Edit(kFolderField).SetText(folders_.DisplayText(folder));
}

TCheckCriteria TMainWindowLogic::Criteria() const {
  TCheckCriteria criteria;
  for (const TRuleBox& box : kRuleBoxes) {
    criteria.*box.Rule = view_.CheckBox(box.Name).Checked();
  }
  for (std::size_t band = 0; band < kBandCount; ++band) {
    criteria.Bands.Set(static_cast<TBand>(band), view_.CheckBox(kBandBoxes[band]).Checked());
  }
  for (const TKindGroup& group : kKindGroups) {
    const int selected = view_.RadioGroup(group.GroupBox).Selected();
    criteria.*group.Kind = selected == TRadioGroupView::kNone
                               ? TGroupKind::gkNone
                               : kKindOfButton.at(static_cast<std::size_t>(selected));
  }
  criteria.ContestDate = view_.DatePicker(kContestDate).Date();
  criteria.StartTime = cp1250::FromUtf8(view_.Edit(kStartHour).Text());
  criteria.EndTime = cp1250::FromUtf8(view_.Edit(kEndHour).Text());
  return criteria;
}

void TMainWindowLogic::SetCriteria(const TCheckCriteria& criteria) {
  for (const TRuleBox& box : kRuleBoxes) {
    view_.CheckBox(box.Name).SetChecked(criteria.*box.Rule);
  }
  for (std::size_t band = 0; band < kBandCount; ++band) {
    view_.CheckBox(kBandBoxes[band]).SetChecked(criteria.Bands.Contains(static_cast<TBand>(band)));
  }
  for (const TKindGroup& group : kKindGroups) {
    int button = TRadioGroupView::kNone;
    for (std::size_t i = 0; i < kKindOfButton.size(); ++i) {
      if (kKindOfButton[i] == criteria.*group.Kind) {
        button = static_cast<int>(i);
      }
    }
    view_.RadioGroup(group.GroupBox).Select(button);
  }
  view_.DatePicker(kContestDate).SetDate(criteria.ContestDate);
  view_.Edit(kStartHour).SetText(cp1250::ToUtf8(criteria.StartTime));
  view_.Edit(kEndHour).SetText(cp1250::ToUtf8(criteria.EndTime));
}

void TMainWindowLogic::FormCreate() {
  SetFolder(std::string());
  if (SettingsFileExists(environment_.SettingsPath)) {
    TCheckCriteria criteria = Criteria();
    LoadRules(environment_.SettingsPath, criteria, environment_.Settings);
    SetCriteria(criteria);
  }
}

// Only the folder field is tested; the folder judged is the folder window's, whose file list is
// read again so that the run never walks another folder's names or misses a log added since.
void TMainWindowLogic::Button1Click() {
  if (folder_.empty()) {
    boxes_.ShowMessage(TBoxIcon::biError, "Error", kNoFolder);
    return;
  }
  const std::string folder = folderWindow_->Folder();
  TProgressBarView& bar = view_.ProgressBar(kProgressBar);
  bar.SetRange(folderWindow_->FileNames().size());
  bar.SetPosition(0);
  bar.Show();
  folderWindow_->ReReadFileList();  // the maximum stays what the list held before
  TBarProgress progress(bar);
  CheckLogFolder(folder, folderWindow_->FileNames(), Criteria(), progress);
  bar.Hide();
  boxes_.ShowMessage(TBoxIcon::biInformation, "Komunikat", kRunDone);
}

void TMainWindowLogic::Button2Click() {
  boxes_.ShowMessage(TBoxIcon::biInformation, "Informacja", InfoText());
}

void TMainWindowLogic::Button3Click() {
  view_.CloseForm();
}

void TMainWindowLogic::Button4Click() {
  folderWindow_->ShowWindow();
}

// A save that fails would otherwise shut the user in: the settings cannot be written, and the
// window cannot be closed without writing them. So the user is asked whether to leave anyway.
bool TMainWindowLogic::FormClose() {
  try {
    SaveAll(environment_.SettingsPath, Criteria(), folder_, environment_.Settings.DateFormat);
    return true;
  } catch (const std::exception& error) {
    ShowExceptionBox(boxes_, error);
    return boxes_.AskYesNo(kApplicationTitle, kQuitUnsaved);
  }
}

}  // namespace logwer
