#include "modules/speaker/SpeakerRecorder.h"

#include <iterator>

namespace zerelda {

std::vector<Text> RecordedVoice::Voices() { return {std::begin(kRecordedVoices), std::end(kRecordedVoices)}; }

bool RecordedVoice::SelectVoice(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kRecordedVoices))) return false;
  log_.Action("voice", {ActionField::Of("name", ToUtf8(kRecordedVoices[index]))});
  return true;
}

void RecordedVoice::Speak(TextView text) { log_.Action("speak", {ActionField::Of("text", ToUtf8(text))}); }

bool RecordedVoice::OpenOptions() {
  if (!hasOptions_) return false;
  log_.Action("options", {ActionField::Of("title", ToUtf8(kVoiceOptionsTitle))});
  return true;
}

std::unique_ptr<Voice> RecordedVoices::CreateFirst() {
  if (!first_) return nullptr;
  return std::make_unique<RecordedVoice>(log_, false);
}

std::unique_ptr<Voice> RecordedVoices::CreateFallback() {
  if (!fallback_) return nullptr;
  return std::make_unique<RecordedVoice>(log_, true);
}

void EngineListRecorder::Show() {
  if (visible_ && shown_ == entries_) return;
  visible_ = true;
  shown_ = entries_;
  std::vector<std::string> entries;
  for (const Text& entry : shown_) entries.push_back(ToUtf8(entry));
  log_.Action("window", {ActionField::Of("name", "Speaker"), ActionField::FlagOf("visible", true),
                         ActionField::ListOf("entries", entries)});
}

void EngineListRecorder::Hide() {
  if (!visible_) return;
  visible_ = false;
  log_.Action("window", {ActionField::Of("name", "Speaker"), ActionField::FlagOf("visible", false)});
}

}  // namespace zerelda
