// Dictation from the default audio input: Qt Multimedia captures on the GUI
// thread, PocketSphinx decodes on a thread of its own, and each phrase comes
// back to the GUI thread through its event loop. Needs a QCoreApplication.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "modules/recognizer/RecogniserPort.h"
#include "sphinx/SphinxDecoder.h"

class QAudioSource;
class QIODevice;

namespace zerelda {

class DecodingThread;

class QtDictation : public Recogniser {
 public:
  explicit QtDictation(SphinxConfig config = DefaultSphinxConfig());
  ~QtDictation() override;
  QtDictation(const QtDictation&) = delete;
  QtDictation& operator=(const QtDictation&) = delete;

  bool Create() override;
  bool SetDictation(bool on) override;

  // False captures in the device's preferred format and converts it on the
  // decoding thread, as for a device that cannot give 16 kHz mono 16-bit.
  bool askSpeechFormat = true;

  bool Dictating() const { return on_; }
  // Why the last Create or SetDictation(true) failed, why the model could
  // not be loaded after all, or why listening stopped by itself; empty when
  // all is well.
  const std::string& Problem() const { return problem_; }

 private:
  bool Start();
  void Stop();
  void ReadAudio();
  void Deliver(const std::string& phrase, std::uint64_t session);

  SphinxConfig config_;
  std::string problem_;
  // Lives on the GUI thread: the decoding thread queues its phrases to it.
  QObject context_;
  std::unique_ptr<DecodingThread> decoding_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* input_ = nullptr;
  std::uint64_t session_ = 0;
  bool on_ = false;
};

}  // namespace zerelda
