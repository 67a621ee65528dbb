#include "ui/program_fixture.h"

#include <unistd.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <filesystem>
#include <stdexcept>

#include "ui/folder_window.h"
#include "ui/main_window.h"

namespace logwer::testing {

namespace {

void ChangeFolder(const std::string& path) {
  if (::chdir(path.c_str()) != 0) {
    throw std::runtime_error("cannot enter " + path);
  }
}

}  // namespace

TProgramFixture::TProgramFixture(std::optional<std::string_view> settings)
    : ownFolder_(std::make_unique<TTempFolder>()), folder_(ownFolder_.get()) {
  folder_->MakeFolder("start");
  if (settings) {
    folder_->Write("logwer.ini", *settings);
  }
  ChangeFolder(folder_->PathOf("start"));
  windows_ = std::make_unique<TProgramWindows>(Environment(*folder_));
}

TProgramFixture::TProgramFixture(const TTempFolder& folder, TProgramEnvironment environment)
    : folder_(&folder) {
  ChangeFolder(folder_->PathOf("start"));
  windows_ = std::make_unique<TProgramWindows>(std::move(environment));
}

TProgramFixture::~TProgramFixture() {
  windows_.reset();
  ChangeFolder("/");
}

TProgramEnvironment TProgramFixture::Environment(const TTempFolder& folder) {
  return {folder.PathOf("logwer.ini"), {{"yyyy-mm-dd", '-'}, {2009, 1, 5}}, {{"/", ""}}};
}

std::string TProgramFixture::RealPath(std::string_view name) const {
  return std::filesystem::canonical(folder_->PathOf(name)).string();
}

void TProgramFixture::Click(QWidget& window, const char* button) {
  QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

QString TProgramFixture::FolderField() {
  return Find<QLineEdit>(Form1(), "Edit1")->text();
}

QStringList TProgramFixture::ListedFiles() {
  const QAbstractItemModel* list = Find<QListView>(Form2(), "FileListBox1")->model();
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row) {
    names << list->index(row, 0).data().toString();
  }
  return names;
}

QString TProgramFixture::FolderRow() const {
  return QString::fromStdString(std::filesystem::path(folder_->Path()).filename().string());
}

void TProgramFixture::EnterRow(const QString& name, TRowKey how) {
  auto* tree = Find<QTreeWidget>(Form2(), "DirectoryListBox1");
  const QList<QTreeWidgetItem*> rows = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  if (rows.size() != 1) {
    qFatal("the tree shows %d rows named %s", static_cast<int>(rows.size()), qPrintable(name));
  }
  tree->scrollToItem(rows.front());
  if (how == TRowKey::rkEnter) {
    tree->setCurrentItem(rows.front());
    QTest::keyClick(tree, Qt::Key_Return);
  } else {
    // What a mouse sends for a double click: a click, then the second press, then its release.
    const QPoint centre = tree->visualItemRect(rows.front()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, centre);
  }
}

void TProgramFixture::ChooseFolder(const std::string& name) {
  Click(Form1(), "Button4");
  EnterRow(FolderRow());
  EnterRow(QString::fromStdString(name));
  Click(Form2(), "Button1");
}

}  // namespace logwer::testing
