// The main window as the user finds it: its controls at start-up, with and without a settings
// file, and its "Start" without a folder and "Info" boxes.
#include <QAbstractButton>
#include <QDateEdit>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "settings/short_date_format.h"
#include "ui/box_answerer.h"
#include "ui/folder_window.h"
#include "ui/main_window.h"
#include "ui/program_fixture.h"
#include "ui/ui_test_main.h"

using logwer::testing::TAnswer;
using logwer::testing::TBoxAnswerer;
using logwer::testing::TProgramFixture;

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void FirstStartHoldsInitialControls_data();
  void FirstStartHoldsInitialControls();
  void FirstStartHasEmptyFieldsAndInitialDate();
  void StartWithoutFolderRefuses_data();
  void StartWithoutFolderRefuses();
  void InfoShowsProgramText();
  void StoredSettingsSetControls_data();
  void StoredSettingsSetControls();
  void DatePickerShowsShortDateFormat_data();
  void DatePickerShowsShortDateFormat();
  void WindowsHaveFixedSizeAndTheirButtons_data();
  void WindowsHaveFixedSizeAndTheirButtons();
  void WindowsShowThePackagesIcon();
};

void TestMainWindow::FirstStartHoldsInitialControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("checked");
  const struct {
    const char* name;
    const char* caption;
    bool checked;
  } kControls[] = {
      {"Button1", "Start", false},
      {"Button2", "Info", false},
      {"Button3", "Koniec", false},
      {"Button4", "Wybierz", false},
      {"CheckBox1", "Data", true},
      {"CheckBox2", "Czas", true},
      {"CheckBox3", "Pasmo", true},
      {"CheckBox4", "Grupa nadawana", true},
      {"CheckBox13", "Kategoria", false},
      {"CheckBox14", "Raporty", true},
      {"CheckBox15", "Grupa odebrana", false},
      {"CheckBox5", "160M", false},
      {"CheckBox6", "80M", true},
      {"CheckBox7", "40M", false},
      {"CheckBox8", "20M", false},
      {"CheckBox9", "15M", false},
      {"CheckBox10", "10M", false},
      {"CheckBox11", "2M", false},
      {"CheckBox12", "70CM", false},
      {"RadioButton1", "Cyfry", false},
      {"RadioButton2", "Litery", false},
      {"RadioButton3", "Cyfry/litery", true},
      {"RadioButton4", "Cyfry", false},
      {"RadioButton5", "Litery", false},
      {"RadioButton6", "Cyfry/litery", true},
  };
  for (const auto& control : kControls) {
    QTest::newRow(control.name) << QString::fromLatin1(control.name)
                                << QString::fromUtf8(control.caption) << control.checked;
  }
}

void TestMainWindow::FirstStartHoldsInitialControls() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(bool, checked);
  TBoxAnswerer answerer;
  TProgramFixture program;
  auto* control = program.Form1().findChild<QAbstractButton*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->text(), caption);
  QCOMPARE(control->isChecked(), checked);
  QVERIFY(control->isVisible());
  QVERIFY(answerer.Seen().empty());
}

void TestMainWindow::FirstStartHasEmptyFieldsAndInitialDate() {
  TBoxAnswerer answerer;
  TProgramFixture program;
  QVERIFY(program.Form1().isVisible());
  QVERIFY(!program.Form2().isVisible());
  QCOMPARE(program.Form1().windowTitle(), QStringLiteral("Logwer"));
  QCOMPARE(program.FolderField(), QString());
  QCOMPARE(program.Find<QLineEdit>(program.Form1(), "Edit2")->text(), QStringLiteral("1500"));
  QCOMPARE(program.Find<QLineEdit>(program.Form1(), "Edit3")->text(), QStringLiteral("1659"));
  auto* picker = program.Find<QDateEdit>(program.Form1(), "DateTimePicker1");
  QCOMPARE(picker->date(), QDate(2007, 10, 1));
  QCOMPARE(picker->minimumDate(), QDate(1601, 1, 1));
  QCOMPARE(picker->maximumDate(), QDate(9999, 12, 31));
  QVERIFY(picker->calendarPopup());
  QVERIFY(program.Find<QProgressBar>(program.Form1(), "ProgressBar1")->isHidden());
  QCOMPARE(program.Form1().Criteria(), logwer::TCheckCriteria());
  QVERIFY(answerer.Seen().empty());
}

void TestMainWindow::StartWithoutFolderRefuses_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("click OK") << 0;
  QTest::newRow("Enter") << static_cast<int>(Qt::Key_Return);
  QTest::newRow("Esc") << static_cast<int>(Qt::Key_Escape);
}

void TestMainWindow::StartWithoutFolderRefuses() {
  QFETCH(int, key);
  TBoxAnswerer answerer({key == 0 ? TAnswer::Click(QStringLiteral("OK")) : TAnswer::Press(key)});
  TProgramFixture program;
  program.Click(program.Form1(), "Button1");
  QCOMPARE(answerer.Seen().size(), std::size_t{1});
  const logwer::testing::TSeenBox& box = answerer.Seen().front();
  QCOMPARE(box.Text, QStringLiteral("Brak katalogu źródłowego!"));
  QCOMPARE(box.Caption, QStringLiteral("Error"));
  QCOMPARE(box.Icon, QMessageBox::Critical);
  QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(box.Modality, Qt::ApplicationModal);
  // Nothing was judged: the start directory the tree shows holds no report.
  QVERIFY(!std::filesystem::exists(program.Folder().PathOf("start/_logwer.txt")));
  QVERIFY(program.Find<QProgressBar>(program.Form1(), "ProgressBar1")->isHidden());
}

void TestMainWindow::InfoShowsProgramText() {
  TBoxAnswerer answerer;
  TProgramFixture program;
  program.Click(program.Form1(), "Button2");
  QCOMPARE(answerer.Seen().size(), std::size_t{1});
  const logwer::testing::TSeenBox& box = answerer.Seen().front();
  QCOMPARE(box.Caption, QStringLiteral("Informacja"));
  QCOMPARE(box.Icon, QMessageBox::Information);
  QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(box.Modality, Qt::ApplicationModal);
  QCOMPARE(box.Text, QStringLiteral("Program sprawdzający logi umieszczone w jednym katalogu.\n\n"
                                    "Po znalezieniu w logu pierwszego rekordu nie spełniającego \n"
                                    "zadanych warunków jest on zapisywany w pliku _logwer.txt,\n"
                                    "a program przechodzi do następnego logu.\n\n"
                                    "Wersja 1.04 - 2009.01.05") +
                         QString(11, QLatin1Char(' ')) +
                         QStringLiteral("73 i powodzenia w zawodach!"));
}

void TestMainWindow::StoredSettingsSetControls_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QByteArray>("property");
  QTest::addColumn<QVariant>("expected");
  QTest::newRow("80M off, no band left")
      << QByteArray("[Parametry]\r\n80M=0\r\n") << QStringList{"CheckBox6", "CheckBox5"}
      << QByteArray("checked") << QVariant(false);
  QTest::newRow("a missing key keeps the initial state")
      << QByteArray("[Parametry]\r\n80M=0\r\n") << QStringList{"CheckBox1", "RadioButton3"}
      << QByteArray("checked") << QVariant(true);
  QTest::newRow("all three sent kinds off")
      << QByteArray("[Grupa nadawana]\r\nCyfry=0\r\nLitery=0\r\nCyfry/Litery=0\r\n")
      << QStringList{"RadioButton1", "RadioButton2", "RadioButton3"} << QByteArray("checked")
      << QVariant(false);
  QTest::newRow("the last of two kinds on wins")
      << QByteArray("[Grupa odebrana]\r\nCyfry=1\r\nLitery=1\r\n") << QStringList{"RadioButton5"}
      << QByteArray("checked") << QVariant(true);
  QTest::newRow("the first of two kinds on loses")
      << QByteArray("[Grupa odebrana]\r\nCyfry=1\r\nLitery=1\r\n")
      << QStringList{"RadioButton4", "RadioButton6", "RadioButton1"} << QByteArray("checked")
      << QVariant(false);
  QTest::newRow("a stored date") << QByteArray("[Parametry]\r\nData=2009-01-04\r\n")
                                 << QStringList{"DateTimePicker1"} << QByteArray("date")
                                 << QVariant(QDate(2009, 1, 4));
  QTest::newRow("an unreadable date is today")
      << QByteArray("[Parametry]\r\nData=zawody\r\n") << QStringList{"DateTimePicker1"}
      << QByteArray("date") << QVariant(QDate(2009, 1, 5));
  QTest::newRow("hours in Windows-1250")
      << QByteArray(
             "[Parametry]\r\nPocz\xB9tek=\x9c"
             "1\r\n")
      << QStringList{"Edit2"} << QByteArray("text") << QVariant(QStringLiteral("ś1"));
  QTest::newRow("the end hour") << QByteArray("[Parametry]\r\nKoniec=2359\r\n")
                                << QStringList{"Edit3"} << QByteArray("text")
                                << QVariant(QStringLiteral("2359"));
}

void TestMainWindow::StoredSettingsSetControls() {
  QFETCH(QByteArray, settings);
  QFETCH(QStringList, names);
  QFETCH(QByteArray, property);
  QFETCH(QVariant, expected);
  TBoxAnswerer answerer;
  TProgramFixture program(std::string_view(settings.constData(), settings.size()));
  for (const QString& name : names) {
    QObject* control = program.Form1().findChild<QObject*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->property(property.constData()), expected);
  }
  QCOMPARE(program.FolderField(), QString());  // no "Katalog" stored
  QVERIFY(answerer.Seen().empty());
}

void TestMainWindow::DatePickerShowsShortDateFormat_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<char>("separator");
  QTest::addColumn<QString>("shown");
  QTest::newRow("year first") << "yyyy-mm-dd" << '-' << "2007-10-01";
  QTest::newRow("day first, short") << "d/m/yy" << '.' << "1.10.07";
  QTest::newRow("day first, padded") << "dd/mm/yyyy" << '/' << "01/10/2007";
  QTest::newRow("month first, the fallback") << "m/d/yy" << '/' << "10/1/07";
  QTest::newRow("a literal dot") << "dd.mm.yyyy" << '.' << "01.10.2007";
}

void TestMainWindow::DatePickerShowsShortDateFormat() {
  QFETCH(QString, pattern);
  QFETCH(char, separator);
  QFETCH(QString, shown);
  TBoxAnswerer answerer;
  logwer::testing::TTempFolder folder;
  folder.MakeFolder("start");
  logwer::TProgramEnvironment environment = TProgramFixture::Environment(folder);
  environment.Settings.DateFormat = {pattern.toStdString(), separator};
  TProgramFixture program(folder, environment);
  auto* picker = program.Find<QDateEdit>(program.Form1(), "DateTimePicker1");
  QCOMPARE(picker->text(), shown);
  // The picker shows what the settings file stores.
  QCOMPARE(picker->text().toStdString(),
           logwer::FormatShortDate({2007, 10, 1}, environment.Settings.DateFormat));
}

void TestMainWindow::WindowsHaveFixedSizeAndTheirButtons_data() {
  QTest::addColumn<bool>("mainWindow");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("maximiseButton");
  QTest::newRow("main window") << true << QSize(432, 263) << false;
  QTest::newRow("folder window") << false << QSize(385, 237) << true;
}

void TestMainWindow::WindowsHaveFixedSizeAndTheirButtons() {
  QFETCH(bool, mainWindow);
  QFETCH(QSize, size);
  QFETCH(bool, maximiseButton);
  TProgramFixture program;
  QWidget& window =
      mainWindow ? static_cast<QWidget&>(program.Form1()) : static_cast<QWidget&>(program.Form2());
  QCOMPARE(window.size(), size);
  QCOMPARE(window.minimumSize(), size);
  QCOMPARE(window.maximumSize(), size);
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximiseButton);
}

// Both windows show the icon the package installs for the desktop entry, at each size it has.
void TestMainWindow::WindowsShowThePackagesIcon() {
  TProgramFixture program;
  for (QWidget* window :
       {static_cast<QWidget*>(&program.Form1()), static_cast<QWidget*>(&program.Form2())}) {
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {48, 256}) {
      const QImage package(QStringLiteral(LOGWER_PACKAGING_DIR "/logwer-%1.png").arg(size));
      QVERIFY(!package.isNull());
      QCOMPARE(icon.pixmap(QSize(size, size))
                   .toImage()
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied),
               package.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
  }
}

LOGWER_UI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
