// A logwer.ini that is no settings file (a FIFO, a device, a file far too large) must neither keep
// the program from starting nor be read without end: the windows start as without one.
#include <sys/stat.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "settings/whole_file.h"
#include "support/temp_folder.h"
#include "ui/box_answerer.h"
#include "ui/main_window.h"
#include "ui/program_fixture.h"
#include "ui/ui_test_main.h"

using logwer::testing::TBoxAnswerer;
using logwer::testing::TProgramFixture;
using logwer::testing::TTempFolder;

class TestOddSettingsFile : public QObject {
  Q_OBJECT

 private slots:
  void StartsWithTheInitialValues_data();
  void StartsWithTheInitialValues();
};

void TestOddSettingsFile::StartsWithTheInitialValues_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("a FIFO") << QStringLiteral("fifo");
  QTest::newRow("a device") << QStringLiteral("device");
  QTest::newRow("too large") << QStringLiteral("large");
}

void TestOddSettingsFile::StartsWithTheInitialValues() {
  QFETCH(QString, kind);
  const TTempFolder folder;
  folder.MakeFolder("start");
  const std::string path = folder.PathOf("logwer.ini");
  if (kind == "fifo") {
    QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
  } else if (kind == "device") {
    std::filesystem::create_symlink("/dev/zero", path);
  } else {
    folder.Write("logwer.ini", "[Parametry]\r\n80M=0\r\nKatalog=/\r\n;" +
                                   std::string(logwer::kMaxWholeFileSize, 'x') + "\r\n");
  }
  TBoxAnswerer answerer;
  TProgramFixture program(folder, TProgramFixture::Environment(folder));
  QVERIFY(program.Form1().isVisible());
  QCOMPARE(program.Form1().Criteria(), logwer::TCheckCriteria());
  QCOMPARE(program.FolderField(), QString());
  QVERIFY(answerer.Seen().empty());
}

LOGWER_UI_TEST_MAIN(TestOddSettingsFile)
#include "test_odd_settings_file.moc"
