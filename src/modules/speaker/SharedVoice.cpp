#include "modules/speaker/SharedVoice.h"

namespace zerelda {

namespace {

// What the voice module owns: a handle on the shared engine, which lives
// on after the module lets go of it.
class VoiceHandle : public Voice {
 public:
  explicit VoiceHandle(Voice& voice) : voice_(voice) {}
  std::vector<Text> Voices() override { return voice_.Voices(); }
  bool SelectVoice(int index) override { return voice_.SelectVoice(index); }
  void Speak(TextView text) override { voice_.Speak(text); }
  bool OpenOptions() override { return voice_.OpenOptions(); }

 private:
  Voice& voice_;
};

}  // namespace

bool SharedVoice::Preparing() { return !made_ && engines_.Preparing(); }

void SharedVoice::Make() {
  if (made_) return;
  made_ = true;
  voice_ = engines_.CreateFirst();
  first_ = voice_ != nullptr;
  if (!voice_) voice_ = engines_.CreateFallback();
}

std::unique_ptr<Voice> SharedVoice::Handle() {
  if (!voice_) return nullptr;
  return std::make_unique<VoiceHandle>(*voice_);
}

std::unique_ptr<Voice> SharedVoice::CreateFirst() {
  Make();
  return first_ ? Handle() : nullptr;
}

std::unique_ptr<Voice> SharedVoice::CreateFallback() {
  Make();
  return first_ ? nullptr : Handle();
}

Voice* SharedVoice::ForCharacter() {
  if (Preparing()) return nullptr;
  Make();
  return voice_.get();
}

}  // namespace zerelda
