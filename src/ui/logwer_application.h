// The Qt application of the logwer program: its title, and the last stop of every exception.
#pragma once

#include <QApplication>

namespace logwer {

// The application object: its title is "Logwer", shown on the taskbar and as the caption of the
// error boxes, its icon the package's, and it is the top-level handler of every exception that
// reaches its event dispatch.
class TLogwerApplication : public QApplication {
 public:
  TLogwerApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace logwer
