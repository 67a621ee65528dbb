// A run from the window and logwer-check with the settings the window saved write the same report.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "ui/box_answerer.h"
#include "ui/main_window.h"
#include "ui/program_fixture.h"
#include "ui/ui_test_main.h"

using logwer::testing::TBoxAnswerer;
using logwer::testing::TProgramFixture;
using logwer::testing::TTempFolder;

namespace {

std::string Log(const std::string& records) {
  return "START-OF-LOG: 3.0\r\nCALLSIGN: SP1ABC\r\n" + records + "END-OF-LOG:\r\n";
}

}  // namespace

class TestWindowCliParity : public QObject {
  Q_OBJECT

 private slots:
  void SameReportFromTheWindowAndFromLogwerCheck();
};

void TestWindowCliParity::SameReportFromTheWindowAndFromLogwerCheck() {
  TTempFolder folder;
  folder.MakeFolder("start");
  logwer::TProgramEnvironment environment = TProgramFixture::Environment(folder);
  // logwer-check runs in the C locale, whose short date format this is.
  environment.Settings.DateFormat = {"mm/dd/yy", '/'};
  TBoxAnswerer answerer;
  TProgramFixture program(folder, environment);
  folder.MakeFolder("logs");
  folder.Write("logs/a.log", Log("QSO: 7012 CW 2009-01-04 1502 SP1ABC 599 01A SP2X 599 7\r\n"));
  folder.Write("logs/b.cbr", Log("QSO: 7012 CW 2009-01-04 1502 SP1ABC 599 01A SP2X 599 KR\r\n"));
  folder.Write("logs/c.LOG", Log("QSO: 3512 CW 2009-01-04 1500 SP1ABC 599 01A SP2X 599 7\r\n"));
  folder.Write("logs/d.log", Log("QSO: 7012 CW 2009-01-05 1502 SP1ABC 599 01A SP2X 599 7\r\n"));
  folder.Write("logs/e.cbr", "QSO: 14025 CW 2009-01-04 1502 SP1ABC 599 01A SP2X 599 7\n");

  // An organiser's rules: 2009-01-04 from 1501, 80M and 40M, a received group of digits.
  QTest::mouseClick(program.Find<QCheckBox>(program.Form1(), "CheckBox15"), Qt::LeftButton);
  QTest::mouseClick(program.Find<QRadioButton>(program.Form1(), "RadioButton4"), Qt::LeftButton);
  QTest::mouseClick(program.Find<QCheckBox>(program.Form1(), "CheckBox7"), Qt::LeftButton);
  program.Find<QDateEdit>(program.Form1(), "DateTimePicker1")->setDate(QDate(2009, 1, 4));
  QLineEdit* start = program.Find<QLineEdit>(program.Form1(), "Edit2");
  start->selectAll();
  QTest::keyClicks(start, "1501");
  program.ChooseFolder("logs");
  program.Click(program.Form1(), "Button1");
  QCOMPARE(answerer.Texts(), QStringList{QStringLiteral("Sprawdzanie zakończone!")});
  const std::string fromWindow = folder.Read("logs/_logwer.txt");
  QVERIFY(fromWindow.find("01A SP2X 599 KR") != std::string::npos);  // the group rule
  QVERIFY(fromWindow.find(" 1500 ") != std::string::npos);           // the time rule
  QVERIFY(fromWindow.find("2009-01-05") != std::string::npos);       // the date rule
  QVERIFY(fromWindow.find("14025") != std::string::npos);            // the band rule
  program.Click(program.Form1(), "Button3");                         // saves the settings

  QProcess check;
  check.setProcessEnvironment([] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
  }());
  check.start(QStringLiteral(LOGWER_CHECK_PROGRAM),
              {QStringLiteral("--settings"), QString::fromStdString(folder.PathOf("logwer.ini")),
               QString::fromStdString(folder.PathOf("logs"))});
  QVERIFY(check.waitForFinished(60000));
  QCOMPARE(check.exitCode(), 1);
  QCOMPARE(folder.Read("logs/_logwer.txt"), fromWindow);
}

LOGWER_UI_TEST_MAIN(TestWindowCliParity)
#include "test_window_cli_parity.moc"
