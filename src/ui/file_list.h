// The folder window's file list in Qt, cheap for a folder of a hundred thousand logs.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

#include "forms/form_view.h"

namespace logwer {

// The names of a file list, each made a Qt string only when the view draws its row: a folder of a
// hundred thousand logs would otherwise cost every run the making of as many rows.
class TNameListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void SetNames(std::vector<std::string> names);
  int rowCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::string> names_;
};

// The folder window's list of the logs of one folder. The user sees the names but cannot select
// one.
class TFileList : public QListView, public TFileListView {
  Q_OBJECT

 public:
  TFileList(int rowHeight, QWidget* parent);

  void ShowNames(std::vector<std::string> names) override;

 private:
  TNameListModel* names_;
};

}  // namespace logwer
