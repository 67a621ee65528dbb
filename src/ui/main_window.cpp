#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

#include "checking/log_folder_check.h"
#include "settings/settings_store.h"
#include "ui/date_display_format.h"
#include "ui/folder_window.h"
#include "ui/form_controls.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/top_level_handler.h"

namespace logwer {

namespace {

constexpr QSize kClientSize(432, 263);
constexpr QPoint kScreenPosition(463, 377);
constexpr int kFontPixels = 8;
constexpr int kProgressBarHeight = 16;
// The window is painted in the system colour of an active window's border; Qt has no such
// colour, so this is its value in the classic Windows scheme.
constexpr QColor kActiveBorderColour(212, 208, 200);
constexpr QColor kNavy(0, 0, 128);

constexpr std::array<TGroupKind, 3> kKindOfButton = {TGroupKind::gkDigits, TGroupKind::gkLetters,
                                                     TGroupKind::gkDigitsLetters};

const char* const kInfoParagraphs =
    "Program sprawdzający logi umieszczone w jednym katalogu.\n\n"
    "Po znalezieniu w logu pierwszego rekordu nie spełniającego \n"
    "zadanych warunków jest on zapisywany w pliku _logwer.txt,\n"
    "a program przechodzi do następnego logu.\n\n";
const char* const kVersionLine = "Wersja 1.04 - 2009.01.05";
constexpr int kBlanksBeforeGreeting = 11;
const char* const kGreeting = "73 i powodzenia w zawodach!";

QDate ToQDate(const TDate& date) {
  return QDate(date.Year, date.Month, date.Day);
}

int ToBarValue(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

TGroupKind KindOf(const std::array<QRadioButton*, 3>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->isChecked()) {
      return kKindOfButton[i];
    }
  }
  return TGroupKind::gkNone;
}

// gkNone clears all three buttons, which a group of exclusive buttons does not allow.
void SetKind(const std::array<QRadioButton*, 3>& buttons, TGroupKind kind) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setAutoExclusive(false);
    buttons[i]->setChecked(kKindOfButton[i] == kind);
    buttons[i]->setAutoExclusive(true);
  }
}

// The run's progress on the bar: its position is the index of the log being read.
class TProgressBarProgress : public TRunProgress {
 public:
  explicit TProgressBarProgress(QProgressBar& bar) : bar_(bar) {}
  void Position(std::size_t index) override { bar_.setValue(ToBarValue(index)); }

 private:
  QProgressBar& bar_;
};

QCheckBox* PlaceCheckBox(QWidget* parent, const char* name, const QRect& geometry,
                         const char* caption, bool ticked) {
  auto* box = PlaceControl<QCheckBox>(parent, name, geometry, QString::fromUtf8(caption));
  box->setChecked(ticked);
  return box;
}

std::array<QRadioButton*, 3> PlaceKindButtons(QWidget* group, int firstNumber) {
  constexpr std::array<const char*, 3> kCaptions = {"Cyfry", "Litery", "Cyfry/litery"};
  std::array<QRadioButton*, 3> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const QByteArray name = "RadioButton" + QByteArray::number(firstNumber + static_cast<int>(i));
    buttons[i] = PlaceControl<QRadioButton>(group, name.constData(),
                                            QRect(4, 16 + 16 * static_cast<int>(i), 73, 16),
                                            QString::fromLatin1(kCaptions[i]));
  }
  buttons[2]->setChecked(true);
  return buttons;
}

}  // namespace

TForm1::TForm1(const TProgramEnvironment& environment) : environment_(environment) {
  SetUpForm(*this, "Form1", QStringLiteral("Logwer"), Qt::WindowMinimizeButtonHint,
            QRect(kScreenPosition, kClientSize), kFontPixels, kActiveBorderColour);
  // A group's frame runs through the middle of its caption, as the layout assumes: a control
  // 12 pixels down lies inside the frame, not on it.
  setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid palette(dark); margin-top: 5px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }"));
  CreateControls();
  SetTabOrder();
  ConnectHandlers();
}

void TForm1::CreateControls() {
  Label1 = PlaceLabel(this, "Label1", 24, 10, QStringLiteral("Katalog źródłowy"));
  Edit1 = PlaceControl<QLineEdit>(this, "Edit1", QRect(24, 24, 289, 21));
  Edit1->setReadOnly(true);

  Label3 = PlaceControl<QLabel>(this, "Label3", QRect(320, 0, 108, 12),
                                QStringLiteral("Wersja 1.04 © Logwer"));
  QFont versionFont = PixelFont(QStringLiteral("Arial"), 9);
  versionFont.setItalic(true);
  Label3->setFont(versionFont);
  QPalette versionColours = Label3->palette();
  versionColours.setColor(QPalette::WindowText, kNavy);
  Label3->setPalette(versionColours);

  Button4 =
      PlaceControl<QPushButton>(this, "Button4", QRect(336, 24, 73, 25), QStringLiteral("Wybierz"));
  Button2 =
      PlaceControl<QPushButton>(this, "Button2", QRect(336, 64, 75, 41), QStringLiteral("Info"));
  Button1 =
      PlaceControl<QPushButton>(this, "Button1", QRect(336, 112, 73, 81), QStringLiteral("Start"));
  Button3 =
      PlaceControl<QPushButton>(this, "Button3", QRect(336, 200, 75, 41), QStringLiteral("Koniec"));

  GroupBox3 = PlaceControl<QGroupBox>(this, "GroupBox3", QRect(24, 56, 161, 105),
                                      QStringLiteral("Kryteria sprawdzania"));
  CheckBox1 = PlaceCheckBox(GroupBox3, "CheckBox1", QRect(8, 16, 60, 16), "Data", true);
  CheckBox3 = PlaceCheckBox(GroupBox3, "CheckBox3", QRect(72, 16, 84, 16), "Pasmo", true);
  CheckBox2 = PlaceCheckBox(GroupBox3, "CheckBox2", QRect(8, 32, 60, 16), "Czas", true);
  CheckBox14 = PlaceCheckBox(GroupBox3, "CheckBox14", QRect(72, 32, 84, 16), "Raporty", true);
  CheckBox13 = PlaceCheckBox(GroupBox3, "CheckBox13", QRect(8, 48, 148, 16), "Kategoria", false);
  CheckBox4 = PlaceCheckBox(GroupBox3, "CheckBox4", QRect(8, 64, 148, 16), "Grupa nadawana", true);
  CheckBox15 =
      PlaceCheckBox(GroupBox3, "CheckBox15", QRect(8, 80, 148, 16), "Grupa odebrana", false);

  GroupBox1 = PlaceControl<QGroupBox>(this, "GroupBox1", QRect(192, 56, 121, 41),
                                      QStringLiteral("Data zawodów"));
  DateTimePicker1 = PlaceControl<QDateEdit>(GroupBox1, "DateTimePicker1", QRect(8, 16, 89, 21));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(DateDisplayFormat(environment_.Settings.DateFormat));
  DateTimePicker1->setDateRange(ToQDate(kEarliestPickerDate), ToQDate(kLatestPickerDate));
  DateTimePicker1->setDate(ToQDate(TCheckCriteria().ContestDate));

  GroupBox2 = PlaceControl<QGroupBox>(this, "GroupBox2", QRect(192, 96, 121, 57),
                                      QStringLiteral("Godziny"));
  Label6 = PlaceLabel(GroupBox2, "Label6", 8, 12, QStringLiteral("Początek"));
  Edit2 = PlaceControl<QLineEdit>(GroupBox2, "Edit2", QRect(8, 28, 49, 21), QStringLiteral("1500"));
  Label7 = PlaceLabel(GroupBox2, "Label7", 64, 12, QStringLiteral("Koniec"));
  Edit3 =
      PlaceControl<QLineEdit>(GroupBox2, "Edit3", QRect(64, 28, 49, 21), QStringLiteral("1659"));

  GroupBox4 =
      PlaceControl<QGroupBox>(this, "GroupBox4", QRect(192, 152, 121, 89), QStringLiteral("Pasmo"));
  for (std::size_t band = 0; band < kBandCount; ++band) {
    const int column = static_cast<int>(band) / 4;
    const int row = static_cast<int>(band) % 4;
    const QByteArray name = "CheckBox" + QByteArray::number(5 + static_cast<int>(band));
    bandBoxes_[band] =
        PlaceCheckBox(GroupBox4, name.constData(), QRect(8 + 56 * column, 16 + 16 * row, 54, 16),
                      kBandNames[band], static_cast<TBand>(band) == TBand::bd80M);
  }

  GroupBox5 = PlaceControl<QGroupBox>(this, "GroupBox5", QRect(24, 168, 79, 73),
                                      QStringLiteral("Grupa nad."));
  sentKindButtons_ = PlaceKindButtons(GroupBox5, 1);
  GroupBox6 = PlaceControl<QGroupBox>(this, "GroupBox6", QRect(106, 168, 79, 73),
                                      QStringLiteral("Grupa odebr."));
  receivedKindButtons_ = PlaceKindButtons(GroupBox6, 4);

  ProgressBar1 = PlaceControl<QProgressBar>(
      this, "ProgressBar1",
      QRect(0, kClientSize.height() - kProgressBarHeight, kClientSize.width(), kProgressBarHeight));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
}

// The order in which Tab walks the controls: by the designer's numbers within each parent, so
// that inside "Kryteria sprawdzania" it differs from the order on screen.
void TForm1::SetTabOrder() {
  std::vector<QWidget*> order = {Button1,         Button4,   Button3,    Edit1,      Button2,
                                 DateTimePicker1, Edit2,     Edit3,      CheckBox1,  CheckBox2,
                                 CheckBox3,       CheckBox4, CheckBox13, CheckBox14, CheckBox15};
  order.insert(order.end(), bandBoxes_.begin(), bandBoxes_.end());
  order.insert(order.end(), sentKindButtons_.begin(), sentKindButtons_.end());
  order.insert(order.end(), receivedKindButtons_.begin(), receivedKindButtons_.end());
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
  Button1->setFocus();
}

void TForm1::ConnectHandlers() {
  ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  ConnectHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  ConnectHandler(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  ConnectHandler(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::SetFolderWindow(TForm2& folderWindow) {
  folderWindow_ = &folderWindow;
}

void TForm1::SetFolder(const std::string& folder) {
  folder_ = folder;
  Edit1->setText(FromFileName(folder));
  Edit1->setCursorPosition(0);  // a long path shows its beginning, like the folder's name
}

TCheckCriteria TForm1::Criteria() const {
  TCheckCriteria criteria;
  criteria.CheckDate = CheckBox1->isChecked();
  criteria.CheckTime = CheckBox2->isChecked();
  criteria.CheckBand = CheckBox3->isChecked();
  criteria.CheckCategory = CheckBox13->isChecked();
  criteria.CheckReports = CheckBox14->isChecked();
  criteria.CheckSentGroup = CheckBox4->isChecked();
  criteria.CheckReceivedGroup = CheckBox15->isChecked();
  criteria.SentGroupKind = KindOf(sentKindButtons_);
  criteria.ReceivedGroupKind = KindOf(receivedKindButtons_);
  for (std::size_t band = 0; band < kBandCount; ++band) {
    criteria.Bands.Set(static_cast<TBand>(band), bandBoxes_[band]->isChecked());
  }
  const QDate date = DateTimePicker1->date();
  criteria.ContestDate = {date.year(), date.month(), date.day()};
  criteria.StartTime = ToCp1250(Edit2->text());
  criteria.EndTime = ToCp1250(Edit3->text());
  return criteria;
}

void TForm1::SetCriteria(const TCheckCriteria& criteria) {
  CheckBox1->setChecked(criteria.CheckDate);
  CheckBox2->setChecked(criteria.CheckTime);
  CheckBox3->setChecked(criteria.CheckBand);
  CheckBox13->setChecked(criteria.CheckCategory);
  CheckBox14->setChecked(criteria.CheckReports);
  CheckBox4->setChecked(criteria.CheckSentGroup);
  CheckBox15->setChecked(criteria.CheckReceivedGroup);
  SetKind(sentKindButtons_, criteria.SentGroupKind);
  SetKind(receivedKindButtons_, criteria.ReceivedGroupKind);
  for (std::size_t band = 0; band < kBandCount; ++band) {
    bandBoxes_[band]->setChecked(criteria.Bands.Contains(static_cast<TBand>(band)));
  }
  DateTimePicker1->setDate(ToQDate(criteria.ContestDate));
  Edit2->setText(FromCp1250(criteria.StartTime));
  Edit3->setText(FromCp1250(criteria.EndTime));
}

void TForm1::FormCreate() {
  SetFolder(std::string());
  if (SettingsFileExists(environment_.SettingsPath)) {
    TCheckCriteria criteria = Criteria();
    LoadRules(environment_.SettingsPath, criteria, environment_.Settings);
    SetCriteria(criteria);
  }
}

void TForm1::Button1Click() {
  if (folder_.empty()) {
    ShowMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                   QStringLiteral("Brak katalogu źródłowego!"));
    return;
  }
  const std::string folder = folderWindow_->Folder();
  ProgressBar1->setRange(0, ToBarValue(folderWindow_->FileNames().size()));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  folderWindow_->ReReadFileList();  // the maximum stays what the list held before
  TProgressBarProgress progress(*ProgressBar1);
  CheckLogFolder(folder, folderWindow_->FileNames(), Criteria(), progress);
  ProgressBar1->hide();
  ShowMessageBox(QMessageBox::Information, QStringLiteral("Komunikat"),
                 QStringLiteral("Sprawdzanie zakończone!"));
}

void TForm1::Button2Click() {
  ShowMessageBox(QMessageBox::Information, QStringLiteral("Informacja"),
                 QString::fromUtf8(kInfoParagraphs) + QString::fromLatin1(kVersionLine) +
                     QString(kBlanksBeforeGreeting, QLatin1Char(' ')) +
                     QString::fromUtf8(kGreeting));
}

void TForm1::Button3Click() {
  close();
}

void TForm1::Button4Click() {
  folderWindow_->ShowWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose(event);
}

// A save that fails would otherwise shut the user in: the settings cannot be written, and the
// window cannot be closed without writing them. So the user is asked whether to leave anyway.
void TForm1::FormClose(QCloseEvent* event) {
  try {
    SaveAll(environment_.SettingsPath, Criteria(), folder_, environment_.Settings.DateFormat);
    event->accept();
  } catch (const std::exception& error) {
    ShowExceptionBox(error);
    const bool quit =
        AskYesNo(QStringLiteral("Logwer"),
                 QStringLiteral("Nie można zapisać ustawień. Zakończyć program bez zapisywania?"));
    event->setAccepted(quit);
  }
}

}  // namespace logwer
