#include "qt/recognizer/QtDictation.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <optional>

#include "sphinx/DecodingThread.h"
#include "sphinx/SpeechAudio.h"
#include "text/Text.h"

namespace zerelda {
namespace {

QAudioFormat SpeechFormat() {
  QAudioFormat format;
  format.setSampleRate(kSpeechRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

std::optional<AudioFormat> ToAudioFormat(const QAudioFormat& format) {
  std::optional<SampleFormat> sample;
  switch (format.sampleFormat()) {
    case QAudioFormat::UInt8: sample = SampleFormat::UInt8; break;
    case QAudioFormat::Int16: sample = SampleFormat::Int16; break;
    case QAudioFormat::Int32: sample = SampleFormat::Int32; break;
    case QAudioFormat::Float: sample = SampleFormat::Float32; break;
    default: break;
  }
  if (!sample || format.sampleRate() <= 0 || format.channelCount() <= 0) return std::nullopt;
  return AudioFormat{format.sampleRate(), format.channelCount(), *sample};
}

// The recogniser's own format when the device offers it; otherwise the
// device's preferred one, converted on the decoding thread.
std::optional<QAudioFormat> CaptureFormat(const QAudioDevice& device, bool askSpeechFormat) {
  const QAudioFormat speech = SpeechFormat();
  if (askSpeechFormat && device.isFormatSupported(speech)) return speech;
  const QAudioFormat preferred = device.preferredFormat();
  if (ToAudioFormat(preferred)) return preferred;
  return std::nullopt;
}

}  // namespace

QtDictation::QtDictation(SphinxConfig config) : config_(std::move(config)) {}

QtDictation::~QtDictation() {
  Stop();
  // Joined before context_ goes, so no phrase is queued to it afterwards.
  decoding_.reset();
}

bool QtDictation::Create() {
  if (decoding_) return true;
  if (QMediaDevices::defaultAudioInput().isNull()) {
    problem_ = "no audio input device";
    return false;
  }
  problem_ = ModelProblem(config_);
  if (!problem_.empty()) return false;
  // The model takes a second or two to load: on the decoding thread, so
  // that the window goes on; what is said meanwhile waits for it.
  decoding_ = std::make_unique<DecodingThread>(
      [config = config_](std::string& error) { return SphinxDecoder::Open(config, error); },
      [this](std::string phrase, std::uint64_t session) {
        QMetaObject::invokeMethod(
            &context_, [this, phrase = std::move(phrase), session] { Deliver(phrase, session); },
            Qt::QueuedConnection);
      },
      [this](std::string error) {
        QMetaObject::invokeMethod(
            &context_, [this, error = std::move(error)] { problem_ = error; }, Qt::QueuedConnection);
      });
  return true;
}

bool QtDictation::SetDictation(bool on) {
  if (!on) {
    Stop();
    return true;
  }
  if (on_) return true;
  if (!decoding_) {
    problem_ = "dictation was not created";
    return false;
  }
  return Start();
}

bool QtDictation::Start() {
  // The default device is looked up afresh: the user may have changed it.
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    problem_ = "no audio input device";
    return false;
  }
  const std::optional<QAudioFormat> format = CaptureFormat(device, askSpeechFormat);
  if (!format) {
    problem_ = "the audio input offers no format that can be read";
    return false;
  }
  source_ = std::make_unique<QAudioSource>(device, *format);
  input_ = source_->start();
  if (!input_ || source_->error() != QAudio::NoError) {
    problem_ = "the audio input " + device.description().toStdString() + " refused to start";
    source_.reset();
    input_ = nullptr;
    return false;
  }
  ++session_;
  decoding_->Begin(session_, *ToAudioFormat(*format));
  QObject::connect(input_, &QIODevice::readyRead, &context_, [this] { ReadAudio(); });
  QObject::connect(source_.get(), &QAudioSource::stateChanged, &context_, [this](QAudio::State state) {
    if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) {
      problem_ = "the audio input stopped";
    }
  });
  problem_.clear();
  on_ = true;
  return true;
}

void QtDictation::Stop() {
  if (!on_) return;
  on_ = false;
  ++session_;
  QObject::disconnect(source_.get(), nullptr, &context_, nullptr);
  if (input_) QObject::disconnect(input_, nullptr, &context_, nullptr);
  source_->stop();
  source_.reset();
  input_ = nullptr;
  decoding_->End();
}

void QtDictation::ReadAudio() {
  if (!on_ || !input_) return;
  const QByteArray bytes = input_->readAll();
  if (bytes.isEmpty()) return;
  const auto* first = reinterpret_cast<const std::byte*>(bytes.constData());
  decoding_->Push(std::vector<std::byte>(first, first + bytes.size()));
}

// Phrases of an earlier session were spoken before dictation was switched
// off, and are not wanted any more.
void QtDictation::Deliver(const std::string& phrase, std::uint64_t session) {
  if (!on_ || session != session_ || !heard) return;
  heard(FromUtf8(phrase));
}

}  // namespace zerelda
