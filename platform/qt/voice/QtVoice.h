// The voices of the desktop, on Qt TextToSpeech: speech-dispatcher first,
// and flite, which needs no daemon, when speech-dispatcher cannot speak.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVoice>
#include <chrono>
#include <memory>

#include "modules/speaker/VoicePort.h"

class QTextToSpeech;
class QWidget;

namespace zerelda {

class VoiceOptionsDialog;

// How a voice speaks, in Qt's ranges.
struct VoiceTuning {
  double rate = 0;    // -1 to 1
  double pitch = 0;   // -1 to 1
  double volume = 1;  // 0 to 1
};

class QtVoice : public Voice {
 public:
  enum class Options { None, OwnDialog };

  // `dialogOwner` owns the options dialog, when there is one.
  QtVoice(std::unique_ptr<QTextToSpeech> engine, Options options, QWidget* dialogOwner = nullptr);
  ~QtVoice() override;

  std::vector<Text> Voices() override;
  bool SelectVoice(int index) override;
  void Speak(TextView text) override;
  bool OpenOptions() override;

  // From a Speak until its text has been said, failed or been cut off.
  bool Speaking() const { return phase_ != Phase::Idle; }
  QString EngineName() const;
  QString VoiceName() const;
  VoiceTuning Tuning() const { return tuning_; }
  void SetTuning(const VoiceTuning& tuning);
  // The options dialog once it has been opened, while it lives.
  VoiceOptionsDialog* OptionsDialog() const;

 private:
  enum class Phase { Idle, Starting, Talking };

  void SayAttempt();
  void StateChanged(int state);

  std::unique_ptr<QTextToSpeech> engine_;
  const Options options_;
  QPointer<QWidget> dialogOwner_;
  QPointer<VoiceOptionsDialog> dialog_;
  // Fixed when the engine is made, so that a number shown in the list
  // always selects the voice it was shown beside.
  QList<QVoice> voices_;
  VoiceTuning tuning_;
  QString text_;
  int attempt_ = 0;
  bool failed_ = false;
  Phase phase_ = Phase::Idle;
};

// Creates the engines as the module tries them: speech-dispatcher, then
// flite.
class QtVoiceEngines : public VoiceEngines {
 public:
  // `spawnWait` bounds the wait for a speech-dispatcher that is not running
  // yet and has to be started.
  explicit QtVoiceEngines(QWidget* dialogOwner = nullptr,
                          std::chrono::milliseconds spawnWait = std::chrono::milliseconds(2000));

  std::unique_ptr<Voice> CreateFirst() override;
  std::unique_ptr<Voice> CreateFallback() override;

  // The same engines as QtVoice, for callers that want the Qt side too.
  std::unique_ptr<QtVoice> CreateSpeechDispatcher();
  std::unique_ptr<QtVoice> CreateFlite();

 private:
  QPointer<QWidget> dialogOwner_;
  std::chrono::milliseconds spawnWait_;
};

// Where speech-dispatcher listens: SPEECHD_ADDRESS when it names a Unix
// socket, else its folder in the user's runtime folder. Empty when the
// address is not a Unix socket.
QString SpeechDispatcherSocket();

// True when a daemon accepts connections on `socket`; starts one, waiting
// at most `wait`, when none does.
bool ReachSpeechDispatcher(const QString& socket, std::chrono::milliseconds wait);

}  // namespace zerelda
