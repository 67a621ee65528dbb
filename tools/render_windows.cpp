// Renders the program's two windows to PNG files, for the documentation: the main window as the
// program starts, and the folder window showing a small folder of logs.
//   logwer-render-windows OUTPUT_FOLDER
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "forms/program_environment.h"
#include "ui/folder_window.h"
#include "ui/logwer_application.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"

namespace {

// True only when every byte was accepted and flushed: write() may merely fill a buffer, so a full
// disk can first show up in flush(). The destructor closes the file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

std::string Bytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// grab() paints the widget into a pixmap instead of copying the screen, so the picture has no
// window frame and nothing lying over the window can spoil it.
bool Save(QWidget& window, const QString& path) {
  if (!window.grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  logwer::TLogwerApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: logwer-render-windows OUTPUT_FOLDER\n");
    return 2;
  }
  // Absolute, since the sample folder becomes the current directory.
  const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  // Deletes the folder with its contents when main returns; declared before the windows, it
  // outlives them.
  QTemporaryDir scratch;
  const QString logs = scratch.path() + QStringLiteral("/zawody-2009");
  // The chain stops at the first failure, so order matters: mkpath creates the log folder along
  // with its subfolder, and only then can the files be written into it.
  if (!scratch.isValid() || !QDir().mkpath(logs + QStringLiteral("/archiwum")) ||
      !WriteFile(logs + QStringLiteral("/sp1abc.log"), "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(logs + QStringLiteral("/SP2XYZ.cbr"), "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(logs + QStringLiteral("/sq9kkk.LOG"), "START-OF-LOG: 3.0\r\n") ||
      !WriteFile(scratch.path() + QStringLiteral("/logwer.ini"),
                 "[Parametry]\r\nKatalog=" + QFile::encodeName(logs) + "\r\n") ||
      !QDir::setCurrent(scratch.path())) {
    std::fprintf(stderr, "cannot set up the sample folder in %s\n", qPrintable(scratch.path()));
    return 1;
  }

  // The date and its format are fixed here, not read from the system, so they stay the same from
  // run to run.
  logwer::TProgramEnvironment environment{
      Bytes(scratch.path() + QStringLiteral("/logwer.ini")),
      {logwer::TShortDateFormat{"yyyy-mm-dd", '-'}, {2009, 1, 5}},
      {{"/", ""}}};
  logwer::TProgramWindows windows(environment);
  // Showing the window queues events; they are handled before the pictures are taken.
  windows.Form2().ShowWindow();
  application.processEvents();
  // If the first picture fails, the second is not attempted.
  return Save(windows.Form1(), output + QStringLiteral("/main-window.png")) &&
                 Save(windows.Form2(), output + QStringLiteral("/folder-window.png"))
             ? 0
             : 1;
}
