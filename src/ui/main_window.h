#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "checking/check_criteria.h"
#include "ui/program_environment.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace logwer {

class TForm2;

// The main window, Form1: the rules of a run, the chosen folder, "Start", "Info" and "Koniec".
// Closing it saves the settings and ends the program.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(const TProgramEnvironment& environment);

  // The folder window, created after this one; every handler but FormCreate needs it.
  void SetFolderWindow(TForm2& folderWindow);

  // The folder field: file-system bytes, shown decoded; empty until a folder is chosen.
  const std::string& Folder() const { return folder_; }
  void SetFolder(const std::string& folder);

  // The criteria the controls hold, and the controls set from criteria.
  TCheckCriteria Criteria() const;
  void SetCriteria(const TCheckCriteria& criteria);

 public slots:
  void FormCreate();
  void Button1Click();  // "Start"
  void Button2Click();  // "Info"
  void Button3Click();  // "Koniec"
  void Button4Click();  // "Wybierz"
  void FormClose(QCloseEvent* event);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using TKindButtons = std::array<QRadioButton*, 3>;

  void CreateControls();
  void SetTabOrder();
  void ConnectHandlers();

  const TProgramEnvironment& environment_;
  TForm2* folderWindow_ = nullptr;
  std::string folder_;

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox13 = nullptr;
  QCheckBox* CheckBox14 = nullptr;
  QCheckBox* CheckBox15 = nullptr;
  std::array<QCheckBox*, kBandCount> bandBoxes_{};  // CheckBox5 to CheckBox12, in TBand order
  QDateEdit* DateTimePicker1 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Edit3 = nullptr;
  TKindButtons sentKindButtons_{};      // RadioButton1 to RadioButton3
  TKindButtons receivedKindButtons_{};  // RadioButton4 to RadioButton6
  QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace logwer
