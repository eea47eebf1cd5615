/*
 * The recorded engines log each voice selection, utterance and options opening as an action
 * instead of sounding. Both offer kRecordedVoices, and the constructor's flags fix which engines
 * can be created. The engine list's text is its entries, each followed by a CR LF.
 */
#include "modules/speaker/SpeakerRecorder.h"

#include <iterator>

namespace zerelda {

std::vector<Text> RecordedVoice::Voices() { return {std::begin(kRecordedVoices), std::end(kRecordedVoices)}; }

bool RecordedVoice::SelectVoice(int index) {
  // An index outside the voice list is refused without logging anything, so the module answers
  // with its selection error.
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

void EngineListRecorder::SetEntries(const std::vector<Text>& entries) {
  Text text;
  for (const Text& entry : entries) text += entry + Text(kCrLf);
  window_.SetText(text);
}

}  // namespace zerelda
