// The voices of the desktop: speech-dispatcher on Qt TextToSpeech first,
// and our own flite voice (FliteVoice.h), which needs no daemon, when
// speech-dispatcher cannot speak.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVoice>
#include <chrono>
#include <functional>
#include <memory>

#include "modules/speaker/VoicePort.h"

class QTextToSpeech;
class QThread;
class QWidget;

namespace zerelda {

class VoiceOptionsDialog;
class FliteVoice;

// How a voice speaks, in Qt's ranges.
struct VoiceTuning {
  double rate = 0;    // -1 to 1
  double pitch = 0;   // -1 to 1
  double volume = 1;  // 0 to 1
};

// What is known of an engine once it has been made.
struct EngineFacts {
  QString engineName;
  QList<QVoice> voices;
  QString voiceName;
  VoiceTuning tuning;
};
EngineFacts FactsOf(const QTextToSpeech& engine);

// Where a QTextToSpeech lives: on the window's thread, or on a thread of
// its own when its backend is a daemon that may stop answering.
class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // For connecting to the engine's signals only.
  virtual QTextToSpeech* Engine() = 0;
  // Calls on the engine's thread without waiting.
  virtual void Post(std::function<void(QTextToSpeech&)> call) = 0;
  // Calls and waits for the call at most `wait`; false when it did not
  // return in time. The call may still run later, so it owns what it uses.
  virtual bool Run(std::function<void(QTextToSpeech&)> call, std::chrono::milliseconds wait) = 0;
};

using MakeEngineFunction = std::function<std::unique_ptr<QTextToSpeech>(EngineFacts&)>;

struct EngineBirthState;

// An engine being made with `make` on a thread of its own, to be hosted
// there once it is made. The window goes on meanwhile.
class EngineBirth {
 public:
  explicit EngineBirth(MakeEngineFunction make);
  // An engine never taken is let go of, or left to its thread when the
  // making has not returned.
  ~EngineBirth();
  EngineBirth(const EngineBirth&) = delete;
  EngineBirth& operator=(const EngineBirth&) = delete;

  // The making has returned, with an engine or without.
  bool Done() const;
  // Waits at most `wait` for the making, once; nullptr when `make` gave
  // none or did not return in time.
  std::unique_ptr<EngineHost> Take(EngineFacts& facts, std::chrono::milliseconds wait);

 private:
  std::shared_ptr<EngineBirthState> birth_;
  QThread* thread_;
  QObject* anchor_;
  bool taken_ = false;
};

// Makes an engine with `make` on a thread of its own and hosts it there;
// nullptr when `make` gives none, or does not return within `wait`.
std::unique_ptr<EngineHost> HostOnOwnThread(MakeEngineFunction make, EngineFacts& facts,
                                            std::chrono::milliseconds wait);

class QtVoice : public Voice {
 public:
  enum class Options { None, OwnDialog };

  // An engine on the window's thread. `dialogOwner` owns the options
  // dialog, when there is one.
  QtVoice(std::unique_ptr<QTextToSpeech> engine, Options options, QWidget* dialogOwner = nullptr);
  QtVoice(std::unique_ptr<EngineHost> host, EngineFacts facts, Options options, QWidget* dialogOwner = nullptr);
  ~QtVoice() override;

  std::vector<Text> Voices() override;
  bool SelectVoice(int index) override;
  void Speak(TextView text) override;
  bool OpenOptions() override;

  // From a Speak until its text has been said, failed or been cut off.
  bool Speaking() const { return phase_ != Phase::Idle; }
  QString EngineName() const { return facts_.engineName; }
  QString VoiceName() const { return facts_.voiceName; }
  VoiceTuning Tuning() const { return facts_.tuning; }
  void SetTuning(const VoiceTuning& tuning);
  // The options dialog once it has been opened, while it lives.
  VoiceOptionsDialog* OptionsDialog() const;

 private:
  enum class Phase { Idle, Starting, Talking };

  void Listen();
  void StateChanged(int state);

  std::unique_ptr<EngineHost> host_;
  // The engine's signals arrive here, on the window's thread; it goes
  // before the host does.
  QObject receiver_;
  // Fixed when the engine is made, so that a number shown in the list
  // always selects the voice it was shown beside.
  EngineFacts facts_;
  const Options options_;
  QPointer<QWidget> dialogOwner_;
  QPointer<VoiceOptionsDialog> dialog_;
  QString text_;
  Phase phase_ = Phase::Idle;
};

// Creates the engines as the module tries them: speech-dispatcher, then
// flite. speech-dispatcher takes a second or two to list its voices, so it
// is made in the background from Prepare on; meanwhile the module sees it
// Preparing.
class QtVoiceEngines : public VoiceEngines {
 public:
  // `spawnWait` bounds the wait for a speech-dispatcher that has to be
  // started, `answerWait` the wait for it to list its voices.
  explicit QtVoiceEngines(QWidget* dialogOwner = nullptr,
                          std::chrono::milliseconds spawnWait = std::chrono::milliseconds(2000),
                          std::chrono::milliseconds answerWait = std::chrono::milliseconds(3000));
  ~QtVoiceEngines() override;

  // Which engines there are to try; both unless told.
  void Choose(bool speechDispatcher, bool flite);
  // Starts making speech-dispatcher's engine; CreateFirst waits for what
  // is left of its time.
  void Prepare();

  bool Preparing() override;
  std::unique_ptr<Voice> CreateFirst() override;
  std::unique_ptr<Voice> CreateFallback() override;

  // The same engines by their own types, for callers that want more of
  // them; CreateFlite gives nullptr where the program was built without
  // flite or its library cannot be loaded.
  std::unique_ptr<QtVoice> CreateSpeechDispatcher();
  std::unique_ptr<FliteVoice> CreateFlite();

 private:
  QPointer<QWidget> dialogOwner_;
  std::chrono::milliseconds spawnWait_;
  std::chrono::milliseconds answerWait_;
  bool speechDispatcher_ = true;
  bool flite_ = true;
  std::unique_ptr<EngineBirth> birth_;
  std::chrono::steady_clock::time_point deadline_;
};

// Where speech-dispatcher listens: SPEECHD_ADDRESS when it names a Unix
// socket, else its folder in the user's runtime folder. Empty when the
// address is not a Unix socket.
QString SpeechDispatcherSocket();

// True when a daemon accepts connections on `socket`; starts one, waiting
// at most `wait`, when none does.
bool ReachSpeechDispatcher(const QString& socket, std::chrono::milliseconds wait);

}  // namespace zerelda
