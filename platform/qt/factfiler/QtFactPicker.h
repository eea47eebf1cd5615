// The fact-file picker window: places and drives, folders, and the fact
// and text files of the chosen folder. A double-click on a file starts
// reading it.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QWidget>
#include <functional>

#include "modules/factfiler/FactPicker.h"

namespace zerelda {

class QtFactPicker : public QWidget, public FactPickerWindow {
 public:
  using Chosen = std::function<void(TextView folder, TextView fileName)>;
  // Starts in `startFolder`, and keeps the folder it was left in. A double-
  // click on a file calls `chosen`: the module the window is attached to.
  explicit QtFactPicker(const QString& startFolder, Chosen chosen = {});

  void Attach(FactFiler& filer) override;
  void Show() override;
  void Hide() override;

  // Moves the folder list, and with it the file list, to `folder`.
  void ChangeFolder(const QString& folder);
  QString Folder() const { return folder_; }

  // For the tests.
  QComboBox* Places() { return places_; }
  QListWidget* Folders() { return folders_; }
  QListWidget* Files() { return files_; }

 private:
  void FillPlaces();
  void FillFolders();
  void FillFiles();
  void SelectPlace();

  Chosen chosen_;
  QString folder_;
  QComboBox* places_;
  QListWidget* folders_;
  QListWidget* files_;
};

}  // namespace zerelda
