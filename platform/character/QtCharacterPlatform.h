// The character control on Qt: loads character packages from the program
// folder's characters/ folder and puts them on the desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "character/CharacterActor.h"
#include "character/CharacterSettings.h"
#include "character/CharacterStage.h"
#include "modules/agent/CharacterPort.h"

namespace zerelda {

class CharacterOptionsDialog;
class DefaultCharacterDialog;

// A handle that outlives its character: once unloaded, every request fails.
class QtCharacter final : public Character {
 public:
  explicit QtCharacter(std::unique_ptr<CharacterStage> stage) : stage_(std::move(stage)) {}
  void Unload() { stage_.reset(); }
  CharacterStage* Stage() { return stage_.get(); }

  Text Name() override;
  bool Visible() override;
  bool Show() override;
  bool Hide() override;
  bool Play(TextView animation) override;
  bool Speak(TextView text) override;
  bool MoveTo(int x, int y, int speed) override;
  void Stop() override;
  int Left() override;
  int Top() override;
  int Width() override;
  int Height() override;
  void SetLeft(int x) override;
  void SetTop(int y) override;

 private:
  template <typename Request>
  bool Ask(Request request);

  std::unique_ptr<CharacterStage> stage_;
};

class QtCharacterPlatform final : public CharacterPlatform {
 public:
  // Needs a QApplication for as long as it lives.
  explicit QtCharacterPlatform(const std::string& programFolder, CharacterVoice voice = {});
  ~QtCharacterPlatform() override;

  bool Connect() override;
  void Disconnect() override;
  Character* Load(TextView id, TextView fileName) override;
  void Unload(TextView id) override;
  bool OptionsVisible() override;
  void SetOptionsVisible(bool visible) override;
  bool ShowDefaultCharacterDialog() override;
  ScreenSize Screen() override;

  // For characters loaded from now on.
  void SetTiming(const ActorTiming& timing) { timing_ = timing; }
  void SetVoice(CharacterVoice voice) { voice_ = std::move(voice); }
  // Told of every request as it begins, with the character's identifier.
  void SetWatcher(std::function<void(TextView id, std::string_view request)> watcher) { watcher_ = std::move(watcher); }
  const std::string& CharactersFolder() const { return charactersFolder_; }
  // The dialogs, while they exist.
  CharacterOptionsDialog* OptionsSheet() { return optionsSheet_.get(); }
  DefaultCharacterDialog* DefaultCharacterChooser() { return chooser_.get(); }

 private:
  std::optional<CharacterPackage> Open(const std::string& name);
  void UnloadAll();
  void CloseDialogs();
  void ApplyOptions(const CharacterOptions& options);

  std::string charactersFolder_;
  CharacterVoice voice_;
  ActorTiming timing_;
  std::function<void(TextView, std::string_view)> watcher_;
  CharacterOptions options_;
  bool connected_ = false;
  // Every handle ever given out, so that none dangles.
  std::vector<std::unique_ptr<QtCharacter>> handles_;
  std::vector<std::pair<Text, QtCharacter*>> loaded_;
  std::unique_ptr<CharacterOptionsDialog> optionsSheet_;
  std::unique_ptr<DefaultCharacterDialog> chooser_;
};

}  // namespace zerelda
