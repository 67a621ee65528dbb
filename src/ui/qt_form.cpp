// The Qt widgets of each kind of control, placed, styled and named as described, and found by
// name for the logic.
#include "ui/qt_form.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>
#include <vector>

#include "ui/control_views.h"
#include "ui/date_display_format.h"
#include "ui/date_picker.h"
#include "ui/directory_tree.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/push_button.h"
#include "ui/qt_text.h"
#include "ui/top_level_handler.h"
#include "ui/windows1250_validator.h"

namespace logwer {

namespace {

// A group's frame runs through the middle of its caption, as the layout assumes: a control
// 12 pixels down lies inside the frame, not on it.
const char* const kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(dark); margin-top: 5px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }";

// A font asked for by name, with the system's sans-serif font where that name is not installed.
// Qt's text is Unicode, so the character set a font is described with needs no counterpart.
QFont PixelFont(const TFontDescription& description) {
  QFont font(FromUtf8(description.Family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(description.PixelHeight);
  font.setItalic(description.Italic);
  return font;
}

// Qt has no colour of an active window's border, so that role is its classic value; the button
// face is the palette's own.
QColor QtColour(const TColour& colour, const QPalette& palette) {
  if (colour.Role == TColourRole::crButtonFace) {
    return palette.color(QPalette::Button);
  }
  return QColor(colour.Classic.Red, colour.Classic.Green, colour.Classic.Blue);
}

QDate ToQDate(const TDate& date) {
  return QDate(date.Year, date.Month, date.Day);
}

bool HasGroupBox(const TWindowDescription& description) {
  for (const TControlDescription& control : description.Controls) {
    if (control.Kind == TControlKind::ckGroupBox) {
      return true;
    }
  }
  return false;
}

}  // namespace

TQtForm::TQtForm(const TWindowDescription& description, const TProgramEnvironment& environment)
    : description_(description) {
  setObjectName(QString::fromLatin1(description.Name));
  setWindowTitle(FromUtf8(description.Caption));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  flags.setFlag(Qt::WindowMinimizeButtonHint, description.MinimiseButton);
  flags.setFlag(Qt::WindowMaximizeButtonHint, description.MaximiseButton);
  setWindowFlags(flags);
  const TBounds& area = description.ClientArea;
  setGeometry(area.Left, area.Top, area.Width, area.Height);
  if (!description.Resizable) {
    setFixedSize(area.Width, area.Height);
  }
  setFont(PixelFont(description.Font));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QtColour(description.Background, colours));
  setPalette(colours);
  if (HasGroupBox(description)) {
    setStyleSheet(QString::fromLatin1(kGroupBoxStyle));
  }

  for (const TControlDescription& control : description.Controls) {
    QWidget* parent = *control.Parent == '\0' ? this : WidgetNamed(control.Parent);
    widgets_.emplace(control.Name, CreateControl(control, parent, environment));
  }
  for (const TControlDescription& control : description.Controls) {
    if (control.Kind != TControlKind::ckGroupBox) {
      continue;
    }
    std::vector<QRadioButton*> buttons;
    for (const TControlDescription* button : RadioButtonsOf(description, control.Name)) {
      buttons.push_back(&Control<QRadioButton>(button->Name));
    }
    if (!buttons.empty()) {
      radioGroups_.emplace(control.Name, std::make_unique<TQtRadioGroup>(std::move(buttons)));
    }
  }

  const std::vector<const TControlDescription*> order = TabOrder(description);
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(WidgetNamed(order[i - 1]->Name), WidgetNamed(order[i]->Name));
  }
  if (*description.ActiveControl != '\0') {
    WidgetNamed(description.ActiveControl)->setFocus();
  }
}

TQtForm::~TQtForm() = default;

QWidget* TQtForm::CreateControl(const TControlDescription& control, QWidget* parent,
                                const TProgramEnvironment& environment) {
  const QString caption = FromUtf8(control.Caption);
  QWidget* widget = nullptr;
  switch (control.Kind) {
    case TControlKind::ckLabel:
      widget = new QLabel(caption, parent);
      break;
    case TControlKind::ckEdit: {
      auto* edit = new QLineEdit(caption, parent);
      edit->setReadOnly(control.ReadOnly);
      if (control.Windows1250Text) {
        edit->setValidator(new TWindows1250Validator(edit));
      }
      edits_.emplace(control.Name, std::make_unique<TQtEdit>(*edit));
      widget = edit;
      break;
    }
    case TControlKind::ckButton:
      widget = new TPushButton(caption, parent);
      break;
    case TControlKind::ckGroupBox:
      widget = new QGroupBox(caption, parent);
      break;
    case TControlKind::ckCheckBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setChecked(control.Checked);
      checkBoxes_.emplace(control.Name, std::make_unique<TQtCheckBox>(*box));
      widget = box;
      break;
    }
    case TControlKind::ckRadioButton: {
      auto* button = new QRadioButton(caption, parent);
      button->setChecked(control.Checked);
      widget = button;
      break;
    }
    case TControlKind::ckDatePicker: {
      auto* picker = new TDatePicker(environment.Settings.Today.Year, parent);
      picker->setCalendarPopup(true);
      picker->setDisplayFormat(DateDisplayFormat(environment.Settings.DateFormat));
      picker->setDateRange(ToQDate(control.EarliestDate), ToQDate(control.LatestDate));
      picker->setDate(ToQDate(control.Date));
      datePickers_.emplace(control.Name, std::make_unique<TQtDatePicker>(*picker));
      widget = picker;
      break;
    }
    case TControlKind::ckProgressBar: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      progressBars_.emplace(control.Name, std::make_unique<TQtProgressBar>(*bar));
      widget = bar;
      break;
    }
    case TControlKind::ckDirectoryTree:
      widget = new TDirectoryTree(control.RowHeight, parent);
      break;
    case TControlKind::ckDriveList:
      widget = new TDriveList(parent);
      break;
    case TControlKind::ckFileList:
      widget = new TFileList(control.RowHeight, parent);
      break;
  }
  widget->setObjectName(QString::fromLatin1(control.Name));
  // Set, not inherited: a group box drawn through a style sheet passes no font to its controls.
  widget->setFont(control.Font != nullptr ? PixelFont(*control.Font) : parent->font());
  if (control.TextColour != nullptr) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, QtColour(*control.TextColour, colours));
    widget->setPalette(colours);
  }
  const TBounds& bounds = control.Bounds;
  widget->move(bounds.Left, bounds.Top);
  if (bounds.Width == 0 && bounds.Height == 0) {
    widget->adjustSize();
  } else {
    widget->resize(bounds.Width, bounds.Height);
  }
  widget->setEnabled(control.Enabled);
  if (!control.Visible) {
    widget->hide();
  }
  return widget;
}

QWidget* TQtForm::WidgetNamed(std::string_view name) const {
  const auto found = widgets_.find(name);
  if (found == widgets_.end()) {
    throw std::logic_error(std::string(description_.Name) + " has no control " + std::string(name));
  }
  return found->second;
}

template <class View>
View& TQtForm::Find(const std::map<std::string, std::unique_ptr<View>, std::less<>>& views,
                    std::string_view name) const {
  const auto found = views.find(name);
  if (found == views.end()) {
    throw std::logic_error(std::string(description_.Name) + " has no such control " +
                           std::string(name));
  }
  return *found->second;
}

void TQtForm::OnClick(std::string_view button, std::function<void()> handler) {
  ConnectHandler(&Control<QPushButton>(button), &QPushButton::clicked, this, std::move(handler));
}

// A minimised window is brought back too: show() alone would leave it minimised.
void TQtForm::ShowForm() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TQtForm::HideForm() {
  hide();
}

void TQtForm::CloseForm() {
  close();
}

TCheckBoxView& TQtForm::CheckBox(std::string_view name) {
  return Find(checkBoxes_, name);
}

TRadioGroupView& TQtForm::RadioGroup(std::string_view groupBox) {
  return Find(radioGroups_, groupBox);
}

TEditView& TQtForm::Edit(std::string_view name) {
  return Find(edits_, name);
}

TDatePickerView& TQtForm::DatePicker(std::string_view name) {
  return Find(datePickers_, name);
}

TProgressBarView& TQtForm::ProgressBar(std::string_view name) {
  return Find(progressBars_, name);
}

TDirectoryTreeView& TQtForm::DirectoryTree(std::string_view name) {
  return Control<TDirectoryTree>(name);
}

TDriveListView& TQtForm::DriveList(std::string_view name) {
  return Control<TDriveList>(name);
}

TFileListView& TQtForm::FileList(std::string_view name) {
  return Control<TFileList>(name);
}

}  // namespace logwer
