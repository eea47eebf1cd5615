// The flite voice: the flite library synthesises on a thread of its own,
// and Qt Multimedia plays the sound on the window's thread. It needs no
// daemon.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "modules/speaker/VoicePort.h"
#include "qt/speaker/QtVoice.h"

class QAudioSink;
class QWidget;

namespace zerelda {

class VoiceOptionsDialog;
class FliteSynthesiser;

// A piece of speech as flite made it: 16-bit mono samples in the
// machine's byte order.
struct FliteSound {
  QByteArray samples;
  int sampleRate = 0;
};

// The voice's name and how to make its sound, with a tuning in Qt's ranges.
// Safe from any thread: the library is used by one caller at a time.
std::vector<QString> FliteVoiceNames();
// Whether the flite library can be used here. The library is loaded on the
// first call (or the first sound made), each voice's own library on the
// first text that voice says; nothing before.
bool FliteAvailable();
FliteSound SynthesiseWithFlite(const std::string& utf8, int voice, const VoiceTuning& tuning);

class FliteVoice : public Voice {
 public:
  // `dialogOwner` owns the options dialog.
  explicit FliteVoice(QWidget* dialogOwner = nullptr);
  ~FliteVoice() override;
  FliteVoice(const FliteVoice&) = delete;
  FliteVoice& operator=(const FliteVoice&) = delete;

  std::vector<Text> Voices() override;
  bool SelectVoice(int index) override;
  void Speak(TextView text) override;
  bool OpenOptions() override;

  // From a Speak until its text has been said, failed or been cut off.
  bool Speaking() const { return phase_ != Phase::Idle; }
  QString EngineName() const { return QStringLiteral("flite"); }
  QString VoiceName() const;
  VoiceTuning Tuning() const { return tuning_; }
  void SetTuning(const VoiceTuning& tuning);
  // The options dialog once it has been opened, while it lives.
  VoiceOptionsDialog* OptionsDialog() const;

 private:
  enum class Phase { Idle, Making, Playing };

  void Made(quint64 piece, FliteSound sound);
  void Play(const FliteSound& sound);

  // Made sound arrives here, on the window's thread; it outlives the
  // synthesiser, whose thread posts to it.
  QObject receiver_;
  std::unique_ptr<FliteSynthesiser> synthesiser_;
  std::vector<QString> voices_;
  int voice_ = 0;
  VoiceTuning tuning_;
  QPointer<QWidget> dialogOwner_;
  QPointer<VoiceOptionsDialog> dialog_;
  QPointer<QAudioSink> sink_;
  // Each Speak is a new piece; sound made for an earlier one is dropped.
  quint64 piece_ = 0;
  Phase phase_ = Phase::Idle;
};

}  // namespace zerelda
