// The voice in script mode: engines that record what they are asked to
// say, and the engine list recorded as a window. Both engines have the same
// two voices, so that a selection by number can be followed; only the
// fallback has an options dialog, as on the desktop.
#pragma once

#include <memory>
#include <vector>

#include "core/ActionLog.h"
#include "core/WindowLog.h"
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

// The list's text is its entries, one a line.
class EngineListRecorder : public EngineListView {
 public:
  explicit EngineListRecorder(ActionLog& log) : window_(log, "Speaker") {}
  void SetEntries(const std::vector<Text>& entries) override;
  void Show() override { window_.SetVisible(true); }
  void Hide() override { window_.SetVisible(false); }
  bool IsVisible() override { return window_.Visible(); }
  SideWindowGeometry Geometry() override { return {}; }
  void MoveTo(int, int) override {}

 private:
  WindowLog window_;
};

}  // namespace zerelda
