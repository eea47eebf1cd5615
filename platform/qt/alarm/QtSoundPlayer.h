// The alarm clock's sounds on Qt Multimedia.
#pragma once

#include <QPointer>

#include <string>

#include "modules/alarm/SoundPort.h"

class QAudioSink;

namespace zerelda {

// Plays a WAV file of the program folder through a QAudioSink, streaming it
// from the file on the GUI thread's timers, so that nothing waits for it.
// One sound at a time: Play cuts off the one still playing, and a missing
// or unplayable file, or no sound device, leaves silence. The front end
// chooses Qt's media backend first (ChooseMediaBackend, qt/common).
//
// Not QSoundEffect: in Qt 6.4 a file its loader cannot finish (a WAV cut
// short in its header) leaves the loader busy for good, and the next sound
// effect destroyed then blocks the GUI thread for ever. Not QMediaPlayer:
// it crashes when there is no sound device.
class QtSoundPlayer : public SoundPlayer {
 public:
  explicit QtSoundPlayer(std::string folder);
  ~QtSoundPlayer() override;
  void Play(const std::string& fileName) override;

 private:
  void Stop();

  std::string folder_;
  QPointer<QAudioSink> sink_;
};

}  // namespace zerelda
