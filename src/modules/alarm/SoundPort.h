// Playing the alarm clock's sounds.
#pragma once

#include <string>

namespace zerelda {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays a sound file of the program folder without waiting for it. A new
  // sound stops the one still playing; a missing or unplayable file is
  // silence, never a default system sound.
  virtual void Play(const std::string& fileName) = 0;
};

}  // namespace zerelda
