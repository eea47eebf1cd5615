// The control's two dialogs. Neither blocks the program: each is shown and
// left to the user.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "character/CharacterSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace zerelda {

// The options sheet: balloon, voice and size, each applied as it changes.
class CharacterOptionsDialog : public QDialog {
 public:
  CharacterOptionsDialog(const CharacterOptions& options, std::function<void(const CharacterOptions&)> changed);

 private:
  void Changed();

  std::function<void(const CharacterOptions&)> changed_;
  QCheckBox* balloon_;
  QCheckBox* voice_;
  QComboBox* size_;
};

// Lists the installed characters and picks the default one.
class DefaultCharacterDialog : public QDialog {
 public:
  DefaultCharacterDialog(const std::string& charactersFolder, std::vector<InstalledCharacter> characters,
                         const std::string& current, std::function<void(const std::string&)> chosen);

 private:
  void ShowPreview();

  std::string folder_;
  std::vector<InstalledCharacter> characters_;
  QListWidget* list_;
  QLabel* preview_;
};

}  // namespace zerelda
