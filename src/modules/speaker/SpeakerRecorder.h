// The voice in script mode: engines that record what they are asked to
// say, and the engine list recorded as a "window" action. Both engines
// have the same two voices, so that a selection by number can be followed;
// only the fallback has an options dialog, as on the desktop.
#pragma once

#include <memory>
#include <vector>

#include "core/ActionLog.h"
#include "modules/speaker/VoicePort.h"

namespace zerelda {

// The voices of the recorded engines, in their order.
inline constexpr TextView kRecordedVoices[] = {U"Alto", U"Tenor"};
// The title of the fallback's options dialog.
inline constexpr TextView kVoiceOptionsTitle = U"Test";

class RecordedVoice : public Voice {
 public:
  RecordedVoice(ActionLog& log, bool hasOptions) : log_(log), hasOptions_(hasOptions) {}
  std::vector<Text> Voices() override;
  bool SelectVoice(int index) override;
  void Speak(TextView text) override;
  bool OpenOptions() override;

 private:
  ActionLog& log_;
  bool hasOptions_;
};

// Which engines there are follows the desktop's choice of engines.
class RecordedVoices : public VoiceEngines {
 public:
  RecordedVoices(ActionLog& log, bool first, bool fallback) : log_(log), first_(first), fallback_(fallback) {}
  std::unique_ptr<Voice> CreateFirst() override;
  std::unique_ptr<Voice> CreateFallback() override;

 private:
  ActionLog& log_;
  bool first_;
  bool fallback_;
};

class EngineListRecorder : public EngineListView {
 public:
  explicit EngineListRecorder(ActionLog& log) : log_(log) {}
  void SetEntries(const std::vector<Text>& entries) override { entries_ = entries; }
  void Show() override;
  void Hide() override;
  bool IsVisible() override { return visible_; }
  int Width() override { return 0; }
  int Height() override { return 0; }
  void MoveTo(int, int) override {}
  WindowFrame MainWindow() override { return {}; }
  int ScreenHeight() override { return 0; }

 private:
  ActionLog& log_;
  std::vector<Text> entries_;
  std::vector<Text> shown_;
  bool visible_ = false;
};

}  // namespace zerelda
