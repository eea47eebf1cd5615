/*
 * Runs characters on a Qt desktop. Load opens a package from the characters folder, wraps it in a
 * CharacterStage, and hands out a QtCharacter whose requests all go to that stage's actor. Every
 * handle stays in handles_ for the platform's whole life, while loaded_ pairs the identifiers of
 * live characters with their handles. Unloading empties a handle's stage rather than freeing it,
 * so a caller's pointer stays valid and its requests just fail. Load and both dialogs do nothing
 * until Connect has set connected_.
 */
#include "character/QtCharacterPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iostream>

#include "character/CharacterDialogs.h"

namespace zerelda {

namespace {

constexpr const char* kCharactersFolder = "characters";

}  // namespace

// Each request passes through here: an unloaded handle answers false without doing anything, and
// otherwise the stage is scheduled after the actor takes the request, whether or not it succeeded.
template <typename Request>
bool QtCharacter::Ask(Request request) {
  if (!stage_) return false;
  const bool done = request(stage_->Actor());
  stage_->Schedule();
  return done;
}

Text QtCharacter::Name() { return stage_ ? FromUtf8(stage_->Package().name) : Text(); }
bool QtCharacter::Visible() { return stage_ && stage_->Actor().Visible(); }
bool QtCharacter::Show() { return Ask([](CharacterActor& actor) { return actor.Show(); }); }
bool QtCharacter::Hide() { return Ask([](CharacterActor& actor) { return actor.Hide(); }); }

bool QtCharacter::Play(TextView animation) {
  const std::string name = ToUtf8(animation);
  // The name is captured by reference; Ask runs the request before it returns, while name still
  // exists.
  return Ask([&name](CharacterActor& actor) { return actor.Play(name); });
}

bool QtCharacter::Speak(TextView text) {
  return Ask([text](CharacterActor& actor) { return actor.Speak(text); });
}

bool QtCharacter::MoveTo(int x, int y, int speed) {
  return Ask([=](CharacterActor& actor) { return actor.MoveTo(x, y, speed); });
}

void QtCharacter::Stop() {
  // Stop reports nothing, so the request returns true only to fit Ask.
  Ask([](CharacterActor& actor) {
    actor.Stop();
    return true;
  });
}

// An unloaded handle reports zero for its position and size.
int QtCharacter::Left() { return stage_ ? stage_->Actor().Left() : 0; }
int QtCharacter::Top() { return stage_ ? stage_->Actor().Top() : 0; }
int QtCharacter::Width() { return stage_ ? stage_->Width() : 0; }
int QtCharacter::Height() { return stage_ ? stage_->Height() : 0; }

void QtCharacter::SetLeft(int x) {
  Ask([x](CharacterActor& actor) {
    // Only x changes; the current top is read back so the character keeps its height on the
    // screen.
    actor.SetPosition(x, actor.Top());
    return true;
  });
}

void QtCharacter::SetTop(int y) {
  Ask([y](CharacterActor& actor) {
    actor.SetPosition(actor.Left(), y);
    return true;
  });
}

// Members are initialised in declaration order, so charactersFolder_ (the program folder plus
// "characters") is set before options_ is read from it.
QtCharacterPlatform::QtCharacterPlatform(const std::string& programFolder, CharacterVoice voice)
    : charactersFolder_(QDir(QString::fromStdString(programFolder)).filePath(kCharactersFolder).toStdString()),
      voice_(std::move(voice)),
      options_(ReadCharacterOptions(charactersFolder_)) {}

QtCharacterPlatform::~QtCharacterPlatform() { Disconnect(); }

bool QtCharacterPlatform::Connect() {
  // Without a Qt GUI application or a primary screen, there is nothing to put characters on.
  if (!qGuiApp || !QGuiApplication::primaryScreen()) return false;
  // Connecting again stands for a new control, which has nothing loaded.
  UnloadAll();
  CloseDialogs();
  connected_ = true;
  return true;
}

void QtCharacterPlatform::Disconnect() {
  UnloadAll();
  CloseDialogs();
  connected_ = false;
}

Character* QtCharacterPlatform::Load(TextView id, TextView fileName) {
  if (!connected_) return nullptr;
  // Reusing an identifier unloads its old character first, so loaded_ holds at most one entry per
  // identifier; the old handle remains but fails.
  Unload(id);
  std::optional<CharacterPackage> package;
  if (fileName.empty()) {
    // An empty file name loads the default character chosen in the folder, then the built-in
    // default if that fails and differs from it.
    const std::string chosen = ReadDefaultCharacter(charactersFolder_);
    package = Open(chosen);
    if (!package && chosen != kDefaultCharacter) package = Open(kDefaultCharacter);
  } else {
    package = Open(ToUtf8(fileName));
  }
  if (!package) return nullptr;
  const Text key(id);
  auto stage = std::make_unique<CharacterStage>(std::move(*package), options_, voice_, timing_,
                                                [this, key](std::string_view request) {
                                                  // The key is captured by value, and watcher_ is read
                                                  // at call time, so a watcher set after loading still
                                                  // hears this character.
                                                  if (watcher_) watcher_(key, request);
                                                });
  // The handle is never removed from handles_, so the pointer returned below never dangles.
  handles_.push_back(std::make_unique<QtCharacter>(std::move(stage)));
  loaded_.emplace_back(key, handles_.back().get());
  return handles_.back().get();
}

std::optional<CharacterPackage> QtCharacterPlatform::Open(const std::string& name) {
  // Names that are not package names are rejected before the disk is looked at.
  if (!IsPackageName(name)) {
    std::cerr << "character: \"" << name << "\" is not the name of a package in " << charactersFolder_ << '\n';
    return std::nullopt;
  }
  const QDir folder(QString::fromStdString(charactersFolder_));
  QString path = folder.filePath(QString::fromStdString(name));
  // A file name such as "Zerelda.chr" finds the package of its stem.
  if (!QFileInfo(path).isDir()) {
    // completeBaseName strips only the last suffix: "a.b.chr" gives "a.b". If no such folder
    // exists, the path as given is passed on and the loader's error is printed.
    const QString stem = QFileInfo(QString::fromStdString(name)).completeBaseName();
    if (!stem.isEmpty() && QFileInfo(folder.filePath(stem)).isDir()) path = folder.filePath(stem);
  }
  std::string error;
  auto package = LoadCharacterPackage(path.toStdString(), error);
  if (!package) std::cerr << "character package " << path.toStdString() << ": " << error << '\n';
  return package;
}

void QtCharacterPlatform::Unload(TextView id) {
  const auto found =
      std::find_if(loaded_.begin(), loaded_.end(), [id](const auto& entry) { return entry.first == id; });
  if (found == loaded_.end()) return;
  // Only the stage is freed; the handle stays in handles_.
  found->second->Unload();
  loaded_.erase(found);
}

void QtCharacterPlatform::UnloadAll() {
  for (auto& entry : loaded_) entry.second->Unload();
  loaded_.clear();
}

void QtCharacterPlatform::CloseDialogs() {
  // The next SetOptionsVisible(true) builds a fresh dialog from the current options_.
  optionsSheet_.reset();
  chooser_.reset();
}

bool QtCharacterPlatform::OptionsVisible() { return optionsSheet_ && optionsSheet_->isVisible(); }

void QtCharacterPlatform::SetOptionsVisible(bool visible) {
  // Hiding works even when disconnected; showing needs a connection and reuses an existing dialog.
  if (!visible) {
    if (optionsSheet_) optionsSheet_->hide();
    return;
  }
  if (!connected_) return;
  if (!optionsSheet_) {
    optionsSheet_ = std::make_unique<CharacterOptionsDialog>(
        options_, [this](const CharacterOptions& options) { ApplyOptions(options); });
  }
  optionsSheet_->show();
  optionsSheet_->raise();
  optionsSheet_->activateWindow();
}

void QtCharacterPlatform::ApplyOptions(const CharacterOptions& options) {
  options_ = options;
  if (!WriteCharacterOptions(charactersFolder_, options_)) {
    std::cerr << "character: cannot write the options in " << charactersFolder_ << '\n';
  }
  // Characters loaded later get options_ through Load.
  for (auto& entry : loaded_) entry.second->Stage()->Apply(options_);
}

bool QtCharacterPlatform::ShowDefaultCharacterDialog() {
  if (!connected_) return false;
  std::vector<InstalledCharacter> characters = InstalledCharacters(charactersFolder_);
  if (characters.empty()) return false;
  // Each call builds a new chooser, replacing any open one. Its choice is written to the folder
  // and read by the next Load with an empty file name.
  chooser_ = std::make_unique<DefaultCharacterDialog>(
      charactersFolder_, std::move(characters), ReadDefaultCharacter(charactersFolder_),
      [this](const std::string& package) {
        if (!WriteDefaultCharacter(charactersFolder_, package)) {
          std::cerr << "character: cannot write the default character in " << charactersFolder_ << '\n';
        }
      });
  chooser_->show();
  chooser_->raise();
  chooser_->activateWindow();
  return true;
}

ScreenSize QtCharacterPlatform::Screen() {
  const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  // With no application or no screen, the size is the default ScreenSize.
  if (!screen) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

}  // namespace zerelda
