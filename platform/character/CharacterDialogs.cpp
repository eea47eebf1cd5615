/*
 * Two dialogs that are shown without blocking and report back through callbacks instead of a
 * return value. The options dialog sends all three settings together each time any control
 * changes, and its Close button only hides it. The default-character dialog lists the installed
 * characters by name and previews the selected one by loading its package from the characters
 * folder and drawing the first frame of its rest animation. It calls back with the package of the
 * chosen row only when OK is pressed.
 */
#include "character/CharacterDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "character/CharacterPackage.h"
#include "character/CharacterWindows.h"

namespace zerelda {

CharacterOptionsDialog::CharacterOptionsDialog(const CharacterOptions& options,
                                               std::function<void(const CharacterOptions&)> changed)
    : changed_(std::move(changed)),
      balloon_(new QCheckBox("Show what she says in a word balloon")),
      voice_(new QCheckBox("Speak aloud")),
      size_(new QComboBox) {
  setWindowTitle("Character options");
  setModal(false);
  balloon_->setChecked(options.balloon);
  voice_->setChecked(options.voice);
  // If no listed size matches options.size, the combo box keeps its first item, which Qt selects
  // when the first item is added.
  for (const int size : kCharacterSizes) {
    size_->addItem(QString("%1 %").arg(size), size);
    if (size == options.size) size_->setCurrentIndex(size_->count() - 1);
  }
  auto* form = new QFormLayout;
  form->addRow(balloon_);
  form->addRow(voice_);
  form->addRow("Size:", size_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // These are connected only after the controls hold their starting values, so filling them in
  // does not call changed_.
  connect(balloon_, &QCheckBox::toggled, this, [this] { Changed(); });
  connect(voice_, &QCheckBox::toggled, this, [this] { Changed(); });
  connect(size_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
}

void CharacterOptionsDialog::Changed() {
  // currentData is the size number stored with each item, not its "%" label.
  if (changed_) changed_({balloon_->isChecked(), voice_->isChecked(), size_->currentData().toInt()});
}

DefaultCharacterDialog::DefaultCharacterDialog(const std::string& charactersFolder,
                                               std::vector<InstalledCharacter> characters,
                                               const std::string& current,
                                               std::function<void(const std::string&)> chosen)
    : folder_(charactersFolder), characters_(std::move(characters)), list_(new QListWidget), preview_(new QLabel) {
  setWindowTitle("Default character");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  for (const InstalledCharacter& character : characters_) {
    list_->addItem(QString::fromStdString(character.name));
    // The starting row is matched on the package, not the shown name. The row falls back to the
    // first character when nothing matches.
    if (character.package == current) list_->setCurrentRow(list_->count() - 1);
  }
  if (list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);
  preview_->setMinimumSize(160, 200);
  preview_->setAlignment(Qt::AlignCenter);
  auto* choice = new QHBoxLayout;
  choice->addWidget(list_);
  choice->addWidget(preview_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("The character that appears when none is named:"));
  layout->addLayout(choice);
  layout->addWidget(buttons);
  // Rows were chosen before this connection, so the constructor calls ShowPreview itself at its
  // end.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, [this, chosen = std::move(chosen)] {
    const int row = list_->currentRow();
    // With an empty list there is no row, so nothing is reported but the dialog still closes as
    // accepted.
    if (row >= 0 && chosen) chosen(characters_[static_cast<std::size_t>(row)].package);
    accept();
  });
  ShowPreview();
}

void DefaultCharacterDialog::ShowPreview() {
  const int row = list_->currentRow();
  preview_->clear();
  if (row < 0) return;
  std::string error;
  const QString folder = QDir(QString::fromStdString(folder_)).filePath(
      QString::fromStdString(characters_[static_cast<std::size_t>(row)].package));
  // The package is loaded afresh on every change of selection. A failed load leaves the preview
  // blank, and the error text is not shown.
  const auto package = LoadCharacterPackage(folder.toStdString(), error);
  if (!package) return;
  const int rest = package->Find(kRestAnimation)->frames.front().picture;
  const QImage picture = RenderPicture(*package, package->pictures[static_cast<std::size_t>(rest)], 125);
  preview_->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace zerelda
