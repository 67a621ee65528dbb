#include "ui/system_environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include "forms/mounted_drives.h"
#include "settings/todays_date.h"

namespace logwer {

TProgramEnvironment SystemEnvironment() {
  const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath());
  return {std::string(folder.constData(), static_cast<std::size_t>(folder.size())) + "/" +
              kSettingsFileName,
          {TShortDateFormat::FromLocale(), TodaysDate()},
          MountedDrives()};
}

}  // namespace logwer
