#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace logwer {

// The folder window's list of the logs of one folder, as ListLogFiles gives them: the list a
// run walks. The user sees the names but cannot select one.
class TFileList : public QListWidget {
  Q_OBJECT

 public:
  explicit TFileList(QWidget* parent);

  const std::string& Directory() const { return directory_; }
  const std::vector<std::string>& Names() const { return names_; }

  // Moves to folder; the folder the list already shows is not read again.
  void SetDirectory(const std::string& folder);
  // Reads folder from the disk. Raises EInOutError and keeps the old names when it cannot.
  void ReadDirectory(const std::string& folder);

 private:
  std::string directory_;
  std::vector<std::string> names_;
};

}  // namespace logwer
