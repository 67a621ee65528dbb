#include "forms/fake_form.h"

#include <stdexcept>

namespace logwer::testing {

namespace {

const char* IconName(TBoxIcon icon) {
  switch (icon) {
    case TBoxIcon::biInformation:
      return "information";
    case TBoxIcon::biError:
      return "error";
    case TBoxIcon::biQuestion:
      return "question";
  }
  return "?";
}

}  // namespace

void TFakeRadioGroup::Select(int button) {
  if (button < kNone || button >= buttons_) {
    throw std::logic_error("no radio button " + std::to_string(button));
  }
  selected_ = button;
}

void TFakeDatePicker::SetDate(const TDate& date) {
  if (date < control_.EarliestDate || date > control_.LatestDate) {
    throw std::logic_error("a date the picker does not accept");
  }
  date_ = date;
}

void TFakeProgressBar::SetRange(std::size_t maximum) {
  Maximum = maximum;
  journal_.push_back("bar range " + std::to_string(maximum));
}

void TFakeProgressBar::SetPosition(std::size_t position) {
  Position = position;
  journal_.push_back("bar position " + std::to_string(position));
}

void TFakeProgressBar::Show() {
  Visible = true;
  journal_.push_back("bar shown");
}

void TFakeProgressBar::Hide() {
  Visible = false;
  journal_.push_back("bar hidden");
}

void TFakeTree::ShowFolder(const std::vector<TTreeRow>& levels,
                           const std::vector<TTreeRow>& subfolders) {
  Levels = levels;
  Subfolders = subfolders;
  ++Shown;
}

void TFakeDriveList::Select(int row) {
  if (row < kNone || row >= static_cast<int>(Rows.size())) {
    throw std::logic_error("no drive row " + std::to_string(row));
  }
  selected_ = row;
}

TFakeForm::TFakeForm(const TWindowDescription& window, TJournal& journal)
    : window_(window), journal_(journal) {
  for (const TControlDescription& control : window.Controls) {
    std::unique_ptr<TAnyControl> fake;
    switch (control.Kind) {
      case TControlKind::ckCheckBox:
        fake = std::make_unique<TControl<TFakeCheckBox>>(control.Checked);
        break;
      case TControlKind::ckGroupBox: {
        const auto buttons = RadioButtonsOf(window, control.Name);
        if (!buttons.empty()) {
          int selected = TRadioGroupView::kNone;
          for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->Checked) {
              selected = static_cast<int>(i);
            }
          }
          fake = std::make_unique<TControl<TFakeRadioGroup>>(selected,
                                                             static_cast<int>(buttons.size()));
        }
        break;
      }
      case TControlKind::ckEdit:
        fake = std::make_unique<TControl<TFakeEdit>>(control.Caption);
        break;
      case TControlKind::ckDatePicker:
        fake = std::make_unique<TControl<TFakeDatePicker>>(control);
        break;
      case TControlKind::ckProgressBar:
        fake = std::make_unique<TControl<TFakeProgressBar>>(journal);
        break;
      case TControlKind::ckDirectoryTree:
        fake = std::make_unique<TControl<TFakeTree>>();
        break;
      case TControlKind::ckDriveList:
        fake = std::make_unique<TControl<TFakeDriveList>>();
        break;
      case TControlKind::ckFileList:
        fake = std::make_unique<TControl<TFakeFileList>>();
        break;
      case TControlKind::ckLabel:
      case TControlKind::ckButton:
      case TControlKind::ckRadioButton:
        break;  // the logic reads and sets none of these
    }
    if (fake) {
      controls_.emplace(control.Name, std::move(fake));
    }
  }
}

void TFakeForm::ShowForm() {
  Visible = true;
  journal_.push_back(std::string(window_.Name) + " shown");
}

void TFakeForm::HideForm() {
  Visible = false;
  journal_.push_back(std::string(window_.Name) + " hidden");
}

void TFakeForm::CloseForm() {
  journal_.push_back(std::string(window_.Name) + " closing");
}

void TFakeBoxes::ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) {
  Seen.push_back({icon, std::string(caption), std::string(text)});
  journal_.push_back("box " + std::string(IconName(icon)) + " " + std::string(caption) + ": " +
                     std::string(text));
}

bool TFakeBoxes::AskYesNo(std::string_view caption, std::string_view text) {
  Seen.push_back({TBoxIcon::biQuestion, std::string(caption), std::string(text)});
  const bool answer = !Answers.empty() && Answers.front();
  if (!Answers.empty()) {
    Answers.pop_front();
  }
  journal_.push_back("question " + std::string(caption) + ": " + std::string(text) + " " +
                     (answer ? "Tak" : "Nie"));
  return answer;
}

}  // namespace logwer::testing
