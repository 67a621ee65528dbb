// The folder window: its tree, drive list and file list, the folder stored in the settings file,
// and hiding and showing it again.
#include <unistd.h>

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <string>

#include "forms/folder_system.h"
#include "ui/box_answerer.h"
#include "ui/folder_window.h"
#include "ui/main_window.h"
#include "ui/program_fixture.h"
#include "ui/ui_test_main.h"

using logwer::testing::TBoxAnswerer;
using logwer::testing::TProgramFixture;
using logwer::testing::TTempFolder;
using TRowKey = logwer::testing::TProgramFixture::TRowKey;

namespace {

QStringList Rows(TProgramFixture& program) {
  auto* tree = program.Find<QTreeWidget>(program.Form2(), "DirectoryListBox1");
  QStringList rows;
  for (QTreeWidgetItemIterator row(tree); *row != nullptr; ++row) {
    rows << (*row)->text(0);
  }
  return rows;
}

// The tree and the process's current directory both on folder.
void VerifyOn(TProgramFixture& program, const std::string& folder) {
  QCOMPARE(program.Form2().Folder(), folder);
  QCOMPARE(logwer::SystemFolders().CurrentFolder(), folder);
}

void ChooseDrive(TProgramFixture& program, int row) {
  auto* drives = program.Find<QComboBox>(program.Form2(), "DriveComboBox2");
  drives->setCurrentIndex(row);
  emit drives->activated(row);
}

}  // namespace

class TestFolderWindow : public QObject {
  Q_OBJECT

 private slots:
  void TreeShowsLevelsThenSubfolders();
  void RowMovesTreeAndFileList_data();
  void RowMovesTreeAndFileList();
  void FailedMoveChangesNothing();
  void StoredFolderAtStartUp_data();
  void StoredFolderAtStartUp();
  void DriveChoice_data();
  void DriveChoice();
  void FirstShowingReturnsToStartDrive();
  void CloseButtonHidesAndShowingAgainKeepsAll();
};

void TestFolderWindow::TreeShowsLevelsThenSubfolders() {
  TBoxAnswerer answerer;
  TProgramFixture program;
  for (const char* name : {"start/b", "start/A", "start/c", "start/.hidden"}) {
    program.Folder().MakeFolder(name);
  }
  program.Folder().Write("start/d.log", "");  // a file is no subfolder
  program.Click(program.Form1(), "Button4");  // the first showing reads the tree again
  QVERIFY(program.Form2().isVisible());
  QVERIFY(program.Form1().isEnabled());  // not modal
  QStringList expected{"/"};
  for (const auto& level : std::filesystem::path(program.RealPath("start")).relative_path()) {
    expected << QString::fromStdString(level.string());
  }
  expected << "A"
           << "b"
           << "c";
  QCOMPARE(Rows(program), expected);
  QVERIFY(answerer.Seen().empty());
}

void TestFolderWindow::RowMovesTreeAndFileList_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("double click") << static_cast<int>(TRowKey::rkDoubleClick);
  QTest::newRow("Enter") << static_cast<int>(TRowKey::rkEnter);
}

void TestFolderWindow::RowMovesTreeAndFileList() {
  QFETCH(int, how);
  TBoxAnswerer answerer;
  TProgramFixture program;
  program.Folder().MakeFolder("logs");
  program.Folder().Write("logs/c.log", "");
  program.Folder().Write("logs/a.LOG", "");
  program.Folder().Write("logs/B.cbr", "");
  program.Click(program.Form1(), "Button4");

  program.EnterRow(program.FolderRow(), static_cast<TRowKey>(how));
  VerifyOn(program, program.RealPath(""));
  QCOMPARE(program.ListedFiles(), QStringList());
  program.EnterRow(QStringLiteral("logs"), static_cast<TRowKey>(how));
  VerifyOn(program, program.RealPath("logs"));
  QCOMPARE(program.ListedFiles(), (QStringList{"a.LOG", "B.cbr", "c.log"}));
  program.EnterRow(QStringLiteral("/"), static_cast<TRowKey>(how));
  VerifyOn(program, "/");
  QCOMPARE(program.FolderField(), QString());  // only "Wybierz" fills the field
  QVERIFY(answerer.Seen().empty());
}

void TestFolderWindow::FailedMoveChangesNothing() {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  folder.MakeFolder("start/gone");
  folder.Write("start/s.log", "");
  TProgramFixture program(folder, TProgramFixture::Environment(folder));
  program.Click(program.Form1(), "Button4");
  const QStringList rows = Rows(program);
  std::filesystem::remove(folder.PathOf("start/gone"));

  program.EnterRow(QStringLiteral("gone"));
  QCOMPARE(answerer.Texts(), QStringList{QStringLiteral("File not found.")});
  QCOMPARE(answerer.Seen().front().Caption, QStringLiteral("Logwer"));
  VerifyOn(program, program.RealPath("start"));
  QCOMPARE(Rows(program), rows);
  QCOMPARE(program.ListedFiles(), QStringList{"s.log"});
  QVERIFY(program.Form2().isVisible());
}

void TestFolderWindow::StoredFolderAtStartUp_data() {
  QTest::addColumn<QString>("stored");  // inside the temporary folder
  QTest::addColumn<QString>("treeFolder");
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("a folder") << "logs"
                            << "logs" << QStringList();
  QTest::newRow("a file moves to its folder") << "logs/a.log"
                                              << "logs" << QStringList();
  QTest::newRow("a folder that is gone")
      << "missing"
      << "start" << QStringList{QStringLiteral("File not found.")};
}

void TestFolderWindow::StoredFolderAtStartUp() {
  QFETCH(QString, stored);
  QFETCH(QString, treeFolder);
  QFETCH(QStringList, boxes);
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  folder.MakeFolder("logs");
  folder.Write("logs/a.log", "");
  const std::string storedPath = folder.PathOf(stored.toStdString());
  folder.Write("logwer.ini", "[Parametry]\r\nKatalog=" + storedPath + "\r\n");
  TProgramFixture program(folder, TProgramFixture::Environment(folder));

  QCOMPARE(answerer.Texts(), boxes);
  QCOMPARE(program.FolderField(), QString::fromStdString(storedPath));
  VerifyOn(program, program.RealPath(treeFolder.toStdString()));
  QCOMPARE(program.ListedFiles(), treeFolder == "logs" ? QStringList{"a.log"} : QStringList());
  QVERIFY(program.Form1().isVisible());
  QVERIFY(!program.Form2().isVisible());
}

void TestFolderWindow::DriveChoice_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("treeFolder");  // inside the temporary folder
  QTest::addColumn<QStringList>("boxes");
  QTest::newRow("the tree's own drive") << 0 << "start" << QStringList();
  QTest::newRow("another drive") << 1 << "volume" << QStringList();
  QTest::newRow("a drive that is gone")
      << 2 << "start" << QStringList{QStringLiteral("File not found.")};
}

void TestFolderWindow::DriveChoice() {
  QFETCH(int, row);
  QFETCH(QString, treeFolder);
  QFETCH(QStringList, boxes);
  TTempFolder folder;
  folder.MakeFolder("start");
  folder.Write("start/s.log", "");
  folder.MakeFolder("volume");
  folder.Write("volume/v.log", "");
  logwer::TProgramEnvironment environment = TProgramFixture::Environment(folder);
  environment.Drives = {{"/", ""},
                        {std::filesystem::canonical(folder.PathOf("volume")).string(), "DANE"},
                        {folder.PathOf("gone"), ""}};
  TProgramFixture program(folder, environment);
  auto* drives = program.Find<QComboBox>(program.Form2(), "DriveComboBox2");
  QCOMPARE(drives->itemText(1), QString::fromStdString(program.RealPath("volume")) + " [DANE]");
  QCOMPARE(drives->itemText(2), QString::fromStdString(folder.PathOf("gone")));
  program.Click(program.Form1(), "Button4");
  QCOMPARE(drives->currentIndex(), 0);  // the start drive

  TBoxAnswerer answerer;
  ChooseDrive(program, row);
  QCOMPARE(answerer.Texts(), boxes);
  QCOMPARE(drives->currentIndex(), row);  // even when the drive could not be entered
  VerifyOn(program, program.RealPath(treeFolder.toStdString()));
  QCOMPARE(program.ListedFiles(),
           QStringList{treeFolder == "volume" ? QStringLiteral("v.log") : QStringLiteral("s.log")});
}

void TestFolderWindow::FirstShowingReturnsToStartDrive() {
  TBoxAnswerer answerer;
  TTempFolder folder;
  folder.MakeFolder("start");
  folder.MakeFolder("volume");
  folder.MakeFolder("volume/logs");
  const std::string volume = std::filesystem::canonical(folder.PathOf("volume")).string();
  const std::string stored = volume + "/logs";
  folder.Write("logwer.ini", "[Parametry]\r\nKatalog=" + stored + "\r\n");
  logwer::TProgramEnvironment environment = TProgramFixture::Environment(folder);
  environment.Drives = {{"/", ""}, {volume, ""}};
  TProgramFixture program(folder, environment);
  VerifyOn(program, stored);
  auto* drives = program.Find<QComboBox>(program.Form2(), "DriveComboBox2");
  QCOMPARE(drives->currentIndex(), 0);  // the tree does not move the drive list

  program.Click(program.Form1(), "Button4");
  VerifyOn(program, "/");  // the start drive's root
  QCOMPARE(program.FolderField(), QString::fromStdString(stored));

  // Only the first showing does it.
  program.EnterRow(QStringLiteral("tmp"));
  program.Click(program.Form2(), "Button2");
  program.Click(program.Form1(), "Button4");
  VerifyOn(program, "/tmp");
  QVERIFY(answerer.Seen().empty());
}

void TestFolderWindow::CloseButtonHidesAndShowingAgainKeepsAll() {
  TBoxAnswerer answerer;
  TProgramFixture program;
  program.Folder().MakeFolder("logs");
  program.Folder().Write("logs/a.log", "");
  program.Click(program.Form1(), "Button4");
  program.EnterRow(program.FolderRow());
  program.EnterRow(QStringLiteral("logs"));
  const QStringList rows = Rows(program);

  QVERIFY(program.Form2().windowHandle()->close());  // the title bar's close button
  QVERIFY(!program.Form2().isVisible());
  QVERIFY(program.Form1().isVisible());
  QCOMPARE(program.FolderField(), QString());

  program.Click(program.Form1(), "Button4");
  QVERIFY(program.Form2().isVisible());
  VerifyOn(program, program.RealPath("logs"));
  QCOMPARE(Rows(program), rows);
  QCOMPARE(program.ListedFiles(), QStringList{"a.log"});
  QVERIFY(answerer.Seen().empty());
}

LOGWER_UI_TEST_MAIN(TestFolderWindow)
#include "test_folder_window.moc"
