// One voice for the desktop: the voice module and the animated character
// speak with the same engine, made once, so that two engines never talk
// over each other. The module gets the engines through this, exactly as it
// would get the front end's own; the character asks for the voice itself.
#pragma once

#include <memory>

#include "modules/speaker/VoicePort.h"

namespace zerelda {

class SharedVoice : public VoiceEngines {
 public:
  // `engines` must outlive this and every voice handed out.
  explicit SharedVoice(VoiceEngines& engines) : engines_(engines) {}

  bool Preparing() override;
  // The shared engine when it is of the kind asked for, else nullptr; the
  // first call of either makes it, trying the first engine, then the
  // fallback, once.
  std::unique_ptr<Voice> CreateFirst() override;
  std::unique_ptr<Voice> CreateFallback() override;

  // The engine for the character: made now unless it is still being
  // prepared, in which case nullptr and she stays silent this time.
  Voice* ForCharacter();

 private:
  void Make();
  std::unique_ptr<Voice> Handle();

  VoiceEngines& engines_;
  std::unique_ptr<Voice> voice_;
  bool made_ = false;
  bool first_ = false;
};

}  // namespace zerelda
