// The character in script mode: a platform that carries out every request
// at once and records it as an "agent" action, in the order issued, so that
// an act-out reads line by line in the transcript:
//   {"do": "agent", "op": "Play", "arg": "Greet"}
// The ops are Load and Unload (with the identifier), Show, Hide, Play and
// Speak (with "arg"), MoveTo (x, y and speed), Left and Top (the placing,
// x or y), Stop, options (visible) and dialog. A request that fails is not
// recorded.
#pragma once

#include <span>

#include "core/ActionLog.h"
#include "modules/agent/CharacterPort.h"

namespace zerelda {

// The recorded screen and character: Zerelda at her size on a 1024 x 768
// screen, with the animations of her package; any other name fails.
inline constexpr ScreenSize kRecordedScreen{1024, 768};
inline constexpr int kRecordedWidth = 128;
inline constexpr int kRecordedHeight = 160;
inline constexpr TextView kRecordedName = U"Zerelda";
std::span<const TextView> RecordedAnimations();

class AgentRecorder final : public CharacterPlatform {
 public:
  explicit AgentRecorder(ActionLog& log) : log_(log), body_(*this) {}

  bool Connect() override;
  void Disconnect() override;
  Character* Load(TextView id, TextView fileName) override;
  void Unload(TextView id) override;
  bool OptionsVisible() override { return optionsVisible_; }
  void SetOptionsVisible(bool visible) override;
  bool ShowDefaultCharacterDialog() override;
  ScreenSize Screen() override { return kRecordedScreen; }

 private:
  class Body final : public Character {
   public:
    explicit Body(AgentRecorder& recorder) : recorder_(recorder) {}
    Text Name() override { return loaded ? Text(kRecordedName) : Text(); }
    bool Visible() override { return loaded && visible; }
    bool Show() override;
    bool Hide() override;
    bool Play(TextView animation) override;
    bool Speak(TextView text) override;
    bool MoveTo(int x, int y, int speed) override;
    void Stop() override;
    int Left() override { return loaded ? left : 0; }
    int Top() override { return loaded ? top : 0; }
    int Width() override { return loaded ? kRecordedWidth : 0; }
    int Height() override { return loaded ? kRecordedHeight : 0; }
    void SetLeft(int x) override;
    void SetTop(int y) override;

    bool loaded = false;
    bool visible = false;
    int left = 0;
    int top = 0;
    Text id;

   private:
    AgentRecorder& recorder_;
  };

  void Record(const char* op, std::vector<ActionField> fields = {});

  ActionLog& log_;
  Body body_;
  bool connected_ = false;
  bool optionsVisible_ = false;
};

}  // namespace zerelda
